#pragma once
// What both metafile readers share: bounded reading of the bytes, the
// drawing state (mapping, pens, brushes, fonts, the object table) and the
// drawing itself, in logical units.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::picture::detail {

// The bytes are not a well-formed metafile.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Little-endian reads that throw Malformed past the end.
class Bytes {
public:
    explicit Bytes(std::string_view b) : b_(b) {}
    size_t Size() const { return b_.size(); }
    std::string_view At(size_t offset, size_t n) const {
        if (offset > b_.size() || n > b_.size() - offset) throw Malformed("past the end");
        return b_.substr(offset, n);
    }
    uint8_t U8(size_t o) const { return static_cast<uint8_t>(At(o, 1)[0]); }
    uint16_t U16(size_t o) const {
        auto s = At(o, 2);
        return static_cast<uint16_t>(static_cast<uint8_t>(s[0]) | static_cast<uint8_t>(s[1]) << 8);
    }
    int16_t I16(size_t o) const { return static_cast<int16_t>(U16(o)); }
    uint32_t U32(size_t o) const { return U16(o) | static_cast<uint32_t>(U16(o + 2)) << 16; }
    int32_t I32(size_t o) const { return static_cast<int32_t>(U32(o)); }
    float F32(size_t o) const;

private:
    std::string_view b_;
};

struct Pen {
    bool none = false;
    QColor color = Qt::black;
    double width = 0;  // logical units; 0 is one pixel
    Qt::PenStyle style = Qt::SolidLine;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
};

struct Brush {
    bool none = false;
    QColor color = Qt::white;
    Qt::BrushStyle hatch = Qt::SolidPattern;
    QImage pattern;
};

struct Font {
    int height = 0;      // logical units: below 0 the character's, above the cell's
    int escapement = 0;  // tenths of a degree
    int weight = 400;
    bool italic = false, underline = false, strike = false;
    bool gbk = false;  // its 8-bit text is GBK
    QString face;
};

struct Object {
    enum Kind { Empty, PenKind, BrushKind, FontKind, Other } kind = Empty;
    Pen pen;
    Brush brush;
    Font font;
};

// The settings a SaveDC keeps.
struct State {
    Pen pen;
    Brush brush;
    Font font;
    QColor text = Qt::black, back = Qt::white;
    bool opaque = true;
    Qt::FillRule fill = Qt::OddEvenFill;
    unsigned textAlign = 0;
    int mapMode = 1;
    QPointF windowOrg, windowExt{1, 1}, viewportOrg, viewportExt{1, 1};
    QTransform world;
    QPointF current;
    bool clipped = false;
    QPainterPath clip;  // image pixels
};

// GDI's stock objects, by number.
Object StockObject(uint32_t n);
QColor ColorRef(uint32_t c);
Pen MakePen(uint32_t style, double width, uint32_t color);
Brush MakeBrush(uint32_t style, uint32_t color, uint32_t hatch);
// A device-independent bitmap from its header, colour table and bits (the
// bits right after the table when `bits` is empty); a null image for kinds
// not drawn (compressed, palette indices). `bottomUp` tells how its rows
// were stored.
QImage ReadDib(std::string_view info, std::string_view bits, bool paletteIndices,
               bool* bottomUp = nullptr);
// The source rectangle of a bitmap's pixels, given from its first stored
// row: in top-down image rows.
QRectF SourceRect(const QImage& image, bool bottomUp, double x, double y, double w, double h);

class Canvas {
public:
    // An image of `size` on white; logical units reach device units through
    // the mapping and then `base` (device units to image pixels).
    Canvas(QSize size, QTransform base, double devicePerMm);
    QImage Take();

    State s;
    std::vector<Object> objects;
    void Table(size_t n);
    // Into the lowest free slot of the table; dropped when it is full.
    void Store(Object o);
    void Delete(size_t i);
    void Select(const Object& o);
    void Save();
    void Restore(int which);

    void SetMapMode(int mode) { s.mapMode = mode; }
    QTransform Full() const;

    void MoveTo(QPointF p);
    void LineTo(QPointF p);
    void Poly(const std::vector<QPointF>& pts, bool closed, bool bezier, bool continues = false);
    void PolyPoly(const std::vector<std::vector<QPointF>>& polys, bool closed);
    void Rectangle(QRectF r);
    void RoundRect(QRectF r, QSizeF corner);
    void Ellipse(QRectF r);
    enum ArcKind { ArcOnly, PieShape, ChordShape };
    void Arc(QRectF r, QPointF start, QPointF end, ArcKind kind);
    void PatBlt(QRectF r, uint32_t rop);
    void Text(QPointF p, const QString& text, const std::vector<int>& dx, unsigned options,
              QRectF optionRect, bool hasRect);
    // Source rectangle of `image` (top-down pixels) stretched onto `dest`.
    void Image(const QImage& image, QRectF src, QRectF dest, uint32_t rop);
    void IntersectClip(QRectF r);
    void ResetClip();

    // Paths: between Begin and End the figures go into the path.
    void BeginPath();
    void EndPath() { inPath_ = false; }
    void CloseFigure();
    void DrawPath(bool fill, bool stroke);

    QString Decode(std::string_view bytes) const;

private:
    void Shape(const QPainterPath& logical, bool fill, bool stroke);
    void Prepare();
    QPen DevicePen() const;
    QBrush DeviceBrush() const;
    bool Sane(const QRectF& r) const;

    QImage image_;
    QPainter painter_;
    QTransform base_;
    double devicePerMm_;
    std::vector<State> saved_;
    std::set<size_t> free_;
    bool inPath_ = false;
    QPainterPath path_;  // image pixels
};

QImage ReadWmf(const Bytes& b, int maxSide);
QImage ReadEmf(const Bytes& b, int maxSide);
// A picture of `w` x `h` units fitted into `maxSide`: its size in pixels.
// Malformed when empty or absurd.
QSize FitSize(double w, double h, int maxSide);

// Scales a window or viewport extent by xNum / xDen and yNum / yDen; a zero
// denominator or a zero result leaves it as it was.
void ScaleExtent(QPointF& ext, double xNum, double xDen, double yNum, double yDen);

}  // namespace platform::picture::detail
