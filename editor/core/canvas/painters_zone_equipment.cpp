// The zone node's symbol: a light-yellow body holding the outline of a small
// house, the same whatever the orientation.
#include <QPainter>
#include <QPolygon>

#include "editor/core/canvas/painters.h"

namespace plenarium {

namespace {

void PaintZoneHouse(QPainter& p, const TGraphNode& node, const NodeClassInfo* info) {
    FillBody(p, node, info);
    const int w = node.Width;
    const int h = node.Height;
    const int cx = node.Left + w / 2;
    // walls: a square in the lower middle; roof: a pitched triangle above it
    const int side = w / 2;
    const int wallTop = node.Top + h - h / 8 - side;
    const int wallLeft = cx - side / 2;
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(wallLeft, wallTop, side, side);
    QPolygon roof;
    roof << QPoint(wallLeft - side / 4, wallTop) << QPoint(cx, node.Top + h / 8)
         << QPoint(wallLeft + side + side / 4, wallTop);
    p.drawPolygon(roof);
    p.restore();
    DrawPorts(p, node, node.PortColors);
}

}  // namespace

void RegisterZoneEquipmentPainters(PainterRegistry& r) { r.Add("zone_house", &PaintZoneHouse); }

}  // namespace plenarium
