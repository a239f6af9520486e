#pragma once
// The database reports' way to their databases, through Qt SQL. A
// connection is made from the control's connection string (see
// database/database_text.h), opened read-only under a name of its own and
// removed when it goes; a SQLite connection's records are read through the
// SQLite library on the Qt connection's handle, with the values and types Qt
// would give. A query's records are read forward (TQueryCursor)
// or into memory, where their count is known (TQueryRecords). The fillers
// read values as GBK texts: strings cross as UTF-16, floating values in the
// general number form, integers as decimal text, NULL as the empty text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/content/database/database_text.h"

struct sqlite3;

namespace tabulon {

// The driver's field type (a QMetaType id) is a 16-, 32- or 64-bit integer.
bool IsIntegerFieldType(int metaType);

struct TQueryColumn {
    std::string Name;
    bool Integer = false;  // IsIntegerFieldType of the driver's field type
};

// What the fillers read of a query besides its values: its columns.
class TQueryColumns {
public:
    std::vector<TQueryColumn> Columns;
    // The column named `name` (ASCII case ignored); -1 when there is none.
    int FindColumn(std::string_view name) const;
    // The same; a missing column throws.
    int ColumnOf(std::string_view name) const;
};

// A query's records, read forward from before the first.
class TQueryCursor : public TQueryColumns {
public:
    virtual ~TQueryCursor() = default;
    // Moves to the next record; false after the last.
    virtual bool Next() = 0;
    // The value's text in GBK into `text` (empty for NULL); false for
    // NULL. A text GBK cannot hold throws.
    virtual bool Value(int column, std::string& text) const = 0;
    bool IsNull(int column) const;
    std::string Text(int column) const;
};

// A query's records in memory.
class TQueryRecords : public TQueryColumns {
public:
    int64_t Count() const { return count_; }
    bool IsNull(int64_t record, int column) const { return State(record, column) == kNull; }
    // The value's text in GBK; a text GBK could not hold throws.
    std::string_view Text(int64_t record, int column) const;
    // Appends the cursor's current record.
    void Append(const TQueryCursor& cursor);

private:
    enum : uint8_t { kText, kNull, kNotGbk };
    size_t Index(int64_t record, int column) const {
        return static_cast<size_t>(record) * Columns.size() + static_cast<size_t>(column);
    }
    uint8_t State(int64_t record, int column) const;
    std::string texts_;           // every value's text, one after another
    std::vector<uint64_t> ends_;  // where each value's text ends
    std::vector<uint8_t> state_;
    int64_t count_ = 0;
};

// Reads the cursor's records into memory, at most `limit` of them.
TQueryRecords ReadRecords(TQueryCursor& cursor, int64_t limit);

// Where a connection string leads: the Qt SQL driver ("QSQLITE" when the
// string names none, "QODBC" when it names an ODBC driver alone) and its
// pairs.
struct TConnectionTarget {
    std::u16string Driver;
    std::vector<TConnectionPair> Pairs;
};
// Nothing for a string that does not parse; `fault` then says why and
// where (UTF-8).
std::optional<TConnectionTarget> ConnectionTargetOf(std::u16string_view text,
                                                    std::string* fault = nullptr);

// One open read-only connection. SQLite: the file of `Database` or `Data
// Source`, which must exist, opened read-only with query_only set; ODBC:
// the pairs as an ODBC connection text (an ODBC driver registered by the
// name given in it, or a data source), in read-only access mode and,
// where the driver has transactions, inside one that is rolled back at the
// end. Other drivers are not used.
class TDatabaseConnection {
public:
    // Null when the driver is not installed or not one of the two, the
    // file is missing, or the database does not open; `refusal` then says
    // why (UTF-8), the database's own text for one that did not open. What
    // the control refuses itself: a pair RefusedConnectionPair names, an
    // ODBC driver the driver manager has not registered by name (it would
    // load the name as a library), a database file that does not exist (for
    // SQLite, and for the SQLite ODBC driver, which would create it).
    static std::unique_ptr<TDatabaseConnection> Open(const TConnectionTarget& target,
                                                     std::string* refusal = nullptr);
    ~TDatabaseConnection();
    TDatabaseConnection(const TDatabaseConnection&) = delete;
    TDatabaseConnection& operator=(const TDatabaseConnection&) = delete;

    // Runs one statement (IsSingleStatement) that calls no load_extension;
    // null when it is refused, `refusal` then saying why (UTF-8), or fails.
    // The cursor must go before the connection.
    std::unique_ptr<TQueryCursor> Query(const std::u16string& statement,
                                        std::string* refusal = nullptr);
    // The database's text of the last failed statement (no connection
    // details), for diagnostics.
    const std::u16string& LastError() const { return lastError_; }

private:
    TDatabaseConnection() = default;
    std::u16string name_;
    std::u16string lastError_;
    sqlite3* sqlite_ = nullptr;  // a SQLite connection's handle, read directly
    bool rollBack_ = false;      // an ODBC connection's transaction, rolled back
};

}  // namespace tabulon
