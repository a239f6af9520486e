/*
 * Decodes device-independent bitmaps, builds pens, brushes and stock objects, and paints figures,
 * text and images through one QPainter onto an RGB image. Callers pass logical coordinates; Full()
 * turns them into image pixels from the current mapping, and results that Sane() finds too far out
 * or not finite are dropped. The public state `s` is read at the moment of each call, so it has to
 * be set beforehand. While a path is open, outlines gather in path_ as pixels and are painted
 * later by DrawPath. Take() ends the painter, so it comes last.
 */
#include "platform/picture/metafile_canvas.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/text/codepage.h"

namespace platform::picture::detail {

namespace {

// Drawing further out than this (image pixels) is left out.
constexpr double kFar = 1e6;
// Saves beyond this depth are ignored, which bounds the memory a long run of them can take.
constexpr size_t kSavedStates = 1024;

// Scales the masked bits of a pixel to 0..255. With mask 0x03E0 the shift is 5 and m is 31, so a
// field of 16 gives 16 * 255 / 31 = 131.
int Channel(uint32_t v, uint32_t mask) {
    // An empty mask has no set bit to end the loop below, and would make the divisor zero.
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    // 64 bits, because a wide mask times 255 does not fit in 32.
    const uint64_t m = mask >> shift;
    return static_cast<int>(((v >> shift) & m) * 255 / m);
}

}  // namespace

// U32 settles byte order and bounds; copying the bits then avoids reading an integer through a
// float pointer.
float Bytes::F32(size_t o) const {
    const uint32_t u = U32(o);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// Red sits in the low byte: 0xFF0000 is pure blue.
QColor ColorRef(uint32_t c) { return QColor(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF); }

// Line style, cap and join are separate fields of `style`; a value not matched keeps the Pen
// default. 0x2201 gives a dashed line with flat caps and mitred joins.
Pen MakePen(uint32_t style, double width, uint32_t color) {
    Pen p;
    p.color = ColorRef(color);
    p.width = std::abs(width);
    switch (style & 0x0F) {
        case 1:
            p.style = Qt::DashLine;
            break;
        case 2:
            p.style = Qt::DotLine;
            break;
        case 3:
            p.style = Qt::DashDotLine;
            break;
        case 4:
            p.style = Qt::DashDotDotLine;
            break;
        case 5:
            p.none = true;
            break;
        case 8:
            p.style = Qt::DotLine;
            break;
        default:
            break;
    }
    switch (style & 0x0F00) {
        case 0x100:
            p.cap = Qt::SquareCap;
            break;
        case 0x200:
            p.cap = Qt::FlatCap;
            break;
        default:
            break;
    }
    switch (style & 0xF000) {
        case 0x1000:
            p.join = Qt::BevelJoin;
            break;
        case 0x2000:
            p.join = Qt::MiterJoin;
            break;
        default:
            break;
    }
    return p;
}

Brush MakeBrush(uint32_t style, uint32_t color, uint32_t hatch) {
    Brush b;
    b.color = ColorRef(color);
    if (style == 1) b.none = true;
    if (style == 2) {
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                 Qt::FDiagPattern, Qt::BDiagPattern,
                                                 Qt::CrossPattern, Qt::DiagCrossPattern};
        // A hatch number past the table falls back to a solid fill in the brush colour.
        b.hatch = hatch < 6 ? hatches[hatch] : Qt::SolidPattern;
    }
    // Pattern brushes without their bitmap: a middle grey.
    if (style == 3 || style == 5 || style == 6) b.color = Qt::gray;
    return b;
}

// Numbers 0 to 4 are brushes from white to black, 5 the empty brush, 6 to 8 the white, black and
// empty pens; fonts, 18 and 19 keep the struct defaults. What is left becomes Other, which Select
// ignores.
Object StockObject(uint32_t n) {
    Object o;
    static const QColor greys[] = {Qt::white, QColor(192, 192, 192), QColor(128, 128, 128),
                                   QColor(64, 64, 64), Qt::black};
    if (n <= 5) {
        o.kind = Object::BrushKind;
        if (n == 5)
            o.brush.none = true;
        else
            o.brush.color = greys[n];
    } else if (n >= 6 && n <= 8) {
        o.kind = Object::PenKind;
        o.pen.color = n == 6 ? Qt::white : Qt::black;
        o.pen.none = n == 8;
    } else if (n >= 10 && n <= 17 && n != 15) {
        o.kind = Object::FontKind;
    } else if (n == 18) {
        o.kind = Object::BrushKind;
    } else if (n == 19) {
        o.kind = Object::PenKind;
    } else {
        o.kind = Object::Other;
    }
    return o;
}

// Goes through header, masks, colour table and bits in that order, as the offset of each depends
// on those before it. Malformed means the numbers cannot be right or data is missing.
QImage ReadDib(std::string_view info, std::string_view bits, bool paletteIndices, bool* bottomUp) {
    const Bytes b(info);
    const uint32_t headerSize = b.U32(0);
    int64_t w, h;
    unsigned bitCount;
    uint32_t compression = 0, used = 0;
    // The 12-byte header has 16-bit sizes and no compression field, and its colour entries take
    // three bytes instead of four.
    const bool core = headerSize == 12;
    if (core) {
        w = b.U16(4);
        h = b.I16(6);
        bitCount = b.U16(10);
    } else if (headerSize >= 40 && headerSize <= 1024) {
        w = b.I32(4);
        h = b.I32(8);
        bitCount = b.U16(14);
        compression = b.U32(16);
        used = b.U32(32);
    } else {
        throw Malformed("bitmap header");
    }
    // The sign of the height gives the row order, so it must be read before the sign is dropped.
    const bool topDown = h < 0;
    if (bottomUp) *bottomUp = !topDown;
    // Done in 64 bits, so even the lowest 32-bit height has a positive counterpart.
    h = std::abs(h);
    // The area limit of 2^24 pixels, such as 4096 x 4096, keeps the image within 64 MB.
    if (w <= 0 || h <= 0 || w > 32768 || h > 32768 || w * h > (int64_t{1} << 24))
        throw Malformed("bitmap size");
    if (used > 4096) throw Malformed("bitmap colours");
    if (compression != 0 && compression != 3 && compression != 6) return {};
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        return {};
    // Here the table holds indices into a logical palette rather than colours, and the canvas
    // keeps no such palette.
    if (paletteIndices && bitCount <= 8) return {};
    // Defaults for bitmaps without masks of their own: five bits a channel at 16 bits, eight at
    // 32.
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bitCount == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    size_t table = headerSize;
    if (compression != 0) {
        // The masks are at offset 40 whether they follow a 40-byte header or belong to a longer
        // one. Only in the first case do they push the colour table further on.
        for (int i = 0; i < 3; ++i) masks[i] = b.U32(40 + 4 * i);
        if (headerSize == 40) table += compression == 6 ? 16 : 12;
    }
    size_t colours = used;
    // A count of zero stands for the full table: 256 colours at 8 bits.
    if (bitCount <= 8 && colours == 0) colours = size_t{1} << bitCount;
    const size_t entry = core ? 3 : 4;
    // All 256 entries exist from the start, so a pixel index beyond the stored colours gives black
    // instead of reading outside the vector.
    std::vector<QRgb> palette(256, qRgb(0, 0, 0));
    if (bitCount <= 8) {
        for (size_t i = 0; i < colours && i < 256; ++i)
            palette[i] = qRgb(b.U8(table + i * entry + 2), b.U8(table + i * entry + 1),
                              b.U8(table + i * entry));
    }
    // Counts every stored colour, including those past 256 that were not loaded and those of
    // deeper bitmaps, because the bits begin after all of them.
    const size_t tableEnd = table + colours * entry;
    // The min keeps the subtraction from wrapping; when the table ends past the data, At throws on
    // the offset.
    const std::string_view data =
        bits.empty() ? b.At(tableEnd, b.Size() - std::min(tableEnd, b.Size())) : bits;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 15 bytes, stored as (120 + 31) / 32 *
    // 4 = 16.
    const size_t stride = (static_cast<size_t>(w) * bitCount + 31) / 32 * 4;
    if (data.size() < stride * static_cast<size_t>(h)) throw Malformed("bitmap bits");
    QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    if (image.isNull()) return {};
    const auto* p = reinterpret_cast<const uint8_t*>(data.data());
    for (int64_t r = 0; r < h; ++r) {
        const uint8_t* row = p + static_cast<size_t>(r) * stride;
        // The image is always top-down, so the first stored row of a bottom-up bitmap goes to the
        // last line.
        auto* out =
            reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(topDown ? r : h - 1 - r)));
        for (int64_t x = 0; x < w; ++x) {
            switch (bitCount) {
                case 1:
                    // The leftmost pixel is in the highest bit: x = 2 shifts by 5.
                    out[x] = palette[row[x / 8] >> (7 - x % 8) & 1];
                    break;
                case 4:
                    // Even pixels are in the high half of the byte.
                    out[x] = palette[row[x / 2] >> (x % 2 ? 0 : 4) & 0xF];
                    break;
                case 8:
                    out[x] = palette[row[x]];
                    break;
                case 16: {
                    const uint32_t v = row[2 * x] | row[2 * x + 1] << 8;
                    out[x] = qRgb(Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2]));
                    break;
                }
                case 24:
                    out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                    break;
                default: {
                    const uint32_t v = row[4 * x] | row[4 * x + 1] << 8 | row[4 * x + 2] << 16 |
                                       static_cast<uint32_t>(row[4 * x + 3]) << 24;
                    out[x] = qRgb(Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2]));
                }
            }
        }
    }
    return image;
}

// For a bottom-up bitmap 100 rows high, 20 rows from y = 10 become image rows from 100 - 10 - 20 =
// 70.
QRectF SourceRect(const QImage& image, bool bottomUp, double x, double y, double w, double h) {
    if (bottomUp) y = image.height() - y - h;
    return QRectF(x, y, w, h);
}

// Signs are dropped, as a window may run backwards. A picture of 4096 x 1024 with maxSide 2048 is
// halved to 2048 x 512; small ones are not enlarged, and a very thin one keeps at least one pixel.
QSize FitSize(double w, double h, int maxSide) {
    w = std::abs(w);
    h = std::abs(h);
    // Written as a negated test so that NaN is refused too.
    if (!(w >= 0.5 && h >= 0.5) || w > 1e5 || h > 1e5) throw Malformed("picture size");
    const double scale = std::min(1.0, maxSide / std::max(w, h));
    return QSize(std::max(1, static_cast<int>(std::lround(w * scale))),
                 std::max(1, static_cast<int>(std::lround(h * scale))));
}

// The painter stays open on image_ until Take. image_ is declared before painter_, so a canvas
// dropped halfway destroys the painter first.
Canvas::Canvas(QSize size, QTransform base, double devicePerMm)
    : image_(size, QImage::Format_RGB32), base_(base), devicePerMm_(devicePerMm) {
    image_.fill(Qt::white);
    painter_.begin(&image_);
}

// The painter must let go of image_ before the image is moved out.
QImage Canvas::Take() {
    painter_.end();
    return std::move(image_);
}

void Canvas::Table(size_t n) {
    objects.assign(n, Object());
    free_.clear();
    for (size_t i = 0; i < n; ++i) free_.insert(free_.end(), i);
}

// free_ is ordered, so its first element is the lowest free slot. Metafile records refer to
// objects by the number this gives them, so the order must hold.
void Canvas::Store(Object o) {
    if (free_.empty()) return;
    objects[*free_.begin()] = std::move(o);
    free_.erase(free_.begin());
}

// The slot can be reused at once. A pen, brush or font in use is unaffected, because Select copied
// it into `s`; deleting twice adds the slot only once.
void Canvas::Delete(size_t i) {
    if (i >= objects.size()) return;
    objects[i] = Object();
    free_.insert(i);
}

// Only the part matching the kind is copied; Empty and Other change nothing.
void Canvas::Select(const Object& o) {
    if (o.kind == Object::PenKind) s.pen = o.pen;
    if (o.kind == Object::BrushKind) s.brush = o.brush;
    if (o.kind == Object::FontKind) s.font = o.font;
}

void Canvas::Save() {
    if (saved_.size() < kSavedStates) saved_.push_back(s);
}

// A negative number counts back from the latest save, a positive one from 1 at the oldest: with
// three saved, -1 and 3 both mean index 2. The restored entry and all later ones are dropped. Zero
// or a number out of range does nothing.
void Canvas::Restore(int which) {
    const int64_t n = static_cast<int64_t>(saved_.size());
    const int64_t at = which < 0 ? n + which : static_cast<int64_t>(which) - 1;
    if (at < 0 || at >= n) return;
    s = saved_[static_cast<size_t>(at)];
    saved_.resize(static_cast<size_t>(at));
}

// The order is world, then page, then base: Qt applies the leftmost factor first. Modes not
// handled below, such as 1, keep a scale of one.
QTransform Canvas::Full() const {
    double sx = 1, sy = 1;
    // Millimetres per logical unit for modes 2 to 6, the last being 1/1440 inch. In these modes y
    // grows upwards, hence the negated sy.
    static const double mmPerUnit[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
    if (s.mapMode >= 2 && s.mapMode <= 6) {
        sx = mmPerUnit[s.mapMode - 2] * devicePerMm_;
        sy = -sx;
    } else if (s.mapMode == 7 || s.mapMode == 8) {
        if (s.windowExt.x() != 0) sx = s.viewportExt.x() / s.windowExt.x();
        if (s.windowExt.y() != 0) sy = s.viewportExt.y() / s.windowExt.y();
        // Mode 7 uses the smaller scale on both axes but keeps each direction: 2 and -0.5 become
        // 0.5 and -0.5.
        if (s.mapMode == 7) {
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
    }
    // The offsets put the window origin on the viewport origin: with origins 100 and 0 and a scale
    // of 0.5, x = 300 lands on 100.
    const QTransform page(sx, 0, 0, sy, s.viewportOrg.x() - s.windowOrg.x() * sx,
                          s.viewportOrg.y() - s.windowOrg.y() * sy);
    return s.world * page * base_;
}

bool Canvas::Sane(const QRectF& r) const {
    for (double v : {r.left(), r.top(), r.right(), r.bottom()})
        if (!std::isfinite(v) || std::abs(v) > kFar) return false;
    return true;
}

// Clears the transform, mode and clip that an earlier text or image left on the painter. The
// transform goes first, because s.clip is in pixels and would otherwise be mapped again.
void Canvas::Prepare() {
    painter_.resetTransform();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (s.clipped)
        painter_.setClipPath(s.clip);
    else
        painter_.setClipping(false);
}

QPen Canvas::DevicePen() const {
    if (s.pen.none) return Qt::NoPen;
    // The root of the determinant is the mean scale of the two axes: scales of 2 and 8 widen the
    // pen by 4.
    const double width = s.pen.width * std::sqrt(std::abs(Full().determinant()));
    // Width 0 is Qt's one-pixel pen, used for thin lines and when the scale is not finite.
    QPen pen(s.pen.color, width < 1.5 || !std::isfinite(width) ? 0 : std::min(width, kFar),
             s.pen.style, s.pen.cap, s.pen.join);
    return pen;
}

QBrush Canvas::DeviceBrush() const {
    if (s.brush.none) return Qt::NoBrush;
    if (!s.brush.pattern.isNull()) return QBrush(s.brush.pattern);
    return QBrush(s.brush.color, s.brush.hatch);
}

// Common end of the figure methods. In an open path the outline is stored already mapped, so later
// mapping changes do not move it, and `fill` and `stroke` wait for DrawPath.
void Canvas::Shape(const QPainterPath& logical, bool fill, bool stroke) {
    QPainterPath dev = Full().map(logical);
    if (!Sane(dev.boundingRect())) return;
    if (inPath_) {
        path_.addPath(dev);
        return;
    }
    Prepare();
    dev.setFillRule(s.fill);
    // Qt leaves the gaps of a hatch transparent, so in opaque mode the background goes down first.
    if (fill && !s.brush.none && s.brush.hatch != Qt::SolidPattern && s.opaque)
        painter_.fillPath(dev, s.back);
    painter_.setPen(stroke ? DevicePen() : QPen(Qt::NoPen));
    painter_.setBrush(fill ? DeviceBrush() : QBrush(Qt::NoBrush));
    painter_.drawPath(dev);
}

void Canvas::MoveTo(QPointF p) {
    s.current = p;
    if (inPath_) {
        const QPointF d = Full().map(p);
        if (Sane(QRectF(d, d))) path_.moveTo(d);
    }
}

// The current point stays in logical units, while path_ holds pixels. An empty path has to be
// started at the current point, which may have been set before BeginPath.
void Canvas::LineTo(QPointF p) {
    if (inPath_) {
        const QPointF from = Full().map(s.current), to = Full().map(p);
        if (Sane(QRectF(from, to))) {
            if (path_.elementCount() == 0) path_.moveTo(from);
            path_.lineTo(to);
        }
    } else {
        QPainterPath line(s.current);
        line.lineTo(p);
        Shape(line, false, true);
    }
    s.current = p;
}

// With `continues`, all points follow the current point, which then moves to the last one;
// otherwise pts[0] is the start. Curves take points in threes, so 7 points without `continues`
// make a start and two curves, and leftovers are ignored.
void Canvas::Poly(const std::vector<QPointF>& pts, bool closed, bool bezier, bool continues) {
    if (pts.empty()) return;
    QPainterPath path;
    size_t i = 0;
    if (continues) {
        path.moveTo(s.current);
    } else {
        path.moveTo(pts[0]);
        i = 1;
    }
    if (bezier) {
        for (; i + 2 < pts.size(); i += 3) path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    } else {
        for (; i < pts.size(); ++i) path.lineTo(pts[i]);
    }
    if (closed) path.closeSubpath();
    if (continues) {
        s.current = pts.back();
        if (inPath_) {
            // The figure goes on from the current point.
            const QPainterPath dev = Full().map(path);
            if (!Sane(dev.boundingRect())) return;
            if (path_.elementCount() == 0) path_.moveTo(dev.elementAt(0));
            // Element 0 is the move to the starting point; copying it would break the figure in
            // two. A curve fills three elements, hence the extra step of two.
            for (int e = 1; e < dev.elementCount(); ++e) {
                const auto el = dev.elementAt(e);
                if (el.isLineTo()) {
                    path_.lineTo(el);
                } else if (el.type == QPainterPath::CurveToElement && e + 2 < dev.elementCount()) {
                    path_.cubicTo(el, dev.elementAt(e + 1), dev.elementAt(e + 2));
                    e += 2;
                }
            }
            return;
        }
    }
    Shape(path, closed, true);
}

// All polygons share one path, so the fill rule works across them and an inner one can cut a hole.
void Canvas::PolyPoly(const std::vector<std::vector<QPointF>>& polys, bool closed) {
    QPainterPath path;
    for (const auto& poly : polys) {
        if (poly.empty()) continue;
        path.moveTo(poly[0]);
        for (size_t i = 1; i < poly.size(); ++i) path.lineTo(poly[i]);
        if (closed) path.closeSubpath();
    }
    Shape(path, closed, true);
}

void Canvas::Rectangle(QRectF r) {
    QPainterPath path;
    path.addRect(r.normalized());
    Shape(path, true, true);
}

void Canvas::RoundRect(QRectF r, QSizeF corner) {
    QPainterPath path;
    // The corner gives the full width and height of the rounding ellipse, while Qt wants radii.
    path.addRoundedRect(r.normalized(), std::abs(corner.width()) / 2,
                        std::abs(corner.height()) / 2);
    Shape(path, true, true);
}

void Canvas::Ellipse(QRectF r) {
    QPainterPath path;
    path.addEllipse(r.normalized());
    Shape(path, true, true);
}

// `start` and `end` only give directions from the centre. Dividing by width and height turns them
// into Qt's ellipse angles: the top right corner of a 200 x 100 box gives 45 degrees. y is negated
// because Qt counts angles counter-clockwise.
void Canvas::Arc(QRectF r, QPointF start, QPointF end, ArcKind kind) {
    r = r.normalized();
    if (r.width() <= 0 || r.height() <= 0) return;
    const QPointF c = r.center();
    auto angle = [&](QPointF p) {
        return std::atan2(-(p.y() - c.y()) / r.height(), (p.x() - c.x()) / r.width()) * 180 / M_PI;
    };
    const double a0 = angle(start);
    // The loop below brings the sweep above 0, so equal directions make a full turn of 360.
    double sweep = angle(end) - a0;
    while (sweep <= 0) sweep += 360;
    QPainterPath path;
    if (kind == PieShape) {
        path.moveTo(c);
        path.arcTo(r, a0, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(r, a0);
        path.arcTo(r, a0, sweep);
        if (kind == ChordShape) path.closeSubpath();
    }
    Shape(path, kind != ArcOnly, true);
}

// Three codes are drawn, as a fill with the brush, white or black; the others paint nothing.
// Nothing is added to an open path.
void Canvas::PatBlt(QRectF r, uint32_t rop) {
    const QPainterPath dev = [&] {
        QPainterPath p;
        p.addRect(r.normalized());
        return Full().map(p);
    }();
    if (!Sane(dev.boundingRect()) || inPath_) return;
    Prepare();
    if (rop == 0x00F00021)
        painter_.fillPath(dev, DeviceBrush());
    else if (rop == 0x00FF0062)
        painter_.fillPath(dev, Qt::white);
    else if (rop == 0x00000042)
        painter_.fillPath(dev, Qt::black);
}

// Latin-1, also the fallback when the GBK conversion fails, gives one character per byte.
QString Canvas::Decode(std::string_view bytes) const {
    if (s.font.gbk) {
        std::string utf8;
        size_t bad = 0;
        if (platform::text::TryGbkToUtf8(bytes, utf8, bad))
            return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Only the anchor point is mapped. The text is laid out in pixels around it, with height and
// advances multiplied by the lengths of the mapped unit axes.
void Canvas::Text(QPointF p, const QString& text, const std::vector<int>& dx, unsigned options,
                  QRectF optionRect, bool hasRect) {
    if (inPath_) return;
    const QTransform f = Full();
    Prepare();
    // Option 2 fills the rectangle and 4 clips to it; that clip lasts until the next Prepare.
    if (hasRect && (options & 2)) {
        QPainterPath box;
        box.addRect(optionRect.normalized());
        box = f.map(box);
        if (Sane(box.boundingRect())) painter_.fillPath(box, s.back);
    }
    if (hasRect && (options & 4)) {
        QPainterPath box;
        box.addRect(optionRect.normalized());
        box = f.map(box);
        if (Sane(box.boundingRect())) painter_.setClipPath(box, Qt::IntersectClip);
    }
    if (s.textAlign & 1) p = s.current;
    const QPointF at = f.map(p);
    const double scaleX = std::hypot(f.m11(), f.m12()), scaleY = std::hypot(f.m21(), f.m22());
    if (text.isEmpty() || !Sane(QRectF(at, at)) || !std::isfinite(scaleX) || !std::isfinite(scaleY))
        return;
    // A cell height is taken as 85% character: 20 at scale 2 gives 34 pixels. Height 0 means 16
    // pixels at whatever scale.
    double height = s.font.height < 0 ? -s.font.height : s.font.height * 0.85;
    height = s.font.height == 0 ? 16 : height * scaleY;
    if (!(height >= 1)) height = 1;
    QFont font;
    if (!s.font.face.isEmpty()) font.setFamily(s.font.face);
    // Text far larger than the picture shows nothing of itself.
    const double most = 4.0 * std::max(image_.width(), image_.height());
    font.setPixelSize(static_cast<int>(std::lround(std::min({height, most, 1000.0}))));
    const int weight = s.font.weight <= 0 ? 400 : std::clamp(s.font.weight, 100, 900);
    font.setWeight(static_cast<QFont::Weight>(weight / 100 * 100));
    font.setItalic(s.font.italic);
    font.setUnderline(s.font.underline);
    font.setStrikeOut(s.font.strike);
    const QFontMetricsF metrics(font);
    // Given advances count only when there is one for each character; otherwise the font's own
    // widths are used.
    const bool each = !dx.empty() && dx.size() >= static_cast<size_t>(text.size());
    double width = 0;
    if (each) {
        for (qsizetype i = 0; i < text.size(); ++i) width += dx[static_cast<size_t>(i)] * scaleX;
    } else {
        width = metrics.horizontalAdvance(text);
    }
    if (!std::isfinite(width) || std::abs(width) > kFar) return;
    double x = 0, y = 0;
    // 6 contains bit 2, and 24 below contains bit 8, so the combined values must be tested first.
    // y becomes the baseline's offset from the anchor.
    if ((s.textAlign & 6) == 6)
        x = -width / 2;
    else if (s.textAlign & 2)
        x = -width;
    if ((s.textAlign & 24) == 24)
        y = 0;
    else if (s.textAlign & 8)
        y = -metrics.descent();
    else
        y = metrics.ascent();
    painter_.translate(at);
    // Escapement turns counter-clockwise, Qt's rotate clockwise: 900 becomes -90 degrees.
    painter_.rotate(-s.font.escapement / 10.0);
    if (s.opaque)
        painter_.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()), s.back);
    painter_.setFont(font);
    painter_.setPen(s.text);
    if (each) {
        double advance = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            painter_.drawText(QPointF(x + advance, y), QString(text[i]));
            advance += dx[static_cast<size_t>(i)] * scaleX;
        }
    } else {
        painter_.drawText(QPointF(x, y), text);
    }
    // The width is in pixels, so the scale is divided out before the logical current point
    // advances.
    if (s.textAlign & 1) s.current.rx() += scaleX > 0 ? width / scaleX : 0;
}

void Canvas::Image(const QImage& image, QRectF src, QRectF dest, uint32_t rop) {
    if (image.isNull() || src.width() == 0 || src.height() == 0 || dest.width() == 0 ||
        dest.height() == 0 || inPath_)
        return;
    // Scales from bitmap pixels to logical units; opposite signs of the two sizes mirror the
    // picture.
    const double kx = dest.width() / src.width(), ky = dest.height() / src.height();
    const QTransform m =
        QTransform(kx, 0, 0, ky, dest.x() - src.x() * kx, dest.y() - src.y() * ky) * Full();
    // The source is cut to the real pixels after `m` was built from the full rectangles, so what
    // is left keeps its place and scale.
    src = src.normalized().intersected(QRectF(image.rect()));
    if (src.isEmpty() || !Sane(m.mapRect(src))) return;
    Prepare();
    painter_.setTransform(m);
    if (rop == 0x008800C6)
        painter_.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    else if (rop == 0x00EE0086)
        painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    else if (rop == 0x00660046)
        painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Source and target are the same rectangle because `m` does the stretching.
    painter_.drawImage(src, image, src);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.resetTransform();
}

// Stored in pixels, so the clip stays where it is when the mapping changes.
void Canvas::IntersectClip(QRectF r) {
    QPainterPath box;
    box.addRect(r.normalized());
    box = Full().map(box);
    if (!Sane(box.boundingRect())) return;
    s.clip = s.clipped ? s.clip.intersected(box) : box;
    s.clipped = true;
}

void Canvas::ResetClip() {
    s.clipped = false;
    s.clip = QPainterPath();
}

void Canvas::BeginPath() {
    inPath_ = true;
    path_ = QPainterPath();
}

void Canvas::CloseFigure() {
    if (inPath_) path_.closeSubpath();
}

// path_ is already in pixels and is painted without mapping. It is emptied even when not painted,
// so a second call draws nothing.
void Canvas::DrawPath(bool fill, bool stroke) {
    inPath_ = false;
    if (Sane(path_.boundingRect())) {
        Prepare();
        path_.setFillRule(s.fill);
        painter_.setPen(stroke ? DevicePen() : QPen(Qt::NoPen));
        painter_.setBrush(fill ? DeviceBrush() : QBrush(Qt::NoBrush));
        painter_.drawPath(path_);
    }
    path_ = QPainterPath();
}

// Both axes change or neither does, which keeps zero extents out of the mapping. An extent of 100
// with 3 / 2 becomes 150.
void ScaleExtent(QPointF& ext, double xNum, double xDen, double yNum, double yDen) {
    const double x = xDen != 0 ? ext.x() * xNum / xDen : 0;
    const double y = yDen != 0 ? ext.y() * yNum / yDen : 0;
    if (x != 0 && y != 0) ext = QPointF(x, y);
}

}  // namespace platform::picture::detail
