#pragma once
// The texts of a database report, without Qt or any window: the connection
// string (pairs key=value), the login placeholders, the ODBC connection
// text, the one-statement rule, the attribute text of a query field and the
// aggregate word of a field name. Connection strings and statements are
// UTF-16; field texts are GBK.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

// ---- Connection strings ----

// One pair of a connection string: the key trimmed, the value trimmed or
// taken from its quotes.
struct TConnectionPair {
    std::u16string Key;
    std::u16string Value;
};

// Why a connection string does not read, and where: the 0-based character
// that begins the segment without "=" (kNoEquals), the "=" without a key
// (kNoKey), the quote never closed (kOpenQuote), the first character after
// a closing quote that is neither a blank nor ";" (kAfterQuote).
struct TConnectionFault {
    enum TKind { kNoEquals, kNoKey, kOpenQuote, kAfterQuote } Kind = kNoEquals;
    size_t At = 0;
};

// Pairs `key=value` separated by ";" (empty segments skipped). A value runs
// to the next ";" ("=" inside it is plain) and is trimmed, or is written in
// double or single quotes, where a doubled quote stands for one and ";" is
// a plain character; after the closing quote only blanks may follow.
// Nothing for a segment without "=", an empty key, or an open quote;
// `fault` then says which and where.
std::optional<std::vector<TConnectionPair>> ParseConnectionString(
    std::u16string_view text, TConnectionFault* fault = nullptr);

// The value of the last pair whose key is one of `keys` (ASCII case
// ignored); null when there is none.
const std::u16string* FindConnectionValue(const std::vector<TConnectionPair>& pairs,
                                          std::initializer_list<std::u16string_view> keys);

// The text holds both "@username" and "@password", in any case.
bool WantsLogin(std::u16string_view text);

// The login in the parsed values: the first value holding "@username" (any
// case) gets `user` in place of its first one, the first holding
// "@password" gets `password`; both are found before either is replaced.
void SubstituteLogin(std::vector<TConnectionPair>& pairs, const std::u16string& user,
                     const std::u16string& password);

// A `Driver` value that names a Qt SQL driver ("QSQLITE", "QODBC", ...):
// "Q" and ASCII letters and digits only. Any other value (in braces, a
// driver library's path, a name with blanks) names an ODBC driver, which
// Qt's ODBC driver hands to the ODBC driver manager.
bool IsQtDriverName(std::u16string_view value);

// An ODBC driver's name as the driver manager reads a `Driver` value: its
// own braces removed, "}}" inside them standing for "}".
std::u16string OdbcDriverName(std::u16string_view value);

// A pair the control does not hand on: what would make the ODBC layer load
// or write a file the report names. kFileSource: FILEDSN, a file data
// source, whose driver may be any library; kSaveFile: SAVEFILE, which the
// driver manager writes; kManagerAttribute: DMEnvAttr, DMConnAttr or
// DMStmtAttr, the driver manager's own settings (a trace file among them);
// kExtension: LoadExt, an extension library the SQLite driver loads;
// kTraceFile: Tracefile, a file the SQLite driver appends its trace to;
// kJournalMode: JournalMode, which the SQLite driver sets in the database
// file itself; kDriverPath: a driver named by a path ("/" in its name),
// which the driver manager loads as it is; kDriverText: a driver's name
// that is no printable ASCII, which the driver manager may read otherwise;
// kKeyText: for ODBC, a key that is no printable ASCII, which the driver
// manager, comparing keys in the process's locale, might take for one of
// those; kValueText: for ODBC, a value the ODBC text could hold only in
// braces (NeedsBraces), or a driver's name holding ";" or a brace, which
// the driver manager reads as one value and the SQLite driver splits at
// its ";" into pairs of their own; kDsnText: an
// ODBC text holding ".dsn", which Qt's ODBC driver reads as a file data
// source. Keys compare ignoring ASCII case, every pair of a key counts.
struct TConnectionRefusal {
    enum TKind {
        kFileSource,
        kSaveFile,
        kManagerAttribute,
        kExtension,
        kTraceFile,
        kJournalMode,
        kDriverPath,
        kDriverText,
        kKeyText,
        kValueText,
        kDsnText
    } Kind;
    std::u16string Key;
    std::u16string Value;  // a driver's name (OdbcDriverName)
};
// The first refused pair; with `odbc` the text goes to Qt's ODBC driver
// (kKeyText and kDsnText are checked).
std::optional<TConnectionRefusal> RefusedConnectionPair(const std::vector<TConnectionPair>& pairs,
                                                        bool odbc);

// An ODBC text can hold the value only in braces: it holds ";", a brace or
// blanks at either end.
bool NeedsBraces(std::u16string_view value);

// The pairs but the `Driver` pairs naming a Qt driver, as an ODBC connection
// text: a value in braces ("}" doubled) when it NeedsBraces, an ODBC
// driver's name always (its own braces removed). A
// text that names neither a driver nor a server is read by the ODBC layer as
// a data source name: its DSN pair then goes first without its key.
std::u16string OdbcConnectionText(const std::vector<TConnectionPair>& pairs);

// A SQLite database file as a "file:" URI (UTF-8 path, every byte but
// unreserved ASCII percent-encoded), ASCII only: the form in which a path
// passes the ODBC driver manager, which hands a text on to a driver
// without wide entry points (SQLite's) one byte per character. SQLite
// reads the URI as the same file; relative stays relative.
std::u16string SqliteFileUri(std::string_view utf8Path);

// ---- Statements ----

// The statement names SQLite's load_extension (any case, anywhere: quoted
// names call it too), which the SQLite ODBC driver lets a statement call.
bool CallsLoadExtension(std::u16string_view sql);

// The statement holds no ";" outside string literals ('...' with ''
// inside), quoted identifiers ("..." with "", `...` with ``, [...]) and
// comments (-- to the line end, /* */).
bool IsSingleStatement(std::u16string_view sql);

// ---- Query fields ----

// The attribute text of a query field: up to five parts cut at the first
// four commas (the fifth is everything after the fourth), each trimmed.
struct TFieldAttribute {
    int Parts = 1;
    std::optional<int> Column;      // the first part, when it is digits only
    bool AutoWidth = false;         // the second part is "1"
    bool Visible = true;            // false when a third part exists and is not "1"
    std::optional<int> GroupLevel;  // the fourth part, when it is digits only
    bool Total = false;             // the fifth part is "1"
};
// False when a number part does not fit 32 bits.
bool ParseFieldAttribute(std::string_view text, TFieldAttribute& attribute);

// The aggregate of a field name: trimmed and lower-cased, the first of
// "sum" 1, "avg" 2, "min" 4, "max" 3, "count" 5, "stdev" 6, "var" 7 it
// begins with counts when the rest, trimmed, begins with "("; else 0.
uint8_t AggregateCodeOf(std::string_view name);

}  // namespace tabulon
