// Symbols of the plant and connector families: connectors, pipes and duct,
// boilers, chillers, cooling towers, pumps, pump banks, the tempering valve,
// purchased utilities, the plant connection component and the ground-water
// well. Only the pump triangles follow the orientation; the ports show it for
// the rest.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "editor/canvas/painters.h"

namespace plenarium {

namespace {

const QColor kBlack(0, 0, 0);

// A label at (dx, dy) pixels from the node's top-left corner.
void LabelAt(QPainter& p, const TGraphNode& node, int dx, int dy, std::string_view text,
             int pointSize = 7, QColor color = Qt::black) {
    if (text.empty()) return;
    p.save();
    p.setFont(QFont("Arial", pointSize));
    p.setPen(color);
    p.drawText(QRect(node.Left + dx, node.Top + dy, 40, 16), Qt::AlignLeft | Qt::AlignTop,
               QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    p.restore();
}

void StrokePolyline(QPainter& p, const QPoint* pts, int n, const QColor& color, int width = 1) {
    QPen pen(color, width);
    pen.setCosmetic(width <= 1);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(pts, n);
}

// ---- connectors ----

// A vertical centre line G right of the left edge and, for every port, a
// horizontal line from the body edge on its side to the centre line.
void ConnectorLines(QPainter& p, const TGraphNode& node, const QColor& color, int width) {
    const int cx = node.Left + node.Width / 2;  // the body is 2G wide
    DrawAxisLine(p, QPoint(cx, node.Top), QPoint(cx, node.Top + node.Height), color, width);
    auto spoke = [&](const TNode& port) {
        const int edge = port.X < cx ? node.Left : node.Left + node.Width;
        DrawAxisLine(p, QPoint(edge, port.Y), QPoint(cx, port.Y), color, width);
    };
    for (const TNode& port : node.Inlets) spoke(port);
    for (const TNode& port : node.Outlets) spoke(port);
}

void PaintConnector(QPainter& p, const TGraphNode& node, const NodeClassInfo*) {
    ConnectorLines(p, node, QColor(0, 0, 255), node.Pen.Width);
    DrawPorts(p, node, node.PortColors);
}

void PaintZoneConnector(QPainter& p, const TGraphNode& node, const NodeClassInfo*) {
    ConnectorLines(p, node, QColor(0, 0, 255), node.Pen.Width);
    ConnectorLines(p, node, QColor(255, 0, 0), 1);
    DrawPorts(p, node, node.PortColors);
}

// A light-yellow box with a dashed centre line and one arrow per row of the
// multi side, pointing from the single side's port towards the others.
void PaintPlenum(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FillBody(p, node, info);
    const int cx = node.Left + node.Width / 2;
    for (int y = node.Top + 2; y < node.Top + node.Height - 2; y += 6)
        DrawAxisLine(p, QPoint(cx, y), QPoint(cx, std::min(y + 3, node.Top + node.Height)), kBlack,
                     1);
    const bool outletsAreMulti = info && info->Spec().multiSide == MultiSide::Outlets;
    const std::vector<TNode>& multi = outletsAreMulti ? node.Outlets : node.Inlets;
    if (!node.Inlets.empty() && !node.Outlets.empty()) {
        const int dir = node.Outlets[0].X > node.Inlets[0].X ? 1 : -1;
        for (const TNode& port : multi) {
            const int x0 = cx - 6 * dir, x1 = cx + 6 * dir;
            DrawAxisLine(p, QPoint(x0, port.Y), QPoint(x1, port.Y), kBlack, 1);
            const QPoint head[3] = {QPoint(x1 + 2 * dir, port.Y), QPoint(x1 - 2 * dir, port.Y - 3),
                                    QPoint(x1 - 2 * dir, port.Y + 3)};
            p.setPen(Qt::NoPen);
            p.setBrush(kBlack);
            p.drawConvexPolygon(head, 3);
        }
    }
    DrawPorts(p, node, node.PortColors);
}

// ---- pipes and duct ----

// The bar in the class's colour, horizontal (LR 0, 1) or vertical (2, 3).
void PaintBar(QPainter& p, const TGraphNode& node, const NodeClassInfo* info, int half) {
    const QColor fill = info ? ToQColor(info->Spec().bodyColor) : ToQColor(node.BrushColor);
    const QColor line = ToQColor(node.Pen.Color);
    const int l = node.Left, t = node.Top;
    if (node.LR == 2 || node.LR == 3)
        DrawBox(p, QRect(l + 16 - half, t - 16, 2 * half, node.Width), fill, line, 1);
    else
        DrawBox(p, QRect(l, t - half, node.Width, 2 * half), fill, line, 1);
    DrawPorts(p, node, node.PortColors);
}

void PaintPipe(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    PaintBar(p, node, info, 2);
}

void PaintDuct(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    PaintBar(p, node, info, 6);
}

// ---- boilers, chillers, towers ----

// Four V shapes across the body, `dy` pixels below the top.
void Zigzag(QPainter& p, const TGraphNode& node, int dy) {
    QPoint pts[9];
    const int x0 = node.Left + (node.Width - 32) / 2;
    for (int i = 0; i < 9; ++i) pts[i] = QPoint(x0 + 4 * i, node.Top + dy + (i % 2 ? 4 : 0));
    StrokePolyline(p, pts, 9, QColor(0, 128, 0));
}

void PaintBoiler(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FillBody(p, node, info);
    Zigzag(p, node, 16);
    DrawPorts(p, node, node.PortColors);
}

void PaintSteamBoiler(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FillBody(p, node, info);
    Zigzag(p, node, 16);
    Zigzag(p, node, 32);
    DrawPorts(p, node, node.PortColors);
}

// A circle standing on two feet with an inverted U above it, stubs towards
// every port, and the member's label 40 pixels below the top.
void PaintChiller(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    const QColor fill = info ? ToQColor(info->Spec().bodyColor) : ToQColor(node.BrushColor);
    const int cx = node.Left + node.Width / 2;
    const int bottom = node.Top + node.Height;
    const QRect circle(cx - 16, bottom - 36, 32, 32);
    DrawAxisLine(p, QPoint(cx - 10, circle.bottom()), QPoint(cx - 10, bottom), kBlack, 1);
    DrawAxisLine(p, QPoint(cx + 10, circle.bottom()), QPoint(cx + 10, bottom), kBlack, 1);
    p.setPen(QPen(kBlack, 1));
    p.setBrush(fill);
    p.drawEllipse(circle);
    const QPoint u[4] = {QPoint(cx - 8, circle.top()), QPoint(cx - 8, node.Top + 5),
                         QPoint(cx + 8, node.Top + 5), QPoint(cx + 8, circle.top())};
    StrokePolyline(p, u, 4, kBlack);
    auto stub = [&](const TNode& port) {
        const int edge = port.X < cx ? node.Left : node.Left + node.Width;
        const int inner = port.X < cx ? cx - 12 : cx + 12;
        DrawAxisLine(p, QPoint(edge, port.Y), QPoint(inner, port.Y), kBlack, 2);
    };
    for (const TNode& port : node.Inlets) stub(port);
    for (const TNode& port : node.Outlets) stub(port);
    if (info) {
        const QRect text(node.Left, node.Top + 34, node.Width, 14);
        p.save();
        p.setFont(QFont("Arial", 7));
        p.setPen(Qt::black);
        const std::string_view l = info->Spec().label;
        p.drawText(text, Qt::AlignCenter, QString::fromUtf8(l.data(), static_cast<int>(l.size())));
        p.restore();
    }
    DrawPorts(p, node, node.PortColors);
}

// A line G below the top and four wavy vertical lines under it.
void PaintCoolingTower(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FillBody(p, node, info);
    const int t = node.Top;
    DrawAxisLine(p, QPoint(node.Left + 7, t + 16), QPoint(node.Left + node.Width - 7, t + 16),
                 kBlack, 1);
    for (int i = 0; i < 4; ++i) {
        const int x = node.Left + 7 + 10 * i;
        QPoint wave[5];
        for (int k = 0; k < 5; ++k) wave[k] = QPoint(x + (k % 2 ? 2 : 0), t + 20 + 6 * k);
        StrokePolyline(p, wave, 5, kBlack);
    }
    if (info) LabelAt(p, node, 44, 20, info->Spec().label);
    DrawPorts(p, node, node.PortColors);
}

// ---- pumps, valves, utilities ----

// A triangle in the circle at (x, y) of diameter d pointing right, or left
// when mirrored.
void PumpTriangle(QPainter& p, const TGraphNode& node, int x, int y, int d) {
    const bool left = node.LR != 1;
    auto mx = [&](int px) { return left ? 2 * x + d - px : px; };
    const int tip = static_cast<int>(std::lround(0.067 * d));
    const QPoint tri[3] = {QPoint(mx(x + d / 4), y + tip), QPoint(mx(x + d), y + d / 2),
                           QPoint(mx(x + d / 4), y + d - tip)};
    p.setPen(QPen(kBlack, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(tri, 3);
}

void PaintPump(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    p.setPen(QPen(kBlack, 1));
    p.setBrush(ToQColor(kNodeGrey));
    p.drawEllipse(node.Left, node.Top, node.Width, node.Height);
    PumpTriangle(p, node, node.Left, node.Top, node.Width);
    if (info) {
        if (info->Spec().label.size() > 1)
            LabelAt(p, node, 11, 11 - 4, info->Spec().label, 7, QColor(0, 0, 255));
        else
            LabelAt(p, node, 12, 10 - 4, info->Spec().label);
    }
    DrawPorts(p, node, node.PortColors);
}

// Three pumps between two header lines.
void PaintHeaderedPumps(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    const int l = node.Left, t = node.Top, w = node.Width, h = node.Height;
    DrawAxisLine(p, QPoint(l, t + 16), QPoint(l, t + h - 16), kBlack, 2);
    DrawAxisLine(p, QPoint(l + w, t + 16), QPoint(l + w, t + h - 16), kBlack, 2);
    for (int i = 0; i < 3; ++i) {
        const int y = t + 32 * i;
        DrawAxisLine(p, QPoint(l, y + 16), QPoint(l + 32, y + 16), kBlack, 2);
        DrawAxisLine(p, QPoint(l + 64, y + 16), QPoint(l + 96, y + 16), kBlack, 2);
        p.setPen(QPen(kBlack, 1));
        p.setBrush(ToQColor(kNodeGrey));
        p.drawEllipse(l + 32, y, 32, 32);
        PumpTriangle(p, node, l + 32, y, 32);
        if (info) LabelAt(p, node, 44, 10 + 32 * i - 4, info->Spec().label);
    }
    DrawPorts(p, node, node.PortColors);
}

// Two green triangles meeting at the centre and a red diagonal arrow.
void PaintTemperingValve(QPainter& p, const TGraphNode& node, const NodeClassInfo*) {
    const int l = node.Left, t = node.Top, w = node.Width, h = node.Height;
    const QPoint c(l + w / 2, t + h / 2);
    const QPoint top[3] = {QPoint(l, t), QPoint(l + w, t), c};
    const QPoint bottom[3] = {QPoint(l, t + h), QPoint(l + w, t + h), c};
    p.setPen(QPen(kBlack, 1));
    p.setBrush(QColor(0, 255, 0));
    p.drawConvexPolygon(top, 3);
    p.drawConvexPolygon(bottom, 3);
    p.setPen(QPen(QColor(255, 0, 0), 1));
    p.drawLine(QPoint(l + w, t), QPoint(l, t + h));
    const QPoint head[3] = {QPoint(l, t + h), QPoint(l + 6, t + h - 2), QPoint(l + 2, t + h - 6)};
    p.setBrush(QColor(255, 0, 0));
    p.drawConvexPolygon(head, 3);
    DrawPorts(p, node, node.PortColors);
}

// A line 16 pixels below the top and three short lines under it.
void PaintPurchased(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FillBody(p, node, info);
    const int l = node.Left, t = node.Top;
    DrawAxisLine(p, QPoint(l, t + 16), QPoint(l + node.Width, t + 16), kBlack, 1);
    const int lengths[3] = {18, 8, 2};
    for (int i = 0; i < 3; ++i)
        DrawAxisLine(p, QPoint(l + 12 - lengths[i] / 2, t + 19 + 3 * i),
                     QPoint(l + 12 + lengths[i] / 2, t + 19 + 3 * i), kBlack, 1);
    DrawPorts(p, node, node.PortColors);
}

// Two rows of humps for the primary (P) and secondary (S) sides.
void PaintConnectionComponent(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FillBody(p, node, info);
    for (int row = 0; row < 2; ++row) {
        const int y = node.Top + 16 * (row + 1);
        QPoint pts[9];
        for (int i = 0; i < 9; ++i) pts[i] = QPoint(node.Left + 8 * i, y - (i % 2 ? 4 : 0));
        StrokePolyline(p, pts, 9, kBlack);
    }
    const QColor blue(0, 0, 255);
    LabelAt(p, node, 2, 14 - 8, "P", 6, blue);
    LabelAt(p, node, 54, 14 - 8, "P", 6, blue);
    LabelAt(p, node, 2, 30 - 8, "S", 6, blue);
    LabelAt(p, node, 54, 30 - 8, "S", 6, blue);
    DrawPorts(p, node, node.PortColors);
}

// A standing cylinder holding a small pump on a riser pipe.
void PaintGroundWaterWell(QPainter& p, const TGraphNode& node, const NodeClassInfo*) {
    const int l = node.Left, t = node.Top, w = node.Width, h = node.Height;
    p.setPen(QPen(kBlack, 1));
    p.setBrush(ToQColor(node.BrushColor));
    p.fillRect(QRect(l, t + 8, w, h - 16), ToQColor(node.BrushColor));
    DrawAxisLine(p, QPoint(l, t + 8), QPoint(l, t + h - 8), kBlack, 1);
    DrawAxisLine(p, QPoint(l + w, t + 8), QPoint(l + w, t + h - 8), kBlack, 1);
    p.drawEllipse(l, t + h - 16, w, 16);
    p.drawEllipse(l, t, w, 16);
    DrawAxisLine(p, QPoint(l + 16, t + h - 8), QPoint(l + 16, t + 8), kBlack, 1);
    DrawAxisLine(p, QPoint(l + 16, t + 8), QPoint(l, t + 8), kBlack, 1);
    p.setPen(QPen(kBlack, 1));
    p.setBrush(ToQColor(kNodeGrey));
    p.drawEllipse(l + 8, t + 32, 16, 16);
    const QPoint up[3] = {QPoint(l + 16, t + 33), QPoint(l + 23, t + 44), QPoint(l + 9, t + 44)};
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(up, 3);  // the pump lifts the water
    DrawPorts(p, node, node.PortColors);
}

}  // namespace

void RegisterPlantPainters(PainterRegistry& r) {
    r.Add("connector", &PaintConnector);
    r.Add("zone_connector", &PaintZoneConnector);
    r.Add("plenum", &PaintPlenum);
    r.Add("pipe", &PaintPipe);
    r.Add("duct", &PaintDuct);
    r.Add("boiler", &PaintBoiler);
    r.Add("boiler_steam", &PaintSteamBoiler);
    r.Add("chiller", &PaintChiller);
    r.Add("cooling_tower", &PaintCoolingTower);
    r.Add("pump", &PaintPump);
    r.Add("headered_pumps", &PaintHeaderedPumps);
    r.Add("tempering_valve", &PaintTemperingValve);
    r.Add("purchased", &PaintPurchased);
    r.Add("connection_component", &PaintConnectionComponent);
    r.Add("ground_water_well", &PaintGroundWaterWell);
}

}  // namespace plenarium
