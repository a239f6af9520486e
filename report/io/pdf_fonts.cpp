#include "report/io/pdf_fonts.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "report/grid/gbk_chars.h"
#include "report/grid/gbk_text.h"
#include "report/io/pdf_font_face.h"
#include "tabulon/tabulon_host.h"

namespace tabulon {

namespace {

const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string Hex2(unsigned char b) {
    char out[4];
    std::snprintf(out, sizeof out, "#%02X", b);
    return out;
}

// A PDF name's bytes: blanks, delimiters, "#" and bytes outside the
// printable ASCII range as "#XX".
std::string NameText(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        const bool plain = b > 0x20 && b < 0x7F &&
                           std::string_view("#()<>[]{}/%").find(c) == std::string_view::npos;
        out += plain ? std::string(1, c) : Hex2(b);
    }
    return out;
}

// Six capitals from the key, the same for the same key.
std::string SubsetTag(std::string_view key) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    std::string tag;
    for (int i = 0; i < 6; ++i, h /= 26) tag += static_cast<char>('A' + h % 26);
    return tag;
}

// Every byte as "#XX".
std::string HexNameText(std::string_view bytes) {
    std::string out;
    for (char c : bytes) out += Hex2(static_cast<unsigned char>(c));
    return out;
}

QFont MeasuringFont(const TPDFTextFont& font, ITabulonFonts& fonts) {
    return fonts.Font(GbkToWide(font.Name), 750, font.Bold, font.Italic, false, false);
}

std::unique_ptr<TPDFFontDescriptorDef> MakeDescriptor(const TFontOutline& m, std::string name,
                                                      int flags) {
    auto d = std::make_unique<TPDFFontDescriptorDef>();
    d->Ascent = m.Ascent;
    d->CapHeight = m.Height;
    d->Descent = m.Descent;
    d->Flags = flags;
    d->FontBBox = {m.BoxLeft, m.BoxBottom, m.BoxRight, m.BoxTop};
    d->FontName = std::move(name);
    d->ItalicAngle = m.ItalicAngle;
    const double stem = m.Weight / 65.0;
    d->StemV = static_cast<int>(std::nearbyint(stem * stem)) + 50;  // halves to even
    return d;
}

}  // namespace

char16_t Cp1252Char(unsigned char code) {
    return code >= 0x80 && code < 0xA0 ? kCp1252High[code - 0x80] : code;
}

bool HasDoubleByteChar(std::string_view text) {
    for (size_t i = 0; i < text.size(); i += GbkCharBytes(text, i))
        if (GbkCharBytes(text, i) == 2) return true;
    return false;
}

std::string PdfFontKey(const TPDFTextFont& font) {
    if (font.Bold && font.Italic) return font.Name + ",BoldItalic";
    if (font.Bold) return font.Name + ",Bold";
    if (font.Italic) return font.Name + ",Italic";
    return font.Name;
}

std::string TPDFFontDef::Entries() const {
    return "/Subtype /" + Subtype + "\r\n/BaseFont /" + BaseFont + "\r\n";
}

std::string TPDFTrueTypeFontDef::Entries() const {
    return TPDFFontDef::Entries() + "/FirstChar " + std::to_string(FirstChar) + "\r\n/LastChar " +
           std::to_string(LastChar) + "\r\n/Widths " + WidthsText + "\r\n/Encoding /" + Encoding +
           "\r\n";
}

std::string TPDFType0FontDef::Entries() const { return Entries("/" + Encoding); }

std::string TPDFType0FontDef::Entries(const std::string& encoding) const {
    return TPDFFontDef::Entries() + "/Encoding " + encoding + "\r\n";
}

std::string TPDFCID2FontDef::Entries() const {
    return TPDFFontDef::Entries() + "/WinCharSet /" + std::to_string(WinCharSet) +
           "\r\n/CIDSystemInfo <<\r\n" + CIDSystemInfo + "\r\n>>\r\n/DW " + std::to_string(DW) +
           "\r\n/W " + WText() + "\r\n";
}

TENGFontDef::TENGFontDef(const TPDFTextFont& font, const std::string& key, ITabulonFonts& fonts) {
    Subtype = "TrueType";
    Key = key;
    BaseFont = NameText(key);
    const QFont measuring = MeasuringFont(font, fonts);
    // Each character's own advance (a run of one, so that a soft hyphen,
    // which text shaping hides, keeps the width its glyph is drawn with).
    std::u16string codes(256, u' ');
    std::vector<int> advance;
    for (int c = 0; c < 256; ++c) {
        codes[c] = Cp1252Char(static_cast<unsigned char>(c));
        fonts.PrefixWidths(measuring, codes.substr(c, 1), advance);
        Widths[c] = advance[1];
    }
    const TFontOutline outline = fonts.OutlineMetrics(measuring, codes);
    // A host's service that answers for fewer characters covers the rest.
    auto covered = [&](int c) {
        return static_cast<size_t>(c) >= outline.Covered.size() || outline.Covered[c];
    };
    FirstChar = 0;
    LastChar = 255;
    while (FirstChar < 255 && !covered(FirstChar)) ++FirstChar;
    while (LastChar > FirstChar && !covered(LastChar)) --LastChar;
    WidthsText = "[ ";
    for (int c = FirstChar; c <= LastChar; ++c) WidthsText += std::to_string(Widths[c]) + " ";
    WidthsText += "]";
    Descriptor = MakeDescriptor(outline, BaseFont, font.Italic ? 96 : 32);
}

TCHNFontDef::TCHNFontDef(const TPDFTextFont& font, const std::string& key,
                         const std::string& baseName, ITabulonFonts& fonts, TPDFFaces* faces) {
    Subtype = "Type0";
    Key = key;
    BaseFont = HexNameText(baseName);
    QFont faceFont = MeasuringFont(font, fonts);
    std::shared_ptr<const TPDFFontFace> face;
    if (faces) {
        face = faces->Face(faceFont);
        const char32_t zhong = 0x4E2D;  // 中
        if (!face || face->Glyph(zhong) == 0) {
            TPDFTextFont song = font;
            song.Name = TPDFTextFont().Name;
            const QFont songFont = MeasuringFont(song, fonts);
            std::shared_ptr<const TPDFFontFace> other = faces->Face(songFont);
            if (other && (!face || other->Glyph(zhong) != 0)) {
                face = std::move(other);
                faceFont = songFont;
            }
        }
    }
    // An embedded subset's name starts with a tag of six capitals.
    if (face) BaseFont = SubsetTag(key) + "+" + BaseFont;
    Embolden = font.Bold && face && face->Weight() < 600;
    Type0Text = std::make_shared<TPDFType0Text>(std::move(face));
    Descendant = std::make_unique<TCHNDFontDef>(font, BaseFont, fonts, faceFont, Type0Text);
    Widths = Descendant->Widths;
}

TCHNDFontDef::TCHNDFontDef(const TPDFTextFont& font, const std::string& baseFont,
                           ITabulonFonts& fonts, const QFont& faceFont,
                           std::shared_ptr<TPDFType0Text> text) {
    Subtype = text->Face() ? "CIDFontType2" : "CIDFontType0";
    BaseFont = baseFont;
    Type0Text = std::move(text);
    // GBK-EUC-H maps "!" to "z" to CIDs 814 to 903, which W makes 500
    // wide; every other single byte and every double-byte character falls
    // to DW. (An embedded face measures its own.)
    Widths.fill(DW);
    for (int c = '!'; c <= 'z'; ++c) Widths[c] = 500;
    const TFontOutline outline = fonts.OutlineMetrics(faceFont, {});
    Descriptor = MakeDescriptor(outline, BaseFont, font.Italic ? 98 : 34);
}

std::string TCHNDFontDef::WText() const {
    return Type0Text->Face() ? Type0Text->W() : W;
}

}  // namespace tabulon
