// Connection strings, statements and field attribute texts as report files
// and hosts give them: the readers may not read past their input, and a
// parsed connection string written again with every value quoted must
// read back to the same pairs, as must one with every value that can
// stand unquoted left so; one that does not parse says where, inside
// the text; a text without ";" is one statement; an ODBC text holding
// ".dsn" is refused, and one handed on splits at every ";" (as the SQLite
// ODBC driver splits it) into its own pairs' keys and no others; a path as
// a SQLite URI is plain ASCII and decodes back to the path.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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

bool SameAscii(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z') x += 32;
        if (y >= u'A' && y <= u'Z') y += 32;
        if (x != y) return false;
    }
    return true;
}

// The text as Qt's ODBC driver hands it on (a "DSN=" before one holding no
// "DRIVER=" or "SERVER="), split at every ";" and read up to each first
// "=", as the SQLite ODBC driver reads it: every key found is one of the
// pairs' own, each pair found once at most, and the DSN Qt puts first.
void CheckSplitsIntoItsPairs(const std::vector<TConnectionPair>& pairs) {
    std::vector<std::u16string> keys;
    for (const TConnectionPair& p : pairs)
        if (!SameAscii(p.Key, u"Driver") || !IsQtDriverName(p.Value)) keys.push_back(p.Key);
    std::u16string text = OdbcConnectionText(pairs);
    bool prefixed = false;
    auto holds = [&](std::u16string_view word) {
        for (size_t i = 0; i + word.size() <= text.size(); ++i)
            if (SameAscii(std::u16string_view(text).substr(i, word.size()), word)) return true;
        return false;
    };
    if (!holds(u"DRIVER=") && !holds(u"SERVER=")) {
        text = u"DSN=" + text;
        prefixed = true;
    }
    for (size_t at = 0;;) {
        const size_t end = std::min(text.find(u';', at), text.size());
        const std::u16string_view segment = std::u16string_view(text).substr(at, end - at);
        const size_t eq = segment.find(u'=');
        if (eq == std::u16string_view::npos) std::abort();
        if (!(prefixed && at == 0)) {
            const std::u16string_view key = segment.substr(0, eq);
            const auto mine = std::find_if(keys.begin(), keys.end(), [&](const std::u16string& k) {
                return SameAscii(k, key);
            });
            if (mine == keys.end()) std::abort();
            keys.erase(mine);
        }
        if (end == text.size()) break;
        at = end + 1;
    }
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
    TConnectionFault fault;
    fault.At = SIZE_MAX;
    auto pairs = ParseConnectionString(text, &fault);
    IsSingleStatement(text);
    CallsLoadExtension(text);
    if (text.find(u';') == std::u16string_view::npos && !IsSingleStatement(text)) std::abort();
    if (!pairs) {
        if (fault.At >= text.size()) std::abort();
        return;
    }
    // Every value quoted, and those that can stand so unquoted ("=" and
    // all): each reads back the same.
    for (const bool plain : {false, true}) {
        std::u16string again;
        for (const TConnectionPair& p : *pairs) {
            const bool bare = plain && !p.Value.empty() && p.Value.front() != u'"' &&
                              p.Value.front() != u'\'' && !NeedsBraces(p.Value);
            again += p.Key + u"=" + (bare ? p.Value : Quoted(p.Value)) + u";";
        }
        auto back = ParseConnectionString(again);
        if (!back || back->size() != pairs->size()) std::abort();
        for (size_t i = 0; i < pairs->size(); ++i)
            if ((*back)[i].Key != (*pairs)[i].Key || (*back)[i].Value != (*pairs)[i].Value)
                std::abort();
    }
    FindConnectionValue(*pairs, {u"Database", u"Data Source"});
    if (WantsLogin(text)) SubstituteLogin(*pairs, u"user;x=@password", u"pass\"word");
    OdbcConnectionText(*pairs);
    // A text the ODBC layer would read as a file data source is refused.
    const bool dsnText = FindDsn(OdbcConnectionText(*pairs));
    const bool refused = RefusedConnectionPair(*pairs, true).has_value();
    if (dsnText && !refused) std::abort();
    if (!refused) CheckSplitsIntoItsPairs(*pairs);
    RefusedConnectionPair(*pairs, false);
}

// A path as a SQLite URI: printable ASCII without a blank or what would
// end or split the path (";", braces, "?", "#"), decoding back to the path.
void CheckSqliteUri(std::string_view path) {
    const std::u16string uri = SqliteFileUri(path);
    if (uri.rfind(u"file:", 0) != 0) std::abort();
    auto hex = [](char16_t c) {
        return c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
    };
    std::string back;
    for (size_t i = 5; i < uri.size(); ++i) {
        const char16_t c = uri[i];
        if (c <= u' ' || c > u'~' ||
            std::u16string_view(u";{}?#").find(c) != std::u16string_view::npos)
            std::abort();
        if (c != u'%') {
            back += static_cast<char>(c);
            continue;
        }
        if (i + 2 >= uri.size() || hex(uri[i + 1]) < 0 || hex(uri[i + 2]) < 0) std::abort();
        back += static_cast<char>(hex(uri[i + 1]) * 16 + hex(uri[i + 2]));
        i += 2;
    }
    // An absolute path after an empty authority.
    if (!path.empty() && path.front() == '/') {
        if (back.rfind("//", 0) != 0) std::abort();
        back.erase(0, 2);
    }
    if (back != path) std::abort();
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
    CheckSqliteUri(bytes);
    return 0;
}
