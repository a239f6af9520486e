// Heat-exchanger symbols. The 3G x 3G exchangers: a dark-red square crossed
// by a falling and a rising stream, a top letter for the kind and one letter
// per stream at its corners, the letters following the orientation. The
// desiccant exchanger and its performance node: boxes with green saw-tooth
// lines. The ground exchangers: a box in the ground's colours with a green
// tube entering at the inlet's height and leaving on the right.
#include <QPainter>

#include "editor/canvas/painters.h"
#include "editor/canvas/symbol_helpers.h"

namespace plenarium {

namespace {

using symbols::Letter;
using symbols::MirrorRect;

const QColor kGreen(0, 255, 0);

// label: the kind's letter, then the first and the second stream's letters.
void PaintExchange(QPainter& p, const TGraphNode& n, const NodeClassInfo* info) {
    const QColor line = ToQColor(n.Pen.Color);
    DrawBox(p, QRect(n.Left, n.Top, n.Width, n.Width),
            info ? ToQColor(info->Spec().bodyColor) : QColor(200, 0, 0), line, n.Pen.Width);
    const int g = n.Width / 3;
    p.setPen(QPen(line, 1));
    p.drawLine(QPoint(n.Left, n.Top + g), QPoint(n.Left + n.Width, n.Top + 2 * g));
    p.drawLine(QPoint(n.Left, n.Top + 2 * g), QPoint(n.Left + n.Width, n.Top + g));
    std::string_view label = info ? info->Spec().label : std::string_view();
    if (label.size() == 3) {
        const QColor blue(0, 0, 255);
        const int s = g - 4;
        Letter(p, MirrorRect(n, QRect(n.Left + g, n.Top + 1, g, s)), label.substr(0, 1), 6, blue);
        // equal letters at opposite corners
        Letter(p, MirrorRect(n, QRect(n.Left + 1, n.Top + 1, s, s)), label.substr(1, 1), 6, blue);
        Letter(p, MirrorRect(n, QRect(n.Left + n.Width - s - 1, n.Top + n.Height - s - 1, s, s)),
               label.substr(1, 1), 6, blue);
        Letter(p, MirrorRect(n, QRect(n.Left + n.Width - s - 1, n.Top + 1, s, s)),
               label.substr(2, 1), 6, blue);
        Letter(p, MirrorRect(n, QRect(n.Left + 1, n.Top + n.Height - s - 1, s, s)),
               label.substr(2, 1), 6, blue);
    }
    DrawPorts(p, n, n.PortColors);
}

// A green saw-tooth line across the body at height y.
void SawTooth(QPainter& p, const TGraphNode& n, int y) {
    p.setPen(QPen(kGreen, 1));
    const int teeth = std::max(2, n.Width / 8);
    const double step = static_cast<double>(n.Width - 4) / teeth;
    for (int i = 0; i < teeth; ++i) {
        const int x0 = n.Left + 2 + static_cast<int>(i * step);
        const int x1 = n.Left + 2 + static_cast<int>((i + 1) * step);
        p.drawLine(QPoint(x0, y + 3), QPoint((x0 + x1) / 2, y - 3));
        p.drawLine(QPoint((x0 + x1) / 2, y - 3), QPoint(x1, y + 3));
    }
}

void PaintDesiccant(QPainter& p, const TGraphNode& n, const NodeClassInfo* info) {
    FillBody(p, n, info);
    const int g = n.Height / 4;
    for (int row = 1; row <= 3; ++row) SawTooth(p, n, n.Top + row * g);
    const QColor purple(128, 0, 128);
    for (const int x : {n.Left + 1, n.Left + n.Width - 9}) {
        Letter(p, QRect(x, n.Top + g / 2 - 8, 8, 8), "R", 6, purple);
        // above the regeneration row, below the process row
        Letter(p, QRect(x, n.Top + 3 * g + 4, 8, 8), "P", 6, purple);
    }
    DrawPorts(p, n, n.PortColors);
}

void PaintDesiccantPerformance(QPainter& p, const TGraphNode& n, const NodeClassInfo* info) {
    FillBody(p, n, info);
    SawTooth(p, n, n.Top + n.Height / 3);
    Letter(p, QRect(n.Left, n.Top + n.Height / 2, n.Width, n.Height / 2), "P", 7, Qt::black);
    DrawPorts(p, n, n.PortColors);
}

void PaintGround(QPainter& p, const TGraphNode& n, const NodeClassInfo*) {
    const int g = n.Height / 4;
    const QRect body(n.Left, n.Top, n.Width, n.Height);
    const std::string& cls = n.ClassName();
    if (cls == "TGroundHeatExchanger_Vertical") {
        p.fillRect(QRect(n.Left, n.Top, n.Width, n.Height / 2), QColor(230, 125, 95));
        p.fillRect(QRect(n.Left, n.Top + n.Height / 2, n.Width, n.Height - n.Height / 2),
                   QColor(244, 194, 81));
    } else if (cls == "TGroundHeatExchanger_Pond") {
        p.fillRect(body, Qt::white);
        p.fillRect(QRect(n.Left, n.Top + g, n.Width, n.Height - g), QColor(130, 191, 253));
    } else {
        p.fillRect(body, Qt::white);
    }
    DrawBox(p, body, QColor(), ToQColor(n.Pen.Color), n.Pen.Width);
    // the tube: in at row 1, three U-bends down into the ground, out at row 1
    const int y = n.Top + g;
    const int bottom = n.Top + n.Height - g / 2;
    const int step = n.Width / 7;
    int x = n.Left;
    for (int i = 0; i < 3; ++i) {
        const int a = n.Left + (2 * i + 1) * step;
        const int b = a + step;
        DrawAxisLine(p, QPoint(x, y), QPoint(a, y), kGreen, 2);
        DrawAxisLine(p, QPoint(a, y), QPoint(a, bottom), kGreen, 2);
        DrawAxisLine(p, QPoint(a, bottom), QPoint(b, bottom), kGreen, 2);
        DrawAxisLine(p, QPoint(b, bottom), QPoint(b, y), kGreen, 2);
        x = b;
    }
    DrawAxisLine(p, QPoint(x, y), QPoint(n.Left + n.Width, y), kGreen, 2);
    DrawPorts(p, n, n.PortColors);
}

}  // namespace

void RegisterHeatExchangerPainters(PainterRegistry& r) {
    r.Add("heat_exchange", &PaintExchange);
    r.Add("hx_desiccant", &PaintDesiccant);
    r.Add("hx_desiccant_performance", &PaintDesiccantPerformance);
    r.Add("ground_hx", &PaintGround);
}

}  // namespace plenarium
