/*
 * Builds small Windows and enhanced metafiles in memory, passes their bytes to ReadMetafile and
 * checks the QImage that comes back. Pictures that should be read are judged by their size and by
 * the colour of chosen pixels or a count of dark ones. Damaged ones must give a null image. The
 * two picture tests share one set of expectations, so both formats have to draw the same 48 x 24
 * scene.
 */
#include "platform/picture/metafile.h"

#include <gtest/gtest.h>

#include <QColor>

#include "platform/picture/metafile_bytes.h"

using namespace metafile_bytes;
using platform::picture::ReadMetafile;

namespace {

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// The samples keep clear of edges. The bitmap covers 28..44 x 16..24, so each source pixel becomes
// 8 x 4 and the four meet at 36,20; 30,17 and 42,23 lie well inside opposite quarters. White is
// checked left of the square, in the gap between square and line, and above the line.
void ExpectPicture(const QImage& image, const std::string& what) {
    // A fatal failure leaves only this helper, before pixels outside a wrongly sized image are
    // read; the calling test goes on to its next variant.
    ASSERT_EQ(image.size(), QSize(48, 24)) << what;
    EXPECT_EQ(At(image, 12, 12), QColor(Qt::red)) << what;
    EXPECT_EQ(At(image, 5, 19), QColor(Qt::red)) << what;
    EXPECT_EQ(At(image, 37, 12), QColor(Qt::blue)) << what;
    EXPECT_EQ(At(image, 2, 2), QColor(Qt::white)) << what;
    EXPECT_EQ(At(image, 24, 12), QColor(Qt::white)) << what;
    EXPECT_EQ(At(image, 37, 6), QColor(Qt::white)) << what;
    EXPECT_EQ(At(image, 30, 17), QColor(Qt::green)) << what << " top left";
    EXPECT_EQ(At(image, 42, 17), QColor(Qt::yellow)) << what << " top right";
    EXPECT_EQ(At(image, 30, 23), QColor(Qt::magenta)) << what << " bottom left";
    EXPECT_EQ(At(image, 42, 23), QColor(Qt::cyan)) << what << " bottom right";
}

TEST(MetafileTest, WindowsMetafilesDrawTheirShapesAndBitmaps) {
    for (int bits : {8, 24, 32}) {
        const std::string name = std::to_string(bits) + " bits";
        ExpectPicture(ReadMetafile(WmfPicture(bits).Bytes()), "placeable, " + name);
        Wmf standard = WmfPicture(bits);
        standard.inch = 0;
        // As large as its window, fitted into the size asked for.
        EXPECT_EQ(ReadMetafile(standard.Bytes()).size(), QSize(720, 360));
        // The longer side becomes 48: 720 / 15 = 48 and 360 / 15 = 24, the size of the placeable
        // picture.
        ExpectPicture(ReadMetafile(standard.Bytes(), 48), "standard, " + name);
    }
}

TEST(MetafileTest, EnhancedMetafilesDrawTheirShapesAndBitmaps) {
    for (int bits : {8, 24, 32})
        for (bool topDown : {false, true})
            ExpectPicture(ReadMetafile(EmfPicture(bits, topDown).Bytes()),
                          std::to_string(bits) + (topDown ? " bits, top down" : " bits"));
}

TEST(MetafileTest, FillModeDecidesTheOverlapOfFigures) {
    // Two overlapping squares in one figure set; the overlap 12..20.
    for (uint32_t mode : {1u, 2u}) {
        Emf e;
        e.Add(39, {1, 0, kRed, 0}).Add(37, {1}).Add(37, {0x80000008}).Add(19, {mode});
        std::string poly = Bounds();
        for (uint32_t v : {2u, 8u, 4u, 4u}) Put32(poly, v);
        // Both outlines run the same way round, so a point in the overlap has winding number 2:
        // mode 1 (alternate) leaves it empty, mode 2 (winding) fills it.
        for (int v : {4, 4, 20, 4, 20, 20, 4, 20, 12, 12, 28, 12, 28, 23, 12, 23})
            Put16(poly, static_cast<uint32_t>(v));
        e.Raw(91, poly);
        const QImage image = ReadMetafile(e.Bytes());
        EXPECT_EQ(At(image, 8, 8), QColor(Qt::red)) << mode;
        EXPECT_EQ(At(image, 24, 18), QColor(Qt::red)) << mode;
        EXPECT_EQ(At(image, 16, 16), mode == 1 ? QColor(Qt::white) : QColor(Qt::red)) << mode;
    }
}

TEST(MetafileTest, TextIsDrawnInItsColourWhereItStands) {
    Emf e;
    e.frame[2] = 2540;
    e.frame[3] = 1270;  // 96 x 48
    std::string font;
    Put32(font, 1);
    for (uint32_t v : {static_cast<uint32_t>(-20), 0u, 0u, 0u, 700u, 0u}) Put32(font, v);
    Put32(font, 0);
    font += std::string(64, '\0');
    e.Raw(82, font).Add(37, {1}).Add(18, {1}).Add(24, {kBlack});
    std::string text = Bounds();
    Put32(text, 1);
    Put32(text, 0);
    Put32(text, 0);
    // Reference point 10,10, 4 characters, then the string's offset from the start of the record:
    // 8 for type and size, 16 bounds, 12 mode and scales, 20 for these five values, 16 rectangle
    // and 4 spacing offset make 76.
    for (uint32_t v : {10u, 10u, 4u, 76u, 0u}) Put32(text, v);
    text += std::string(16, '\0');
    Put32(text, 0);
    for (char ch : std::string("MMMM")) Put16(text, static_cast<uint8_t>(ch));
    e.Raw(84, text);
    const QImage image = ReadMetafile(e.Bytes());
    ASSERT_EQ(image.size(), QSize(96, 48));
    int inside = 0, outside = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 96; ++x)
            (QRect(8, 8, 80, 26).contains(x, y) ? inside : outside) +=
                qGray(image.pixel(x, y)) < 128;
    // Glyph shapes depend on the installed fonts, so only a minimum of dark pixels is asked for.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

// Overwrites the low bytes of v, little-endian, in a copy, keeping the length. The offset must lie
// within the string and bytes be at most 4.
std::string Patched(std::string s, size_t at, uint32_t v, int bytes = 4) {
    std::string p;
    Put32(p, v);
    s.replace(at, static_cast<size_t>(bytes), p.substr(0, static_cast<size_t>(bytes)));
    return s;
}

TEST(MetafileTest, MalformedFilesAreNotRead) {
    const std::string wmf = WmfPicture(24).Bytes();
    const std::string emf = EmfPicture(24).Bytes();
    // The first record follows the 22-byte placeable and 18-byte standard headers, or the 88-byte
    // enhanced one. Its size field is patched there; a size of 0 would keep a reader that steps by
    // it in place.
    const size_t firstWmf = 22 + 18, firstEmf = 88;
    Wmf huge = WmfPicture(24);
    huge.inch = 1;
    huge.right = 32000;
    Emf hugeFrame = EmfPicture(24);
    // At 2540 units an inch and 96 pixels an inch this is some 75 million pixels wide.
    hugeFrame.frame[2] = 2000000000;
    Wmf windowless;
    windowless.inch = 0;
    windowless.Add(0x041B, {300, 300, 60, 60});
    Wmf points = WmfPicture(24);
    points.Add(0x0324, {1000, 0, 0, 10, 10});
    Emf emfPoints;
    // Offset 16 is the point count just after the bounds: it claims 1000 points where 2 are
    // stored.
    emfPoints.Raw(87, Patched(Bounds() + Points16({1, 1, 2, 2}), 16, 1000));
    std::string bigDib = EmfPicture(24).Bytes();
    // The bitmap ends the last drawing record, and the closing record after it takes 20 bytes.
    // Width and height stand 4 and 8 bytes into the bitmap header.
    const size_t dibAt = bigDib.size() - 20 - Dib(24).size();
    bigDib = Patched(Patched(bigDib, dibAt + 4, 30000), dibAt + 8, 30000);
    Emf text;
    text.Raw(84, Bounds() + std::string(12, '\0') + std::string(8, '\0') +
                     std::string("\xff\xff\xff\x0f", 4) + std::string(28, '\0'));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"junk", "not a picture"},
        {"truncated placeable header", wmf.substr(0, 30)},
        {"truncated enhanced header", emf.substr(0, 60)},
        {"record past the end", Patched(wmf, firstWmf, 0x7FFF)},
        {"record of no size", Patched(wmf, firstWmf, 0)},
        {"enhanced record past the end", Patched(emf, firstEmf + 4, 0xFFFFFF00)},
        {"enhanced record of no size", Patched(emf, firstEmf + 4, 0)},
        {"no units an inch", Patched(wmf, 14, 0, 2)},
        {"huge extents", huge.Bytes()},
        {"huge frame", hugeFrame.Bytes()},
        {"bad signature", Patched(emf, 40, 0x12345678)},
        {"standard without a window", windowless.Bytes()},
        {"points past the record", points.Bytes()},
        {"enhanced points past the record", emfPoints.Bytes()},
        {"absurd bitmap", bigDib},
        {"text past the record", text.Bytes()},
    };
    for (const Case& c : cases) EXPECT_TRUE(ReadMetafile(c.bytes).isNull()) << c.what;
}

}  // namespace
