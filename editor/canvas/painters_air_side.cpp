// Symbols of the air-side families: coils, air terminals, fans and the other
// single air-side components, desiccant dehumidifiers, and the compound zone
// and unitary units drawn as rows of compartments. Coordinates are written
// for the designed orientation and reflected for a mirrored node where the
// symbol is not symmetric.
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>

#include "editor/canvas/painters.h"

namespace plenarium {

namespace {

const QColor kYellow(255, 255, 128);
const QColor kCoolFill(130, 191, 253);
const QColor kHeatFill(200, 0, 0);
const QColor kHeaterFill(255, 0, 0);
const QColor kPurple(128, 0, 128);
const QColor kBlue(0, 0, 255);

// Offsets from the node's top-left corner, reflected when `mirrored`.
struct Frame {
    const TGraphNode& n;
    bool mirrored;

    Frame(const TGraphNode& node, bool followLR) : n(node), mirrored(followLR && node.LR != 1) {}
    int X(int dx) const { return mirrored ? n.Left + n.Width - dx : n.Left + dx; }
    QPoint P(int dx, int dy) const { return {X(dx), n.Top + dy}; }
    QRect R(int dx, int dy, int w, int h) const {
        return QRect(mirrored ? n.Left + n.Width - dx - w : n.Left + dx, n.Top + dy, w, h);
    }
};

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

void Letters(QPainter& p, const QRect& r, std::string_view text, int pointSize, QColor color,
             int align = Qt::AlignCenter) {
    if (text.empty()) return;
    p.save();
    p.setFont(QFont("Arial", pointSize));
    p.setPen(color);
    p.drawText(r, align, Text(text));
    p.restore();
}

void Line(QPainter& p, QPoint a, QPoint b, QColor color = Qt::black, int width = 1) {
    DrawAxisLine(p, a, b, color, width);
}

// A coil box: filled, crossed by both diagonals, a minus stroke near the top
// and, for heating, a plus sign.
void CoilBox(QPainter& p, const QRect& r, const QColor& fill, bool heating) {
    DrawBox(p, r, fill, Qt::black, 1);
    QPen pen(Qt::black, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(r.topLeft(), r.bottomRight() + QPoint(1, 1));
    p.drawLine(r.topRight() + QPoint(1, 0), r.bottomLeft() + QPoint(0, 1));
    const int cx = r.left() + r.width() / 2;
    const int y = r.top() + r.height() * 3 / 16;
    Line(p, {cx - r.width() * 3 / 16, y}, {cx + r.width() * 3 / 16, y}, Qt::black, 2);
    if (heating)
        Line(p, {cx, y - r.height() * 3 / 32}, {cx, y + r.height() * 3 / 32}, Qt::black, 2);
}

// A fan compartment: a wheel with its outlet duct along the top, towards
// the air's direction (right unless mirrored).
void FanBox(QPainter& p, const QRect& r, bool ductLeft, std::string_view letters) {
    DrawBox(p, r, kYellow, Qt::black, 1);
    const int d = r.width() * 5 / 8;
    const QRect wheel(r.left() + (r.width() - d) / 2, r.top() + (r.height() - d) / 2 + 2, d, d);
    const int ductH = d / 3;
    const QRect duct = ductLeft ? QRect(r.left() + 1, wheel.top(), r.width() / 2, ductH)
                                : QRect(r.center().x(), wheel.top(), r.width() / 2, ductH);
    p.fillRect(duct, kYellow.darker(115));
    QPen pen(Qt::black, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(wheel);
    Letters(p, wheel, letters, 6, kPurple);
}

// The zone mixer compartment: two inlet strokes joining into one outlet.
void MixerBox(QPainter& p, const QRect& r, const QColor& fill, bool outletLeft) {
    DrawBox(p, r, fill, Qt::black, 1);
    const int midY = r.center().y();
    const int inX = outletLeft ? r.right() - 3 : r.left() + 3;
    const int joinX = r.center().x();
    const int outX = outletLeft ? r.left() + 3 : r.right() - 3;
    QPen pen(kPurple, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(QPoint(inX, r.top() + 4), QPoint(joinX, midY));
    p.drawLine(QPoint(inX, r.bottom() - 4), QPoint(joinX, midY));
    Line(p, {joinX, midY}, {outX, midY}, kPurple, 1);
}

// ---- coils

void PaintCoil(QPainter& p, const TGraphNode& node, const NodeClassInfo* info, bool heating,
               int plusFrom, int plusTo) {
    const QRect body(node.Left, node.Top, node.Width, node.Height);
    DrawBox(p, body, info ? ToQColor(info->Spec().bodyColor) : kHeatFill, Qt::black, 1);
    QPen pen(Qt::black, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(body.topLeft(), body.bottomRight() + QPoint(1, 1));
    p.drawLine(body.topRight() + QPoint(1, 0), body.bottomLeft() + QPoint(0, 1));
    Line(p, {node.Left + 10, node.Top + 12}, {node.Left + 22, node.Top + 12});
    if (heating)
        Line(p, {node.Left + 16, node.Top + plusFrom}, {node.Left + 16, node.Top + plusTo});
    if (info && !info->Spec().label.empty()) {
        // the symbol is symmetric; the label stays at the left
        const std::string_view label = info->Spec().label;
        const bool small = label.size() > 1;
        const int x = small ? 7 : 12;
        const int above = small ? 12 : 15;
        // the text's top left corner, as the label's place is given
        Letters(p, QRect(node.Left + x, node.Top + node.Height - above, 40, above), label,
                small ? 7 : 8, kBlue, Qt::AlignLeft | Qt::AlignTop);
    }
    DrawPorts(p, node, node.PortColors);
}

void PaintCoolCoil(QPainter& p, const TGraphNode& n, const NodeClassInfo* i) {
    PaintCoil(p, n, i, false, 0, 0);
}
void PaintHeatCoil(QPainter& p, const TGraphNode& n, const NodeClassInfo* i) {
    PaintCoil(p, n, i, true, 6, 18);
}
void PaintHeatCoilBase(QPainter& p, const TGraphNode& n, const NodeClassInfo* i) {
    PaintCoil(p, n, i, true, 4, 20);
}

// ---- air terminals

// A box 3G wide on the inlet side and a triangle pointing at the outlet over
// the remaining G; the VAV boxes add a damper outline.
void PaintTerminalShape(QPainter& p, const TGraphNode& node, const QColor& fill, bool damper) {
    const Frame f(node, true);
    const int g = node.Width / 4;
    DrawBox(p, f.R(g, 0, 3 * g, node.Height), fill, Qt::black, 1);
    const QPoint tri[3] = {f.P(g, 0), f.P(g, node.Height), f.P(0, node.Height / 2)};
    p.setBrush(fill);
    QPen pen(Qt::black, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawPolygon(tri, 3);
    if (damper) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(f.R(g + g / 2, node.Height / 2 - 3, g * 3 / 2, 6));
        p.drawLine(f.P(g + g, node.Height / 4), f.P(g + g + g / 2, node.Height * 3 / 4));
    }
}

void PaintVavTerminal(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    const QColor fill = info ? ToQColor(info->Spec().bodyColor) : kHeatFill;
    PaintTerminalShape(p, node, fill, true);
    DrawPorts(p, node, node.PortColors);
}

void PaintDirectAir(QPainter& p, const TGraphNode& node, const NodeClassInfo*) {
    PaintTerminalShape(p, node, kYellow, false);
    DrawPorts(p, node, node.PortColors);
}

// Series box: reheat coil at the outlet end, fan in the middle, mixer at the inlet end.
void PaintSeriesPiu(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    const Frame f(node, true);
    const int s = node.Height;
    const QRect coil = f.R(0, 0, s, s);
    CoilBox(p, coil, kHeatFill, true);
    Letters(p, coil.adjusted(0, s / 2, 0, 0), info ? info->Spec().label : "", 6, kPurple);
    FanBox(p, f.R(s, 0, s, s), !f.mirrored, "");
    MixerBox(p, f.R(2 * s, 0, s, s), kYellow, !f.mirrored);
    DrawPorts(p, node, node.PortColors);
}

// Parallel box: coil bottom left, mixer bottom right, fan top right.
void PaintParallelPiu(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    const Frame f(node, true);
    const int s = node.Width / 2;
    const QRect coil = f.R(0, s, s, s);
    CoilBox(p, coil, kHeatFill, true);
    Letters(p, coil.adjusted(0, s / 2, 0, 0), info ? info->Spec().label : "", 6, kPurple);
    MixerBox(p, f.R(s, s, s, s), kYellow, !f.mirrored);
    FanBox(p, f.R(s, 0, s, s), false, "");
    DrawPorts(p, node, node.PortColors);
}

// ---- fans and the other single air-side components

// Casing circle at the inlet side, duct band along the top, white hub.
void FanCasing(QPainter& p, const TGraphNode& node, bool hub, bool followLR) {
    const Frame f(node, followLR);
    const QColor outline = ToQColor(node.BrushColor);
    p.fillRect(f.R(24, 0, node.Width - 24, 24), kYellow);
    DrawBox(p, f.R(24, 0, node.Width - 24, 24), QColor(), outline, 1);
    QPen pen(outline, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(kYellow);
    p.drawEllipse(f.R(0, 0, 48, 48));
    p.setBrush(Qt::NoBrush);
    p.drawArc(f.R(6, 6, 36, 36), 30 * 16, 240 * 16);
    if (hub) {
        p.setBrush(Qt::white);
        p.drawEllipse(f.R(12, 12, 24, 24));
    }
}

void PaintFan(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FanCasing(p, node, true, true);
    if (info) {
        const std::string_view label = info->Spec().label;
        const int x = (label.size() > 1 ? 18 : 20) + (node.LR != 1 ? 16 : 0);
        Letters(p, QRect(node.Left + x, node.Top + 16, 24, 16), label, 7, Qt::black,
                Qt::AlignLeft | Qt::AlignVCenter);
    }
    DrawPorts(p, node, node.PortColors);
}

void PaintFanNight(QPainter& p, const TGraphNode& node, const NodeClassInfo*) {
    FanCasing(p, node, false, false);
    // a square wave across the casing
    const int y0 = node.Top + 30, y1 = node.Top + 18;
    int x = node.Left + 6;
    for (int k = 0; k < 4; ++k, x += 9) {
        const int y = k % 2 ? y1 : y0;
        Line(p, {x, y}, {x + 9, y}, kBlue);
        Line(p, {x + 9, y0}, {x + 9, y1}, kBlue);
    }
}

void PaintEvapCooler(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FillBody(p, node, nullptr);
    const int L = node.Left, T = node.Top, R = node.Left + node.Width, B = node.Top + node.Height;
    DrawBox(p, QRect(L + 48, T + 16, R - L - 48, B - T - 16), ToQColor(node.BrushColor), Qt::black,
            1);
    Line(p, {L + 48, T + 32}, {R, T + 32}, Qt::black, 2);
    // Six wavy drip lines under the distributor.
    QPen drip(kBlue, 1);
    drip.setCosmetic(true);
    p.setPen(drip);
    for (int k = 0; k < 6; ++k) {
        const int x = L + 54 + k * (R - L - 56) / 6;
        const QPoint wave[5] = {
            {x, T + 34}, {x + 2, T + 36}, {x, T + 39}, {x + 2, T + 42}, {x, T + 44}};
        p.drawPolyline(wave, 5);
    }
    // The pump: a circle with a triangle.
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawEllipse(QRect(L + 4, B - 16, 12, 12));
    const QPoint pump[3] = {{L + 7, B - 7}, {L + 13, B - 7}, {L + 10, B - 13}};
    p.drawPolygon(pump, 3);
    const QColor green(0, 255, 0);
    Line(p, {L + 10, B - 16}, {L + 10, T + 8}, green, 2);
    Line(p, {L + 10, T + 8}, {L + 56, T + 8}, green, 2);
    Line(p, {L + 56, T + 8}, {L + 56, T + 26}, green, 2);
    const QPoint head[3] = {QPoint(L + 52, T + 24), QPoint(L + 60, T + 24), QPoint(L + 56, T + 30)};
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawConvexPolygon(head, 3);
    Line(p, {L, T + 48}, {L + 48, T + 48}, Qt::red, 2);
    if (info) {
        // "Direct" at x 64, "InDirect" at x 62, both at y 64.
        const int x = info->Spec().label == "Direct" ? 64 : 62;
        Letters(p, QRect(L + x, T + 64, R - L - x, 12), info->Spec().label, 6, Qt::black,
                Qt::AlignLeft | Qt::AlignTop);
    }
    DrawPorts(p, node, node.PortColors);
}

void PaintHumidifier(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FillBody(p, node, info);
    const Frame f(node, true);
    Line(p, f.P(14, 2), f.P(14, 62), kBlue);
    QPen pen(kBlue, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    for (int k = 0; k < 5; ++k) {
        const int y = 8 + 12 * k;
        p.drawLine(f.P(14, y), f.P(22, y - 4));
        p.drawLine(f.P(14, y), f.P(22, y + 4));
    }
    DrawPorts(p, node, node.PortColors);
}

void PaintOaMixer(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FillBody(p, node, info);
    const Frame f(node, true);
    auto letter = [&](int x, int y, const char* s) { Letters(p, f.R(x, y, 8, 9), s, 6, kPurple); };
    letter(2, 12, "R");
    letter(38, 12, "M");
    letter(28, 21, "O");
    letter(12, 2, "R");
    DrawPorts(p, node, node.PortColors);
}

void PaintPurchasedAir(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FillBody(p, node, info);
    const QRect body(node.Left, node.Top, node.Width, node.Height);
    QPen pen(Qt::black, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(body.topLeft(), body.bottomRight() + QPoint(1, 1));
    p.drawLine(body.topRight() + QPoint(1, 0), body.bottomLeft() + QPoint(0, 1));
    const int cx = node.Left + node.Width / 2;
    Line(p, {cx - 6, node.Top + 10}, {cx + 6, node.Top + 10}, Qt::black, 2);
    Line(p, {cx, node.Top + 4}, {cx, node.Top + 16}, Qt::black, 2);
    Line(p, {cx - 6, node.Top + 20}, {cx + 6, node.Top + 20}, Qt::black, 2);
    DrawPorts(p, node, node.PortColors);
}

// ---- desiccant dehumidifiers

void SawTeeth(QPainter& p, const QRect& r) {
    QPen pen(kPurple, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    for (int row = 1; row <= 3; ++row) {
        const int y = r.top() + row * r.height() / 4;
        for (int x = r.left() + 2; x + 6 <= r.right(); x += 6) {
            p.drawLine(QPoint(x, y), QPoint(x + 3, y - 4));
            p.drawLine(QPoint(x + 3, y - 4), QPoint(x + 6, y));
        }
    }
}

// Wheel at the process side, heater "E" in the upper row, fan upper right.
void PaintDesiccantWheel(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    const Frame f(node, true);
    const int s = node.Width / 3;
    const QRect wheel = f.R(0, 0, s, node.Height);
    DrawBox(p, wheel, ToQColor(node.BrushColor), Qt::black, 1);
    SawTeeth(p, wheel);
    const QRect heater = f.R(s, 0, s, s);
    CoilBox(p, heater, kHeaterFill, true);
    Letters(p, heater.adjusted(0, s / 2, 0, 0), "E", 6, kPurple);
    FanBox(p, f.R(2 * s, 0, s, s), !f.mirrored, info ? info->Spec().label : "");
    DrawPorts(p, node, node.PortColors);
}

// Fan upper left, DX coil lower left, heat exchanger between, heater at the right.
void PaintDesiccantSystem(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FillBody(p, node, nullptr);
    const Frame f(node, true);
    const int s = node.Width / 3;
    FanBox(p, f.R(0, 0, s, s), !f.mirrored, info ? info->Spec().label : "");
    const QRect coil = f.R(0, s, s, s);
    CoilBox(p, coil, kCoolFill, false);
    Letters(p, coil.adjusted(0, s / 2, 0, 0), "DX", 6, kPurple);
    const QRect hx = f.R(s, 0, s, node.Height);
    DrawBox(p, hx, ToQColor(node.BrushColor), Qt::black, 1);
    SawTeeth(p, hx);
    const QRect heater = f.R(2 * s, 0, s, node.Height);
    CoilBox(p, heater, kHeaterFill, true);
    Letters(p, heater.adjusted(0, node.Height / 2, 0, 0), "E", 6, kPurple);
    DrawPorts(p, node, node.PortColors);
}

// ---- compound units drawn as compartments

// The caption a unit of compartments writes below itself: its font, the
// area it is centred in (below the stubs of the ports under the body, so
// none covers its text), and the text (after the label's ";").
QFont CompartmentsFont() { return QFont("Arial", 9); }
constexpr int kCaptionAlign = Qt::AlignHCenter | Qt::AlignTop;
QRect CompartmentsCaptionArea(const TGraphNode& node) {
    const int bottom = node.Top + node.Height;
    int reach = 0;
    for (const auto* ports : {&node.Inlets, &node.Outlets})
        for (const TNode& port : *ports)
            if (port.Y > bottom && port.X >= node.Left && port.X <= node.Left + node.Width)
                reach = std::max(reach, port.Y - bottom);
    return QRect(node.Left - 16, bottom + 2 + reach, node.Width + 32, 16);
}
QString CompartmentsCaption(const NodeClassInfo* info) {
    return info ? Text(info->Spec().label).section(';', 1, 1) : QString();
}

// The label lists the compartments in the air's order, "|"-separated, each
// "M" (mixer), "F:<letters>" (fan), "C:<letters>" (cooling coil) or
// "H:<letters>" (heating coil or heater), then ";" and the caption written
// below the node.
void PaintCompartments(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    const QString spec = info ? Text(info->Spec().label) : QString();
    const QStringList parts = spec.split(';');
    const QStringList boxes = parts.value(0).split('|', Qt::SkipEmptyParts);
    const Frame f(node, true);
    const int n = std::max<int>(1, static_cast<int>(boxes.size()));
    const int w = node.Width / n;
    for (int i = 0; i < boxes.size(); ++i) {
        const QRect r = f.R(i * w, 0, w, node.Height);
        const QString kind = boxes[i].section(':', 0, 0);
        const std::string letters = boxes[i].section(':', 1).toStdString();
        if (kind == "M") {
            DrawBox(p, r, kYellow, Qt::black, 1);
            const int edge = f.mirrored ? r.right() - 8 : r.left() + 1;
            Letters(p, QRect(edge, r.center().y() - 4, 8, 9), "R", 6, kPurple);
            Letters(p, QRect(r.center().x() - 4, r.bottom() - 9, 8, 9), "O", 6, kPurple);
            Letters(p, QRect(r.center().x() - 4, r.top() + 1, 8, 9), "R", 6, kPurple);
        } else if (kind == "F") {
            FanBox(p, r, f.mirrored, letters);
        } else {
            CoilBox(p, r, kind == "C" ? kCoolFill : kHeaterFill, kind != "C");
            Letters(p, r.adjusted(0, r.height() / 2, 0, 0), letters, 6, kPurple);
        }
    }
    if (parts.size() > 1) {
        p.save();
        p.setFont(CompartmentsFont());
        p.setPen(kPurple);
        p.drawText(CompartmentsCaptionArea(node), kCaptionAlign, parts[1]);
        p.restore();
    }
    DrawPorts(p, node, node.PortColors);
}

// Supply fan top left, exchanger over the middle third, exhaust fan bottom right.
void PaintErv(QPainter& p, const TGraphNode& node, const NodeClassInfo*) {
    const Frame f(node, true);
    const int s = node.Width / 3;
    const int h = node.Height / 2;
    FanBox(p, f.R(0, 0, s, h), !f.mirrored, "OF");
    FanBox(p, f.R(2 * s, h, s, h), f.mirrored, "OF");
    const QRect hx = f.R(s, 0, s, node.Height);
    DrawBox(p, hx, kHeaterFill, Qt::black, 1);
    QPen pen(kPurple, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    for (int row = 0; row < 2; ++row) {
        const int y = node.Top + h / 2 + row * h;
        QPoint prev = f.P(s, y - node.Top);
        for (int k = 1; k <= 4; ++k) {
            const QPoint next = f.P(s + k * s / 4, y - node.Top + (k % 2 ? -4 : 4));
            p.drawLine(prev, next);
            prev = next;
        }
    }
    Line(p, f.P(2 * s, h / 2), f.P(node.Width, h / 2), Qt::black);
    Line(p, f.P(0, h + h / 2), f.P(s, h + h / 2), Qt::black);
    Letters(p, f.R(s - 8, h / 2 - 10, 8, 9), "S", 6, kPurple);
    Letters(p, f.R(2 * s, h / 2 - 10, 8, 9), "S", 6, kPurple);
    Letters(p, f.R(s - 8, h + h / 2 + 1, 8, 9), "E", 6, kPurple);
    Letters(p, f.R(2 * s, h + h / 2 + 1, 8, 9), "E", 6, kPurple);
    p.setPen(QPen(Qt::black, 1));
    DrawPorts(p, node, node.PortColors);
}

// Dotted outline of the node, the DX coil inset by one grid unit, three
// purple strokes from the outline's left, top and right to the coil; the
// same whatever the orientation.
void PaintUnitaryCoolOnly(QPainter& p, const TGraphNode& node, const NodeClassInfo*) {
    const QRect body(node.Left, node.Top, node.Width, node.Height);
    QPen dotted(Qt::black, 1, Qt::DotLine);
    dotted.setCosmetic(true);
    p.setPen(dotted);
    p.setBrush(Qt::NoBrush);
    p.drawRect(body.adjusted(0, 0, -1, -1));
    const int g = node.Width / 4;  // the body is 4G square
    const QRect coil = body.adjusted(g, g, -g, -g);
    CoilBox(p, coil, kCoolFill, false);
    Letters(p, coil.adjusted(0, coil.height() / 2, 0, 0), "DX", 6, kPurple);
    const int cy = body.center().y();
    const int cx = body.center().x();
    Line(p, {body.left(), cy}, {coil.left(), cy}, kPurple, 2);
    Line(p, {coil.right() + 1, cy}, {body.right() + 1, cy}, kPurple, 2);
    Line(p, {cx, body.top()}, {cx, coil.top()}, kPurple, 2);
    Letters(p, QRect(node.Left, node.Top + node.Height - g + 1, node.Width, g - 2), "UCO", 8,
            kPurple);
    DrawPorts(p, node, node.PortColors);
}

}  // namespace

QRect SymbolCaptionRect(const TGraphNode& node) {
    const NodeClassInfo* info = node.ClassInfo();
    if (!info || info->Spec().shape != "compartments") return {};
    const QString caption = CompartmentsCaption(info);
    if (caption.isEmpty()) return {};
    // Where drawText puts the glyphs, as tight as their ink.
    const QFontMetrics fm(CompartmentsFont());
    const QRect area = CompartmentsCaptionArea(node);
    const QRect placed = fm.boundingRect(area, kCaptionAlign, caption);
    const QRect ink = fm.tightBoundingRect(caption);
    return QRect(placed.left() + ink.left(), placed.top() + fm.ascent() + ink.top(), ink.width(),
                 ink.height());
}

void RegisterAirSidePainters(PainterRegistry& r) {
    r.Add("coil_cool", &PaintCoolCoil);
    r.Add("coil_heat", &PaintHeatCoil);
    r.Add("coil_heat_base", &PaintHeatCoilBase);
    r.Add("vav_terminal", &PaintVavTerminal);
    r.Add("series_piu", &PaintSeriesPiu);
    r.Add("parallel_piu", &PaintParallelPiu);
    r.Add("fan", &PaintFan);
    r.Add("fan_night", &PaintFanNight);
    r.Add("evap_cooler", &PaintEvapCooler);
    r.Add("humidifier", &PaintHumidifier);
    r.Add("oa_mixer", &PaintOaMixer);
    r.Add("direct_air", &PaintDirectAir);
    r.Add("purchased_air", &PaintPurchasedAir);
    r.Add("desiccant_wheel", &PaintDesiccantWheel);
    r.Add("desiccant_system", &PaintDesiccantSystem);
    r.Add("compartments", &PaintCompartments);
    r.Add("erv", &PaintErv);
    r.Add("unitary_cool_only", &PaintUnitaryCoolOnly);
}

}  // namespace plenarium
