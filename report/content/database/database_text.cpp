/*
 * Reads connection strings into key and value pairs, writes pairs back as ODBC text, and checks
 * the texts of statements, query fields and aggregate names. The functions keep no state between
 * calls. ParseConnectionString makes the pair list on which the value lookup, the login
 * replacement, the refusal check and the ODBC text work. The login goes into parsed values rather
 * than the raw string, so a password holding ";" cannot split into new pairs.
 * RefusedConnectionPair calls OdbcConnectionText for its last check, so changing how that text is
 * written also changes what is refused.
 */
#include "report/content/database/database_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "report/grid/cell_format.h"

namespace tabulon {

namespace {

// Every code unit up to the space counts, so tabs, line ends and a zero character are blanks too,
// while wider blanks such as U+3000 are not.
bool IsBlank(char16_t c) { return c <= u' '; }

std::u16string_view Trim(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? c + 32 : c; }

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// Where `word` (lower case) first occurs in `s`, ASCII case ignored.
size_t FindIgnoringCase(std::u16string_view s, std::u16string_view word) {
    if (word.size() > s.size()) return std::u16string_view::npos;
    for (size_t i = 0; i + word.size() <= s.size(); ++i) {
        // Lowers the text but not the word, so a word passed with a capital letter would never
        // match.
        size_t k = 0;
        while (k < word.size() && LowerAscii(s[i + k]) == word[k]) ++k;
        if (k == word.size()) return i;
    }
    return std::u16string_view::npos;
}

// Both placeholders are nine characters long, and SubstituteLogin relies on that when it cuts
// either of them by the length of kUserName.
constexpr std::u16string_view kUserName = u"@username";
constexpr std::u16string_view kPassword = u"@password";

}  // namespace

// Works in one forward pass, each turn of the outer loop starting at or before a segment and
// ending past its ";". For A = 1;B="x;""y" it gives A with the value 1 and B with the value x;"y.
std::optional<std::vector<TConnectionPair>> ParseConnectionString(std::u16string_view text,
                                                                  TConnectionFault* fault) {
    // The pairs read before a fault are dropped with the result, so a caller gets the whole string
    // or nothing.
    auto fail = [fault](TConnectionFault::TKind kind, size_t at) {
        if (fault) *fault = {kind, at};
        return std::nullopt;
    };
    std::vector<TConnectionPair> pairs;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && IsBlank(text[i])) ++i;
        if (i == n) break;
        if (text[i] == u';') {
            ++i;
            continue;
        }
        // Looks for whichever comes first. In "abc;D=1" the search stops at the ";" at index 3, so
        // the fault is reported at 0 instead of "abc;D" being taken as a key.
        const size_t eq = text.find_first_of(u"=;", i);
        if (eq == std::u16string_view::npos || text[eq] != u'=')
            return fail(TConnectionFault::kNoEquals, i);
        TConnectionPair pair;
        pair.Key = Trim(text.substr(i, eq - i));
        if (pair.Key.empty()) return fail(TConnectionFault::kNoKey, eq);
        i = eq + 1;
        while (i < n && IsBlank(text[i])) ++i;
        // Only a quote that opens the value is special; in K=a"b" the quotes stay in the value as
        // plain characters.
        if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
            const size_t open = i;
            const char16_t quote = text[i++];
            for (;;) {
                if (i == n) return fail(TConnectionFault::kOpenQuote, open);
                if (text[i] == quote) {
                    // The doubled quote is tested before the closing one, otherwise "a""b" would
                    // end after the a and fail on the second quote.
                    if (i + 1 < n && text[i + 1] == quote) {
                        pair.Value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                pair.Value += text[i++];
            }
            while (i < n && IsBlank(text[i])) ++i;
            // Quoted text is not trimmed, so blanks inside the quotes are kept; those after the
            // closing quote are skipped here.
            if (i < n && text[i] != u';') return fail(TConnectionFault::kAfterQuote, i);
        } else {
            // Up to the next ";", "=" included, as the driver manager reads it.
            size_t end = text.find(u';', i);
            if (end == std::u16string_view::npos) end = n;
            pair.Value = Trim(text.substr(i, end - i));
            i = end;
        }
        pairs.push_back(std::move(pair));
        // Both branches leave i at the ";" or at the end of the text, and the last segment needs
        // no ";".
        if (i < n) ++i;  // the ";"
    }
    return pairs;
}

const std::u16string* FindConnectionValue(const std::vector<TConnectionPair>& pairs,
                                          std::initializer_list<std::u16string_view> keys) {
    // Later pairs overwrite the result whichever of the keys they match: with "Database=a;Data
    // Source=b" and both keys asked for, the result is b. The pointer goes into `pairs` and holds
    // only until that vector or the value is changed.
    const std::u16string* found = nullptr;
    for (const TConnectionPair& p : pairs)
        for (std::u16string_view key : keys)
            if (EqualsIgnoringCase(p.Key, key)) found = &p.Value;
    return found;
}

bool WantsLogin(std::u16string_view text) {
    return FindIgnoringCase(text, kUserName) != std::u16string_view::npos &&
           FindIgnoringCase(text, kPassword) != std::u16string_view::npos;
}

void SubstituteLogin(std::vector<TConnectionPair>& pairs, const std::u16string& user,
                     const std::u16string& password) {
    // A pair of SIZE_MAX means the word was not found; the same value lets the search below stop
    // at the first hit.
    struct Place {
        size_t pair = SIZE_MAX, at = 0;
        const std::u16string* text = nullptr;
    };
    auto first = [&](std::u16string_view word, const std::u16string& text) {
        Place p;
        p.text = &text;
        for (size_t k = 0; k < pairs.size() && p.pair == SIZE_MAX; ++k) {
            const size_t at = FindIgnoringCase(pairs[k].Value, word);
            if (at != std::u16string_view::npos) p = {k, at, &text};
        }
        return p;
    };
    // Both places are fixed before a value changes, so a user name that itself contains
    // "@password" is not taken for the placeholder. In the value "u=@username p=@password" they
    // are 2 and 14; 14 is replaced first, so 2 still holds whatever the password's length.
    Place a = first(kUserName, user), b = first(kPassword, password);
    // Within one value the later place goes first, so the earlier stays put.
    if (a.pair == b.pair && a.at < b.at) std::swap(a, b);
    for (const Place& p : {a, b})
        if (p.pair != SIZE_MAX) pairs[p.pair].Value.replace(p.at, kUserName.size(), *p.text);
}

// "QSQLITE" passes, while "Query Tool" fails on its blank and "{QODBC}" on its first character, so
// braces around a name make it an ODBC driver's.
bool IsQtDriverName(std::u16string_view value) {
    if (value.empty() || LowerAscii(value[0]) != u'q') return false;
    return std::all_of(value.begin(), value.end(), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (LowerAscii(c) >= u'a' && LowerAscii(c) <= u'z');
    });
}

std::u16string OdbcDriverName(std::u16string_view value) {
    if (value.size() < 2 || value.front() != u'{' || value.back() != u'}')
        return std::u16string(value);
    std::u16string name;
    // Runs over the characters between the outer braces. "{a}}b}" gives "a}b": the second brace of
    // the pair is skipped only while it still lies inside the outer ones, so the closing brace is
    // never taken for half of a pair.
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        name += value[i];
        if (value[i] == u'}' && i + 2 < value.size() && value[i + 1] == u'}') ++i;
    }
    return name;
}

// Goes through the pairs in order and returns at the first refusal, so the order of the tests
// decides which reason is reported. The check on the whole ODBC text comes last, after each pair
// has passed alone.
std::optional<TConnectionRefusal> RefusedConnectionPair(const std::vector<TConnectionPair>& pairs,
                                                        bool odbc) {
    using R = TConnectionRefusal;
    auto printable = [](std::u16string_view s) {
        return !s.empty() &&
               std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u' ' && c <= u'~'; });
    };
    for (const TConnectionPair& p : pairs) {
        auto refused = [&](R::TKind kind, std::u16string value) {
            return R{kind, p.Key, std::move(value)};
        };
        // Comes before the key comparisons, which fold ASCII letters only and so would miss a key
        // spelled with look-alike characters.
        if (odbc && !printable(p.Key)) return refused(R::kKeyText, {});
        if (EqualsIgnoringCase(p.Key, u"FILEDSN")) return refused(R::kFileSource, p.Value);
        if (EqualsIgnoringCase(p.Key, u"SAVEFILE")) return refused(R::kSaveFile, p.Value);
        if (EqualsIgnoringCase(p.Key, u"LoadExt")) return refused(R::kExtension, p.Value);
        if (EqualsIgnoringCase(p.Key, u"Tracefile")) return refused(R::kTraceFile, p.Value);
        if (EqualsIgnoringCase(p.Key, u"JournalMode")) return refused(R::kJournalMode, p.Value);
        for (std::u16string_view key : {u"DMEnvAttr", u"DMConnAttr", u"DMStmtAttr"})
            if (EqualsIgnoringCase(p.Key, key)) return refused(R::kManagerAttribute, p.Value);
        const bool driver = EqualsIgnoringCase(p.Key, u"Driver");
        // A Qt driver's name does not enter the ODBC text, so the checks for ODBC names do not
        // apply to it.
        if (driver && IsQtDriverName(p.Value)) continue;
        // A driver's name is written in braces, so it holds neither ";" nor
        // a brace.
        std::u16string name = driver ? OdbcDriverName(p.Value) : std::u16string();
        // A driver is judged by its name without the outer braces, since those are the normal way
        // to write it; other values are judged as they stand. "{SQLite3}" passes as a driver but
        // is refused as the value of another key.
        if (odbc &&
            (driver ? name.find_first_of(u";{}") != std::u16string::npos : NeedsBraces(p.Value)))
            return refused(R::kValueText, {});
        if (!driver) continue;
        // The path and character checks run without `odbc` too, since a string may name an ODBC
        // driver beside the Qt driver that is chosen.
        if (name.find(u'/') != std::u16string::npos) return refused(R::kDriverPath, name);
        if (!printable(name)) return refused(R::kDriverText, name);
    }
    // Searches the finished text rather than the values, so ".dsn" in a key is found as well.
    if (odbc && FindIgnoringCase(OdbcConnectionText(pairs), u".dsn") != std::u16string_view::npos)
        return R{R::kDsnText, {}, {}};
    return std::nullopt;
}

bool NeedsBraces(std::u16string_view value) {
    return value.find_first_of(u";{}") != std::u16string_view::npos ||
           (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back())));
}

// Writes the text once with all keys, looks at what the ODBC layer would make of it, and writes it
// again with one pair bare if that is needed. "DSN=Sales;UID=u" names no driver or server and
// becomes "Sales;UID=u", while "Driver={X};DSN=Sales" keeps its keys.
std::u16string OdbcConnectionText(const std::vector<TConnectionPair>& pairs) {
    auto braced = [](std::u16string_view value) {
        std::u16string out = u"{";
        for (char16_t c : value) {
            out += c;
            if (c == u'}') out += c;
        }
        return out + u"}";
    };
    // A value in braces only when the ODBC layer would read it otherwise:
    // some drivers, SQLite's among them, take braces as part of the value.
    auto written = [&](std::u16string_view value) {
        return NeedsBraces(value) ? braced(value) : std::u16string(value);
    };
    // An ODBC driver's name in braces: the driver manager reads them.
    auto driver = [&](const std::u16string& value) { return braced(OdbcDriverName(value)); };
    // `bare`: the pair keyed so goes first without its key.
    auto write = [&](std::u16string_view bare) {
        std::u16string head, rest;
        for (const TConnectionPair& p : pairs) {
            std::u16string value;
            if (EqualsIgnoringCase(p.Key, u"Driver")) {
                // Means something to Qt alone, so it is left out before the separator is written
                // and leaves no empty segment.
                if (IsQtDriverName(p.Value)) continue;
                value = driver(p.Value);
            } else {
                value = written(p.Value);
            }
            // Takes only the first pair with a non-empty value as the head; further pairs of that
            // key stay in the rest with their key.
            if (!bare.empty() && head.empty() && EqualsIgnoringCase(p.Key, bare)) {
                head = value;
                continue;
            }
            rest += (rest.empty() ? u"" : u";") + p.Key + u"=" + value;
        }
        if (head.empty()) return rest;
        return rest.empty() ? head : head + u";" + rest;
    };
    // The ODBC layer reads a text holding ".dsn" as a file data source, one
    // holding no "DRIVER=" or "SERVER=" as a data source name.
    const std::u16string keyed = write({});
    auto holds = [&](std::u16string_view word) {
        return FindIgnoringCase(keyed, word) != std::u16string_view::npos;
    };
    if (holds(u".dsn")) return FindConnectionValue(pairs, {u"FILEDSN"}) ? write(u"FILEDSN") : keyed;
    // A search of the whole text, so a longer key that ends in "server" counts as well.
    if (holds(u"driver=") || holds(u"server=")) return keyed;
    return FindConnectionValue(pairs, {u"DSN"}) ? write(u"DSN") : keyed;
}

std::u16string SqliteFileUri(std::string_view utf8Path) {
    // An absolute path after an empty authority ("file:///..."), which a
    // path starting "//" needs too.
    std::u16string uri = !utf8Path.empty() && utf8Path.front() == '/' ? u"file://" : u"file:";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : utf8Path) {
        // Made unsigned first: where char is signed, a byte from 0x80 up would be negative and its
        // shift would index outside kHex.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~' || b == '/') {
            uri += static_cast<char16_t>(b);
        } else {
            uri += u'%';
            uri += static_cast<char16_t>(kHex[b >> 4]);
            uri += static_cast<char16_t>(kHex[b & 15]);
        }
    }
    return uri;
}

bool CallsLoadExtension(std::u16string_view sql) {
    return FindIgnoringCase(sql, u"load_extension") != std::u16string_view::npos;
}

// Steps over quoted runs and comments as whole units and fails at the first ";" met outside them.
// That includes a ";" at the very end, so "SELECT 1;" does not pass.
bool IsSingleStatement(std::u16string_view sql) {
    const size_t n = sql.size();
    size_t i = 0;
    // Past a quoted run opened at i, `close` doubled standing for itself.
    auto skipQuoted = [&](char16_t close, bool doubled) {
        ++i;
        while (i < n) {
            if (sql[i] == close) {
                if (doubled && i + 1 < n && sql[i + 1] == close) {
                    i += 2;
                    continue;
                }
                ++i;
                return;
            }
            ++i;
        }
    };
    while (i < n) {
        const char16_t c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            skipQuoted(c, true);
        } else if (c == u'[') {
            skipQuoted(u']', false);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const size_t end = sql.find(u"*/", i + 2);
            i = end == std::u16string_view::npos ? n : end + 2;
        } else if (c == u';') {
            return false;
        } else {
            ++i;
        }
    }
    return true;
}

// "3,1,0,2,1" gives column 3, automatic width, not visible, group level 2 and a total.
bool ParseFieldAttribute(std::string_view text, TFieldAttribute& a) {
    std::string_view parts[5];
    int count = 0;
    std::string_view rest = text;
    // Stops after four commas, so further ones stay in the fifth part: "1,1" there is not "1" and
    // sets no total.
    while (count < 4) {
        const size_t comma = rest.find(',');
        if (comma == std::string_view::npos) break;
        parts[count++] = TrimBlanks(rest.substr(0, comma));
        rest = rest.substr(comma + 1);
    }
    parts[count++] = TrimBlanks(rest);
    // Text that is not digits is no failure and leaves the number unset; digits beyond the int
    // range, such as 2147483648, fail the whole text.
    auto number = [](std::string_view s, std::optional<int>& out) {
        if (!IsDigitsText(s)) return true;
        int v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) return false;
        out = v;
        return true;
    };
    // Resets what the caller passed in, so parts that are absent get their defaults. On a false
    // result the fields set before the failing number remain.
    a = TFieldAttribute{};
    a.Parts = count;
    if (!number(parts[0], a.Column)) return false;
    if (count >= 2) a.AutoWidth = parts[1] == "1";
    if (count >= 3) a.Visible = parts[2] == "1";
    if (count >= 4 && !number(parts[3], a.GroupLevel)) return false;
    if (count >= 5) a.Total = parts[4] == "1";
    return true;
}

// "Sum (price)" gives 1, while "summary(x)" gives 0 because "mary(x)" follows the word.
uint8_t AggregateCodeOf(std::string_view name) {
    std::string lower(TrimBlanks(name));
    // Works on a copy, so it does no harm that the second byte of a GBK character may fall in the
    // capital letter range and be changed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    static constexpr std::pair<std::string_view, uint8_t> kWords[] = {
        {"sum", 1}, {"avg", 2}, {"min", 4}, {"max", 3}, {"count", 5}, {"stdev", 6}, {"var", 7}};
    for (const auto& [word, code] : kWords) {
        if (lower.compare(0, word.size(), word) != 0) continue;
        const std::string_view after = TrimBlanks(std::string_view(lower).substr(word.size()));
        // The first word that fits decides, which holds because no word in the table begins
        // another; a new one that did would have to stand before the shorter.
        return !after.empty() && after.front() == '(' ? code : 0;
    }
    return 0;
}

}  // namespace tabulon
