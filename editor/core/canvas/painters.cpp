#include "editor/core/canvas/painters.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QStringList>
#include <algorithm>

namespace plenarium {

QFont ToQFont(const TFont& f) {
    QFont font(QString::fromStdString(f.Name), f.Size, f.Bold ? QFont::Bold : QFont::Normal);
    return font;
}

void PainterRegistry::Add(std::string_view shape, NodePainter painter) {
    painters_[std::string(shape)] = painter;
}

NodePainter PainterRegistry::Find(std::string_view shape) const {
    auto it = painters_.find(std::string(shape));
    return it == painters_.end() ? nullptr : it->second;
}

const PainterRegistry& Painters() {
    static const PainterRegistry registry = [] {
        PainterRegistry r;
        RegisterSharedPainters(r);
        RegisterFamilyPainters(r);
        return r;
    }();
    return registry;
}

void FillBody(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    if (info) p.setBrush(ToQColor(info->Spec().bodyColor));
    p.drawRect(node.Left, node.Top, node.Width, node.Height);
}

void DrawLabel(QPainter& p, const TGraphNode& node, std::string_view label, int pointSize,
               QColor color) {
    if (label.empty()) return;
    QFont font("Arial", pointSize);
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(node.Left, node.Top, node.Width, node.Height), Qt::AlignCenter,
               QString::fromUtf8(label.data(), static_cast<int>(label.size())));
    p.restore();
}

namespace {

void PaintRect(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FillBody(p, node, info);
    if (info) DrawLabel(p, node, info->Spec().label);
    DrawPorts(p, node, node.PortColors);
}

void PaintEllipse(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    if (info) p.setBrush(ToQColor(info->Spec().bodyColor));
    p.drawEllipse(node.Left, node.Top, node.Width, node.Height);
    if (info) DrawLabel(p, node, info->Spec().label);
    DrawPorts(p, node, node.PortColors);
}

void PaintEmpty(QPainter&, const TGraphNode&, const NodeClassInfo*) {}

// A side of the body the port lies beyond, as the unit step from the port
// towards the body; none for a port on or inside the body box.
bool PortDirection(const TGraphNode& node, const TNode& port, int& dx, int& dy) {
    dx = dy = 0;
    if (port.X < node.Left)
        dx = 1;
    else if (port.X > node.Left + node.Width)
        dx = -1;
    else if (port.Y < node.Top)
        dy = 1;
    else if (port.Y > node.Top + node.Height)
        dy = -1;
    return dx != 0 || dy != 0;
}

void DrawPort(QPainter& p, const TGraphNode& node, const TNode& port, QColor color, bool inlet) {
    int dx, dy;
    if (!PortDirection(node, port, dx, dy)) return;
    const int s = node.PortArrowSize;
    const int stub = 16;
    p.setPen(QPen(color, 2));
    p.drawLine(port.X, port.Y, port.X + stub * dx, port.Y + stub * dy);
    int tip = inlet ? (stub + s) / 2 : (stub - s) / 2;
    int base = inlet ? (stub - s) / 2 : (stub + s) / 2;
    // perpendicular to the stub
    int px = dy != 0 ? 1 : 0;
    int py = dx != 0 ? 1 : 0;
    QPolygon arrow;
    arrow << QPoint(port.X + tip * dx, port.Y + tip * dy)
          << QPoint(port.X + base * dx + s * px, port.Y + base * dy + s * py)
          << QPoint(port.X + base * dx - s * px, port.Y + base * dy - s * py);
    p.setPen(QPen(color, 1));
    p.setBrush(color);
    p.drawPolygon(arrow);
}

struct CaptionLayout {
    QRect rect;  // relative to the node's (Left, Top)
    QString text;
};

// Captions are measured once per text, size and font.
const CaptionLayout& MeasureCaption(const TGraphNode& node) {
    static std::unordered_map<std::string, CaptionLayout> cache;
    std::string key = node.Text;
    key += '\0';
    key += std::to_string(node.Width) + ',' + std::to_string(node.Height) + ',' +
           std::to_string(static_cast<int>(node.Alignment)) + ',' + node.Font.Name + ',' +
           std::to_string(node.Font.Size) + (node.Font.Bold ? "b" : "");
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (cache.size() > 20000) cache.clear();

    QFontMetrics fm(ToQFont(node.Font));
    const int areaWidth = node.Width + 64;
    const int areaHeight = std::max(node.Height, 16);
    // Words wider than the area end in an ellipsis, the rest wraps at blanks.
    QStringList words = QString::fromStdString(node.Text).split(' ');
    for (QString& w : words)
        if (fm.horizontalAdvance(w) > areaWidth) w = fm.elidedText(w, Qt::ElideRight, areaWidth);
    QString text = words.join(' ');
    int align = node.Alignment == TAlignment::Left    ? Qt::AlignLeft
                : node.Alignment == TAlignment::Right ? Qt::AlignRight
                                                      : Qt::AlignHCenter;
    QRect box = fm.boundingRect(QRect(0, 0, areaWidth, areaHeight), align | Qt::TextWordWrap, text);
    int w = box.width();
    int h = box.height();
    CaptionLayout layout{QRect(node.Width / 2 - w / 2, -5 - h, w, h), text};
    return cache.emplace(std::move(key), std::move(layout)).first->second;
}

int CaptionFlags(const TGraphNode& node) {
    int align = node.Alignment == TAlignment::Left    ? Qt::AlignLeft
                : node.Alignment == TAlignment::Right ? Qt::AlignRight
                                                      : Qt::AlignHCenter;
    return align | Qt::TextWordWrap;
}

}  // namespace

void RegisterSharedPainters(PainterRegistry& r) {
    r.Add("rect", &PaintRect);
    r.Add("ellipse", &PaintEllipse);
    r.Add("empty", &PaintEmpty);
}

void DrawPorts(QPainter& p, const TGraphNode& node, const std::vector<TColor>& colors) {
    auto color = [&](size_t i) { return i < colors.size() ? ToQColor(colors[i]) : QColor(Qt::black); };
    for (size_t i = 0; i < node.Inlets.size(); ++i) DrawPort(p, node, node.Inlets[i], color(i), true);
    for (size_t i = 0; i < node.Outlets.size(); ++i)
        DrawPort(p, node, node.Outlets[i], color(i), false);
}

QRect CaptionRect(const TGraphNode& node) {
    if (node.Text.empty()) return {};
    return MeasureCaption(node).rect.translated(node.Left, node.Top);
}

void DrawNode(QPainter& p, const TGraphNode& node) {
    p.setBrush(ToQColor(node.BrushColor));
    p.setPen(QPen(ToQColor(node.Pen.Color), node.Pen.Width));
    const NodeClassInfo* info = node.ClassInfo();
    NodePainter painter = Painters().Find(info ? info->Spec().shape : "rect");
    if (!painter) painter = Painters().Find("rect");
    painter(p, node, info);
    if (node.Text.empty()) return;
    const CaptionLayout& caption = MeasureCaption(node);
    p.setBrush(Qt::NoBrush);
    p.setFont(ToQFont(node.Font));
    p.setPen(ToQColor(node.Font.Color));
    p.drawText(caption.rect.translated(node.Left, node.Top), CaptionFlags(node), caption.text);
}

void DrawLink(QPainter& p, const TGraphLink& link) {
    if (link.Dragging || link.Points.size() < 2) return;
    p.setPen(QPen(ToQColor(link.Pen.Color), link.Pen.Width));
    QPolygon line;
    for (const TPoint& pt : link.Points) line << QPoint(pt.X, pt.Y);
    p.drawPolyline(line);
}

void DrawMarkers(QPainter& p, const TGraphObject& obj, const MarkerStyle& style) {
    if (obj.IsLink()) {
        const auto& link = static_cast<const TGraphLink&>(obj);
        if (link.Dragging) return;
        p.setPen(Qt::NoPen);
        p.setBrush(style.color);
        for (const TPoint& pt : link.Points)
            p.drawRect(pt.X - style.size, pt.Y - style.size, 2 * style.size, 2 * style.size);
        return;
    }
    const auto& node = static_cast<const TGraphNode&>(obj);
    if (node.Dragging) {
        // An inverted frame in place of the markers while the node moves.
        int w = std::max(style.size - 1, 1);
        TRect r = node.GetBoundsRect().Inflated(style.size - 1);
        p.save();
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(r.Left, r.Top, r.Width(), w);
        p.drawRect(r.Left, r.Bottom - w, r.Width(), w);
        p.drawRect(r.Left, r.Top + w, w, r.Height() - 2 * w);
        p.drawRect(r.Right - w, r.Top + w, w, r.Height() - 2 * w);
        p.restore();
        return;
    }
    if (style.lockNodes) {
        p.setPen(QPen(style.color, 1));
        p.setBrush(Qt::NoBrush);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(style.color);
    }
    for (int m = 1; m <= 8; ++m) {
        TRect r = node.GetMarkerRect(m);
        p.drawRect(r.Left, r.Top, r.Width(), r.Height());
    }
}

}  // namespace plenarium
