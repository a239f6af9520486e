#pragma once
// Drawing the diagram's objects with QPainter in canvas units: node bodies
// through painters shared per shape, ports, captions, links and selection
// markers. A node class names its painter by its table's `shape`.
//
// A family whose symbols need a painter of their own writes it in
// canvas/painters_<family>.cpp as
//     void Register<Family>Painters(PainterRegistry& r) { r.Add("shape", &Paint...); }
// and adds one call to RegisterFamilyPainters (family_painters.cpp).
#include <QColor>
#include <QFont>
#include <QRect>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editor/core/graph_objects.h"

class QPainter;

namespace plenarium {

inline QColor ToQColor(TColor c) { return QColor(c.R, c.G, c.B); }
QFont ToQFont(const TFont& f);

// Draws a node's body and symbol, then (for most shapes) its ports with
// DrawPorts. The painter's brush and pen are the node's when it is called;
// `info` is null for nodes without a table row.
using NodePainter = void (*)(QPainter& p, const TGraphNode& node, const NodeClassInfo* info);

class PainterRegistry {
public:
    // A later registration of a shape replaces the earlier one.
    void Add(std::string_view shape, NodePainter painter);
    // Null when the shape has no painter.
    NodePainter Find(std::string_view shape) const;

private:
    std::unordered_map<std::string, NodePainter> painters_;
};

// The program's painters: the shared ones and every family's.
const PainterRegistry& Painters();
// Shared painters: "rect" (body rectangle in the class's body colour with its
// label), "ellipse" (the same as an ellipse) and "empty" (nothing, not even
// the ports: only the caption and markers show).
void RegisterSharedPainters(PainterRegistry& r);
// Every family's painters (family_painters.cpp).
void RegisterFamilyPainters(PainterRegistry& r);

// The shared parts of the painters. Axis-aligned shapes are filled
// rectangles (fast at any zoom); every line stays at least one device pixel
// wide.
// A rectangle filled with `fill` (none when invalid) and outlined `penWidth` wide inside.
void DrawBox(QPainter& p, const QRect& r, const QColor& fill, const QColor& line, int penWidth = 1);
// A horizontal or vertical line `width` wide centred on the points; any
// other line is stroked with a pen.
void DrawAxisLine(QPainter& p, QPoint a, QPoint b, const QColor& color, int width);
// The body rectangle in the class's body colour (the node's brush for nodes
// without a row) with the node's pen.
void FillBody(QPainter& p, const TGraphNode& node, const NodeClassInfo* info);
void DrawLabel(QPainter& p, const TGraphNode& node, std::string_view label, int pointSize = 7,
               QColor color = Qt::black);

// Port stubs and arrows: each inlet i in colors[i], each outlet i in
// colors[i]; a port that lies on or inside the body box draws nothing; a
// port without a colour entry is drawn black.
void DrawPorts(QPainter& p, const TGraphNode& node, const std::vector<TColor>& colors);

// The caption's rectangle in canvas units (empty for an empty caption): the
// text wrapped into the node's width plus 32 on each side, centred on the
// node, its bottom 5 pixels above the node's top, or above the ends of the
// port stubs that stand on top of the node, so no stub covers its text.
QRect CaptionRect(const TGraphNode& node);

// The rectangle of the text a node's symbol writes outside its body, as
// tight as its glyphs, in canvas units: the class's caption below a unit
// drawn as compartments ("USHPWA"); empty for every other node.
QRect SymbolCaptionRect(const TGraphNode& node);

// Brush, pen, body (by the class's painter), then the caption.
void DrawNode(QPainter& p, const TGraphNode& node);
// The polyline in the link's pen; nothing while the link is being dragged.
void DrawLink(QPainter& p, const TGraphLink& link);

struct MarkerStyle {
    QColor color = Qt::black;
    int size = 3;
    bool lockNodes = false;  // outlined instead of filled node markers
};
void DrawMarkers(QPainter& p, const TGraphObject& obj, const MarkerStyle& style);

}  // namespace plenarium
