// Connection strings, statements and field attribute texts as report files
// and hosts give them: the readers may not read past their input, and a
// parsed connection string written again with every value quoted must
// read back to the same pairs; a text without ";" is one statement; an
// ODBC text holding ".dsn" is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "report/content/database/database_text.h"

using namespace tabulon;

namespace {

std::u16string Wide(const uint8_t* data, size_t size) {
    std::u16string s;
    for (size_t i = 0; i + 1 < size; i += 2) s += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    // Mostly ASCII inputs stay readable: a byte alone is a character too.
    if (size % 2) s += static_cast<char16_t>(data[size - 1]);
    return s;
}

bool FindDsn(std::u16string_view text) {
    for (size_t i = 0; i + 4 <= text.size(); ++i) {
        const std::u16string_view word = text.substr(i, 4);
        bool same = true;
        for (size_t k = 0; k < 4; ++k) {
            char16_t c = word[k];
            if (c >= u'A' && c <= u'Z') c += 32;
            same = same && c == u".dsn"[k];
        }
        if (same) return true;
    }
    return false;
}

std::u16string Quoted(const std::u16string& value) {
    std::u16string out = u"\"";
    for (char16_t c : value) {
        out += c;
        if (c == u'"') out += c;
    }
    return out + u"\"";
}

void CheckConnection(std::u16string_view text) {
    auto pairs = ParseConnectionString(text);
    IsSingleStatement(text);
    if (text.find(u';') == std::u16string_view::npos && !IsSingleStatement(text)) std::abort();
    if (!pairs) return;
    std::u16string again;
    for (const TConnectionPair& p : *pairs) again += p.Key + u"=" + Quoted(p.Value) + u";";
    auto back = ParseConnectionString(again);
    if (!back || back->size() != pairs->size()) std::abort();
    for (size_t i = 0; i < pairs->size(); ++i)
        if ((*back)[i].Key != (*pairs)[i].Key || (*back)[i].Value != (*pairs)[i].Value)
            std::abort();
    FindConnectionValue(*pairs, {u"Database", u"Data Source"});
    if (WantsLogin(text)) SubstituteLogin(*pairs, u"user;x=@password", u"pass\"word");
    OdbcConnectionText(*pairs);
    // A text the ODBC layer would read as a file data source is refused.
    const bool dsnText = FindDsn(OdbcConnectionText(*pairs));
    if (dsnText && !RefusedConnectionPair(*pairs, true)) std::abort();
    RefusedConnectionPair(*pairs, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckConnection(std::u16string(bytes.begin(), bytes.end()));
    CheckConnection(Wide(data, size));
    TFieldAttribute attribute;
    ParseFieldAttribute(bytes, attribute);
    if (attribute.Parts < 1 || attribute.Parts > 5) std::abort();
    AggregateCodeOf(bytes);
    return 0;
}
