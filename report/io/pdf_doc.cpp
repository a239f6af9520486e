#include "report/io/pdf_doc.h"

#include <zlib.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "report/grid/gbk_chars.h"
#include "report/io/jpeg_encoder.h"
#include "tabulon/tabulon_host.h"

namespace tabulon {

namespace {

const char* const kEol = "\r\n";

std::string Deflate(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("PDF内容不能压缩");
    out.resize(size);
    return out;
}

// A stream object: its dictionary lines, the data, an end of line, "endstream".
std::string StreamBody(const std::string& entries, const std::string& data) {
    return "<<\r\n" + entries + ">>\r\nstream\r\n" + data + "\nendstream\r\n";
}

std::string Entry(const std::string& key, const std::string& value) { return key + value + kEol; }

}  // namespace

std::string PdfNumber(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 1e15)
        throw std::range_error("PDF数值超出范围");
    const long long n = static_cast<long long>(v * 100 + 0.5);  // the integer part
    std::string out = n < 0 ? "-" : "";
    const unsigned long long a = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : n;
    out += std::to_string(a / 100);
    const unsigned frac = static_cast<unsigned>(a % 100);
    if (frac != 0) {
        out += '.';
        out += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) out += static_cast<char>('0' + frac % 10);
    }
    return out;
}

std::string PdfColor(uint32_t color) {
    return PdfNumber((color & 0xFF) / 255.0) + " " + PdfNumber(((color >> 8) & 0xFF) / 255.0) +
           " " + PdfNumber(((color >> 16) & 0xFF) / 255.0);
}

std::string PdfString(std::string_view gbk) {
    std::string out;
    if (HasDoubleByteChar(gbk)) {
        static const char digits[] = "0123456789ABCDEF";
        out = "<";
        for (char c : gbk) {
            const unsigned char b = static_cast<unsigned char>(c);
            out += digits[b >> 4];
            out += digits[b & 15];
        }
        return out + ">";
    }
    out = "(";
    for (char c : gbk) {
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
    return out + ")";
}

std::vector<std::string> PdfTextLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t cr = text.find('\r', start);
        if (cr == std::string_view::npos) cr = text.size();
        lines.emplace_back(text.substr(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

// Objects.

TPDFObject::TPDFObject(TPDFDoc& doc) : doc_(doc), number_(doc.Register(*this)) {}

TPDFStream::TPDFStream(TPDFDoc& doc, std::function<std::string()> data, bool length1,
                       std::string entries)
    : TPDFObject(doc), data_(std::move(data)), length1_(length1), entries_(std::move(entries)) {}

std::string TPDFStream::Body() const {
    const std::string data = data_();
    const std::string packed = Deflate(data);
    std::string entries =
        entries_ + Entry("/Filter /FlateDecode /Length ", std::to_string(packed.size()));
    if (length1_) entries += Entry("/Length1 ", std::to_string(data.size()));
    return StreamBody(entries, packed);
}

TPDFFontDescriptor::TPDFFontDescriptor(TPDFDoc& doc, const TPDFFontDescriptorDef& def)
    : TPDFObject(doc), def_(def) {}

std::string TPDFFontDescriptor::Body() const {
    const auto& b = def_.FontBBox;
    return "<<\r\n/Type /FontDescriptor\r\n" + Entry("/FontName /", def_.FontName) +
           Entry("/Flags ", std::to_string(def_.Flags)) +
           Entry("/FontBBox ", "[ " + std::to_string(b[0]) + " " + std::to_string(b[1]) + " " +
                                   std::to_string(b[2]) + " " + std::to_string(b[3]) + " ]") +
           Entry("/StemV ", std::to_string(def_.StemV)) +
           Entry("/Ascent ", std::to_string(def_.Ascent)) +
           Entry("/CapHeight ", std::to_string(def_.CapHeight)) +
           Entry("/Descent ", std::to_string(def_.Descent)) +
           Entry("/ItalicAngle ", std::to_string(def_.ItalicAngle)) +
           (fontFile_ ? Entry("/FontFile2 ", fontFile_->Ref()) : "") + ">>\r\n";
}

TPDFFont::TPDFFont(TPDFDoc& doc, int resource) : TPDFObject(doc), resource_(resource) {}

void TPDFFont::SetDefinition(const TPDFFontDef& def) {
    def_ = &def;
    if (def.Descriptor) descriptor_ = &doc_.Make<TPDFFontDescriptor>(*def.Descriptor);
    if (def.Descendant) {
        descendant_ = &doc_.Make<TPDFFont>(resource_);
        descendant_->SetDefinition(*def.Descendant);
    }
    TPDFType0Text* text = def.Type0Text.get();
    if (!text) return;
    if (def.Descendant) {
        toUnicode_ = &doc_.Make<TPDFStream>([text] { return text->ToUnicode(); });
    } else if (text->Face()) {
        cidToGidMap_ = &doc_.Make<TPDFStream>([text] { return text->CIDToGIDMap(); });
        descriptor_->SetFontFile(
            doc_.Make<TPDFStream>([text] { return text->FontProgram(); }, true));
    }
}

void TPDFFont::Finish() {
    const TPDFType0Text* text = def_->Type0Text.get();
    if (encoding_ || !def_->Descendant || !text || !text->UsedEuro()) return;
    const std::string name = "GBK-EUC-H-Euro";
    encoding_ =
        &doc_.Make<TPDFStream>([name] { return EuroCMap(name); }, false, EuroCMapEntries(name));
}

std::string TPDFFont::Body() const {
    const auto* type0 = dynamic_cast<const TPDFType0FontDef*>(def_);
    std::string out = "<<\r\n/Type /Font\r\n" + Entry("/Name /F", std::to_string(resource_)) +
                      (encoding_ && type0 ? type0->Entries(encoding_->Ref()) : def_->Entries());
    if (descriptor_) out += Entry("/FontDescriptor ", descriptor_->Ref());
    if (descendant_) out += Entry("/DescendantFonts [", descendant_->Ref() + "]");
    if (toUnicode_) out += Entry("/ToUnicode ", toUnicode_->Ref());
    if (cidToGidMap_) out += Entry("/CIDToGIDMap ", cidToGidMap_->Ref());
    return out + ">>\r\n";
}

TPDFImage::TPDFImage(TPDFDoc& doc, int resource, std::string jpeg, int width, int height)
    : TPDFObject(doc),
      resource_(resource),
      jpeg_(std::move(jpeg)),
      width_(width),
      height_(height) {}

std::string TPDFImage::Body() const {
    return StreamBody("/Type /XObject\r\n" + Entry("/Name /I", std::to_string(resource_)) +
                          "/Subtype /Image\r\n/Filter /DCTDecode\r\n" +
                          Entry("/Length ", std::to_string(jpeg_.size())) +
                          Entry("/Width ", std::to_string(width_)) +
                          Entry("/Height ", std::to_string(height_)) +
                          "/BitsPerComponent 8\r\n/ColorSpace /DeviceRGB\r\n",
                      jpeg_);
}

std::string TPDFPages::Body() const {
    std::string kids;
    for (const TPDFPage* page : Kids) kids += page->Ref() + " ";
    return "<<\r\n" + Entry("/Kids [", kids + "]") + Entry("/Count ", std::to_string(Kids.size())) +
           "/Type /Pages\r\n" +
           Entry("/MediaBox [ 0 0 ", std::to_string(doc_.MediaWidth()) + " " +
                                         std::to_string(doc_.MediaHeight()) + " ]") +
           ">>\r\n";
}

TPDFCatalog::TPDFCatalog(TPDFDoc& doc) : TPDFObject(doc), pages_(&doc.Make<TPDFPages>()) {}

std::string TPDFCatalog::Body() const {
    return "<<\r\n/Type /Catalog\r\n" + Entry("/Pages ", pages_->Ref()) + ">>\r\n";
}

TPDFPage::TPDFPage(TPDFDoc& doc, TPDFPages& parent)
    : TPDFObject(doc), parent_(parent), contents_(&doc.Make<TPDFContents>()) {
    parent_.Kids.push_back(this);
}

std::string TPDFPage::Body() const {
    std::string out = "<<\r\n/Type /Page\r\n" + Entry("/Parent ", parent_.Ref()) +
                      "/Resources <<\r\n/Font <<\r\n";
    for (const TPDFFont* font : doc_.Fonts())
        out += Entry("/F" + std::to_string(font->Resource()) + " ", font->Ref());
    out += ">>\r\n/XObject  <<\r\n";
    for (const TPDFImage* image : doc_.Images())
        out += Entry("/I" + std::to_string(image->Resource()) + " ", image->Ref());
    return out + ">>\r\n/ProcSet [/PDF/Text/ImageC]\r\n>>\r\n" +
           Entry("/Contents ", contents_->Ref()) + ">>\r\n";
}

TPDFInfo::TPDFInfo(TPDFDoc& doc, const QDateTime& created) : TPDFObject(doc), created_(created) {}

std::string TPDFInfo::Body() const {
    const QDate d = created_.date();
    const QTime t = created_.time();
    char date[32];
    std::snprintf(date, sizeof date, "%04d%02d%02d%02d%02d%02d", d.year() % 10000, d.month(),
                  d.day(), t.hour(), t.minute(), t.second());
    return "<<\r\n" + Entry("/CreationDate (", std::string(date) + ")") +
           "/Creator <>\r\n/Producer ()\r\n/Author <>\r\n/Title <>\r\n/Subject <>\r\n>>\r\n";
}

// The content stream.

TPDFContents::TPDFContents(TPDFDoc& doc) : TPDFObject(doc) {}

std::string TPDFContents::Body() const {
    const std::string data = Deflate(StateSaved ? text_ + "Q\r" : text_);
    return StreamBody(Entry("/Filter /FlateDecode /Length ", std::to_string(data.size())), data);
}

double TPDFContents::Y(double y) const { return doc_.MediaHeight() - y; }

void TPDFContents::Line(std::initializer_list<double> numbers, std::string_view op) {
    bool first = true;
    for (double v : numbers) {
        if (!first) text_ += ' ';
        text_ += PdfNumber(v);
        first = false;
    }
    text_ += op;
    text_ += '\r';
}

TPDFFont& TPDFContents::UseFont(std::string_view text) {
    return doc_.FontFor(Font, HasDoubleByteChar(text));
}

void TPDFContents::FontOperator(const TPDFFont& font) {
    text_ += "/F" + std::to_string(font.Resource()) + " " + PdfNumber(Font.Size) + " Tf\r";
}

void TPDFContents::Show(const TPDFFont& font, std::string_view line) {
    if (TPDFType0Text* type0 = font.Type0Text())
        for (size_t i = 0; i < line.size(); i += GbkCharBytes(line, i))
            type0->Use(line.substr(i, GbkCharBytes(line, i)));
    Line({}, PdfString(line) + " Tj");
}

void TPDFContents::DrawLine(double x1, double y1, double x2, double y2) {
    Line({x1, Y(y1)}, " m");
    Line({static_cast<double>(LineCap)}, " J");
    text_ += PdfColor(StrokeColor) + " RG \r";
    Line({LineWidth}, " w");
    Line({x2, Y(y2)}, " l");
    Line({}, "S");
    Line({}, "n");
}

void TPDFContents::FillRect(bool clip, double x1, double y1, double x2, double y2) {
    Line({x1, Y(y1)}, " m");
    Line({LineWidth}, " w");
    Line({static_cast<double>(LineJoin)}, " j");
    text_ += PdfColor(FillColor) + " rg \r";
    Line({x1, Y(y2)}, " l");
    Line({x2, Y(y2)}, " l");
    Line({x2, Y(y1)}, " l");
    if (clip) {
        if (!StateSaved) Line({}, "q");
        StateSaved = true;
        Line({}, "W");
    } else {
        Line({}, "h");
    }
    Line({}, "f");
}

void TPDFContents::BeginText(const TPDFFont& font) {
    Line({}, "BT");
    FontOperator(font);
    text_ += PdfColor(FillColor) + " rg \r";
    // A bold font on a face without bold letters: outlined in the fill
    // colour as well, as the screen thickens them.
    if (font.Definition().Embolden) {
        text_ += PdfColor(FillColor) + " RG \r";
        Line({Font.Size / 30.0}, " w");
        Line({2}, " Tr");
    }
}

void TPDFContents::EndText(const TPDFFont& font) {
    if (font.Definition().Embolden) Line({0}, " Tr");
    Line({}, "ET");
}

void TPDFContents::DrawTextLines(std::string_view text, double x, double y) {
    const TPDFFont& font = UseFont(text);
    BeginText(font);
    Line({Leading}, " TL");
    Line({x, Y(y)}, " Td");
    bool first = true;
    for (const std::string& line : PdfTextLines(text)) {
        if (!first) Line({}, "T*");
        Show(font, line);
        first = false;
    }
    EndText(font);
}

void TPDFContents::DrawTextBox(int hAlign, int vAlign, double left, double top, double width,
                               double height, bool wrap, std::string_view text) {
    const double H = doc_.MediaHeight();
    const double size = Font.Size;
    const TPDFFont& font = UseFont(text);
    BeginText(font);
    Line({wrap ? size : Leading}, " TL");
    if (wrap) {
        const std::vector<std::string> lines = Wrap(font, text, width - 2);
        const double n = static_cast<double>(lines.size());
        const double y = vAlign == 0   ? H - top - size - 1
                         : vAlign == 1 ? H - top - (size * (2 - n) + height) / 2
                                       : size * (n - 1) + H - (top + height) + 1;
        Line({left + 1, y}, " Td");
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) Line({}, "T*");
            Show(font, lines[i]);
        }
    } else {
        const std::string_view cut = text.substr(0, Fit(font, text, width - 2));
        const double x = hAlign == 0   ? left + 1
                         : hAlign == 1 ? (width - Measure(font, cut)) / 2 + left
                                       : width + left - Measure(font, cut) - 1;
        const double y = vAlign == 0   ? H - top - size - 1
                         : vAlign == 1 ? H - top - (size + height) / 2
                                       : H - (top + height) + 1;
        Line({x, y}, " Td");
        Show(font, cut);
    }
    EndText(font);
}

void TPDFContents::DrawImage(const QImage& picture, double left, double bottom, double width,
                             double height) {
    const TPDFImage& image = doc_.AddImage(picture);
    Line({}, "q");
    Line({width, 0, 0, height, left, Y(bottom)}, " cm");
    Line({}, "/I" + std::to_string(image.Resource()) + " Do");
    Line({}, "Q");
}

// Calls visit(bytes, width) for each character of `text` in order: its
// bytes and its width in points with the spacings.
template <class Visit>
void TPDFContents::ByteWidths(std::string_view text, const TPDFFont& font, Visit&& visit) const {
    const std::array<int, 256>& widths = font.MeasureWidths();
    TPDFType0Text* type0 = font.Type0Text();
    const double scale = Font.Size / 1000.0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = GbkCharBytes(text, i);
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // An embedded face's own advance; else the widths table's.
        const int own = type0 ? type0->Use(text.substr(i, n)) : -1;
        double w = i > 0 ? CharSpacing : 0;
        if (own >= 0) {
            w += own * scale;
            if (n == 1 && b == ' ') w += WordSpacing;
        } else if (n == 2) {
            w += widths[0] * scale;  // half of code 0 for each byte
        } else {
            w += widths[b] * scale;
            if (b == ' ') w += WordSpacing;
        }
        visit(n, w);
        i += n;
    }
}

double TPDFContents::MeasureText(std::string_view text) { return Measure(UseFont(text), text); }

double TPDFContents::MeasureLines(std::string_view text) {
    const TPDFFont& font = UseFont(text);
    double widest = 0;
    for (const std::string& line : PdfTextLines(text))
        widest = std::max(widest, Measure(font, line));
    return widest;
}

size_t TPDFContents::FitCount(std::string_view text, double width) {
    return Fit(UseFont(text), text, width);
}

std::vector<std::string> TPDFContents::WrapText(std::string_view text, double width) {
    return Wrap(UseFont(text), text, width);
}

double TPDFContents::Measure(const TPDFFont& font, std::string_view text) const {
    double sum = 0;
    ByteWidths(text, font, [&](size_t, double w) { sum += w; });
    return sum;
}

size_t TPDFContents::Fit(const TPDFFont& font, std::string_view text, double width) const {
    double sum = 0;
    size_t count = 0;
    bool full = false;
    ByteWidths(text, font, [&](size_t bytes, double w) {
        if (full) return;
        sum += w;
        if (sum > width && count > 0) {
            full = true;
            return;
        }
        count += bytes;
        full = sum > width;
    });
    return count;
}

std::vector<std::string> TPDFContents::Wrap(const TPDFFont& font, std::string_view text,
                                            double width) const {
    std::vector<std::string> lines;
    for (const std::string& part : PdfTextLines(text)) {
        std::string_view rest = part;
        if (rest.empty()) lines.emplace_back();
        while (!rest.empty()) {
            const size_t n = Fit(font, rest, width);
            lines.emplace_back(rest.substr(0, n));
            rest.remove_prefix(n);
        }
    }
    return lines;
}

// The document.

TPDFDoc::TPDFDoc(ITabulonFonts& fonts, std::function<QDateTime()> now)
    : measuring_(fonts), now_(std::move(now)) {}

TPDFDoc::~TPDFDoc() = default;

void TPDFDoc::SetMediaWidth(int points) {
    if (pageCount_ == 0 && points > 0) mediaWidth_ = points;
}

void TPDFDoc::SetMediaHeight(int points) {
    if (pageCount_ == 0 && points > 0) mediaHeight_ = points;
}

int TPDFDoc::Register(TPDFObject& object) {
    objects_.push_back(&object);
    return static_cast<int>(objects_.size());
}

void TPDFDoc::BeginDoc(std::ostream& out) {
    objects_.clear();
    owned_.clear();
    definitions_.clear();
    fonts_.clear();
    images_.clear();
    fontKeys_.clear();
    pageCount_ = 0;
    catalog_ = &Make<TPDFCatalog>();
    info_ = &Make<TPDFInfo>(now_ ? now_() : QDateTime::currentDateTime());
    out_ = &out;
    NewPage();
}

void TPDFDoc::NewPage() {
    if (!out_) throw std::logic_error("no PDF document is open");
    current_ = &Make<TPDFPage>(Pages()).Contents();
    ++pageCount_;
}

TPDFContents& TPDFDoc::Contents() {
    if (!out_) throw std::logic_error("no PDF document is open");
    return *current_;
}

TPDFFont& TPDFDoc::FontFor(const TPDFTextFont& font, bool doubleByteText) {
    const bool chinese = HasDoubleByteChar(font.Name);
    const std::string base = PdfFontKey(font);
    const std::string key = !chinese && doubleByteText ? base + ",GBK" : base;
    if (auto it = fontKeys_.find(key); it != fontKeys_.end()) return *it->second;
    TPDFFont& made = Make<TPDFFont>(static_cast<int>(fonts_.size()));
    fonts_.push_back(&made);
    fontKeys_[key] = &made;
    if (chinese || doubleByteText)
        definitions_.push_back(std::make_unique<TCHNFontDef>(font, key, base, measuring_, &faces_));
    else
        definitions_.push_back(std::make_unique<TENGFontDef>(font, key, measuring_));
    made.SetDefinition(*definitions_.back());
    return made;
}

TPDFImage& TPDFDoc::AddImage(const QImage& picture) {
    std::string jpeg = EncodeJpeg(picture);
    if (jpeg.empty()) throw std::runtime_error("图片不能转换为JPEG");
    TPDFImage& image = Make<TPDFImage>(static_cast<int>(images_.size()), std::move(jpeg),
                                       picture.width(), picture.height());
    images_.push_back(&image);
    return image;
}

void TPDFDoc::EndDoc() {
    if (!out_) return;
    for (TPDFFont* font : fonts_) font->Finish();
    std::string file = "%PDF-1.4 \r\n";
    std::vector<size_t> offsets;
    for (const TPDFObject* object : objects_) {
        offsets.push_back(file.size());
        file += std::to_string(object->Number()) + " 0 obj\r\n" + object->Body() + "endobj\r\n";
    }
    const size_t xref = file.size();
    const std::string size = std::to_string(objects_.size() + 1);
    file += "xref\r\n0 " + size + "\r\n0000000000 65535 f\r\n";
    for (size_t offset : offsets) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", offset);
        file += entry;
    }
    file += "trailer\r\n<<\r\n/Size " + size + "\r\n/Root " + catalog_->Ref() + "\r\n/Info " +
            info_->Ref() + "\r\n>>\r\nstartxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n";
    std::ostream& out = *out_;
    out_ = nullptr;
    current_ = nullptr;
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!out) throw std::runtime_error("PDF文件不能写入");
}

}  // namespace tabulon
