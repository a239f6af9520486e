// Enhanced metafiles: 32-bit records.
#include <QImage>
#include <cmath>

#include "platform/picture/metafile_canvas.h"

namespace platform::picture::detail {

namespace {

// Expected at offset 40 of the header; ReadEmf throws when it is not there.
constexpr uint32_t kSignature = 0x464D4520;
// ReadEmf plays at most 1,048,576 records and throws if more follow.
constexpr size_t kMaxRecords = 1 << 20;
constexpr size_t kMaxObjects = 1 << 16;

// One record, read by byte offset from its start; Malformed past its end.
struct Record {
    // A reference, not a copy, so the Bytes must outlive the Record. ReadEmf checks start and size
    // before it makes one.
    const Bytes& b;
    size_t start, size;
    std::string_view Raw(size_t off, size_t n) const {
        // Testing off first keeps size - off from wrapping, and off + n is not formed because it
        // could overflow.
        if (off > size || n > size - off) throw Malformed("record too short");
        return b.At(start + off, n);
    }
    uint32_t U32(size_t off) const {
        // Called for its check alone: the read below uses a position in the whole file and would
        // not notice the record's end.
        Raw(off, 4);
        return b.U32(start + off);
    }
    int32_t I32(size_t off) const { return static_cast<int32_t>(U32(off)); }
    uint8_t U8(size_t off) const { return static_cast<uint8_t>(Raw(off, 1)[0]); }
    int16_t I16(size_t off) const {
        Raw(off, 2);
        return b.I16(start + off);
    }
    float F32(size_t off) const {
        Raw(off, 4);
        return b.F32(start + off);
    }
    QPointF Point(size_t off) const { return QPointF(I32(off), I32(off + 4)); }
    // Stored as two corners, not as a corner and a size: 10, 20, 110, 70 is 100 wide and 50 high.
    QRectF Rect(size_t off) const { return QRectF(Point(off), Point(off + 8)); }
    // The bytes an (offset, size) pair of the record names.
    std::string_view Part(size_t offAt, size_t sizeAt) const {
        // The offset counts from the start of the record, and Raw throws if the part runs past its
        // end.
        return Raw(U32(offAt), U32(sizeAt));
    }
};

std::vector<QPointF> Points(const Record& r, size_t at, size_t count, bool small) {
    const size_t each = small ? 4 : 8;
    // Checked before reserve, so a false count cannot cause a huge allocation. The min stops the
    // subtraction from wrapping when at lies past the end. With size 44 and at 28, 16 bytes
    // remain: four small points or two large ones.
    if (count > (r.size - std::min(r.size, at)) / each) throw Malformed("point count");
    std::vector<QPointF> pts;
    pts.reserve(count);
    for (size_t i = 0; i < count; ++i)
        pts.push_back(small ? QPointF(r.I16(at + i * 4), r.I16(at + i * 4 + 2))
                            : r.Point(at + i * 8));
    return pts;
}

// Reads six floats, 24 bytes in all. On a value that is not finite or is beyond a million it
// returns false and leaves out untouched, so the callers keep their present transform.
bool ReadTransform(const Record& r, size_t at, QTransform& out) {
    double v[6];
    for (int i = 0; i < 6; ++i) {
        v[i] = r.F32(at + 4 * static_cast<size_t>(i));
        if (!std::isfinite(v[i]) || std::abs(v[i]) > 1e6) return false;
    }
    out = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
    return true;
}

// Slot 0 is not written, and an index outside the table is dropped without an error; the table
// does not grow.
void Put(Canvas& c, uint32_t index, Object o) {
    if (index != 0 && index < c.objects.size()) c.objects[index] = std::move(o);
}

// A bitmap record: source and destination rectangles and the bitmap's
// (offset, size) fields.
void Blt(Canvas& c, const Record& r, QRectF src, QRectF dest, uint32_t rop, size_t bmiAt,
         size_t usageAt) {
    // A zero size for the bitmap header means the record has no source image, so only the
    // destination and the raster operation are used.
    if (r.U32(bmiAt + 4) == 0) {
        c.PatBlt(dest, rop);
        return;
    }
    bool bottomUp = true;
    // Four fields in a row are read from bmiAt: offset and size of the header, then offset and
    // size of the pixels. ReadDib must run before SourceRect, which needs the bottomUp it reports.
    const QImage image = ReadDib(r.Part(bmiAt, bmiAt + 4), r.Part(bmiAt + 8, bmiAt + 12),
                                 r.U32(usageAt) == 1, &bottomUp);
    // A bitmap that yields no image is skipped, and the rest of the picture still plays.
    if (image.isNull()) return;
    c.Image(image, SourceRect(image, bottomUp, src.x(), src.y(), src.width(), src.height()), dest,
            rop);
}

// Applies one record to the canvas. The first 8 bytes of a record are its type and size, so fields
// start at offset 8. State is changed through a reference and so affects the records that follow;
// Malformed from a short record ends the whole picture.
void Play(Canvas& c, uint32_t type, const Record& r) {
    State& s = c.s;
    switch (type) {
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 85:
        case 86:
        case 87:
        case 88:
        case 89: {
            const bool small = type >= 85;
            // Types 85 to 89 are types 2 to 6 with 16-bit points, so 87 becomes 4 and shares its
            // flags.
            const uint32_t kind = small ? type - 83 : type;
            const auto pts = Points(r, 28, r.U32(24), small);
            c.Poly(pts, kind == 3, kind == 2 || kind == 5, kind == 5 || kind == 6);
            break;
        }
        case 7:
        case 8:
        case 90:
        case 91: {
            const bool small = type >= 90;
            const size_t n = r.U32(24), total = r.U32(28);
            // Each figure has a 4-byte count in the record, which limits n before the vectors are
            // allocated.
            if (n > r.size / 4) throw Malformed("figure count");
            const auto pts = Points(r, 32 + 4 * n, total, small);
            std::vector<std::vector<QPointF>> polys(n);
            size_t at = 0;
            for (size_t k = 0; k < n; ++k) {
                const size_t count = r.U32(32 + 4 * k);
                // at never exceeds pts.size(), so the subtraction cannot wrap. With counts 3 and
                // 4, the points start at offset 40 and the figures take points 0 to 2 and 3 to 6.
                if (count > pts.size() - at) throw Malformed("point count");
                polys[k].assign(pts.begin() + static_cast<std::ptrdiff_t>(at),
                                pts.begin() + static_cast<std::ptrdiff_t>(at + count));
                at += count;
            }
            c.PolyPoly(polys, type == 8 || type == 91);
            break;
        }
        case 9:
            // An extent with a zero side gives no usable scale, so the earlier one is kept.
            if (r.I32(8) != 0 && r.I32(12) != 0) s.windowExt = r.Point(8);
            break;
        case 10:
            s.windowOrg = r.Point(8);
            break;
        case 11:
            if (r.I32(8) != 0 && r.I32(12) != 0) s.viewportExt = r.Point(8);
            break;
        case 12:
            s.viewportOrg = r.Point(8);
            break;
        case 31:
        case 32: {
            ScaleExtent(type == 32 ? s.windowExt : s.viewportExt, r.I32(8), r.I32(12), r.I32(16),
                        r.I32(20));
            break;
        }
        case 17:
            // Values outside 1 to 8 leave the mapping mode as it was.
            if (r.U32(8) >= 1 && r.U32(8) <= 8) c.SetMapMode(static_cast<int>(r.U32(8)));
            break;
        case 18:
            s.opaque = r.U32(8) == 2;
            break;
        case 19:
            s.fill = r.U32(8) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case 22:
            s.textAlign = r.U32(8);
            break;
        case 24:
            s.text = ColorRef(r.U32(8));
            break;
        case 25:
            s.back = ColorRef(r.U32(8));
            break;
        case 27:
            c.MoveTo(r.Point(8));
            break;
        case 54:
            c.LineTo(r.Point(8));
            break;
        case 30:
            c.IntersectClip(r.Rect(8));
            break;
        case 75:
            if (r.U32(12) == 5) c.ResetClip();
            break;
        case 33:
            c.Save();
            break;
        case 34:
            c.Restore(r.I32(8));
            break;
        case 35: {
            QTransform t;
            if (ReadTransform(r, 8, t)) s.world = t;
            break;
        }
        case 36: {
            QTransform t;
            if (!ReadTransform(r, 8, t)) break;
            const uint32_t mode = r.U32(32);
            if (mode == 1) s.world = QTransform();
            // In Qt the left factor applies first. If world doubles and t shifts by 10, mode 2
            // takes x = 1 to 22 and mode 3 takes it to 12.
            if (mode == 2) s.world = t * s.world;
            if (mode == 3) s.world = s.world * t;
            if (mode == 4) s.world = t;
            break;
        }
        case 37: {
            const uint32_t index = r.U32(8);
            // The high bit marks a stock object, so 0x80000005 selects stock object 5; other
            // values index the table, and one past its end is ignored.
            if (index & 0x80000000u)
                c.Select(StockObject(index & 0x7FFFFFFFu));
            else if (index < c.objects.size())
                c.Select(c.objects[index]);
            break;
        }
        case 40:
            // The slot is reset rather than removed, so the other indexes stay valid and this one
            // can be filled again.
            if (r.U32(8) < c.objects.size()) c.objects[r.U32(8)] = Object();
            break;
        case 38: {
            Object o;
            o.kind = Object::PenKind;
            o.pen = MakePen(r.U32(12), r.I32(16), r.U32(24));
            Put(c, r.U32(8), o);
            break;
        }
        case 95: {
            Object o;
            o.kind = Object::PenKind;
            const uint32_t style = r.U32(28);
            // Cosmetic pens are one pixel wide.
            o.pen = MakePen(style, style & 0xF0000 ? r.U32(32) : 0, r.U32(40));
            if (r.U32(36) == 1) o.pen.none = true;
            Put(c, r.U32(8), o);
            break;
        }
        case 39: {
            Object o;
            o.kind = Object::BrushKind;
            o.brush = MakeBrush(r.U32(12), r.U32(16), r.U32(20));
            Put(c, r.U32(8), o);
            break;
        }
        case 93:
        case 94: {
            Object o;
            o.kind = Object::BrushKind;
            // Both types start from gray; type 94 also reads its bitmap as the pattern.
            o.brush.color = Qt::gray;
            if (type == 94)
                o.brush.pattern = ReadDib(r.Part(16, 20), r.Part(24, 28), r.U32(12) == 1);
            Put(c, r.U32(8), o);
            break;
        }
        case 82: {
            Object o;
            o.kind = Object::FontKind;
            o.font.height = r.I32(12);
            o.font.escapement = r.I32(20);
            o.font.weight = r.I32(28);
            o.font.italic = r.U8(32);
            o.font.underline = r.U8(33);
            o.font.strike = r.U8(34);
            // The face name is a fixed field of 32 UTF-16 units, which ends early at a zero unit.
            const std::string_view face = r.Raw(40, 64);
            QString name;
            for (size_t i = 0; i + 1 < face.size(); i += 2) {
                // Going through uint8_t prevents sign extension where char is signed: byte E9 must
                // give 00E9, not FFE9.
                const char16_t ch = static_cast<char16_t>(static_cast<uint8_t>(face[i]) |
                                                          static_cast<uint8_t>(face[i + 1]) << 8);
                if (ch == 0) break;
                name.append(QChar(ch));
            }
            o.font.face = name;
            Put(c, r.U32(8), o);
            break;
        }
        case 49: {
            Object o;
            // The placeholder takes the slot, so a later selection of this index does not find the
            // object that was there before.
            o.kind = Object::Other;
            Put(c, r.U32(8), o);
            break;
        }
        case 42:
            c.Ellipse(r.Rect(8));
            break;
        case 43:
            c.Rectangle(r.Rect(8));
            break;
        case 44:
            c.RoundRect(r.Rect(8), QSizeF(r.I32(24), r.I32(28)));
            break;
        case 45:
        case 46:
        case 47:
            c.Arc(r.Rect(8), r.Point(24), r.Point(32),
                  type == 45   ? Canvas::ArcOnly
                  : type == 47 ? Canvas::PieShape
                               : Canvas::ChordShape);
            break;
        case 59:
            c.BeginPath();
            break;
        case 60:
            c.EndPath();
            break;
        case 61:
            c.CloseFigure();
            break;
        case 62:
            c.DrawPath(true, false);
            break;
        case 63:
            c.DrawPath(true, true);
            break;
        case 64:
            c.DrawPath(false, true);
            break;
        case 68:
            c.BeginPath();
            c.EndPath();
            break;
        case 83:
        case 84: {
            const QPointF at = r.Point(36);
            const size_t chars = r.U32(44);
            const uint32_t options = r.U32(52);
            // Without the rectangle the record is 16 bytes shorter here, which moves the spacing
            // offset from 72 to 56.
            const bool hasRect = !(options & 0x100);
            const QRectF box = hasRect ? r.Rect(56) : QRectF();
            const size_t dxAt = hasRect ? 72 : 56;
            const size_t unit = type == 84 ? 2 : 1;
            // Dividing the size avoids an overflow in chars * unit below.
            if (chars > r.size / unit) throw Malformed("text length");
            const std::string_view raw = r.Raw(r.U32(48), chars * unit);
            QString text;
            if (type == 84) {
                for (size_t i = 0; i < chars; ++i)
                    text.append(
                        QChar(static_cast<char16_t>(static_cast<uint8_t>(raw[2 * i]) |
                                                    static_cast<uint8_t>(raw[2 * i + 1]) << 8)));
            } else {
                text = c.Decode(raw);
            }
            std::vector<int> dx;
            const uint32_t offDx = r.U32(dxAt);
            // Spacing is optional: an offset of 0 or an array that does not fit leaves dx empty
            // instead of failing. In a record of 200 bytes with offset 160, 10 characters fit and
            // 11 do not.
            if (offDx != 0 && offDx <= r.size && chars <= (r.size - offDx) / 4)
                for (size_t i = 0; i < chars; ++i) dx.push_back(r.I32(offDx + 4 * i));
            c.Text(at, text, dx, options, box, hasRect);
            break;
        }
        case 76:
        case 77: {
            // These records store width and height, so Rect, which expects corners, cannot be
            // used.
            const QRectF dest(r.I32(24), r.I32(28), r.I32(32), r.I32(36));
            const QSizeF srcSize =
                type == 77 ? QSizeF(r.I32(100), r.I32(104)) : QSizeF(dest.width(), dest.height());
            Blt(c, r, QRectF(QPointF(r.I32(44), r.I32(48)), srcSize), dest, r.U32(40), 84, 80);
            break;
        }
        case 81:
            Blt(c, r, QRectF(r.I32(32), r.I32(36), r.I32(40), r.I32(44)),
                QRectF(r.I32(24), r.I32(28), r.I32(72), r.I32(76)), r.U32(68), 48, 64);
            break;
        case 80:
            // This type is read without a raster operation or a destination size, so a fixed
            // operation is passed and the source's width and height are used twice.
            Blt(c, r, QRectF(r.I32(32), r.I32(36), r.I32(40), r.I32(44)),
                QRectF(r.I32(24), r.I32(28), r.I32(40), r.I32(44)), 0x00CC0020, 48, 64);
            break;
        // Unhandled types are skipped; ReadEmf steps over them by their size.
        default:
            break;
    }
}

}  // namespace

// Checks the header, derives the image size from it, then plays the records in file order onto one
// canvas and returns its image. Throws Malformed when the header or a record's size is wrong.
QImage ReadEmf(const Bytes& b, int maxSide) {
    if (b.U32(0) != 1 || b.U32(40) != kSignature) throw Malformed("header");
    const size_t headerSize = b.U32(4);
    // 88 bytes cover the last header field read below, at offset 84. A longer header is accepted,
    // and its extra bytes are skipped.
    if (headerSize < 88 || headerSize > b.Size()) throw Malformed("header size");
    const QRectF bounds(QPointF(b.I32(8), b.I32(12)), QPointF(b.I32(16), b.I32(20)));
    const QRectF frame(QPointF(b.I32(24), b.I32(28)), QPointF(b.I32(32), b.I32(36)));
    const size_t handles = b.U16(56);
    // Reference device pixels a millimetre.
    auto perMm = [](double pixels, double mm) {
        // 1600 pixels over 400 mm give 4. A missing or absurd size falls back to 96 dots an inch,
        // about 3.78 a millimetre, which also keeps the divisions by dx and dy from meeting zero.
        const double v = mm > 0 ? pixels / mm : 0;
        return v >= 0.01 && v <= 1000 ? v : 96 / 25.4;
    };
    const double dx = perMm(b.I32(72), b.I32(80)), dy = perMm(b.I32(76), b.I32(84));
    QRectF area;  // reference device pixels
    // The frame is in hundredths of a millimetre: a width of 10000 is 100 mm, or 400 pixels at 4 a
    // millimetre. Without a usable frame the bounds serve; they include their last pixel, so 0 to
    // 99 is 100 wide.
    if (frame.width() > 0 && frame.height() > 0)
        area = QRectF(frame.left() / 100 * dx, frame.top() / 100 * dy, frame.width() / 100 * dx,
                      frame.height() / 100 * dy);
    else
        area = QRectF(bounds.left(), bounds.top(), bounds.width() + 1, bounds.height() + 1);
    // Converts reference pixels to millimetres and then to 96 dots an inch: 400 pixels at 4 a
    // millimetre become about 378.
    const QSize size =
        FitSize(area.width() / dx * 96 / 25.4, area.height() / dy * 96 / 25.4, maxSide);
    // Scale and offset together put the area's top left corner at the image's origin.
    const double kx = size.width() / area.width(), ky = size.height() / area.height();
    Canvas c(size, QTransform(kx, 0, 0, ky, -area.left() * kx, -area.top() * ky), dx);
    // The table must have its size before playback, because Put and the selection check indexes
    // against it.
    c.objects.assign(std::min(handles, kMaxObjects), Object());
    size_t at = headerSize;
    for (size_t n = 0; at < b.Size(); ++n) {
        if (n >= kMaxRecords) throw Malformed("too many records");
        const uint32_t type = b.U32(at);
        const size_t size = b.U32(at + 4);
        // A record must at least hold its own type and size. This also guarantees that at advances
        // on every pass.
        if (size < 8 || size > b.Size() - at) throw Malformed("record size");
        // Type 14 ends the picture, and bytes after it are not read. Input that ends exactly after
        // a record without it is accepted too.
        if (type == 14) break;
        Play(c, type, Record{b, at, size});
        at += size;
    }
    return c.Take();
}

}  // namespace platform::picture::detail
