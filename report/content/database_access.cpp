/*
 * Opens read-only database connections through Qt and hands out the records of single statements
 * as GBK text. ConnectionTargetOf picks the Qt driver from the connection string,
 * TDatabaseConnection::Open checks the pairs and opens the database, and Query returns a cursor
 * that ReadRecords can copy into memory. SQLite statements run on the library handle when
 * SqliteHandle gives one, everything else through QSqlQuery; both cursors offer the same
 * interface. A cursor works on its connection, so it has to be destroyed first. Refused input
 * comes back as text in `refusal`, while an error of the database in Query goes to lastError_.
 */
#include "report/content/database_access.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/com/variant.h"
#include "report/content/odbc_registry.h"
#include "report/grid/cell_format.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon_error.h"

namespace tabulon {

namespace {

QString ToQString(std::u16string_view s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

// Folds ASCII letters only; the bytes of other UTF-8 characters must be equal.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::u16string Upper(std::u16string s) {
    for (char16_t& c : s)
        if (c >= u'a' && c <= u'z') c -= 32;
    return s;
}

// The GBK text of a value the driver gave.
std::string ValueText(const QVariant& v) {
    // Numbers are written here rather than by Qt, with the same functions TSqliteCursor uses, so a
    // value reads alike through either cursor. Whole numbers go through the widest type of their
    // sign, so a large unsigned one does not turn negative.
    switch (v.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return GeneralNumberText(v.toDouble());
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::SChar:
            return std::to_string(v.toLongLong());
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UChar:
            return std::to_string(v.toULongLong());
        default: {
            const QString s = v.toString();
            return WideToGbk(
                std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()), s.size()));
        }
    }
}

// The database's own words of a failure, else Qt's.
std::string ErrorText(const QSqlError& error) {
    const QString why = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return why.trimmed().toStdString();
}

// Walks the result of a Qt query that has already been executed. The columns are taken once in the
// constructor, before the first Next, so they are known even when there are no records.
class TSqlCursor : public TQueryCursor {
public:
    explicit TSqlCursor(QSqlQuery query) : query_(std::move(query)) {
        const QSqlRecord record = query_.record();
        for (int i = 0; i < record.count(); ++i)
            Columns.push_back({record.fieldName(i).toStdString(),
                               IsIntegerFieldType(record.field(i).metaType().id())});
    }
    bool Next() override {
        if (query_.next()) return true;
        // A false from next() means either the end or a failure; only the error tells them apart,
        // and without this test a broken read would look like a short result.
        if (query_.lastError().isValid()) throw std::runtime_error(ErrorText(query_.lastError()));
        return false;
    }
    bool Value(int column, std::string& text) const override {
        const QVariant v = query_.value(column);
        // Null and empty text both leave `text` empty; the false result is what tells them apart.
        if (v.isNull()) {
            text.clear();
            return false;
        }
        text = ValueText(v);
        return true;
    }

private:
    QSqlQuery query_;
};

// A SQLite statement's records read straight from the SQLite library, on
// the handle of the Qt connection (the system library both link): the values
// and column types Qt's driver gives, without its copies. Like Qt's exec, the
// first step is taken before the cursor exists, so a failing statement
// fails its query.
class TSqliteCursor : public TQueryCursor {
public:
    // Prepares and takes the first step; null with `error` set when either
    // fails or the text holds more than one statement.
    static std::unique_ptr<TSqliteCursor> Run(sqlite3* db, const std::u16string& statement,
                                              std::u16string& error) {
        // The order matters: prepare, hand the statement to the cursor, step once, then read the
        // columns, since ReadColumns looks at the first record.
        sqlite3_stmt* stmt = nullptr;
        const void* tail = nullptr;
        // Counted in bytes, the closing zero included.
        const int bytes = static_cast<int>((statement.size() + 1) * sizeof(char16_t));
        const int prepared = sqlite3_prepare16_v2(db, statement.c_str(), bytes, &stmt, &tail);
        // The cursor owns the statement before anything is checked, so each return below finalizes
        // it; finalizing a null statement does nothing.
        std::unique_ptr<TSqliteCursor> cursor(new TSqliteCursor(stmt));
        // The statement is null without an error code when the text is blank or only a comment.
        // The tail points behind the first statement, and anything but blanks there is more text
        // to run.
        if (prepared != SQLITE_OK || !stmt || !BlankTail(static_cast<const char16_t*>(tail))) {
            error = ErrorOf(db);
            return nullptr;
        }
        cursor->step_ = sqlite3_step(stmt);
        if (cursor->step_ != SQLITE_ROW && cursor->step_ != SQLITE_DONE) {
            error = ErrorOf(db);
            return nullptr;
        }
        cursor->ReadColumns();
        return cursor;
    }
    // Qt owns the database handle; only the statement belongs to the cursor.
    ~TSqliteCursor() override { sqlite3_finalize(stmt_); }

    // The first call hands out the record Run already stepped to. With two records, the first call
    // does not step, the second steps to record two, the third reaches SQLITE_DONE and returns
    // false.
    bool Next() override {
        if (first_) {
            first_ = false;
        } else if (step_ != SQLITE_DONE) {
            step_ = sqlite3_step(stmt_);
        }
        if (step_ == SQLITE_ROW) return true;
        if (step_ == SQLITE_DONE) return false;
        throw std::runtime_error(platform::com::Utf16ToUtf8(ErrorOf(sqlite3_db_handle(stmt_))));
    }
    bool Value(int column, std::string& text) const override {
        // Chooses by the type of the value in this record, not by the column's: SQLite lets the
        // two differ from record to record.
        switch (sqlite3_column_type(stmt_, column)) {
            case SQLITE_NULL:
                text.clear();
                return false;
            case SQLITE_INTEGER:
                text = std::to_string(sqlite3_column_int64(stmt_, column));
                return true;
            case SQLITE_FLOAT:
                text = GeneralNumberText(sqlite3_column_double(stmt_, column));
                return true;
            case SQLITE_BLOB: {
                // Qt gives bytes, whose text is their UTF-8.
                const char* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
                const QString s = QString::fromUtf8(bytes, sqlite3_column_bytes(stmt_, column));
                text = WideToGbk(
                    std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()), s.size()));
                return true;
            }
            default: {
                // ASCII is the same in UTF-8, UTF-16 and GBK.
                const char* utf8 =
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
                // Asked after sqlite3_column_text, so the count is that of the UTF-8 form.
                const size_t n = static_cast<size_t>(sqlite3_column_bytes(stmt_, column));
                bool ascii = true;
                // Empty text is a value, so the result is true, unlike SQLITE_NULL above.
                if (n == 0) {
                    text.clear();
                    return true;
                }
                for (size_t i = 0; i < n && ascii; ++i)
                    ascii = static_cast<unsigned char>(utf8[i]) < 0x80;
                if (ascii) {
                    text.assign(utf8, n);
                    return true;
                }
                // This call may convert the value in place and make `utf8` invalid, so that
                // pointer is not used from here on. The length is asked after it and is in bytes,
                // hence the division by two.
                const auto* wide =
                    static_cast<const char16_t*>(sqlite3_column_text16(stmt_, column));
                text = WideToGbk(std::u16string_view(
                    wide, static_cast<size_t>(sqlite3_column_bytes16(stmt_, column)) / 2));
                return true;
            }
        }
    }

private:
    explicit TSqliteCursor(sqlite3_stmt* stmt) : stmt_(stmt) {}
    static bool BlankTail(const char16_t* tail) {
        // Otherwise reads up to the closing zero, which c_str() of the statement provides.
        if (!tail) return true;
        for (; *tail; ++tail)
            if (!QChar::isSpace(*tail)) return false;
        return true;
    }
    static std::u16string ErrorOf(sqlite3* db) {
        return std::u16string(static_cast<const char16_t*>(sqlite3_errmsg16(db)));
    }
    // The library gives null instead of text for the declared type of an expression such as
    // count(*), and a string cannot be built from null.
    static std::u16string Text16(const void* text) {
        return text ? std::u16string(static_cast<const char16_t*>(text)) : std::u16string();
    }
    // The columns as Qt's driver types them: by the declared type, else by
    // the first record's value.
    void ReadColumns() {
        const int n = sqlite3_column_count(stmt_);
        for (int i = 0; i < n; ++i) {
            std::u16string name = Text16(sqlite3_column_name16(stmt_, i));
            std::erase(name, u'"');
            const QString declared =
                QString::fromStdU16String(Text16(sqlite3_column_decltype16(stmt_, i))).toLower();
            // A column declared INTEGER or int is whole, one declared bigint is not. Without a
            // declared type, count(*) is whole because its first value is an integer; with no
            // record at all such a column is not whole.
            bool integer;
            if (!declared.isEmpty())
                integer = declared == u"integer" || declared == u"int";
            else
                integer = step_ == SQLITE_ROW && sqlite3_column_type(stmt_, i) == SQLITE_INTEGER;
            Columns.push_back({QString::fromStdU16String(name).toStdString(), integer});
        }
    }

    // Owned here and finalized by the destructor.
    sqlite3_stmt* stmt_;
    // The result of the latest sqlite3_step, which tells Next whether a record is ready.
    int step_ = SQLITE_DONE;
    // True while the record that Run stepped to has not been handed out.
    bool first_ = true;
};

// The SQLite handle of an open QSQLITE connection; null when the driver
// gives none or the database is not read-only.
sqlite3* SqliteHandle(const QSqlDatabase& db) {
    // The type name is compared before the cast, because the variant holds whatever pointer type
    // the driver uses. The handle remains Qt's and must not be closed here.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    sqlite3* access = *static_cast<sqlite3* const*>(handle.constData());
    // The library answers 1 for read-only, 0 for writable and -1 for an unknown database name, so
    // a plain truth test would let -1 through. On null, Query falls back to QSqlQuery.
    return access && sqlite3_db_readonly(access, "main") == 1 ? access : nullptr;
}

// Numbers the Qt connections of the process. Adding a second one under a name in use would replace
// the first, and the counter is atomic so that threads do not draw the same number.
std::atomic<uint64_t> g_connections{0};

std::string Utf8(std::u16string_view s) { return platform::com::Utf16ToUtf8(s); }

// RefusedConnectionPair leaves the value empty for kKeyText and kValueText, so those messages name
// the key alone.
std::string RefusalText(const TConnectionRefusal& r) {
    const std::string pair = Utf8(r.Key) + "=" + Utf8(r.Value);
    switch (r.Kind) {
        case TConnectionRefusal::kFileSource:
            return "不接受文件数据源：" + pair;
        case TConnectionRefusal::kSaveFile:
            return "不接受保存为文件数据源：" + pair;
        case TConnectionRefusal::kManagerAttribute:
            return "不接受驱动程序管理器的属性：" + Utf8(r.Key);
        case TConnectionRefusal::kExtension:
            return "不接受扩展库：" + pair;
        case TConnectionRefusal::kTraceFile:
            return "不接受跟踪文件：" + pair;
        case TConnectionRefusal::kJournalMode:
            return "不接受日志模式（它会改写数据库文件）：" + pair;
        case TConnectionRefusal::kDriverPath:
            return "不接受以路径给出的ODBC驱动程序：" + Utf8(r.Value);
        case TConnectionRefusal::kDriverText:
            return "ODBC驱动程序名须为可打印的ASCII文本：" + Utf8(r.Value);
        case TConnectionRefusal::kKeyText:
            return "ODBC连接字符串的键须为可打印的ASCII文本：" + Utf8(r.Key);
        case TConnectionRefusal::kValueText:
            return "ODBC连接字符串的值不能含有“;”或花括号，首尾也不能有空白：" + Utf8(r.Key);
        case TConnectionRefusal::kDsnText:
            return "ODBC连接字符串不能含有“.dsn”（会被当作文件数据源）";
    }
    return {};
}

// What a connection string that does not read lacks, and where (1-based).
std::string FaultText(const TConnectionFault& f) {
    // The position counts UTF-16 units, so a character outside the basic plane before it counts as
    // two.
    const std::string at = "连接字符串第 " + std::to_string(f.At + 1) + " 个字符";
    switch (f.Kind) {
        case TConnectionFault::kNoEquals:
            return at + "起的一段没有“=”";
        case TConnectionFault::kNoKey:
            return at + "处的“=”前没有键";
        case TConnectionFault::kOpenQuote:
            return at + "处的引号没有结束";
        case TConnectionFault::kAfterQuote:
            return at + "处：引号结束后只能是“;”";
    }
    return {};
}

bool IsKey(const TConnectionPair& p, std::string_view key) { return SameName(Utf8(p.Key), key); }

// The SQLite ODBC driver makes a database file it does not find: for an
// ODBC text that reaches it (a driver or a data source's driver whose
// library is SQLite's), every database file named (in the text, else in the
// data source) must exist, and the driver is told not to create one
// (NoCreat). A file the text names goes as a URI, which reaches the driver
// whatever its path holds. What is missing, as the refusal's text.
std::optional<std::string> KeepSqliteFiles(std::vector<TConnectionPair>& pairs,
                                           std::vector<std::string> libraries) {
    std::string dsn;
    for (const TConnectionPair& p : pairs)
        if (IsKey(p, "DSN")) {
            dsn = Utf8(p.Value);
            // A data source's driver entry may be a registered name or a library; a name that is
            // not registered is taken as the library itself.
            const std::string driver = DataSourceEntry(dsn, "Driver");
            libraries.push_back(RegisteredOdbcDriver(driver).value_or(driver));
        }
    // Looks at the file name only: "/usr/lib/libsqlite3odbc.so" counts, while a directory called
    // sqlite does not make another library count.
    const bool sqlite = std::any_of(libraries.begin(), libraries.end(), [](const std::string& l) {
        return QFileInfo(QString::fromStdString(l))
            .fileName()
            .contains(u"sqlite", Qt::CaseInsensitive);
    });
    if (!sqlite) return std::nullopt;
    std::vector<std::string> files;
    for (const TConnectionPair& p : pairs)
        if (IsKey(p, "Database")) files.push_back(Utf8(p.Value));
    // The data source's own file matters only when the text names none.
    if (files.empty() && !dsn.empty()) files.push_back(DataSourceEntry(dsn, "Database"));
    if (files.empty() || files.front().empty()) return "没有给出数据库文件";
    // Tests the plain paths, so it has to come before the values are turned into URIs, which
    // QFileInfo would not find as files.
    for (const std::string& file : files)
        if (!QFileInfo(QString::fromStdString(file)).isFile()) return "数据库文件不存在：" + file;
    for (TConnectionPair& p : pairs)
        if (IsKey(p, "Database")) p.Value = SqliteFileUri(Utf8(p.Value));
    // Pairs the string itself brings are removed, so "NoCreat=0" cannot stand beside the setting
    // added below.
    std::erase_if(pairs, [](const TConnectionPair& p) { return IsKey(p, "NoCreat"); });
    pairs.push_back({u"NoCreat", u"1"});
    return std::nullopt;
}

}  // namespace

// Types not listed count as not whole, boolean and floating ones among them.
bool IsIntegerFieldType(int metaType) {
    switch (metaType) {
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

int TQueryColumns::FindColumn(std::string_view name) const {
    // With duplicate names the first column wins.
    for (size_t i = 0; i < Columns.size(); ++i)
        if (SameName(Columns[i].Name, name)) return static_cast<int>(i);
    return -1;
}

// For callers that cannot go on without the field: it throws where FindColumn gives -1.
int TQueryColumns::ColumnOf(std::string_view name) const {
    const int column = FindColumn(name);
    if (column < 0)
        throw TabulonError(platform::com::E_FAIL, "查询结果中没有字段" + std::string(name));
    return column;
}

// Makes the whole text and drops it, so it costs as much as Value and can throw what Value throws.
bool TQueryCursor::IsNull(int column) const {
    std::string text;
    return !Value(column, text);
}

// A null gives empty text here; a caller that must tell the two apart uses IsNull or Value.
std::string TQueryCursor::Text(int column) const {
    std::string text;
    Value(column, text);
    return text;
}

// Does the bounds check for Text as well, so the lookups there start from a valid record and
// column.
uint8_t TQueryRecords::State(int64_t record, int column) const {
    if (record < 0 || record >= count_ || column < 0 ||
        static_cast<size_t>(column) >= Columns.size())
        throw TabulonError(platform::com::E_FAIL, "查询结果中没有这个值");
    return state_[Index(record, column)];
}

std::string_view TQueryRecords::Text(int64_t record, int column) const {
    // The failure that Append put off is raised here, when the value is wanted, so an unused
    // column with such text does not spoil the query.
    if (State(record, column) == kNotGbk)
        throw TabulonError(platform::com::E_INVALIDARG, "数据库文本无法以 GBK 编码保存");
    const size_t i = Index(record, column);
    // The values lie end to end in texts_ and ends_ holds where each stops. For "ab", "" and "cde"
    // the ends are 2, 2 and 5, so the third runs from 2 for 3 bytes. The view points into texts_
    // and does not outlive the next Append.
    const size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(texts_).substr(begin, ends_[i] - begin);
}

// The cursor must stand on a record, and Columns must already be those of the cursor. Each value
// adds one entry to both ends_ and state_, null and unreadable ones too, which keeps the two in
// step.
void TQueryRecords::Append(const TQueryCursor& cursor) {
    std::string text;
    for (size_t c = 0; c < Columns.size(); ++c) {
        uint8_t state = kText;
        try {
            if (!cursor.Value(static_cast<int>(c), text)) state = kNull;
        } catch (const TabulonError&) {
            state = kNotGbk;  // reported when a filler reads it
            text.clear();
        }
        texts_ += text;
        ends_.push_back(texts_.size());
        state_.push_back(state);
    }
    // Counted after all its columns are in, so State does not admit a record that is only partly
    // stored.
    ++count_;
}

TQueryRecords ReadRecords(TQueryCursor& cursor, int64_t limit) {
    TQueryRecords records;
    // Set before the first Append, which loops over these columns and would store nothing without
    // them. The limit is tested before Next, so no record beyond it is fetched, and a limit of 0
    // reads none.
    records.Columns = cursor.Columns;
    while (records.Count() < limit && cursor.Next()) records.Append(cursor);
    return records;
}

std::optional<TConnectionTarget> ConnectionTargetOf(std::u16string_view text, std::string* fault) {
    TConnectionFault where;
    std::optional<std::vector<TConnectionPair>> pairs = ParseConnectionString(text, &where);
    if (!pairs) {
        if (fault) *fault = FaultText(where);
        return std::nullopt;
    }
    // The last Qt driver named; an ODBC driver's name alone goes through
    // Qt's ODBC driver.
    TConnectionTarget target;
    // A string without a Driver pair is read as one for a SQLite file.
    target.Driver = u"QSQLITE";
    // Once a Qt driver is named, an ODBC name no longer changes the choice: "Driver={X}" gives
    // QODBC, but together with "Driver=QSQLITE", in either order, the result is QSQLITE.
    bool qt = false;
    for (const TConnectionPair& p : *pairs) {
        if (Upper(p.Key) != u"DRIVER") continue;
        if (IsQtDriverName(p.Value)) {
            target.Driver = Upper(p.Value);
            qt = true;
        } else if (!qt) {
            target.Driver = u"QODBC";
        }
    }
    target.Pairs = std::move(*pairs);
    return target;
}

// The checks run before a Qt connection exists: first the pairs, then the driver's registration,
// the kind of driver and the database file. Only after them is the connection added and opened.
std::unique_ptr<TDatabaseConnection> TDatabaseConnection::Open(const TConnectionTarget& target,
                                                               std::string* refusal) {
    auto refuse = [refusal](std::string why) -> std::unique_ptr<TDatabaseConnection> {
        if (refusal) *refusal = std::move(why);
        return nullptr;
    };
    const bool sqlite = target.Driver == u"QSQLITE";
    const bool odbc = target.Driver == u"QODBC";
    if (std::optional<TConnectionRefusal> r = RefusedConnectionPair(target.Pairs, odbc))
        return refuse(RefusalText(*r));
    // An ODBC driver the driver manager has not registered by its name it
    // would load as a library of that name.
    std::vector<std::string> libraries;
    for (const TConnectionPair& p : target.Pairs) {
        // Each ODBC driver named is looked up, not just the last, and the libraries found are what
        // KeepSqliteFiles judges by.
        if (!SameName(Utf8(p.Key), "Driver") || IsQtDriverName(p.Value)) continue;
        const std::string name = Utf8(OdbcDriverName(p.Value));
        std::optional<std::string> library = RegisteredOdbcDriver(name);
        if (!library)
            return refuse("ODBC驱动程序未注册：" + name + "（驱动程序须先用 odbcinst 注册）");
        libraries.push_back(std::move(*library));
    }
    if (!sqlite && !odbc)
        return refuse("不支持的数据库驱动程序：" + Utf8(target.Driver) +
                      "（可用 QSQLITE、QODBC 或注册过的ODBC驱动程序）");
    QString database;
    if (sqlite) {
        const std::u16string* file =
            FindConnectionValue(target.Pairs, {u"Database", u"Data Source"});
        if (!file || file->empty()) {
            // A data source is the ODBC layer's: SQLite has no such name.
            if (const std::u16string* dsn = FindConnectionValue(target.Pairs, {u"DSN"}))
                return refuse("数据源 DSN=" + Utf8(*dsn) +
                              " 须经ODBC打开：连接字符串中须有 Driver=QODBC");
            return refuse("没有给出数据库文件");
        }
        database = ToQString(*file);
        // SQLite would make a missing file; read-only it would not, but
        // refuse plainly first.
        if (!QFileInfo(database).isFile()) return refuse("数据库文件不存在：" + Utf8(*file));
    } else {
        // Works on a copy because KeepSqliteFiles rewrites pairs, while the target stays as the
        // caller gave it.
        std::vector<TConnectionPair> pairs = target.Pairs;
        if (std::optional<std::string> missing = KeepSqliteFiles(pairs, libraries))
            return refuse(std::move(*missing));
        database = ToQString(OdbcConnectionText(pairs));
    }
    const QString driver = ToQString(target.Driver);
    if (!QSqlDatabase::isDriverAvailable(driver))
        return refuse("没有安装Qt的数据库驱动程序" + Utf8(target.Driver));

    std::unique_ptr<TDatabaseConnection> c(new TDatabaseConnection);
    // Set before the connection is added, so when a later step fails the destructor of `c` removes
    // it from Qt's list. `db` is declared after `c` and so is gone by then.
    c->name_ = u"tabulon-database-" + platform::com::Utf8ToUtf16(std::to_string(++g_connections));
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, ToQString(c->name_));
    // Qt reads the options when the connection opens, so they must be set before open().
    db.setConnectOptions(sqlite ? QStringLiteral("QSQLITE_OPEN_READONLY")
                                : QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY"));
    db.setDatabaseName(database);
    if (!db.open()) return refuse("数据库没有打开（" + ErrorText(db.lastError()) + "）");
    // A second guard beside the read-only open: SQLite then rejects statements that would change
    // data.
    if (sqlite && !QSqlQuery(db).exec(QStringLiteral("PRAGMA query_only = 1")))
        return refuse("数据库不能设为只读");
    if (sqlite) c->sqlite_ = SqliteHandle(db);
    // ODBC's read-only mode is a hint that drivers may ignore (SQLite's
    // does): what a statement changed is rolled back when the connection
    // goes.
    if (!sqlite && db.driver()->hasFeature(QSqlDriver::Transactions))
        c->rollBack_ = db.transaction();
    return c;
}

TDatabaseConnection::~TDatabaseConnection() {
    // Without a name there is no Qt connection to remove.
    if (name_.empty()) return;
    const QString name = ToQString(name_);
    {
        // The false keeps Qt from opening the connection again just to close it. The block ends
        // the life of `db` before removeDatabase, which expects no copy to be left.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        // Comes before close(), which would leave the fate of open changes to the driver.
        if (rollBack_) db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Null has two meanings: with `refusal` set the statement was not run at all, with lastError_ set
// the database reported the failure. The checks on the text come before either way of running it,
// so both paths keep the same rules.
std::unique_ptr<TQueryCursor> TDatabaseConnection::Query(const std::u16string& statement,
                                                         std::string* refusal) {
    lastError_.clear();
    auto refuse = [refusal](const char* why) -> std::unique_ptr<TQueryCursor> {
        if (refusal) *refusal = why;
        return nullptr;
    };
    if (!IsSingleStatement(statement)) return refuse("只能执行一条语句：语句中有“;”");
    // The SQLite ODBC driver loads the library it names.
    if (CallsLoadExtension(statement)) return refuse("不接受调用load_extension的语句");
    if (sqlite_) return TSqliteCursor::Run(sqlite_, statement, lastError_);
    QSqlQuery query(QSqlDatabase::database(ToQString(name_), false));
    // Has to be set before exec; the driver then need not keep the records already passed, and
    // TSqlCursor only moves forward.
    query.setForwardOnly(true);
    if (!query.exec(ToQString(statement))) {
        lastError_ = platform::com::Utf8ToUtf16(ErrorText(query.lastError()));
        return nullptr;
    }
    return std::make_unique<TSqlCursor>(std::move(query));
}

}  // namespace tabulon
