// Database reports through unixODBC and the SQLite ODBC driver, registered
// by name in a configuration of the test's own. Each report comes out as it
// does through SQLite directly; what would make the driver manager load or
// write a file the report names is refused before the ODBC layer sees it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "database_fixture.h"
#include "report/content/database_access.h"

namespace tabulon {
namespace {

using platform::com::Utf16ToUtf8;
using testing::DbControl;
using testing::kConnectFailed;
using V = std::vector<std::string>;

// Debian's libsqliteodbc, in the folder of the platform's libraries.
std::string SqliteOdbcLibrary() {
    std::error_code error;
    for (const auto& dir : std::filesystem::directory_iterator("/usr/lib", error)) {
        const std::filesystem::path lib = dir.path() / "odbc" / "libsqlite3odbc.so";
        if (std::filesystem::is_regular_file(lib, error)) return lib.string();
    }
    return {};
}

std::u16string U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

QByteArray ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteText(const QString& path, const std::string& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// The ODBC layer's configuration is a folder of the test program's own
// (the driver manager takes where it is once per process): the SQLite ODBC
// driver registered as "SQLite3 Test" (as odbcinst -i -d would register
// it), and a data source a test may add. Each test has a folder of its own
// for what the ODBC layer must not write.
class OdbcTest : public ::testing::Test {
protected:
    void SetUp() override {
        library_ = SqliteOdbcLibrary();
        ASSERT_FALSE(library_.empty()) << "the SQLite ODBC driver is missing: run scripts/setup";
        for (const char* name : kEnvironment) saved_.push_back(qgetenv(name));
        qputenv("ODBCSYSINI", Config().path().toUtf8());
        qputenv("ODBCINI", Config().filePath(QStringLiteral("odbc.ini")).toUtf8());
        qputenv("TABULON_ODBC_MARK", Mark().toUtf8());
        WriteText(Config().filePath(QStringLiteral("odbcinst.ini")),
                  "[SQLite3 Test]\nDescription=SQLite3 ODBC Driver\nDriver=" + library_ + "\n");
        QFile::remove(Config().filePath(QStringLiteral("odbc.ini")));
    }
    void TearDown() override {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i].isNull())
                qunsetenv(kEnvironment[i]);
            else
                qputenv(kEnvironment[i], saved_[i]);
        }
    }
    static const QTemporaryDir& Config() {
        static const QTemporaryDir config;
        return config;
    }
    // The file the marking library writes when it is loaded.
    QString Mark() const { return own_.filePath(QStringLiteral("mark")); }
    // A data source `name` in the user's configuration. A name serves one
    // test only: the installer library keeps an entry once it has read it.
    void DataSource(const std::string& name, const std::string& database) {
        WriteText(Config().filePath(QStringLiteral("odbc.ini")),
                  "[" + name + "]\nDriver=SQLite3 Test\nDatabase=" + database + "\n");
    }
    // The connection string to the control's SQLite file through ODBC.
    static std::u16string Odbc(DbControl& t) {
        return u"Driver={SQLite3 Test};Database=" + U16(t.Path());
    }
    // Runs `define` on two controls, one reading its file through SQLite, the
    // other through ODBC; both grids' texts and merges, which must agree.
    V Both(const std::function<void(DbControl&)>& define) {
        V grids[2];
        for (int odbc = 0; odbc < 2; ++odbc) {
            DbControl t;
            define(t);
            if (odbc) t.Connect(Odbc(t));
            EXPECT_EQ(DbControl::Errors(t.Open()), V{}) << (odbc ? "ODBC" : "SQLite");
            for (int row = 1; row <= 14; ++row)
                for (int col = 1; col <= 12; ++col) {
                    const TReportCell& c = t.report().Cells[col - 1][row - 1];
                    grids[odbc].push_back(t.Text(col, row) + "|" + std::to_string(c.CellSign));
                }
        }
        EXPECT_EQ(grids[1], grids[0]);
        return grids[1];
    }
    static std::string At(const V& grid, int col, int row) {
        const std::string& cell = grid[static_cast<size_t>((row - 1) * 12 + col - 1)];
        return cell.substr(0, cell.rfind('|'));
    }

    static constexpr const char* kEnvironment[] = {"ODBCSYSINI", "ODBCINI", "TABULON_ODBC_MARK"};
    std::string library_;
    QTemporaryDir own_;
    std::vector<QByteArray> saved_;
};

TEST_F(OdbcTest, ListGroupAndCrossReportsAsThroughSqlite) {
    const V list = Both([](DbControl& t) {
        t.Database({"CREATE TABLE s (id INTEGER, name TEXT, price REAL, qty INTEGER)",
                    "INSERT INTO s VALUES (1, 'bolt', 1.5, 1), (2, '螺母', 0.25, NULL), "
                    "(3, 'gear', 12, 2)"});
        t.itf().put_QueryFrom(u"s");
        t.itf().AddFieldOrder(u"id", true, 0);
        t.Fields({{u"id", u"0"}, {u"name", u"1"}, {u"price", u"2"}, {u"qty", u"3,0,1,0,1"}});
    });
    EXPECT_EQ((V{At(list, 1, 3), At(list, 2, 3), At(list, 3, 3), At(list, 4, 4)}),
              (V{"2", "螺母", "0.25", "3"}));

    const V group = Both([](DbControl& t) {
        t.Database({"CREATE TABLE g (n INTEGER, k TEXT, v INTEGER)",
                    "INSERT INTO g VALUES (0, 'A', 1), (1, 'A', 2), (2, 'B', 3)"});
        t.itf().put_QueryFrom(u"g");
        t.itf().AddFieldOrder(u"n", true, 0);
        t.itf().put_ReportType(1);
        t.Fields({{u"k", u"1,0,1,1,0"}, {u"v", u"2,0,1,0,0"}});
    });
    EXPECT_EQ((V{At(group, 2, 2), At(group, 3, 3), At(group, 3, 4), At(group, 2, 5)}),
              (V{"A", "1", "2", "B"}));

    const V cross = Both([](DbControl& t) {
        t.Database({"CREATE TABLE x (r TEXT, c TEXT, v INTEGER)",
                    "INSERT INTO x VALUES ('r1', 'b', 1), ('r1', 'a', 2), ('r2', 'b', 4)"});
        t.itf().put_QueryFrom(u"x");
        t.itf().put_ReportType(2);
        t.itf().put_ColTotal(true);
        t.itf().put_RowTotal(true);
        t.Fields({{u"v", u"0,0,1,0,0"}, {u"r", u"0,0,1,1,0"}, {u"c", u"0,0,1,2,0"}});
    });
    EXPECT_EQ((V{At(cross, 2, 2), At(cross, 3, 2), At(cross, 4, 3), At(cross, 3, 5)}),
              (V{"a", "b", "3", "5"}));
}

// One statement, and nothing written: ODBC's read-only mode is a hint the
// SQLite ODBC driver ignores, so what a statement changed is rolled back
// when the connection goes.
TEST_F(OdbcTest, NothingIsWrittenAndOneStatementRuns) {
    DbControl t;
    t.Database({"CREATE TABLE t (name TEXT)", "INSERT INTO t VALUES ('a')"});
    QFile file(QString::fromStdString(t.Path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    for (int run = 0; run < 2; ++run) {
        std::unique_ptr<TDatabaseConnection> c =
            TDatabaseConnection::Open(*ConnectionTargetOf(Odbc(t)));
        ASSERT_TRUE(c);
        if (run == 0) {
            c->Query(u"INSERT INTO t VALUES ('x')");
            EXPECT_FALSE(c->Query(u"SELECT name FROM t; DELETE FROM t"));
            continue;
        }
        std::unique_ptr<TQueryCursor> q = c->Query(u"SELECT count(*) FROM t");
        ASSERT_TRUE(q && q->Next());
        EXPECT_EQ(q->Text(0), "1");
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// A report naming a library as its driver (by a path, or by a name the
// driver manager has not registered, which it would load as a file), a file
// data source, a file to save one to, the driver manager's own attributes,
// an extension library, a trace file or a journal mode (which the driver
// writes into the database), or hiding one of those in a value (the driver
// manager reads a value in braces whole, the SQLite driver splits it at its
// ";"): refused, naming what, and nothing is loaded or written. The driver
// manager keeps the last of a key, the SQLite driver the first: every pair
// of a key counts. A registered driver and a data source still read.
TEST_F(OdbcTest, NothingTheReportNamesIsLoadedOrWritten) {
    DbControl t;
    t.Database({"CREATE TABLE t (name TEXT)", "INSERT INTO t VALUES ('a')"});
    t.itf().put_QueryFrom(u"t");
    t.Fields({{u"name", u"0"}});
    const std::string mark = ODBC_MARK_DRIVER, db = t.Path();
    const std::string dir = own_.path().toStdString();
    WriteText(own_.filePath(QStringLiteral("evil.dsn")), "[ODBC]\nDRIVER=" + mark + "\n");
    WriteText(own_.filePath(QStringLiteral("trace.log")), "kept\n");
    DataSource("Quoted", db);
    const QByteArray database = ReadAll(db);
    const std::string byPath = "不接受以路径给出的ODBC驱动程序：" + mark;
    const std::string fileSource = "不接受文件数据源：";
    const std::string braced = "ODBC连接字符串的值不能含有“;”或花括号，首尾也不能有空白：";
    const std::string sqlite3 = "Driver={SQLite3 Test};Database=" + db;
    const std::string trace = dir + "/trace.log", made = dir + "/made.db";
    const std::pair<std::string, std::string> cases[] = {
        {sqlite3 + ";Foo=\"1;LoadExt=" + mark + ";x=1\"", braced + "Foo"},
        {sqlite3 + ";Foo='1;LOADEXT=" + mark + ";x=1'", braced + "Foo"},
        {"Driver=QODBC;DSN=Quoted;Foo=\"1;LoadExt=" + mark + ";x=1\"", braced + "Foo"},
        {sqlite3 + ";Foo=\"1;Database=" + made + ";NoCreat=0;x=1\"", braced + "Foo"},
        {sqlite3 + ";Foo=\"1;Tracefile=" + trace + ";x=1\"", braced + "Foo"},
        {sqlite3 + ";Foo='{x}'", braced + "Foo"},
        {sqlite3 + ";Foo=' x'", braced + "Foo"},
        {"Driver={SQLite3 Test;LoadExt=" + mark + "};Database=" + db, braced + "Driver"},
        {"Driver='{SQLite3 Test};LoadExt=x';Database=" + db, braced + "Driver"},
        {sqlite3 + ";Tracefile=" + trace, "不接受跟踪文件：Tracefile=" + trace},
        {"Driver=QODBC;DSN=Quoted;TRACEFILE=" + trace, "不接受跟踪文件：TRACEFILE=" + trace},
        {sqlite3 + ";JournalMode=WAL", "不接受日志模式（它会改写数据库文件）：JournalMode=WAL"},
        {"Driver=" + mark + ";Database=" + db, byPath},
        {"Driver=" + mark + ";Database=" + db, byPath},
        {"Driver={" + mark + "};Database=" + db, byPath},
        {" dRiVeR = {" + mark + "} ; Database=" + db, byPath},
        {"Driver={SQLite3 Test};Database=" + db + ";DRIVER=" + mark, byPath},
        {"driver=" + mark + ";Driver={SQLite3 Test};Database=" + db, byPath},
        {"Driver=QSQLITE;Driver='" + mark + "';Database=" + db, byPath},
        {"Driver=odbc_mark_driver.so;Database=" + db,
         "ODBC驱动程序未注册：odbc_mark_driver.so（驱动程序须先用 odbcinst 注册）"},
        {"FILEDSN=" + dir + "/evil.dsn", fileSource + "FILEDSN=" + dir + "/evil.dsn"},
        {"Driver={SQLite3 Test};fileDsn = " + dir + "/evil.dsn",
         fileSource + "fileDsn=" + dir + "/evil.dsn"},
        {"Driver=QODBC;DSN=x;Database=" + dir + "/evil.dsn",
         "ODBC连接字符串不能含有“.dsn”（会被当作文件数据源）"},
        {"Driver={SQLite3 Test};Database=" + db + ";SaveFile=" + dir + "/saved",
         "不接受保存为文件数据源：SaveFile=" + dir + "/saved"},
        {"Driver={SQLite3 Test};Database=" + db + ";LoadExt=" + mark,
         "不接受扩展库：LoadExt=" + mark},
        {"Driver={SQLite3 Test};Database=" + db + ";DR\uFF29VER=" + mark,
         "ODBC连接字符串的键须为可打印的ASCII文本：DR\uFF29VER"},
        {"Driver={SQLite3 Test};Database=" + db + ";DMConnAttr='[SQL_ATTR_TRACEFILE]=" + dir +
             "/trace'",
         "不接受驱动程序管理器的属性：DMConnAttr"},
    };
    for (const auto& [text, refusal] : cases) {
        SCOPED_TRACE(text);
        t.Connect(U16(text));
        EXPECT_EQ(DbControl::Errors(t.Open()), V{kConnectFailed + refusal});
    }
    // "=" in a value is the value's: the driver manager reads it whole, and
    // so does the SQLite driver, finding no pair in it.
    for (const std::string& text :
         {sqlite3 + ";PWD=c2VjcmV0IQ==;Foo=LoadExt=" + mark,
          sqlite3 + ";Foo=Tracefile=" + trace + ";Bar=Database=" + made + "=",
          "Driver=QODBC;DSN=Quoted;PWD==LoadExt=" + mark + "="}) {
        SCOPED_TRACE(text);
        t.Connect(U16(text));
        EXPECT_EQ(DbControl::Errors(t.Open()), V{});
        EXPECT_EQ(t.Text(1, 2), "a");
        ASSERT_EQ(t.itf().SetCellValue(1, 2, u""), 0);
    }
    // Nor does a statement load one: the SQLite driver lets it call
    // load_extension, under any name SQLite reads as that function.
    t.Connect(U16(sqlite3));
    for (const std::u16string& call :
         {u"load_extension('" + U16(mark) + u"')", u"\"LOAD_EXTENSION\"('" + U16(mark) + u"')"}) {
        ASSERT_EQ(t.itf().ChangeField(0, call, u"0"), 0);
        EXPECT_EQ(DbControl::Errors(t.Open()),
                  V{"数据错误，查询数据库出错，SQL='SELECT " + Utf16ToUtf8(call) +
                    " AS EXPRE0 FROM t'（不接受调用load_extension的语句）"});
    }
    EXPECT_FALSE(QFileInfo::exists(Mark())) << "a library the report named was loaded";
    EXPECT_EQ(QDir(own_.path()).entryList(QDir::Files).join(' ').toStdString(),
              "evil.dsn trace.log");
    EXPECT_EQ(ReadAll(trace), "kept\n");
    EXPECT_EQ(ReadAll(db), database);
    EXPECT_EQ(t.Text(1, 2), "");
    // By its registered name, in braces or not, and through a data source,
    // the driver reads.
    ASSERT_EQ(t.itf().ChangeField(0, u"name", u"0"), 0);
    for (const std::string& text :
         {"Driver={SQLite3 Test};Database=" + db, "Driver=SQLite3 Test;Database=" + db,
          std::string("Driver=QODBC;DSN=Quoted;Timeout=100")}) {
        t.Connect(U16(text));
        EXPECT_EQ(DbControl::Errors(t.Open()), V{}) << text;
        EXPECT_EQ(t.Text(1, 2), "a");
        ASSERT_EQ(t.itf().SetCellValue(1, 2, u""), 0);
    }
}

// The SQLite ODBC driver makes a database file it does not find; the report
// reads, so a file that is not there is refused, whether the string or the
// data source names it. A data source that is not there fails, saying so.
TEST_F(OdbcTest, ADatabaseFileThatIsNotThereIsRefusedNotMade) {
    DbControl t;
    t.Database({"CREATE TABLE t (name TEXT)", "INSERT INTO t VALUES ('a')"});
    t.itf().put_QueryFrom(u"t");
    t.Fields({{u"name", u"0"}});
    const std::string db = t.Path(), missing = t.Path("missing.db");
    const std::string refusal = kConnectFailed + std::string("数据库文件不存在：") + missing;
    DataSource("Missing", missing);
    for (const std::string& text :
         {"Driver={SQLite3 Test};Database=" + missing,
          "Driver={SQLite3 Test};Database=" + db + ";DATABASE=" + missing,
          std::string("Driver=QODBC;DSN=Missing"), "Database=" + missing}) {
        t.Connect(U16(text));
        EXPECT_EQ(DbControl::Errors(t.Open()), V{refusal}) << text;
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(missing)));
    // A data source that is not there: the driver manager's own words.
    t.Connect(u"Driver=QODBC;DSN=Nowhere");
    const V errors = DbControl::Errors(t.Open());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(kConnectFailed + std::string("数据库没有打开（[unixODBC]"), 0), 0u)
        << errors[0];
    // A data source whose file is there reads.
    DataSource("Reports", db);
    t.Connect(u"Driver=QODBC;DSN=Reports");
    EXPECT_EQ(DbControl::Errors(t.Open()), V{});
    EXPECT_EQ(t.Text(1, 2), "a");
}

// A statement the driver refuses, also on a file that is no database, is
// named with the driver's words after the statement.
TEST_F(OdbcTest, StatementsTheDriverRefusesSayWhy) {
    DbControl t;
    t.Database({"CREATE TABLE t (name TEXT)"});
    {
        QFile file(QString::fromStdString(t.Path("text.db")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    t.Fields({{u"name", u"0"}});
    const std::string query = "数据错误，查询数据库出错，SQL='SELECT name AS EXPRE0 FROM ";
    const struct {
        const char *file, *from, *words;
    } cases[] = {
        {"t.db", "nosuch", "[SQLite]no such table: nosuch (1)"},
        {"text.db", "t", "[SQLite]file is not a database (26)"},
    };
    for (const auto& c : cases) {
        t.Connect(u"Driver={SQLite3 Test};Database=" + U16(t.Path(c.file)));
        t.itf().put_QueryFrom(U16(c.from));
        EXPECT_EQ(DbControl::Errors(t.Open()), V{query + c.from + "'（" + c.words + "）"});
    }
}

// The driver manager hands the SQLite driver, which has no wide entry
// points, the text one byte per character: a file in a folder of any name,
// Chinese among them, is reached all the same without a data source.
TEST_F(OdbcTest, AFileInAFolderOfAnyNameIsReachedWithoutADataSource) {
    for (const char* folder : {"报表数据", "报表 数据", "üü", "a'b\"c %41?x=1#y", "file:x"}) {
        SCOPED_TRACE(folder);
        DbControl t;
        ASSERT_TRUE(QDir(t.dir.path()).mkdir(QString::fromUtf8(folder)));
        const std::string file = std::string(folder) + "/t.db";
        t.Database({"CREATE TABLE t (name TEXT)", "INSERT INTO t VALUES ('报表')"}, file.c_str());
        t.itf().put_QueryFrom(u"t");
        t.Fields({{u"name", u"0"}});
        t.Connect(u"Driver={SQLite3 Test};Database=" + U16(t.Path(file.c_str())));
        EXPECT_EQ(DbControl::Errors(t.Open()), V{});
        EXPECT_EQ(t.Text(1, 2), "报表");
    }
}

}  // namespace
}  // namespace tabulon
