// The data layer on SQLite files: the records read through the SQLite
// library carry the column types and value texts Qt's driver gives.
#include "report/content/database_access.h"

#include <gtest/gtest.h>

#include "database_fixture.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon_error.h"

namespace tabulon {
namespace {

using testing::DbControl;

std::unique_ptr<TDatabaseConnection> Connect(DbControl& t) {
    return TDatabaseConnection::Open(
        *ConnectionTargetOf(u"Database=" + QString::fromStdString(t.Path()).toStdU16String()));
}

// A value as the fillers see it: "NULL" or its text (UTF-8).
std::string Shown(const TQueryCursor& q, int column) {
    std::string text;
    if (!q.Value(column, text)) return "NULL";
    return GbkToQString(text).toStdString();
}

TEST(DataLayerTest, ColumnTypesAndValueTextsAsQtGivesThem) {
    DbControl t;
    t.Database(
        {"CREATE TABLE v (i INTEGER, n int, b BIGINT, r REAL, d NUMERIC(9,2), t TEXT, "
         "u, o BLOB)",
         "INSERT INTO v VALUES (42, -7, 7, 2.5, 3, '中文', 3, x'616263')",
         "INSERT INTO v VALUES (9007199254740993, NULL, NULL, 1e300, 0.1, '', 'x', NULL)",
         "INSERT INTO v VALUES (NULL, 0, 1, 3.0, NULL, 'a\"b', 1.25, 'text')"});
    std::unique_ptr<TDatabaseConnection> c = Connect(t);
    ASSERT_TRUE(c);
    {
        std::unique_ptr<TQueryCursor> q = c->Query(
            u"SELECT i, n, b, r, d, t, u AS \"u\"\"2\", o, sum(i) OVER (), avg(n) OVER () FROM v");
        ASSERT_TRUE(q);
        struct Column {
            const char* name;
            bool integer;  // by the declared type, else by the first record's value
            std::vector<std::string> values;
        };
        const std::vector<Column> expected = {
            {"i", true, {"42", "9007199254740993", "NULL"}},
            {"n", true, {"-7", "NULL", "0"}},
            {"b", false, {"7", "NULL", "1"}},  // only INTEGER and INT are integer types
            {"r", false, {"2.5", "1E300", "3"}},
            {"d", false, {"3", "0.1", "NULL"}},
            {"t", false, {"中文", "", "a\"b"}},
            {"u2", true, {"3", "x", "1.25"}},  // quotes leave the name
            {"o", false, {"abc", "NULL", "text"}},
            {"sum(i) OVER ()", true, {"9007199254741035", "9007199254741035", "9007199254741035"}},
            {"avg(n) OVER ()", false, {"-3.5", "-3.5", "-3.5"}},
        };
        ASSERT_EQ(q->Columns.size(), expected.size());
        std::vector<std::vector<std::string>> values(expected.size());
        while (q->Next())
            for (size_t k = 0; k < expected.size(); ++k)
                values[k].push_back(Shown(*q, static_cast<int>(k)));
        EXPECT_FALSE(q->Next());
        for (size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE(expected[k].name);
            EXPECT_EQ(q->Columns[k].Name, expected[k].name);
            EXPECT_EQ(q->Columns[k].Integer, expected[k].integer);
            EXPECT_EQ(values[k], expected[k].values);
        }
    }
    // No records: the declared types alone; an untyped column is none.
    std::unique_ptr<TQueryCursor> empty = c->Query(u"SELECT i, u, 1 FROM v WHERE 0");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Columns.size(), 3u);
    EXPECT_TRUE(empty->Columns[0].Integer);
    EXPECT_FALSE(empty->Columns[1].Integer);
    EXPECT_FALSE(empty->Columns[2].Integer);
    EXPECT_FALSE(empty->Next());
}

TEST(DataLayerTest, FailuresOfTheStatementAndOfItsRecords) {
    DbControl t;
    t.Database({"CREATE TABLE v (t TEXT)", "INSERT INTO v VALUES ('ok'), ('😀')"});
    std::unique_ptr<TDatabaseConnection> c = Connect(t);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->Query(u"SELECT nosuch FROM v"));
    EXPECT_EQ(c->LastError(), u"no such column: nosuch");
    // A failure at the first record fails the query itself.
    EXPECT_FALSE(c->Query(u"SELECT abs(-9223372036854775807 - 1)"));
    EXPECT_EQ(c->LastError(), u"integer overflow");
    // A later one fails the step that meets it.
    std::unique_ptr<TQueryCursor> q =
        c->Query(u"SELECT CASE WHEN t = 'ok' THEN 1 ELSE abs(-9223372036854775807 - 1) END FROM v");
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->Next());
    EXPECT_THROW(q->Next(), std::exception);
    // Text GBK cannot hold fails when read, never turned into "?".
    std::unique_ptr<TQueryCursor> texts = c->Query(u"SELECT t FROM v");
    ASSERT_TRUE(texts && texts->Next() && texts->Next());
    EXPECT_THROW(texts->Text(0), TabulonError);
}

// The Qt driver a connection string leads to: the last Qt driver named; an
// ODBC driver's name alone goes through Qt's ODBC driver; none is SQLite.
TEST(DataLayerTest, TheDriverAConnectionStringChooses) {
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"Database=a.db", u"QSQLITE"},
        {u"driver=qodbc;DSN=s", u"QODBC"},
        {u"Driver={SQLite3};Database=a.db", u"QODBC"},
        {u"Driver=/usr/lib/odbc/lib.so;Database=a.db", u"QODBC"},
        {u"Driver=SQL Server;Server=s", u"QODBC"},
        {u"Driver=QPSQL;Database=a", u"QPSQL"},
        {u"Driver=QSQLITE;Driver={SQLite3};Database=a.db", u"QSQLITE"},
        {u"Driver={SQLite3};Driver=QSQLITE;Database=a.db", u"QSQLITE"},
    };
    for (const auto& [text, driver] : cases) {
        const std::optional<TConnectionTarget> target = ConnectionTargetOf(text);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->Driver, driver)
            << QString::fromStdU16String(std::u16string(text)).toStdString();
    }
}

}  // namespace
}  // namespace tabulon
