// Database reports through unixODBC and the SQLite ODBC driver, without a
// data source name: the connection string names the driver's library, so
// nothing needs registering in the system's configuration. Each report
// comes out as it does through SQLite directly.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <filesystem>

#include "database_fixture.h"
#include "report/content/database_access.h"

namespace tabulon {
namespace {

using testing::DbControl;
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

// The ODBC layer's configuration points at an empty folder while a test
// runs: no data source or driver of the system's is used.
class OdbcTest : public ::testing::Test {
protected:
    void SetUp() override {
        library_ = SqliteOdbcLibrary();
        ASSERT_FALSE(library_.empty()) << "the SQLite ODBC driver is missing: run scripts/setup";
        for (const char* name : {"ODBCSYSINI", "ODBCINI"}) saved_.push_back(qgetenv(name));
        qputenv("ODBCSYSINI", config_.path().toUtf8());
        qputenv("ODBCINI", config_.filePath(QStringLiteral("odbc.ini")).toUtf8());
    }
    void TearDown() override {
        const char* names[] = {"ODBCSYSINI", "ODBCINI"};
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i].isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], saved_[i]);
        }
    }
    // The connection string to the control's SQLite file through ODBC.
    std::u16string Odbc(DbControl& t) const {
        return u"Driver={" + QString::fromStdString(library_).toStdU16String() + u"};Database=" +
               QString::fromStdString(t.Path()).toStdU16String();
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

    std::string library_;
    QTemporaryDir config_;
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

}  // namespace
}  // namespace tabulon
