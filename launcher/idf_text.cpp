#include "launcher/idf_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "launcher/idd.h"
#include "launcher/messages.h"
#include "platform/text/codepage.h"
#include "platform/text/line_reader.h"
#include "platform/text/text_writer.h"

namespace solwick {

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return pieces;
        start = comma + 1;
    }
}

namespace fs = std::filesystem;
using platform::text::LineReader;
using platform::text::TextWriter;

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

bool HasSemicolon(std::string_view s) { return s.find(';') != std::string_view::npos; }

// The first field of `text`, lower-cased: up to the first "," or ";", with
// any "!" comment left out and blanks trimmed.
std::string FirstField(std::string_view text) {
    text = text.substr(0, text.find('!'));
    return LowerCopy(TrimBlanks(text.substr(0, text.find_first_of(",;"))));
}

// What follows the type of a schedule type line: the name and fields of an
// object written on one line, or nothing but blanks and a comment.
std::string_view AfterType(std::string_view typeLine) {
    std::string_view rest = typeLine.substr(typeLine.find(',') + 1);
    return TrimBlanks(rest.substr(0, rest.find('!'))).empty() ? std::string_view{} : rest;
}

// Chinese ideographs, punctuation and full-width forms.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

// What UTF-8 Chinese text holds beside ideographs: Latin-1 signs (°, ²),
// punctuation, letter-like signs (℃), numerals (Ⅱ, ①), arrows, shapes.
bool IsSign(char32_t c) { return (c >= 0xA0 && c <= 0xFF) || (c >= 0x2000 && c <= 0x27BF); }

// Text that is valid UTF-8 (not ASCII) is taken for GBK only when it is
// valid GBK too and its UTF-8 reading holds no more ideographs than
// characters Chinese text does not hold (letters of other scripts). GBK
// text read as UTF-8 gives such letters, from its two-byte sequences, and
// next to never an ideograph: of a million names of three GB2312
// characters, 36 read so, none of the 3755 common characters. Nor does it
// give characters past the first 65,536 (emoji), which would take a
// GBK lead byte F0-F4 that GB2312 leaves unused: they count as ideographs.
bool ReadsAsGbk(std::string_view text) {
    std::string utf8;
    size_t bad = 0;
    if (!platform::text::TryGbkToUtf8(text, utf8, bad)) return false;
    size_t ideographs = 0, foreign = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        i += std::max<size_t>(platform::text::DecodeUtf8(text.substr(i), c), 1);
        if (c < 0x80) continue;
        if (IsCjk(c) || c >= 0x10000)
            ++ideographs;
        else if (!IsSign(c))
            ++foreign;
    }
    return ideographs <= foreign;
}

int LineAt(std::string_view text, size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

struct Unmappable {
    char32_t cp;
};

bool IsAscii(std::string_view s) { return platform::text::AsciiPrefix(s) == s.size(); }
bool IsUtf8(std::string_view s) { return platform::text::ValidUtf8Prefix(s) == s.size(); }

// UTF-8 text, not ASCII, that does not read as GBK.
bool IsUtf8Text(std::string_view s) { return !IsAscii(s) && IsUtf8(s) && !ReadsAsGbk(s); }

// The first line (1-based) of `text` that is UTF-8 text; 0 when there is none.
int FirstUtf8Line(std::string_view text) {
    int line = 1;
    for (size_t start = 0; start < text.size(); ++line) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        if (IsUtf8Text(text.substr(start, end - start))) return line;
        start = end;
    }
    return 0;
}

// Where the comment of `line` starts ("!"), or its end. No byte of a
// double-byte character, GBK or UTF-8, is a "!".
size_t CommentStart(std::string_view line) { return std::min(line.find('!'), line.size()); }

// The fields (`comments` false) or the comments, each from its "!", of
// every line of `text`, the line ends kept so that lines keep their numbers.
std::string LineParts(std::string_view text, bool comments) {
    std::string out;
    out.reserve(text.size());
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view line = text.substr(start, end - start);
        const size_t bang = CommentStart(line);
        out += comments ? line.substr(bang) : line.substr(0, bang);
        if (end < text.size()) out += '\n';
        start = end + 1;
    }
    return out;
}

// Lines whose comments lost characters that are named, at most.
constexpr int kReplacedLinesShown = 12;

}  // namespace

std::optional<InputFault> BuildingTextToGbk(std::string& text, std::vector<std::string>* replaced) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        return InputFault{Format(Msg().MsgUtf16Text, {text[0] == '\xFF' ? "FF FE" : "FE FF"}), 0};
    const bool marked = text.starts_with("\xEF\xBB\xBF");
    const std::string_view body = std::string_view(text).substr(marked ? 3 : 0);
    if (IsAscii(body)) {
        text.erase(0, marked ? 3 : 0);
        return std::nullopt;
    }
    // The code page is the names' and values': the engine skips comments.
    const std::string fields = LineParts(body, false);
    bool utf8 = marked;
    if (!IsAscii(fields)) {
        const size_t valid = platform::text::ValidUtf8Prefix(fields);
        if (valid != fields.size()) {
            const std::string notUtf8 = std::to_string(LineAt(fields, valid));
            if (marked) return InputFault{Format(Msg().MsgMarkedNotUtf8, {notUtf8}), 0};
            // GBK (or another 8-bit code page) as it stands, unless some
            // name is UTF-8 text: which one a name is in cannot be told then.
            if (const int line = FirstUtf8Line(fields))
                return InputFault{Format(Msg().MsgMixedEncodings, {std::to_string(line), notUtf8}),
                                  0};
        } else if (!marked) {
            utf8 = !ReadsAsGbk(fields);
        }
    } else if (!marked) {
        // No name beyond ASCII: the comments, taken together, decide.
        const std::string comments = LineParts(body, true);
        utf8 = IsUtf8(comments) && !ReadsAsGbk(comments);
    }
    // Text read as a whole as GBK, though it is not all UTF-8, may still
    // hold comments in UTF-8: those are converted one by one.
    const bool commentsApart = !utf8 && !IsUtf8(body);
    std::string gbk;
    gbk.reserve(body.size());
    int line = 1, noted = 0;
    for (size_t start = 0; start < body.size(); ++line) {
        size_t end = body.find('\n', start);
        end = end == std::string_view::npos ? body.size() : end + 1;
        const std::string_view whole = body.substr(start, end - start);
        const size_t bang = CommentStart(whole);
        const std::string_view values = whole.substr(0, bang), comment = whole.substr(bang);
        start = end;
        try {
            gbk += utf8 ? platform::text::Utf8ToGbk(
                              values, [](char32_t cp) -> std::string { throw Unmappable{cp}; })
                        : std::string(values);
        } catch (const Unmappable& u) {
            std::string character;
            platform::text::AppendUtf8(character, u.cp);
            char code[16];
            std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(u.cp));
            return InputFault{Format(Msg().MsgNotInGbk, {std::to_string(line), character, code}),
                              0};
        }
        // A comment holds no name: what GBK cannot hold becomes "?", and is
        // noted. One that is no UTF-8 stays as it stands.
        if (IsAscii(comment) || !(utf8 ? IsUtf8(comment) : commentsApart && IsUtf8Text(comment))) {
            gbk += comment;
            continue;
        }
        std::string lost;
        gbk += platform::text::Utf8ToGbk(comment, [&lost](char32_t cp) -> std::string {
            if (!lost.empty()) lost += ' ';
            platform::text::AppendUtf8(lost, cp);
            return "?";
        });
        if (lost.empty() || !replaced) continue;
        if (noted++ < kReplacedLinesShown)
            replaced->push_back(Format(Msg().MsgCommentCharacters, {std::to_string(line), lost}));
        else if (noted == kReplacedLinesShown + 1)
            replaced->push_back(Msg().MsgFileExcerptCut);
    }
    text = std::move(gbk);
    return std::nullopt;
}

void ImportBuildingModelFile(const fs::path& source, const fs::path& target) {
    ImportBuildingModelText(platform::text::ReadWholeFile(source), target);
}

void ImportBuildingModelText(const std::string& text, const fs::path& target) {
    LineReader in = LineReader::FromString(text);
    TextWriter out(target);
    std::string line;
    // A byte order mark, which editors put before UTF-8 text, is no part of
    // the input: the engine reads it as text, a severe error on line 1.
    for (bool first = true; in.Next(line); first = false) {
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (SameObjectToken(line, "sizing:parameters,")) break;
        out.WriteLine(line);
    }
    out.WriteLine("");
    out.Commit();
}

std::optional<InputFault> SimulationInputFault(std::string_view text, const Idd& idd) {
    if (text.find('\0') != std::string_view::npos) return InputFault{Msg().MsgInputNotText, 0};
    bool known = false;     // an object of a type the dictionary knows was ended
    bool open = false;      // an object has begun and is not ended yet
    bool typeDone = false;  // the open object's type ended at its first ","
    bool comment = false;   // from "!" to the end of the line
    std::string type;
    int line = 1, openedOn = 1;
    for (char c : text) {
        if (c == '\n') {
            ++line;
            comment = false;
            continue;
        }
        if (comment || c == '\r') continue;
        if (c == '!') {
            comment = true;
        } else if (c == ';') {
            if (open && idd.Find(TrimBlanks(type))) known = true;
            open = typeDone = false;
            type.clear();
        } else {
            if (!open && c != ' ' && c != '\t') {
                open = true;
                openedOn = line;
            }
            if (c == ',') typeDone = true;
            if (open && !typeDone) type += c;
        }
    }
    if (open)
        return InputFault{Format(Msg().MsgInputUnended, {std::to_string(openedOn)}), openedOn};
    if (!known) return InputFault{Msg().MsgInputNoKnownObject, 1};
    return std::nullopt;
}

std::string TextExcerpt(std::string_view text, int from, int count, int width) {
    std::string out;
    int number = 0, shown = 0;
    for (size_t start = 0; start < text.size();) {
        size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) lf = text.size();
        std::string_view line = text.substr(start, lf - start);
        const std::string_view rest = text.substr(start);
        start = lf + 1;
        if (++number < from) continue;
        if (shown == count) {
            if (!TrimBlanks(rest).empty()) out += "\n" + Msg().MsgFileExcerptCut;
            break;
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        std::string utf8 = platform::text::Utf8OrGbkToUtf8(line);
        // Cut after `width` characters, back to the last blank when there is one.
        size_t chars = 0, blank = 0;
        for (size_t i = 0; i < utf8.size(); ++i) {
            if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
            if (chars++ == static_cast<size_t>(width)) {
                utf8.resize(blank ? blank : i);
                while (!utf8.empty() && (utf8.back() == ' ' || utf8.back() == '\t'))
                    utf8.pop_back();
                utf8 += Msg().MsgFileExcerptCut;
                break;
            }
            if (utf8[i] == ' ' || utf8[i] == '\t') blank = i;
        }
        if (shown++) out += '\n';
        out += utf8;
    }
    return out;
}

void RemoveDuplicateSchedules(const fs::path& a, const fs::path& b) {
    // Names of the schedule objects the building part defines, lower-cased.
    std::unordered_set<std::string> limits, compact;
    {
        LineReader in(a);
        std::string line;
        for (bool first = true; in.Next(line); first = false) {
            if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
            // Objects may follow one another on a line, each after the ";"
            // that ends the one before.
            const std::string text = line.substr(0, line.find('!'));
            for (size_t start = 0;;) {
                const size_t end = text.find(';', start);
                const bool last = end == std::string::npos;
                const std::string piece = text.substr(start, last ? end : end + 1 - start);
                std::unordered_set<std::string>* set = nullptr;
                // The engine keeps one set of schedule names over these types.
                if (SameObjectToken(piece, "scheduletypelimits,"))
                    set = &limits;
                else if (SameObjectToken(piece, "schedule:compact,") ||
                         SameObjectToken(piece, "schedule:constant,") ||
                         SameObjectToken(piece, "schedule:year,") ||
                         SameObjectToken(piece, "schedule:file,"))
                    set = &compact;
                // An object on one line names itself after its type; else the
                // name stands on the next line that is not blank or a comment.
                if (set) {
                    if (std::string_view rest = AfterType(piece); !rest.empty()) {
                        set->insert(FirstField(rest));
                    } else if (last) {
                        std::string nameLine;
                        bool more = in.Next(nameLine);
                        while (more && TrimBlanks(nameLine.substr(0, nameLine.find('!'))).empty())
                            more = in.Next(nameLine);
                        if (more) set->insert(FirstField(nameLine));
                    }
                }
                if (last) break;
                start = end + 1;
            }
        }
    }

    std::vector<std::string> kept;
    {
        LineReader in(b);
        std::string line;
        while (in.Next(line)) {
            const std::unordered_set<std::string>* set = nullptr;
            const char* header = nullptr;
            if (SameObjectToken(line, "scheduletypelimits,")) {
                set = &limits;
                header = "ScheduleTypeLimits,";
            } else if (SameObjectToken(line, "schedule:compact,")) {
                set = &compact;
                header = "Schedule:Compact,";
            }
            if (!set) {
                kept.push_back(line);
                continue;
            }
            std::string nameLine;
            const bool oneLine = !AfterType(line).empty();
            if (oneLine) {
                nameLine = line;
            } else if (!in.Next(nameLine)) {  // a type line at the very end
                kept.push_back(header);
                break;
            }
            bool drop = set->count(FirstField(oneLine ? AfterType(line) : nameLine)) > 0;
            if (!drop) {
                if (!oneLine) kept.push_back(header);
                kept.push_back(nameLine);
            }
            bool ended = HasSemicolon(nameLine);
            while (!ended && in.Next(line)) {
                ended = HasSemicolon(line);
                if (!drop) kept.push_back(line);
            }
        }
    }
    TextWriter out(b);
    for (const auto& l : kept) out.WriteLine(l);
    out.WriteLine("");
    out.Commit();
}

void CopyFileReplacing(const fs::path& source, const fs::path& target, bool dropByteOrderMark) {
    std::ifstream in(source, std::ios::binary);
    if (!in)
        throw platform::text::FileError(platform::text::FileAction::Open, source,
                                        platform::text::SystemReason(errno));
    TextWriter out(target);
    std::vector<char> buf(1 << 16);
    for (bool first = true; in; first = false) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        std::string_view piece(buf.data(), static_cast<size_t>(in.gcount()));
        if (first && dropByteOrderMark && piece.starts_with("\xEF\xBB\xBF")) piece.remove_prefix(3);
        if (!piece.empty()) out.WriteRaw(piece);
    }
    if (in.bad())
        throw platform::text::FileError(platform::text::FileAction::Read, source,
                                        platform::text::SystemReason(EIO));
    out.Commit();
}

void WriteBuildingIdf(std::string_view text, const fs::path& target) {
    TextWriter out(target);
    out.WriteRaw(text);
    out.Commit();
}

void AppendTextFile(const fs::path& source, TextWriter& out) {
    LineReader in(source);
    std::string line;
    while (in.Next(line)) out.WriteLine(line);
}

namespace {

// Calls `fn`(type, name) for each object of the IDF file `path`: its type and
// its first field (empty when it has none), each trimmed.
template <class Fn>
void ForEachObject(const fs::path& path, Fn fn) {
    LineReader in(path);
    std::string line, type, name;
    enum { Outside, InType, InName, InRest } at = Outside;
    for (bool first = true; in.Next(line); first = false) {
        if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        for (char c : std::string_view(line).substr(0, line.find('!'))) {
            switch (at) {
                case Outside:
                    if (c == ' ' || c == '\t' || c == ',' || c == ';') break;
                    at = InType;
                    type = c;
                    break;
                case InType:
                    if (c == ';') {
                        fn(TrimBlanks(type), std::string_view());
                        at = Outside;
                    } else if (c == ',') {
                        name.clear();
                        at = InName;
                    } else {
                        type += c;
                    }
                    break;
                case InName:
                    if (c == ',' || c == ';') {
                        fn(TrimBlanks(type), TrimBlanks(name));
                        at = c == ';' ? Outside : InRest;
                    } else {
                        name += c;
                    }
                    break;
                case InRest:
                    if (c == ';') at = Outside;
                    break;
            }
        }
    }
    if (at == InName) fn(TrimBlanks(type), TrimBlanks(name));  // cut short
}

}  // namespace

std::unordered_set<std::string> UniqueObjectTypes(const fs::path& path, const Idd& idd) {
    std::unordered_set<std::string> types;
    ForEachObject(path, [&](std::string_view type, std::string_view) {
        const std::string t = LowerCopy(type);
        if (const IddObject* o = idd.Find(t); o && o->uniqueObject) types.insert(t);
    });
    return types;
}

std::vector<std::string> ObjectNamesOfType(const fs::path& path, std::string_view type) {
    std::vector<std::string> names;
    ForEachObject(path, [&](std::string_view t, std::string_view name) {
        if (SameTextNoCase(t, type)) names.push_back(platform::text::Utf8OrGbkToUtf8(name));
    });
    return names;
}

void AppendTextFileSkipping(const fs::path& source, TextWriter& out,
                            const std::unordered_set<std::string>& skip) {
    LineReader in(source);
    std::string line;
    bool inObject = false, skipping = false;
    while (in.Next(line)) {
        const std::string_view text = std::string_view(line).substr(0, line.find('!'));
        if (!inObject && !TrimBlanks(text).empty()) {
            inObject = true;
            skipping = skip.count(FirstField(text)) > 0;
        }
        if (!skipping) out.WriteLine(line);
        if (inObject && HasSemicolon(text)) inObject = skipping = false;
    }
}

void WriteEnergyPlusIni(const std::string& programDir) {
    fs::path ini = fs::path(programDir) / "EPWorkSpace" / "Energy+.ini";
    std::error_code ec;
    fs::remove(ini, ec);
    TextWriter out(ini);
    out.WriteLine("[program]");
    out.WriteLine("dir=./");
    out.WriteLine("[BasementGHT]");
    out.WriteLine("dir=PreProcess/GrndTempCalc");
    out.WriteLine("[SlabGHT]");
    out.WriteLine("dir=PreProcess/GrndTempCalc");
    out.Commit();
}

}  // namespace solwick
