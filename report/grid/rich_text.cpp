#include "report/grid/rich_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/text/codepage.h"
#include "report/grid/gbk_chars.h"

namespace tabulon {

const RichCharFormat& RichText::FormatAt(size_t i) const {
    static const RichCharFormat none;
    auto it = std::upper_bound(Runs.begin(), Runs.end(), i,
                               [](size_t v, const RichFormatRun& r) { return v < r.Start; });
    return it == Runs.begin() ? none : std::prev(it)->Format;
}

void RichText::Append(std::string_view bytes, const RichCharFormat& format) {
    if (bytes.empty()) return;
    if (Runs.empty() || !(Runs.back().Format == format)) Runs.push_back({Text.size(), format});
    Text.append(bytes);
}

size_t FaceNameLength(std::string_view name) {
    size_t i = 0;
    while (i < name.size()) {
        const size_t n = GbkCharBytes(name, i);
        if (i + n > 31) break;
        i += n;
    }
    return i;
}

namespace {

constexpr size_t kMaxDepth = 256;

enum class Dest { Text, FontTable, ColorTable };

struct GroupState {
    Dest dest = Dest::Text;
    int font = -1;  // -1: the default font
    int fs = 24;    // half-points
    int cf = 0;
    uint32_t effects = 0;
    int offset = 0;  // half-points, positive raises
    int uc = 1;
};

bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c) { return IsAsciiLetter(c); }

// Destinations whose content is no text of the document.
bool IsSkippedDestination(std::string_view w) {
    static constexpr std::string_view kSkipped[] = {
        "stylesheet", "info",      "pict",           "object",   "header",   "footer",
        "headerl",    "headerr",   "headerf",        "footerl",  "footerr",  "footerf",
        "listtable",  "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
        "colorschememapping", "latentstyles", "datastore", "falt", "panose", "fldinst",
        "filetbl",    "revtbl",    "footnote",       "annotation", "bkmkstart", "bkmkend"};
    return std::find(std::begin(kSkipped), std::end(kSkipped), w) != std::end(kSkipped);
}

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) { stack_.push_back(GroupState{}); }

    // A document without the RTF header, read as a rich edit control reads
    // plain text: its bytes, each CR LF, CR or LF ending a paragraph.
    RichText Plain() {
        for (size_t i = 0; i < in_.size(); ++i) {
            const char c = in_[i];
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < in_.size() && in_[i + 1] == '\n') ++i;
                Paragraph();
            } else {
                Byte(static_cast<unsigned char>(c));
            }
        }
        return std::move(out_);
    }

    RichText Run() {
        while (i_ < in_.size()) {
            const char c = in_[i_];
            if (c == '{') {
                ++i_;
                skip_ = 0;
                OpenGroup();
            } else if (c == '}') {
                ++i_;
                skip_ = 0;
                CloseGroup();
            } else if (c == '\\') {
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                ++i_;
            } else {
                ++i_;
                if (skip_ > 0) {
                    --skip_;
                    continue;
                }
                Byte(static_cast<unsigned char>(c));
            }
        }
        // The last \par only ends the last paragraph.
        return std::move(out_);
    }

private:
    GroupState& State() { return stack_.back(); }

    void OpenGroup() {
        CommitFontName();
        if (stack_.size() < kMaxDepth) {
            stack_.push_back(stack_.back());
        } else {
            ++overflow_;
        }
    }

    void CloseGroup() {
        CommitFontName();
        if (overflow_ > 0) {
            --overflow_;
        } else if (stack_.size() > 1) {
            stack_.pop_back();
            dirty_ = true;
        }
    }

    // Skips the rest of the current group, up to and with its closing brace.
    void SkipGroup() {
        int depth = 1;
        while (i_ < in_.size()) {
            const char c = in_[i_++];
            if (c == '\\') {
                ++i_;  // an escaped brace is no brace
            } else if (c == '{') {
                ++depth;
            } else if (c == '}' && --depth == 0) {
                CloseGroup();
                return;
            }
        }
    }

    // A number after a control word, clamped to [-2^31 + 1, 2^31 - 1].
    bool Parameter(long long& value) {
        bool negative = false;
        size_t j = i_;
        if (j < in_.size() && in_[j] == '-') {
            negative = true;
            ++j;
        }
        if (j >= in_.size() || !IsAsciiDigit(in_[j])) return false;
        long long v = 0;
        while (j < in_.size() && IsAsciiDigit(in_[j])) {
            v = std::min<long long>(v * 10 + (in_[j] - '0'), 2147483647LL);
            ++j;
        }
        i_ = j;
        value = negative ? -v : v;
        return true;
    }

    void ControlWord() {
        ++i_;  // the backslash
        if (i_ >= in_.size()) return;
        const char c = in_[i_];
        if (!IsLetter(c)) {
            ++i_;
            ControlSymbol(c);
            return;
        }
        const size_t start = i_;
        while (i_ < in_.size() && IsLetter(in_[i_])) ++i_;
        const std::string_view word = in_.substr(start, std::min<size_t>(i_ - start, 32));
        long long param = 0;
        const bool hasParam = Parameter(param);
        if (i_ < in_.size() && in_[i_] == ' ') ++i_;
        if (skip_ > 0) {
            --skip_;
            return;
        }
        Word(word, hasParam, param);
    }

    void ControlSymbol(char c) {
        if (c == '\'') {
            const int hi = i_ < in_.size() ? HexValue(in_[i_]) : -1;
            const int lo = i_ + 1 < in_.size() ? HexValue(in_[i_ + 1]) : -1;
            if (hi < 0 || lo < 0) {
                // A cut or broken \'hh: its hex digits are dropped.
                while (i_ < in_.size() && HexValue(in_[i_]) >= 0 && i_ < in_.size()) ++i_;
                return;
            }
            i_ += 2;
            if (skip_ > 0) {
                --skip_;
                return;
            }
            Byte(static_cast<unsigned char>(hi * 16 + lo));
            return;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        switch (c) {
            case '\\':
            case '{':
            case '}': Byte(static_cast<unsigned char>(c)); break;
            case '~': Byte(' '); break;
            case '_': Byte('-'); break;
            case '*': SkipGroup(); break;
            case '\r':
            case '\n': Paragraph(); break;
            default: break;  // \- and other symbols show nothing
        }
    }

    void Word(std::string_view w, bool hasParam, long long p) {
        GroupState& s = State();
        auto on = [&] { return !hasParam || p != 0; };
        auto clamp = [&](long long def, long long lo, long long hi) {
            return static_cast<int>(std::clamp(hasParam ? p : def, lo, hi));
        };
        auto effect = [&](uint32_t bit, bool set) {
            s.effects = set ? (s.effects | bit) : (s.effects & ~bit);
            dirty_ = true;
        };
        if (IsSkippedDestination(w)) {
            SkipGroup();
        } else if (w == "fonttbl") {
            s.dest = Dest::FontTable;
        } else if (w == "colortbl") {
            s.dest = Dest::ColorTable;
            colors_.clear();
            color_ = 0;
            colorSet_ = false;
        } else if (w == "deff") {
            deff_ = clamp(0, -32768, 32767);
            dirty_ = true;
        } else if (w == "f") {
            if (s.dest == Dest::FontTable) {
                CommitFontName();
                fontId_ = clamp(0, -32768, 32767);
            } else {
                s.font = clamp(0, -32768, 32767);
                dirty_ = true;
            }
        } else if (w == "red" || w == "green" || w == "blue") {
            const uint32_t v = static_cast<uint32_t>(clamp(0, 0, 255));
            const int shift = w == "red" ? 0 : w == "green" ? 8 : 16;
            color_ = (color_ & ~(0xFFu << shift)) | (v << shift);
            colorSet_ = true;
        } else if (s.dest != Dest::Text) {
            // Font and colour tables take no other words.
        } else if (w == "fs") {
            s.fs = hasParam && p <= 0 ? 24 : clamp(24, 1, 3276);
            dirty_ = true;
        } else if (w == "cf") {
            s.cf = clamp(0, 0, 65535);
            dirty_ = true;
        } else if (w == "b") {
            effect(kRichBold, on());
        } else if (w == "i") {
            effect(kRichItalic, on());
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulth" ||
                   w == "uldash" || w == "ulwave") {
            effect(kRichUnderline, on());
        } else if (w == "ulnone") {
            effect(kRichUnderline, false);
        } else if (w == "strike") {
            effect(kRichStrikeOut, on());
        } else if (w == "protect") {
            effect(kRichProtected, on());
        } else if (w == "up" || w == "dn") {
            const int v = clamp(6, 0, 3276);
            s.offset = w == "up" ? v : -v;
            dirty_ = true;
        } else if (w == "plain") {
            s.font = -1;
            s.fs = 24;
            s.cf = 0;
            s.effects = 0;
            s.offset = 0;
            dirty_ = true;
        } else if (w == "uc") {
            s.uc = clamp(1, 0, 16);
        } else if (w == "u") {
            long long v = std::clamp(p, -32768LL, 65535LL);
            if (v < 0) v += 65536;
            Unicode(static_cast<char32_t>(v));
            skip_ = s.uc;
        } else if (w == "par" || w == "line") {
            Paragraph();
        } else if (w == "tab") {
            Byte('\t');
        } else if (w == "lquote") {
            Unicode(0x2018);
        } else if (w == "rquote") {
            Unicode(0x2019);
        } else if (w == "ldblquote") {
            Unicode(0x201C);
        } else if (w == "rdblquote") {
            Unicode(0x201D);
        } else if (w == "emdash") {
            Unicode(0x2014);
        } else if (w == "endash") {
            Unicode(0x2013);
        } else if (w == "bullet") {
            Unicode(0x2022);
        }
        // Any other word is ignored.
    }

    // A byte of the document's text, or of a table entry.
    void Byte(unsigned char b) {
        GroupState& s = State();
        if (s.dest == Dest::FontTable) {
            if (b == ';') {
                CommitFontName();
            } else if (fontName_.size() < 256) {
                fontName_ += static_cast<char>(b);
            }
            return;
        }
        if (s.dest == Dest::ColorTable) {
            if (b == ';') {
                colors_.push_back(colorSet_ ? color_ : 0);
                color_ = 0;
                colorSet_ = false;
            }
            return;
        }
        if (lead_ != 0) {
            const char pair[2] = {static_cast<char>(lead_), static_cast<char>(b)};
            lead_ = 0;
            if (IsTrailByte(b)) {
                Emit(std::string_view(pair, 2));
                return;
            }
        }
        if (b >= 0x81 && b <= 0xFE) {
            lead_ = b;
        } else if (b == '\t' || (b >= 0x20 && b < 0x80)) {
            const char one = static_cast<char>(b);
            Emit(std::string_view(&one, 1));
        }
        // Other control bytes and 0x80, 0xFF stand for no character.
    }

    void Unicode(char32_t cp) {
        if (State().dest == Dest::Text) lead_ = 0;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            high_ = cp;
            return;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            if (high_ == 0) {
                cp = 0xFFFD;
            } else {
                cp = 0x10000 + ((high_ - 0xD800) << 10) + (cp - 0xDC00);
            }
        } else if (high_ != 0) {
            high_ = 0;
            Unmappable();
        }
        high_ = 0;
        if (cp < 0x80) {
            Byte(static_cast<unsigned char>(cp));
            return;
        }
        std::string utf8;
        if (cp < 0x800) {
            utf8 += static_cast<char>(0xC0 | (cp >> 6));
        } else if (cp < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (cp >> 12));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (cp >> 18));
            utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        bool lost = false;
        const std::string gbk = platform::text::Utf8ToGbk(utf8, [&](char32_t) -> std::string {
            lost = true;
            return "?";
        });
        if (lost && State().dest == Dest::Text) out_.Unmappable = true;
        for (char ch : gbk) Byte(static_cast<unsigned char>(ch));
    }

    void Unmappable() {
        if (State().dest == Dest::Text) {
            out_.Unmappable = true;
            Byte('?');
        }
    }

    void Paragraph() {
        if (State().dest != Dest::Text) return;
        lead_ = 0;
        FlushParagraph();
        UpdateFormat();
        parFormat_ = format_;
        parPending_ = true;
    }

    // A paragraph's CR LF is written once more text follows.
    void FlushParagraph() {
        if (parPending_) out_.Append("\r\n", parFormat_);
        parPending_ = false;
    }

    void UpdateFormat() {
        if (!dirty_) return;
        format_ = Format();
        dirty_ = false;
    }

    void Emit(std::string_view bytes) {
        UpdateFormat();
        FlushParagraph();
        out_.Append(bytes, format_);
    }

    RichCharFormat Format() const {
        const GroupState& s = stack_.back();
        RichCharFormat f;
        const int id = s.font < 0 ? deff_ : s.font;
        auto face = [&](int want) -> const std::string* {
            for (const auto& [fid, name] : fonts_)
                if (fid == want) return &name;
            return nullptr;
        };
        const std::string* name = face(id);
        if (name == nullptr) name = face(deff_);
        if (name != nullptr) f.FaceName = *name;
        f.Height = s.fs * 10;
        f.Color = s.cf >= 0 && static_cast<size_t>(s.cf) < colors_.size() ? colors_[s.cf] : 0;
        f.Effects = s.effects;
        f.Offset = s.offset * 10;
        return f;
    }

    void CommitFontName() {
        if (State().dest != Dest::FontTable || (fontName_.empty() && fontId_ < 0)) return;
        std::string name = std::move(fontName_);
        fontName_.clear();
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        name.resize(FaceNameLength(name));
        auto it = std::find_if(fonts_.begin(), fonts_.end(),
                               [&](const auto& e) { return e.first == fontId_; });
        if (it == fonts_.end()) {
            if (fonts_.size() < 4096) fonts_.emplace_back(fontId_, std::move(name));
        } else {
            it->second = std::move(name);
        }
        fontId_ = -1;
        dirty_ = true;
    }

    std::string_view in_;
    size_t i_ = 0;
    std::vector<GroupState> stack_;
    size_t overflow_ = 0;
    int skip_ = 0;          // fallback characters still to skip after \uN
    unsigned char lead_ = 0;  // a lead byte waiting for its trail byte
    char32_t high_ = 0;     // a high surrogate waiting for its low half
    bool parPending_ = false;
    RichCharFormat parFormat_;
    int deff_ = 0;
    std::vector<std::pair<int, std::string>> fonts_;
    int fontId_ = -1;
    std::string fontName_;
    std::vector<uint32_t> colors_;
    uint32_t color_ = 0;
    bool colorSet_ = false;
    bool dirty_ = true;
    RichCharFormat format_;
    RichText out_;
};

void AppendEscaped(std::string& out, std::string_view bytes) {
    static const char kHex[] = "0123456789abcdef";
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
        } else if (b >= 0x80 || b < 0x20) {
            out += "\\'";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += ch;
        }
    }
}

}  // namespace

RichText ReadRtf(std::string_view rtf) {
    Reader reader(rtf);
    return rtf.substr(0, 5) == "{\\rtf" ? reader.Run() : reader.Plain();
}

std::string WriteRtf(const RichText& text) {
    std::vector<std::string> faces;
    std::vector<uint32_t> colors;
    for (const RichFormatRun& r : text.Runs) {
        if (std::find(faces.begin(), faces.end(), r.Format.FaceName) == faces.end())
            faces.push_back(r.Format.FaceName);
        if (r.Format.Color != 0 &&
            std::find(colors.begin(), colors.end(), r.Format.Color) == colors.end())
            colors.push_back(r.Format.Color);
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg936\\deff0";
    if (!faces.empty()) {
        out += "{\\fonttbl";
        for (size_t i = 0; i < faces.size(); ++i) {
            out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset134 ";
            std::string face = faces[i];
            face.erase(std::remove(face.begin(), face.end(), ';'), face.end());
            AppendEscaped(out, face);
            out += ";}";
        }
        out += "}";
    }
    if (!colors.empty()) {
        out += "\r\n{\\colortbl ;";
        for (uint32_t c : colors) {
            out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) +
                   "\\blue" + std::to_string((c >> 16) & 0xFF) + ";";
        }
        out += "}";
    }
    out += "\r\n\\pard\\plain";
    if (text.Text.empty()) return out + "\r\n}";
    out.reserve(out.size() + text.Text.size() * 2);

    // What holds after \plain.
    RichCharFormat cur;
    cur.FaceName = faces.front();
    bool needSpace = true;
    auto word = [&](std::string_view w, long long p, bool withParam) {
        out += '\\';
        out += w;
        if (withParam) out += std::to_string(p);
        needSpace = true;
    };
    auto flag = [&](uint32_t bit, std::string_view on, std::string_view off, const RichCharFormat& f) {
        if ((f.Effects & bit) != (cur.Effects & bit)) word((f.Effects & bit) ? on : off, 0, false);
    };
    const std::string_view all = text.Text;
    size_t pos = 0;  // bytes written so far
    for (size_t r = 0; r < text.Runs.size(); ++r) {
        const RichCharFormat& f = text.Runs[r].Format;
        if (f.FaceName != cur.FaceName) {
            const size_t fi = std::find(faces.begin(), faces.end(), f.FaceName) - faces.begin();
            word("f", static_cast<long long>(fi), true);
        }
        const int fs = std::max(1, f.Height / 10);
        if (fs != std::max(1, cur.Height / 10)) word("fs", fs, true);
        if (f.Color != cur.Color) {
            const size_t ci =
                f.Color == 0 ? 0 : std::find(colors.begin(), colors.end(), f.Color) - colors.begin() + 1;
            word("cf", static_cast<long long>(ci), true);
        }
        flag(kRichBold, "b", "b0", f);
        flag(kRichItalic, "i", "i0", f);
        flag(kRichUnderline, "ul", "ulnone", f);
        flag(kRichStrikeOut, "strike", "strike0", f);
        flag(kRichProtected, "protect", "protect0", f);
        const int off = f.Offset / 10;
        if (off != cur.Offset / 10) {
            if (off > 0) word("up", off, true);
            else if (off < 0) word("dn", -off, true);
            else word("up", 0, true);
        }
        cur = f;

        const size_t begin = text.Runs[r].Start;
        const size_t end = r + 1 < text.Runs.size() ? text.Runs[r + 1].Start : all.size();
        size_t i = std::max(begin, pos);
        while (i < end && i < all.size()) {
            size_t j = i;
            while (j < end && all[j] != '\r' && all[j] != '\n' && all[j] != '\t') ++j;
            if (j > i) {
                if (needSpace && all[i] != '\\' && all[i] != '{' && all[i] != '}') out += ' ';
                AppendEscaped(out, all.substr(i, j - i));
                needSpace = false;
            }
            i = j;
            if (j >= end) break;
            if (all[j] == '\t') {
                word("tab", 0, false);
                i = j + 1;
            } else {
                out += "\\par\r\n";
                needSpace = false;
                i = j + (all[j] == '\r' && j + 1 < all.size() && all[j + 1] == '\n' ? 2 : 1);
            }
        }
        pos = std::max(pos, i);
    }
    out += "\\par\r\n}";
    return out;
}

}  // namespace tabulon
