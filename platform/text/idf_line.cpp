/*
 * Cuts the type or name out of a single IDF line and compares such pieces under two case rules.
 * Tokens and object names fold ASCII letters only, while engine names are converted to GBK and
 * folded byte by byte. The string_view results point into the caller's text, which must outlive
 * them.
 */
#include "platform/text/idf_line.h"

#include "platform/text/codepage.h"

namespace platform::text {

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
}  // namespace

std::string_view TrimBlanks(std::string_view s) {
    // The unsigned casts below keep bytes from 0x80 up, negative where char is signed, from
    // counting as blanks.
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

std::string EngineUpperCase(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        // The GBK pair B0 E1 becomes B0 C1, so two different characters can give one engine name.
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE)) c = static_cast<char>(b - 0x20);
    }
    return out;
}

bool SameEngineName(std::string_view a, std::string_view b) {
    return EngineUpperCase(Utf8ToGbk(a)) == EngineUpperCase(Utf8ToGbk(b));
}

std::string_view ObjectToken(std::string_view line) {
    size_t comma = line.find(',');
    if (comma == std::string_view::npos) return {};
    return TrimBlanks(line.substr(0, comma));
}

bool SameObjectToken(std::string_view line, std::string_view pattern) {
    // Two lines without a comma both yield an empty token and so compare equal.
    return SameTextNoCase(ObjectToken(line), ObjectToken(pattern));
}

std::string_view ObjectName(std::string_view line) {
    size_t comma = line.find(',');
    std::string_view name =
        comma == std::string_view::npos ? std::string_view{} : TrimBlanks(line.substr(0, comma));
    // A name that is the object's last field ends in a semicolon: "Zone 1;" gives "Zone 1".
    if (!name.empty()) return name;
    size_t semi = line.find(';');
    if (semi == std::string_view::npos) return {};
    return TrimBlanks(line.substr(0, semi));
}

bool SameObjectName(std::string_view line, std::string_view pattern) {
    return SameTextNoCase(ObjectName(line), ObjectName(pattern));
}

}  // namespace platform::text
