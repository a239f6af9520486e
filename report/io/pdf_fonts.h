#pragma once
// Font definitions of the PDF writer: what a font dictionary says about a
// font and the widths its text is measured with. Western fonts become
// TrueType fonts in WinAnsiEncoding with widths measured through the fonts
// service; Chinese fonts (and Western fonts asked to show double-byte text)
// become Type0 fonts over the predefined CMap GBK-EUC-H with a ToUnicode map
// and a CIDFontType2 descendant that embeds a subset of the installed face
// (a CIDFontType0 left to the viewer's fonts when the service gives no
// TrueType face).
#include <QFont>
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace tabulon {

class ITabulonFonts;
class TPDFFaces;
class TPDFType0Text;

// The font text is drawn in: its name (GBK bytes), size in points, style.
struct TPDFTextFont {
    std::string Name = "\xCB\xCE\xCC\xE5";  // 宋体
    int Size = 10;
    bool Bold = false;
    bool Italic = false;
};

// The Unicode character of a Windows-1252 byte (the byte itself where the
// code page defines none).
char16_t Cp1252Char(unsigned char code);

// True when `text` holds a double-byte GBK character.
bool HasDoubleByteChar(std::string_view text);

struct TPDFFontDescriptorDef {
    int Ascent = 0;
    int CapHeight = 0;
    int Descent = 0;
    int Flags = 32;
    std::array<int, 4> FontBBox{};  // left, bottom, right, top
    std::string FontName;           // as written after "/"
    int ItalicAngle = 0;
    int StemV = 0;
};

class TPDFFontDef {
public:
    virtual ~TPDFFontDef() = default;
    // The dictionary entries, each line ended by CR LF.
    virtual std::string Entries() const;

    std::string Subtype;
    std::string BaseFont;  // as written after "/"
    std::string Key;
    // Widths of the byte codes in 1/1000 em; a double-byte character is
    // measured as the width of code 0.
    std::array<int, 256> Widths{};
    std::unique_ptr<TPDFFontDescriptorDef> Descriptor;
    std::unique_ptr<TPDFFontDef> Descendant;
    // A Type0 font's text and embedded face, shared with its descendant.
    std::shared_ptr<TPDFType0Text> Type0Text;
    // Bold text on an embedded face that has no bold letters, which the
    // writer thickens.
    bool Embolden = false;
};

class TPDFTrueTypeFontDef : public TPDFFontDef {
public:
    std::string Entries() const override;
    int FirstChar = 0;
    int LastChar = 255;
    std::string WidthsText;
    std::string Encoding = "WinAnsiEncoding";
};

class TPDFType0FontDef : public TPDFFontDef {
public:
    std::string Entries() const override;
    // With the encoding written as `encoding`: a CMap's name after "/", or
    // an embedded CMap's reference.
    std::string Entries(const std::string& encoding) const;
    std::string Encoding = "GBK-EUC-H";
};

class TPDFCID2FontDef : public TPDFFontDef {
public:
    std::string Entries() const override;
    int WinCharSet = 134;
    std::string CIDSystemInfo = "/Registry(Adobe)\r\n/Ordering(GB1)\r\n/Supplement 4";
    int DW = 1000;
    std::string W = "[ 1 903 500 ]";

protected:
    // The W array as written.
    virtual std::string WText() const { return W; }
};

// A Western font, measured at 750 points (an em of 1000 pixels).
class TENGFontDef : public TPDFTrueTypeFontDef {
public:
    TENGFontDef(const TPDFTextFont& font, const std::string& key, ITabulonFonts& fonts);
};

// A Type0 font over GBK-EUC-H; `baseName` is the font's key without the
// resource's own suffix. It embeds the face the service gives the font when
// that face has Chinese characters, else the one it gives "宋体" in the same
// style; with `faces` null, or no TrueType face, it embeds none.
class TCHNFontDef : public TPDFType0FontDef {
public:
    TCHNFontDef(const TPDFTextFont& font, const std::string& key, const std::string& baseName,
                ITabulonFonts& fonts, TPDFFaces* faces);
};

// Its descendant. With a face, a CIDFontType2 whose widths are the face's
// advances of the CIDs used (Type0Text measures them). Without one, a
// CIDFontType0 whose widths are the ones its dictionary declares (DW and
// W) for the characters GBK-EUC-H maps the bytes to, the widths the viewer
// lays the text out with.
class TCHNDFontDef : public TPDFCID2FontDef {
public:
    TCHNDFontDef(const TPDFTextFont& font, const std::string& baseFont, ITabulonFonts& fonts,
                 const QFont& faceFont, std::shared_ptr<TPDFType0Text> text);

protected:
    std::string WText() const override;
};

// The key of a font: its name and ",Bold", ",Italic" or ",BoldItalic".
std::string PdfFontKey(const TPDFTextFont& font);

}  // namespace tabulon
