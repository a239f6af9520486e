#pragma once
// A PDF 1.4 writer of its own: a document of numbered objects (catalog 1,
// page tree 2, information 3, then pages, content streams, fonts and images
// in the order they are made), pages drawn through TPDFContents in points
// from the page's top left, and the file written in one go by EndDoc.
#include <QDateTime>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "report/io/pdf_font_face.h"
#include "report/io/pdf_fonts.h"

class QImage;

namespace tabulon {

class ITabulonFonts;
class TPDFDoc;
class TPDFPage;

// A number with at most two decimals: the integer part of v x 100 + 0.5,
// divided by 100, in its shortest form with "." ("0.13", "2", "-3.13").
// Throws std::range_error for a value that is not finite or not below
// 10^15 in size, which no page holds.
std::string PdfNumber(double v);
// A colour ($00BBGGRR) as its three components / 255: "1 0.5 0".
std::string PdfColor(uint32_t color);
// A line of text as a string operand: "<...>" with the GBK bytes in hex when
// it holds a double-byte character, else "(...)" with "(", ")" and "\"
// escaped.
std::string PdfString(std::string_view gbk);
// The lines of a text broken at each CR (CR LF one break; a lone LF is
// text); a break at the very end starts no further line.
std::vector<std::string> PdfTextLines(std::string_view text);

class TPDFObject {
public:
    explicit TPDFObject(TPDFDoc& doc);
    virtual ~TPDFObject() = default;
    TPDFObject(const TPDFObject&) = delete;
    TPDFObject& operator=(const TPDFObject&) = delete;
    // The object's body, each line ended by CR LF.
    virtual std::string Body() const = 0;
    int Number() const { return number_; }
    std::string Ref() const { return std::to_string(number_) + " 0 R"; }

protected:
    TPDFDoc& doc_;

private:
    int number_;
};

// A stream whose data is made when the file is written (a font's maps and
// program grow with the text drawn), deflated.
class TPDFStream : public TPDFObject {
public:
    // With `length1` the dictionary also gives the data's own length (a
    // TrueType program's /Length1); `entries` are its further lines.
    TPDFStream(TPDFDoc& doc, std::function<std::string()> data, bool length1 = false,
               std::string entries = {});
    std::string Body() const override;

private:
    std::function<std::string()> data_;
    bool length1_;
    std::string entries_;
};

class TPDFFontDescriptor : public TPDFObject {
public:
    TPDFFontDescriptor(TPDFDoc& doc, const TPDFFontDescriptorDef& def);
    std::string Body() const override;
    // The embedded TrueType program (/FontFile2).
    void SetFontFile(const TPDFStream& file) { fontFile_ = &file; }

private:
    const TPDFFontDescriptorDef& def_;
    const TPDFStream* fontFile_ = nullptr;
};

class TPDFFont : public TPDFObject {
public:
    TPDFFont(TPDFDoc& doc, int resource);
    std::string Body() const override;
    // Takes the definition (kept by the document) and makes its descriptor
    // and descendant objects, then its streams: a Type0 font's ToUnicode
    // map; an embedding descendant's CIDToGIDMap and font program.
    void SetDefinition(const TPDFFontDef& def);
    // Makes what the text drawn asks for, before the file is written: a
    // Type0 font that showed the euro sign encodes through an embedded CMap.
    void Finish();
    const TPDFFontDef& Definition() const { return *def_; }
    int Resource() const { return resource_; }
    // The widths text is measured with: the descendant's for a Type0 font.
    const std::array<int, 256>& MeasureWidths() const {
        return def_->Descendant ? def_->Descendant->Widths : def_->Widths;
    }
    // A Type0 font's text (null for a Western font).
    TPDFType0Text* Type0Text() const { return def_->Type0Text.get(); }

private:
    int resource_;
    const TPDFFontDef* def_ = nullptr;
    TPDFFontDescriptor* descriptor_ = nullptr;
    TPDFFont* descendant_ = nullptr;
    TPDFStream* toUnicode_ = nullptr;
    TPDFStream* cidToGidMap_ = nullptr;
    TPDFStream* encoding_ = nullptr;
};

class TPDFImage : public TPDFObject {
public:
    TPDFImage(TPDFDoc& doc, int resource, std::string jpeg, int width, int height);
    std::string Body() const override;
    int Resource() const { return resource_; }

private:
    int resource_;
    std::string jpeg_;
    int width_, height_;
};

// The content stream of a page, with its drawing state.
class TPDFContents : public TPDFObject {
public:
    explicit TPDFContents(TPDFDoc& doc);
    std::string Body() const override;

    TPDFTextFont Font;
    double LineWidth = 1;
    uint8_t LineJoin = 0;
    uint8_t LineCap = 0;
    uint32_t FillColor = 0;
    uint32_t StrokeColor = 0;
    double Leading = 0;
    double CharSpacing = 0;
    double WordSpacing = 0;
    bool StateSaved = false;

    void DrawLine(double x1, double y1, double x2, double y2);
    // With `clip` the rectangle also becomes the clipping path (the state is
    // saved before the first one of the page and restored at its end).
    void FillRect(bool clip, double x1, double y1, double x2, double y2);
    // The lines of `text`, the first with its baseline at y.
    void DrawTextLines(std::string_view text, double x, double y);
    // `text` in the box, aligned (0 left/top, 1 centre, 2 right/bottom),
    // wrapped to the box's width or cut to what fits.
    void DrawTextBox(int hAlign, int vAlign, double left, double top, double width, double height,
                     bool wrap, std::string_view text);
    // The picture stretched over the box whose bottom left is (left, bottom).
    void DrawImage(const QImage& picture, double left, double bottom, double width, double height);
    // Width in points of `text` in Font.
    double MeasureText(std::string_view text);
    // The widest of the lines of `text` (PdfTextLines), in the font the
    // whole text is drawn with.
    double MeasureLines(std::string_view text);
    // Bytes of `text` that fit in `width`: whole characters, at least one.
    size_t FitCount(std::string_view text, double width);
    // `text` cut into lines that fit in `width` (its own line breaks kept).
    std::vector<std::string> WrapText(std::string_view text, double width);

    // The operators so far (uncompressed).
    const std::string& Text() const { return text_; }

private:
    TPDFFont& UseFont(std::string_view text);
    double Measure(const TPDFFont& font, std::string_view text) const;
    size_t Fit(const TPDFFont& font, std::string_view text, double width) const;
    std::vector<std::string> Wrap(const TPDFFont& font, std::string_view text, double width) const;
    // "BT", the font and the fill colour (and a bold font's outlining);
    // "ET" after its undoing.
    void BeginText(const TPDFFont& font);
    void EndText(const TPDFFont& font);
    void FontOperator(const TPDFFont& font);
    // A line of text shown: its string and " Tj".
    void Show(const TPDFFont& font, std::string_view line);
    void Line(std::initializer_list<double> numbers, std::string_view op);
    // Width of each byte of `text`, in order, in points.
    template <class Visit>
    void ByteWidths(std::string_view text, const TPDFFont& font, Visit&& visit) const;
    double Y(double y) const;

    std::string text_;
};

class TPDFPages : public TPDFObject {
public:
    explicit TPDFPages(TPDFDoc& doc) : TPDFObject(doc) {}
    std::string Body() const override;
    std::vector<TPDFPage*> Kids;
};

class TPDFCatalog : public TPDFObject {
public:
    explicit TPDFCatalog(TPDFDoc& doc);
    std::string Body() const override;
    TPDFPages& Pages() { return *pages_; }

private:
    TPDFPages* pages_;
};

class TPDFPage : public TPDFObject {
public:
    TPDFPage(TPDFDoc& doc, TPDFPages& parent);
    std::string Body() const override;
    TPDFContents& Contents() { return *contents_; }

private:
    TPDFPages& parent_;
    TPDFContents* contents_;
};

class TPDFInfo : public TPDFObject {
public:
    TPDFInfo(TPDFDoc& doc, const QDateTime& created);
    std::string Body() const override;

private:
    QDateTime created_;
};

class TPDFDoc {
public:
    // `fonts` measures the fonts; `now` gives the creation date.
    TPDFDoc(ITabulonFonts& fonts, std::function<QDateTime()> now);
    ~TPDFDoc();
    TPDFDoc(const TPDFDoc&) = delete;
    TPDFDoc& operator=(const TPDFDoc&) = delete;

    // Page size in points; set only while the document has no page, to a
    // value above 0.
    int MediaWidth() const { return mediaWidth_; }
    int MediaHeight() const { return mediaHeight_; }
    void SetMediaWidth(int points);
    void SetMediaHeight(int points);

    // Starts a document (what an earlier one made is dropped) with its first
    // page; the file goes to `out` at EndDoc.
    void BeginDoc(std::ostream& out);
    void NewPage();
    // Writes the file and closes the document.
    void EndDoc();
    bool Open() const { return out_ != nullptr; }

    // The current page's content stream; throws std::logic_error when no
    // document is open.
    TPDFContents& Contents();
    int PageCount() const { return pageCount_; }
    size_t ObjectCount() const { return objects_.size(); }

    // For the objects: each one registers itself when it is made and gets
    // its place in the list as its number; the document owns what Make
    // makes.
    int Register(TPDFObject& object);
    template <class T, class... Args>
    T& Make(Args&&... args) {
        owned_.push_back(std::make_unique<T>(*this, std::forward<Args>(args)...));
        return static_cast<T&>(*owned_.back());
    }
    // The font resource for text in `font`; `doubleByteText` asks for one
    // that shows double-byte characters.
    TPDFFont& FontFor(const TPDFTextFont& font, bool doubleByteText);
    TPDFImage& AddImage(const QImage& picture);
    const std::vector<TPDFFont*>& Fonts() const { return fonts_; }
    const std::vector<TPDFImage*>& Images() const { return images_; }
    TPDFPages& Pages() { return catalog_->Pages(); }

private:
    ITabulonFonts& measuring_;
    std::function<QDateTime()> now_;
    std::ostream* out_ = nullptr;
    int mediaWidth_ = 596;
    int mediaHeight_ = 842;
    std::vector<TPDFObject*> objects_;  // in creation order
    std::vector<std::unique_ptr<TPDFObject>> owned_;
    std::vector<std::unique_ptr<TPDFFontDef>> definitions_;
    std::vector<TPDFFont*> fonts_;
    std::vector<TPDFImage*> images_;
    std::map<std::string, TPDFFont*> fontKeys_;
    TPDFFaces faces_{measuring_};
    TPDFCatalog* catalog_ = nullptr;
    TPDFInfo* info_ = nullptr;
    TPDFContents* current_ = nullptr;
    int pageCount_ = 0;
};

}  // namespace tabulon
