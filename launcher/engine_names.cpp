/*
 * Undoes the engine's byte-wise upper-casing of double-byte names in what it writes, and finds
 * input names that differ only in ASCII letter case. FromInput builds a table from engine form to
 * restored name, and the restoring methods share one scan, RestoreWhere, each giving it its own
 * test of where a name may start and end. The two file functions put a whole file through those
 * methods and rewrite it only when the result differs. CaseClashes stands apart: it uses the
 * parsed input and the dictionary, not that table.
 */
#include "launcher/engine_names.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include "launcher/idd.h"
#include "launcher/idf_objects.h"
#include "platform/text/codepage.h"
#include "platform/text/idf_line.h"
#include "platform/text/line_reader.h"
#include "platform/text/text_writer.h"

namespace solwick {

namespace {

// The cast matters where char is signed: there a byte such as 0xB0 is negative and would fail the
// comparison.
bool HighByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

bool HasHighByte(std::string_view s) { return std::any_of(s.begin(), s.end(), HighByte); }

// The length of the GBK character at `at`: a lead byte 0x81-0xFE takes the
// byte after it.
size_t CharLength(std::string_view s, size_t at) {
    const auto c = static_cast<unsigned char>(s[at]);
    // A lead byte at the very end counts as one byte, so callers may read the second byte whenever
    // this returns 2.
    return c >= 0x81 && c <= 0xFE && at + 1 < s.size() ? 2 : 1;
}

// `name` with the ASCII letters that stand as characters of their own
// upper-cased; double-byte characters as written.
std::string AsciiUpperCase(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const size_t n = CharLength(name, i);
        char c = name[i];
        // The second byte of a GBK character can have the value of a letter (0x61 is 'a'), so only
        // characters of one byte are changed.
        if (n == 1 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
        out += c;
        if (n == 2) out += name[i + 1];
        i += n;
    }
    return out;
}

}  // namespace

EngineNames EngineNames::FromInput(std::string_view text) {
    // The field values with a high byte, each once, in their order.
    std::vector<std::string> names;
    // Tells which values were met before, while `names` keeps the order of first appearance.
    std::set<std::string> seen;
    std::string field;
    auto endField = [&] {
        const std::string_view value = platform::text::TrimBlanks(field);
        if (HasHighByte(value) && seen.insert(std::string(value)).second) names.emplace_back(value);
        field.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        // The three marks tested here are below 0x40, so none can be the second byte of a GBK
        // character and a byte-wise scan is enough.
        const char c = text[i];
        if (c == '!') {
            const size_t eol = text.find('\n', i);
            // A comment that runs to the end of the text ends the scan; the field begun before it
            // is still taken by the endField after the loop.
            if (eol == std::string_view::npos) break;
            i = eol;
            field += '\n';
        } else if (c == ',' || c == ';') {
            endField();
        } else {
            field += c;
        }
    }
    endField();

    // Per engine form, the restored forms of the names that take it.
    struct Form {
        std::vector<std::string> restored;  // distinct
        std::vector<std::string> names;     // the first name of each
    };
    std::map<std::string, Form> forms;
    // The map sorts by bytes, so this list is what keeps the clashes in input order.
    std::vector<std::string> order;
    for (const std::string& name : names) {
        const std::string upper = EngineUpperCase(name);
        const std::string restored = AsciiUpperCase(name);
        auto [it, fresh] = forms.try_emplace(upper);
        if (fresh) order.push_back(upper);
        Form& form = it->second;
        // Names that differ only in ASCII case restore to the same text and count once, so they
        // are no clash here; CaseClashes reports those.
        if (std::find(form.restored.begin(), form.restored.end(), restored) ==
            form.restored.end()) {
            form.restored.push_back(restored);
            form.names.push_back(name);
        }
    }

    EngineNames result;
    bool changes = false;
    std::set<size_t> lengths;
    for (const std::string& upper : order) {
        const Form& form = forms.at(upper);
        // Two restored forms mean the engine's text cannot tell which name was meant. For example,
        // characters B0EC and B0CC both come back as B0CC, since 0xEC less 0x20 is 0xCC.
        const bool clash = form.restored.size() > 1;
        if (clash) result.clashes_.push_back({upper, form.names});
        // A form that stays as it is still holds its place, so that no
        // shorter form is matched inside it.
        const std::string& restored = clash ? upper : form.restored.front();
        changes = changes || restored != upper;
        result.forms_.emplace(upper, restored);
        lengths.insert(upper.size());
    }
    // An emptied table makes Empty() true and lets the restoring methods return early. With a
    // clash the table stays, even if no form in it changes anything.
    if (!changes && result.clashes_.empty()) {
        result.forms_.clear();
        return result;
    }
    // The set is ascending and free of duplicates, so its reverse gives each length once, longest
    // first, as RestoreWhere needs to prefer the longest form.
    result.lengths_.assign(lengths.rbegin(), lengths.rend());
    return result;
}

template <typename Starts, typename Ends>
std::string EngineNames::RestoreWhere(std::string_view text, Starts starts, Ends ends) const {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        bool matched = false;
        if (starts(i)) {
            for (size_t length : lengths_) {
                // The length is tested first, so `ends` is never asked about a place beyond the
                // text; `i` is below the size here, so the subtraction cannot wrap.
                if (length > text.size() - i || !ends(i + length)) continue;
                const auto it = forms_.find(text.substr(i, length));
                if (it == forms_.end()) continue;
                out += it->second;
                i += length;
                matched = true;
                break;
            }
        }
        if (matched) continue;
        // Steps over a whole character, so no match is tried from the second byte of one.
        const size_t n = CharLength(text, i);
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

namespace {

// The marks a name stands between in the engine's messages. All are below
// 0x40, so none is a byte of a double-byte character.
bool MessageMark(char c) {
    return c != '\0' && std::string_view(" \t\r\n,;:=()\"'<>").find(c) != std::string_view::npos;
}

// CR counts as a blank because ForEachLine leaves it on lines that end in CR LF; otherwise the
// last field of such a line would not match its name.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string EngineNames::Restore(std::string_view text) const {
    // Each form keeps a high byte, since 0xE0-0xFE lowered by 0x20 is still 0xC0-0xDE; text
    // without one therefore holds no form.
    if (forms_.empty() || !HasHighByte(text)) return std::string(text);
    return RestoreWhere(
        text, [&](size_t i) { return i == 0 || MessageMark(text[i - 1]); },
        [&](size_t j) { return j == text.size() || MessageMark(text[j]); });
}

std::string EngineNames::RestoreField(std::string_view field) const {
    if (!HasHighByte(field)) return std::string(field);
    size_t a = 0, z = field.size();
    while (a < z && Blank(field[a])) ++a;
    while (z > a && Blank(field[z - 1])) --z;
    const std::string_view text = field.substr(a, z - a);
    std::string out(field.substr(0, a));
    if (text.ends_with(" |")) {
        // A list of names, each followed by " |" (the surfaces that may
        // shadow one). A blank is never a byte of a double-byte character.
        const auto bar = [&](size_t k) { return text.substr(k, 2) == " |"; };
        // An item starts at the beginning or right after a bar and ends before " |". At the end of
        // the text substr gives an empty piece, which is no bar.
        out += RestoreWhere(
            text, [&](size_t i) { return i == 0 || text[i - 1] == '|'; }, bar);
        out.append(field.substr(z));
        return out;
    }
    // A header's units end the name part: "<key>:<variable> [C](Hourly)".
    size_t nameEnd = text.size();
    // Only text that closes with a bracket is taken to have units, and the last " [" starts them,
    // so an earlier one stays in the name part.
    if (!text.empty() && (text.back() == ']' || text.back() == ')'))
        if (size_t units = text.rfind(" ["); units != std::string_view::npos) nameEnd = units;
    const auto colon = [&](size_t k) { return k < nameEnd && text[k] == ':'; };
    // In "K:V [C]" nameEnd is 3: a name may start at 0 or 2 and end at 1, 3 or 7. Colons within
    // the units do not count. A name that holds a colon itself still matches whole, as longer
    // forms are tried first.
    out += RestoreWhere(
        text, [&](size_t i) { return i == 0 || (i <= nameEnd && colon(i - 1)); },
        [&](size_t j) { return j == text.size() || j == nameEnd || colon(j); });
    out.append(field.substr(z));
    return out;
}

std::string EngineNames::RestoreFields(std::string_view line) const {
    if (forms_.empty() || !HasHighByte(line)) return std::string(line);
    std::string out;
    out.reserve(line.size());
    for (size_t start = 0;;) {
        const size_t comma = line.find(',', start);
        // Without a further comma the count is huge and substr cuts it to the rest of the line. A
        // line that ends in a comma gives one last empty field, so the comma stays.
        out += RestoreField(line.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        out += ',';
        start = comma + 1;
    }
    return out;
}

std::string EngineNames::RestorePage(std::string_view page) const {
    if (forms_.empty() || !HasHighByte(page)) return std::string(page);
    std::string out;
    out.reserve(page.size());
    for (size_t at = 0; at < page.size();) {
        const size_t open = page.find('<', at);
        out += RestoreField(page.substr(at, open - at));
        if (open == std::string_view::npos) break;
        const size_t close = page.find('>', open);
        // Tags are copied untouched, attributes included; one that never closes takes the rest of
        // the page with it.
        out.append(page.substr(open, close == std::string_view::npos ? close : close + 1 - open));
        if (close == std::string_view::npos) break;
        at = close + 1;
    }
    return out;
}

namespace {

// The kind of names an object of `type` joins, lower-cased.
std::string NameKind(std::string_view type) {
    const std::string lower = platform::text::LowerAscii(type);
    for (const char* schedule :
         {"schedule:compact", "schedule:constant", "schedule:year", "schedule:file"})
        if (lower == schedule) return "schedule";
    if (lower == "schedule:week:daily" || lower == "schedule:week:compact") return "schedule:week";
    if (lower == "material" || lower.starts_with("material:") ||
        lower.starts_with("windowmaterial:"))
        return "material";
    // Any other type is a kind of its own, so a zone and a construction may share a name without
    // being reported.
    return lower;
}

}  // namespace

std::vector<CaseClash> CaseClashes(std::string_view idfText, const Idd& idd) {
    std::vector<CaseClash> clashes;
    // Kind and name with its ASCII letters upper-cased -> the clash.
    std::map<std::pair<std::string, std::string>, size_t> at;
    for (const IdfObject& object : ParseIdf(idfText)) {
        const IddObject* dict = idd.Find(object.type);
        const std::string& name = object.Name();
        const std::string type = platform::text::LowerAscii(object.type);
        // Measured: report and tariff objects may share a name (a tariff's
        // charges are its own).
        if (!dict || name.empty() || dict->fields.empty() ||
            NormaliseFieldName(dict->fields.front().name) != "name" ||
            type.starts_with("output:") || type.starts_with("utilitycost:"))
            continue;
        // The value is the index the new clash gets in the push_back below; an index stays valid
        // when the vector grows. The key changes ASCII letters only, so double-byte names that
        // merge in the engine are left to EngineNames::Clashes.
        auto [it, fresh] =
            at.try_emplace({NameKind(object.type), AsciiUpperCase(name)}, clashes.size());
        if (fresh) clashes.push_back({EngineUpperCase(name), {}});
        auto& objects = clashes[it->second].objects;
        // A name repeated letter for letter is listed once, so it alone makes no clash: "Occupy-1"
        // with "OCCUPY-1" gives two entries, "OCCUPY-1" twice gives one.
        const bool seen = std::any_of(objects.begin(), objects.end(),
                                      [&](const auto& o) { return o.second == name; });
        if (!seen) objects.emplace_back(object.type, name);
    }
    // Must wait until the loop is done, because erasing shifts the indices held in `at`.
    std::erase_if(clashes, [](const CaseClash& c) { return c.objects.size() < 2; });
    return clashes;
}

namespace {

// Calls `line` with each line of `path` and whether a line end followed it;
// stops when it returns false.
template <typename F>
void ForEachLine(const std::filesystem::path& path, F line) {
    // Binary mode keeps CR bytes, so lines can be written back as they were.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    for (std::string text; std::getline(in, text);)
        if (!line(text, !in.eof())) return;
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
}

}  // namespace

bool RestoreNamesInFile(const std::filesystem::path& path, const EngineNames& names) {
    if (names.Empty()) return false;
    bool changes = false;
    // A first pass that only looks and stops at the first line that would change; an unaffected
    // file is never opened for writing.
    ForEachLine(path, [&](const std::string& line, bool) {
        changes = names.RestoreFields(line) != line;
        return !changes;
    });
    if (!changes) return false;
    platform::text::TextWriter out(path);
    ForEachLine(path, [&](const std::string& line, bool ended) {
        out.WriteRaw(names.RestoreFields(line));
        if (ended) out.WriteRaw("\n");
        return true;
    });
    // The second pass still reads `path` while the new text is gathered, so the commit comes only
    // after that pass has ended.
    out.Commit();
    return true;
}

namespace {

// `page` with its code page declared in its head, unless it declares one.
std::string DeclareCodePage(std::string page) {
    // Positions found in this copy are used in `page`, which holds only while lowering keeps every
    // byte in its place.
    const std::string lower = platform::text::LowerAscii(page);
    const size_t headEnd = lower.find("</head");
    if (lower.substr(0, headEnd).find("charset") != std::string::npos) return page;
    const std::string meta =
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + PageCodePage(page) +
        "\">";
    for (const char* tag : {"<head", "<html"}) {
        const size_t at = lower.find(tag);
        // A match past the end of the head is body text, such as a "<header" element, and is
        // passed over.
        if (at == std::string::npos || (headEnd != std::string::npos && at > headEnd)) continue;
        const size_t close = lower.find('>', at);
        if (close == std::string::npos) break;
        return page.insert(close + 1, "\n" + meta);
    }
    return meta + "\n" + page;
}

}  // namespace

std::string PageCodePage(std::string_view page) {
    using namespace platform::text;
    // A page of ASCII alone reports "GBK"; "UTF-8" needs at least one byte beyond ASCII and valid
    // UTF-8 to the end.
    return AsciiPrefix(page) < page.size() && ValidUtf8Prefix(page) == page.size() ? "UTF-8"
                                                                                   : "GBK";
}

bool RestoreNamesInPage(const std::filesystem::path& path, const EngineNames& names) {
    const std::string page = platform::text::ReadWholeFile(path);
    // There is no early return for an empty table, since a page without names to restore may still
    // need its code page declared.
    const std::string restored = DeclareCodePage(names.RestorePage(page));
    if (restored == page) return false;
    platform::text::TextWriter out(path);
    out.WriteRaw(restored);
    out.Commit();
    return true;
}

}  // namespace solwick
