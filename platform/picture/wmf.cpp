// Windows metafiles: 16-bit records, placeable or standard.
#include <QImage>

#include "platform/picture/metafile_canvas.h"
#include "platform/text/codepage.h"

namespace platform::picture::detail {

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// Bounds the work on a file filled with tiny records.
constexpr size_t kMaxRecords = 1 << 20;

// One record's parameters, read by 16-bit word; Malformed past its end.
struct Params {
    // Refers to the reader's bytes without owning them, so a Params must not outlive them.
    const Bytes& b;
    // Both are in bytes, while the accessors below count 16-bit words.
    size_t start, size;
    size_t Words() const { return size / 2; }
    uint16_t U(size_t i) const {
        if (i >= Words()) throw Malformed("record too short");
        return b.U16(start + 2 * i);
    }
    int16_t W(size_t i) const { return static_cast<int16_t>(U(i)); }
    uint32_t U32(size_t i) const { return U(i) | static_cast<uint32_t>(U(i + 1)) << 16; }
    QPointF Point(size_t i) const { return QPointF(W(i), W(i + 1)); }
    // Bytes from word `i` on.
    std::string_view Raw(size_t i, size_t n) const {
        // The first test keeps 2 * i within `size`, so the subtraction in the second cannot wrap.
        if (i > Words() || n > size - 2 * i) throw Malformed("record too short");
        return b.At(start + 2 * i, n);
    }
    // The min gives length 0 rather than a wrapped one when `i` is past the end; Raw then throws.
    std::string_view Rest(size_t i) const { return Raw(i, size - std::min(size, 2 * i)); }
};

// The GB2312 character set of a font: its text is GBK.
bool GbkCharset(unsigned charset) { return charset == 134; }

// The name ends at the first zero byte, or takes the whole field when there is none. Bytes that
// fail as GBK are read as Latin-1.
QString Face(std::string_view raw, bool gbk) {
    const size_t end = raw.find('\0');
    raw = raw.substr(0, end);
    if (gbk) {
        std::string utf8;
        size_t bad = 0;
        if (platform::text::TryGbkToUtf8(raw, utf8, bad)) return QString::fromStdString(utf8);
    }
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

// The bitmap runs from `dibWord` to the end of the record; the empty second argument tells ReadDib
// that the pixels follow the colour table.
void Bitmap(Canvas& c, const Params& p, size_t dibWord, uint32_t rop, bool paletteIndices,
            QPointF srcAt, QSizeF srcSize, QRectF dest) {
    bool bottomUp = true;
    const QImage image = ReadDib(p.Rest(dibWord), {}, paletteIndices, &bottomUp);
    if (image.isNull()) return;
    const QRectF src =
        SourceRect(image, bottomUp, srcAt.x(), srcAt.y(), srcSize.width(), srcSize.height());
    c.Image(image, src, dest, rop);
}

// Carries out one record by changing the state, the object table or the picture. Parameters are
// largely stored last one first, so y comes before x and a box reads bottom, right, top, left. A
// missing word throws Malformed, which ends the whole reading.
void Play(Canvas& c, uint16_t fn, const Params& p) {
    State& s = c.s;
    switch (fn) {
        case 0x0201:
            s.back = ColorRef(p.U32(0));
            break;
        case 0x0209:
            s.text = ColorRef(p.U32(0));
            break;
        case 0x0102:
            s.opaque = p.U(0) == 2;
            break;
        case 0x0103:
            // Modes outside 1 to 8 leave the current one in force.
            if (p.U(0) >= 1 && p.U(0) <= 8) c.SetMapMode(p.U(0));
            break;
        case 0x0106:
            s.fill = p.U(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case 0x012E:
            s.textAlign = p.U(0);
            break;
        case 0x020B:
            s.windowOrg = QPointF(p.W(1), p.W(0));
            break;
        case 0x020C:
            // A zero on either axis leaves the previous extent in place.
            if (p.W(0) != 0 && p.W(1) != 0) s.windowExt = QPointF(p.W(1), p.W(0));
            break;
        case 0x020D:
            s.viewportOrg = QPointF(p.W(1), p.W(0));
            break;
        case 0x020E:
            if (p.W(0) != 0 && p.W(1) != 0) s.viewportExt = QPointF(p.W(1), p.W(0));
            break;
        case 0x020F:
            s.windowOrg += QPointF(p.W(1), p.W(0));
            break;
        case 0x0211:
            s.viewportOrg += QPointF(p.W(1), p.W(0));
            break;
        case 0x0410:
        case 0x0412: {
            // The words run from the y denominator up to the x numerator.
            ScaleExtent(fn == 0x0410 ? s.windowExt : s.viewportExt, p.W(3), p.W(2), p.W(1), p.W(0));
            break;
        }
        case 0x0214:
            c.MoveTo(QPointF(p.W(1), p.W(0)));
            break;
        case 0x0213:
            c.LineTo(QPointF(p.W(1), p.W(0)));
            break;
        case 0x041B:
            c.Rectangle(QRectF(QPointF(p.W(3), p.W(2)), QPointF(p.W(1), p.W(0))));
            break;
        case 0x0418:
            c.Ellipse(QRectF(QPointF(p.W(3), p.W(2)), QPointF(p.W(1), p.W(0))));
            break;
        case 0x061C:
            c.RoundRect(QRectF(QPointF(p.W(5), p.W(4)), QPointF(p.W(3), p.W(2))),
                        QSizeF(p.W(1), p.W(0)));
            break;
        case 0x0817:
        case 0x081A:
        case 0x0830:
            // The box is in words 7 to 4, the start point in 3 and 2, the end point in 1 and 0.
            c.Arc(QRectF(QPointF(p.W(7), p.W(6)), QPointF(p.W(5), p.W(4))), QPointF(p.W(3), p.W(2)),
                  QPointF(p.W(1), p.W(0)),
                  fn == 0x0817   ? Canvas::ArcOnly
                  : fn == 0x081A ? Canvas::PieShape
                                 : Canvas::ChordShape);
            break;
        case 0x0324:
        case 0x0325: {
            const int n = p.W(0);
            // Must come before the casts, which would turn a negative count into a huge one.
            if (n < 0) throw Malformed("point count");
            std::vector<QPointF> pts;
            pts.reserve(static_cast<size_t>(n));
            // Unlike single points, those in a list are stored x first.
            for (int i = 0; i < n; ++i) pts.push_back(p.Point(1 + 2 * static_cast<size_t>(i)));
            c.Poly(pts, fn == 0x0324, false);
            break;
        }
        case 0x0538: {
            const size_t n = p.U(0);
            std::vector<std::vector<QPointF>> polys(n);
            // The points of all polygons follow the list of counts. With counts 3 and 4 they start
            // at word 3, and the second polygon at word 9.
            size_t at = 1 + n;
            for (size_t k = 0; k < n; ++k) {
                const size_t count = p.U(1 + k);
                // Checks the whole polygon before any of its points is stored.
                if (at + 2 * count > p.Words()) throw Malformed("point count");
                for (size_t i = 0; i < count; ++i, at += 2) polys[k].push_back(p.Point(at));
            }
            c.PolyPoly(polys, true);
            break;
        }
        case 0x0521: {
            const int len = p.W(0);
            if (len < 0) throw Malformed("text length");
            // Text is padded to whole words: 5 bytes take 3, which puts y at word 4 and x at word
            // 5.
            const size_t words = (static_cast<size_t>(len) + 1) / 2;
            const QString text = c.Decode(p.Raw(1, static_cast<size_t>(len)));
            c.Text(QPointF(p.W(2 + words), p.W(1 + words)), text, {}, 0, {}, false);
            break;
        }
        case 0x0A32: {
            const QPointF at(p.W(1), p.W(0));
            const int len = p.W(2);
            if (len < 0) throw Malformed("text length");
            const unsigned options = p.U(3);
            size_t i = 4;
            QRectF box;
            // The rectangle is present only when option 2 or 4 is set, and moves the text from
            // word 4 to word 8.
            const bool hasRect = options & 6;
            if (hasRect) {
                // This box is stored in reading order: left, top, right, bottom.
                box = QRectF(QPointF(p.W(4), p.W(5)), QPointF(p.W(6), p.W(7)));
                i = 8;
            }
            const std::string_view raw = p.Raw(i, static_cast<size_t>(len));
            i += (static_cast<size_t>(len) + 1) / 2;
            // Left empty, it makes Canvas::Text use the font's own widths.
            std::vector<int> dx;
            const QString text = c.Decode(raw);
            // Advances by byte: usable when each byte is a character.
            if (p.Words() >= i + static_cast<size_t>(len) && text.size() == len)
                for (int k = 0; k < len; ++k) dx.push_back(p.W(i + static_cast<size_t>(k)));
            c.Text(at, text, dx, options, box, hasRect);
            break;
        }
        case 0x01F0:
            c.Delete(p.U(0));
            break;
        case 0x012D:
            // An index past the table is ignored; an emptied slot selects nothing.
            if (p.U(0) < c.objects.size()) c.Select(c.objects[p.U(0)]);
            break;
        case 0x02FA: {
            Object o;
            o.kind = Object::PenKind;
            // The width is a point of two words, of which only x is used, so the colour starts at
            // word 3.
            o.pen = MakePen(p.U(0), p.W(1), p.U32(3));
            c.Store(o);
            break;
        }
        case 0x02FC: {
            Object o;
            o.kind = Object::BrushKind;
            o.brush = MakeBrush(p.U(0), p.U32(1), p.U(3));
            c.Store(o);
            break;
        }
        case 0x02FB: {
            Object o;
            o.kind = Object::FontKind;
            o.font.height = p.W(0);
            o.font.escapement = p.W(2);
            o.font.weight = p.W(4);
            // Eight single bytes, of which the fourth is the character set. It must be known
            // before the face name at word 9 is decoded.
            const std::string_view flags = p.Raw(5, 8);
            o.font.italic = flags[0];
            o.font.underline = flags[1];
            o.font.strike = flags[2];
            o.font.gbk = GbkCharset(static_cast<uint8_t>(flags[3]));
            o.font.face = Face(p.Rest(9).substr(0, 32), o.font.gbk);
            c.Store(o);
            break;
        }
        case 0x0142: {
            Object o;
            o.kind = Object::BrushKind;
            // The grey shows when no pattern could be read, since a null pattern leaves the brush
            // colour in use.
            o.brush.color = Qt::gray;
            if (p.U(0) == 5) o.brush.pattern = ReadDib(p.Rest(2), {}, p.U(1) == 1);
            c.Store(o);
            break;
        }
        case 0x00F7:
        case 0x01F9:
        case 0x06FF: {
            // These kinds are not drawn, yet each must take a slot, or the numbers of later
            // objects would shift.
            Object o;
            o.kind = Object::Other;
            c.Store(o);
            break;
        }
        case 0x001E:
            c.Save();
            break;
        case 0x0127:
            c.Restore(p.W(0));
            break;
        case 0x0416:
            c.IntersectClip(QRectF(QPointF(p.W(3), p.W(2)), QPointF(p.W(1), p.W(0))));
            break;
        case 0x061D:
            c.PatBlt(QRectF(p.W(5), p.W(4), p.W(3), p.W(2)), p.U32(0));
            break;
        case 0x0F43:
            // Word 2 tells whether the colour table holds palette indices; the source box is in
            // words 3 to 6, the target in 7 to 10, and the bitmap follows.
            Bitmap(c, p, 11, p.U32(0), p.U(2) == 1, QPointF(p.W(6), p.W(5)), QSizeF(p.W(4), p.W(3)),
                   QRectF(p.W(10), p.W(9), p.W(8), p.W(7)));
            break;
        case 0x0B41:
            // Exactly 11 words means that no bitmap is attached. That form has one extra word
            // before the target box, so its positions are one higher.
            if (p.Words() == 11)
                c.PatBlt(QRectF(p.W(10), p.W(9), p.W(8), p.W(7)), p.U32(0));
            else
                Bitmap(c, p, 10, p.U32(0), false, QPointF(p.W(5), p.W(4)), QSizeF(p.W(3), p.W(2)),
                       QRectF(p.W(9), p.W(8), p.W(7), p.W(6)));
            break;
        case 0x0940:
            if (p.Words() == 9)
                c.PatBlt(QRectF(p.W(8), p.W(7), p.W(6), p.W(5)), p.U32(0));
            else
                Bitmap(c, p, 8, p.U32(0), false, QPointF(p.W(3), p.W(2)), QSizeF(p.W(5), p.W(4)),
                       QRectF(p.W(7), p.W(6), p.W(5), p.W(4)));
            break;
        default:
            break;
    }
}

// Calls `each(function, params)` for every record up to the end record.
template <typename F>
void Records(const Bytes& b, size_t at, F each) {
    // Data that stops exactly after a record, without an end record, is accepted as well.
    for (size_t n = 0; at < b.Size(); ++n) {
        if (n >= kMaxRecords) throw Malformed("too many records");
        // The size counts 16-bit words, including the record's own 6 header bytes; 64 bits keep
        // the doubling from overflowing.
        const uint64_t bytes = uint64_t{b.U32(at)} * 2;
        const uint16_t fn = b.U16(at + 4);
        // The lower bound keeps the parameter size from wrapping and the loop moving forward.
        if (bytes < 6 || bytes > b.Size() - at) throw Malformed("record size");
        if (fn == 0) return;
        each(fn, Params{b, at + 6, static_cast<size_t>(bytes) - 6});
        at += static_cast<size_t>(bytes);
    }
}

}  // namespace

// Finds the picture's frame, from the placeable header or by a first pass over the records, then
// plays the records onto a canvas of the fitted size.
QImage ReadWmf(const Bytes& b, int maxSide) {
    size_t at = 0;
    QRectF frame;
    bool framed = false;
    double unitsPerInch = 96;
    if (b.U32(0) == kPlaceableKey) {
        // The placeable header gives two corners of the frame and the units per inch; the standard
        // header starts after its 22 bytes.
        frame = QRectF(QPointF(b.I16(6), b.I16(8)), QPointF(b.I16(10), b.I16(12)));
        unitsPerInch = b.U16(14);
        if (unitsPerInch == 0) throw Malformed("units an inch");
        framed = true;
        at = 22;
    }
    const uint16_t type = b.U16(at);
    // Needed here too, because ReadMetafile lets a file through on the placeable key alone.
    if ((type != 1 && type != 2) || b.U16(at + 2) != 9) throw Malformed("header");
    const uint16_t objects = b.U16(at + 10);
    at += 18;
    if (!framed) {
        // A standard metafile is as large as the window it sets.
        QPointF org, ext;
        bool hasExt = false;
        Records(b, at, [&](uint16_t fn, const Params& p) {
            // Takes the first origin that is not (0, 0) and the first extent, whichever record
            // comes first.
            if (fn == 0x020B && org.isNull()) org = QPointF(p.W(1), p.W(0));
            if (fn == 0x020C && !hasExt) {
                ext = QPointF(p.W(1), p.W(0));
                hasExt = true;
            }
        });
        if (!hasExt) throw Malformed("no window");
        frame = QRectF(org, QSizeF(ext.x(), ext.y()));
    }
    // At 1440 units an inch, a frame 2880 wide becomes 2880 * 96 / 1440 = 192 pixels before
    // fitting.
    const QSize size =
        FitSize(frame.width() * 96 / unitsPerInch, frame.height() * 96 / unitsPerInch, maxSide);
    // A device unit is one image pixel here, so the base transform is the identity.
    Canvas c(size, QTransform(), 96 / 25.4);
    c.Table(objects);
    // Maps the frame onto the whole image before the first record, so a placeable file that sets
    // no window still fills it. Records that set a window replace the origin or extent given here.
    c.s.mapMode = 8;
    c.s.windowOrg = frame.topLeft();
    c.s.windowExt = QPointF(frame.width(), frame.height());
    c.s.viewportExt = QPointF(size.width(), size.height());
    Records(b, at, [&](uint16_t fn, const Params& p) { Play(c, fn, p); });
    return c.Take();
}

}  // namespace platform::picture::detail
