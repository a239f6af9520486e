// Cross-tab reports on SQLite files: sorted column keys, row keys in query
// order, spans, totals and merged headers.
#include <gtest/gtest.h>

#include "database_fixture.h"

namespace tabulon {
namespace {

using testing::DbControl;
using testing::kFillFormat;
using V = std::vector<std::string>;

// Table x with the records given as "r, c1, c2, v, w" (or as the columns
// named); the fields named with their group levels (0 value, 1 row, 2
// column).
void Cross(DbControl& t, const std::vector<std::string>& rows,
           std::initializer_list<std::pair<const char*, int>> fields,
           const std::string& columns = "r TEXT, c1 TEXT, c2 TEXT, v INTEGER, w INTEGER") {
    std::string insert = "INSERT INTO x VALUES ";
    for (size_t i = 0; i < rows.size(); ++i)
        insert += (i ? ", (" : "(") + std::to_string(i) + ", " + rows[i] + ")";
    if (rows.empty()) insert = "SELECT 1";
    const std::string create = "CREATE TABLE x (n INTEGER, " + columns + ")";
    t.Database({create.c_str(), insert.c_str()});
    t.itf().put_QueryFrom(u"x");
    t.itf().AddFieldOrder(u"n", true, 0);
    t.itf().put_ReportType(2);
    for (auto [name, level] : fields) {
        TDatabaseField f;
        f.Name = name;
        f.GroupLevel = level;
        t.report().Database.Fields.push_back(f);
    }
}

// The master's span of a merged header cell as "first-last" (1-based
// columns), the column alone for a plain cell.
std::string Span(DbControl& t, int col, int row) {
    const TReportCell& c = t.report().Cells[col - 1][row - 1];
    if (c.CellSign == 2) return "covered";
    return c.CellSign == 1 ? std::to_string(col) + "-" + std::to_string(c.EndCol + 1)
                           : std::to_string(col);
}

// The same down a column: "first-last" rows.
std::string RowSpan(DbControl& t, int col, int row) {
    const TReportCell& c = t.report().Cells[col - 1][row - 1];
    if (c.CellSign == 2) return "covered";
    return c.CellSign == 1 ? std::to_string(row) + "-" + std::to_string(c.EndRow + 1)
                           : std::to_string(row);
}

V Row(DbControl& t, int row, int from, int to) {
    V out;
    for (int col = from; col <= to; ++col) out.push_back(t.Text(col, row));
    return out;
}

TEST(CrossReportTest, ColumnKeysSortedRowKeysInQueryOrder) {
    DbControl t;
    Cross(t,
          {"'r1', '10', NULL, 1, 0", "'r2', 'b', NULL, 2, 0", "'r1', NULL, NULL, 3, 0",
           "'r3', '2', NULL, 4, 0", "'r2', '1', NULL, 5, 0", "'r1', 'a', NULL, 6, 0",
           "'r3', '2', NULL, 7, 0"},
          {{"v", 0}, {"r", 1}, {"c1", 2}});
    EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
    EXPECT_EQ(Row(t, 2, 2, 7), (V{"", "1", "2", "10", "a", "b"}));
    EXPECT_EQ(t.Column(1, 3, 5), (V{"r1", "r2", "r3"}));
    EXPECT_EQ(Row(t, 3, 2, 7), (V{"3", "", "", "1", "6", ""}));
    EXPECT_EQ(Row(t, 5, 2, 7), (V{"", "", "7", "", "", ""}));  // the later record of a pair
}

TEST(CrossReportTest, GrandTotalBlockAndRowWithTheirCornerEmpty) {
    DbControl t;
    Cross(t, {"'r1', 'A', NULL, 1, 0", "'r1', 'B', NULL, 2, 0", "'r2', 'A', NULL, 3, 0"},
          {{"v", 0}, {"r", 1}, {"c1", 2}});
    t.itf().put_ColTotal(true);
    t.itf().put_RowTotal(true);
    t.report().Cells[1][2].BackColor = RGB(7, 7, 7);
    t.itf().put_AlternatingColor(0x0000FF);
    EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
    EXPECT_EQ(Row(t, 2, 2, 4), (V{"A", "B", ""}));
    EXPECT_EQ(t.Column(1, 3, 5), (V{"r1", "r2", ""}));
    EXPECT_EQ(Row(t, 3, 2, 4), (V{"1", "2", "3"}));
    EXPECT_EQ(Row(t, 4, 2, 4), (V{"3", "", "3"}));
    EXPECT_EQ(Row(t, 5, 2, 4), (V{"4", "2", ""}));
    // Odd data rows take the alternating colour.
    EXPECT_EQ(t.report().Cells[2][2].BackColor, RGB(7, 7, 7));
    EXPECT_EQ(t.report().Cells[2][3].BackColor, 0x0000FFu);
}

TEST(CrossReportTest, YearHeadersSpanTheirQuartersAndSubtotal) {
    DbControl t;
    Cross(t, {"'r1', '2005', 'Q1', 1, 0", "'r1', '2005', 'Q2', 2, 0", "'r1', '2006', 'Q1', 3, 0"},
          {{"v", 0}, {"r", 1}, {"c1", 2}, {"c2", 2}});
    t.itf().put_ColTotal(true);
    EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
    // Blocks: 2005 Q1, 2005 Q2, 2005's subtotal, 2006 Q1, 2006's subtotal,
    // the grand total.
    EXPECT_EQ(Span(t, 2, 2), "2-4");
    EXPECT_EQ(Row(t, 2, 2, 2), V{"2005"});
    EXPECT_EQ(Row(t, 2, 5, 7), (V{"2006", "", ""}));
    EXPECT_EQ(Row(t, 3, 2, 7), (V{"Q1", "Q2", "", "Q1", "", ""}));
    EXPECT_EQ(Row(t, 4, 2, 7), (V{"1", "2", "3", "3", "3", "6"}));
    // The row headers' corner is the user's.
    EXPECT_EQ(Row(t, 2, 1, 1), V{""});
}

// Three column levels: a change of year ends the year's and the quarter's
// spans, a change of quarter the quarter's alone. Each quarter's subtotal
// follows its months, each year's follows its last quarter's; a header
// covers its span's columns with the subtotals inside and its own.
constexpr char kLevels[] = "a TEXT, b TEXT, c TEXT, k TEXT, v INTEGER, u INTEGER";

TEST(CrossReportTest, ThreeColumnLevelsNestTheirSpansAndSubtotals) {
    DbControl t;
    Cross(t,
          {"'2005', 'Q1', '1', 'r1', 1, 0", "'2005', 'Q1', '2', 'r1', 2, 0",
           "'2005', 'Q2', '4', 'r1', 4, 0", "'2006', 'Q1', '1', 'r1', 8, 0",
           "'2005', 'Q2', '4', 'r2', 16, 0", "'2006', 'Q1', '1', 'r2', 32, 0"},
          {{"v", 0}, {"k", 1}, {"a", 2}, {"b", 2}, {"c", 2}}, kLevels);
    t.itf().put_ColTotal(true);
    EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
    // Blocks from column 2: 2005 Q1 1, 2005 Q1 2, Q1's subtotal, 2005 Q2 4,
    // Q2's subtotal, 2005's subtotal, 2006 Q1 1, Q1's subtotal, 2006's
    // subtotal, the grand total.
    EXPECT_EQ((V{Span(t, 2, 2), t.Text(2, 2)}), (V{"2-7", "2005"}));
    EXPECT_EQ((V{Span(t, 8, 2), t.Text(8, 2)}), (V{"8", "2006"}));  // one column: no merge
    EXPECT_EQ((V{Span(t, 11, 2), t.Text(11, 2)}), (V{"11", ""}));
    EXPECT_EQ((V{Span(t, 2, 3), t.Text(2, 3)}), (V{"2-4", "Q1"}));
    EXPECT_EQ(Row(t, 3, 5, 11), (V{"Q2", "", "", "Q1", "", "", ""}));
    EXPECT_EQ(Row(t, 4, 2, 11), (V{"1", "2", "", "4", "", "", "1", "", "", ""}));
    EXPECT_EQ(t.Column(1, 5, 6), (V{"r1", "r2"}));
    EXPECT_EQ(Row(t, 5, 2, 11), (V{"1", "2", "3", "4", "4", "7", "8", "8", "8", "15"}));
    EXPECT_EQ(Row(t, 6, 2, 11), (V{"", "", "0", "16", "16", "16", "32", "32", "32", "48"}));

    // Two value fields: a subtotal's header cells below its own level's row
    // are merged over its two columns.
    DbControl two;
    Cross(two, {"'2005', 'Q1', '1', 'r1', 1, 10", "'2005', 'Q2', '4', 'r1', 4, 40"},
          {{"v", 0}, {"u", 0}, {"k", 1}, {"a", 2}, {"b", 2}, {"c", 2}}, kLevels);
    two.itf().put_ColTotal(true);
    EXPECT_TRUE(DbControl::Errors(two.Open()).empty());
    EXPECT_EQ((V{Span(two, 2, 2), Span(two, 12, 2)}), (V{"2-11", "12-13"}));
    EXPECT_EQ((V{Span(two, 2, 3), Span(two, 6, 3), Span(two, 10, 3), Span(two, 12, 3)}),
              (V{"2-5", "6-9", "10-11", "12-13"}));
    V bottom;
    for (int col = 2; col <= 12; col += 2) bottom.push_back(Span(two, col, 4));
    EXPECT_EQ(bottom, (V{"2-3", "4-5", "6-7", "8-9", "10-11", "12-13"}));
    EXPECT_EQ(Row(two, 5, 2, 13),
              (V{"1", "10", "1", "10", "4", "40", "4", "40", "5", "50", "5", "50"}));
}

// Three row levels, rows as columns: each city's subtotal row follows its
// stores, each region's follows its last city's; a region's key covers its
// rows and the subtotals inside it.
TEST(CrossReportTest, ThreeRowLevelsNestTheirSpansAndSubtotals) {
    DbControl t;
    Cross(t,
          {"'N', 'A', 's1', 'x', 1, 0", "'N', 'A', 's2', 'x', 2, 0", "'N', 'B', 's3', 'x', 4, 0",
           "'S', 'C', 's4', 'x', 8, 0", "'S', 'C', 's4', 'y', 16, 0"},
          {{"v", 0}, {"a", 1}, {"b", 1}, {"c", 1}, {"k", 2}}, kLevels);
    t.itf().put_RowTotal(true);
    EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
    // Rows from 3: s1, s2, A's subtotal, s3, B's subtotal, N's subtotal, s4,
    // C's subtotal, S's subtotal, the grand total.
    EXPECT_EQ(Row(t, 2, 4, 5), (V{"x", "y"}));
    EXPECT_EQ((V{RowSpan(t, 1, 3), t.Text(1, 3)}), (V{"3-7", "N"}));
    EXPECT_EQ(t.Column(1, 8, 12), (V{"", "S", "", "", ""}));
    EXPECT_EQ(RowSpan(t, 1, 9), "9");
    EXPECT_EQ((V{RowSpan(t, 2, 3), t.Text(2, 3)}), (V{"3-4", "A"}));
    EXPECT_EQ(t.Column(2, 5, 12), (V{"", "B", "", "", "C", "", "", ""}));
    EXPECT_EQ(t.Column(3, 3, 12), (V{"s1", "s2", "", "s3", "", "", "s4", "", "", ""}));
    EXPECT_EQ(t.Column(4, 3, 12), (V{"1", "2", "3", "4", "4", "7", "8", "8", "8", "15"}));
    EXPECT_EQ(t.Column(5, 3, 12), (V{"", "", "0", "", "0", "0", "16", "16", "16", "16"}));
}

TEST(CrossReportTest, TwoValueFieldsShareOneMergedHeader) {
    DbControl t;
    Cross(t, {"'r1', 'A', NULL, 1, 10", "'r1', 'B', NULL, 2, 20"},
          {{"v", 0}, {"w", 0}, {"r", 1}, {"c1", 2}});
    EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
    EXPECT_EQ((V{Span(t, 2, 2), Span(t, 4, 2)}), (V{"2-3", "4-5"}));
    EXPECT_EQ((V{t.Text(2, 2), t.Text(4, 2)}), (V{"A", "B"}));
    EXPECT_EQ(Row(t, 3, 2, 5), (V{"1", "10", "2", "20"}));
}

TEST(CrossReportTest, NoRecordsRemoveTheTemplateColumnAndRow) {
    DbControl t;
    Cross(t, {"'r1', 'A', NULL, 1, 0"}, {{"v", 0}, {"r", 1}, {"c1", 2}});
    t.itf().put_QueryWhere(u"n > 5");
    TReportCell& marker = t.report().Cells[1][2];
    marker.Value = marker.Text = "marker";
    EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
    EXPECT_EQ(t.Text(1, 2), "marker");
}

TEST(CrossReportTest, MoreColumnKeysThanTheGridHoldsAreRefusedUntouched) {
    DbControl t;
    Cross(t, {}, {{"v", 0}, {"r", 1}, {"c1", 2}});
    t.itf().put_QueryFrom(
        u"(WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k LIMIT 16385) "
        u"SELECT n, 'r' AS r, n AS c1, 1 AS v FROM k)");
    EXPECT_EQ(DbControl::Errors(t.Open()), V{kFillFormat});
    EXPECT_EQ(t.report().ColCount, 30);
    EXPECT_EQ(t.Text(2, 2), "");
}

TEST(CrossReportTest, RefusedWithoutRowFieldOrTemplate) {
    const std::function<void(DbControl&)> bad[] = {
        [](DbControl& t) {
            t.report().Database.Fields.erase(t.report().Database.Fields.begin() + 1);
        },
        [](DbControl& t) {
            t.itf().put_ReportTop(100);
        },  // header row 100, template row past the grid
        [](DbControl& t) { t.itf().put_ReportLeft(0); },
    };
    for (const auto& spoil : bad) {
        DbControl t;
        Cross(t, {"'r1', 'A', NULL, 1, 0"}, {{"v", 0}, {"r", 1}, {"c1", 2}});
        spoil(t);
        const int cols = t.report().ColCount, rows = t.report().RowCount;
        EXPECT_EQ(DbControl::Errors(t.Open()), V{kFillFormat});
        EXPECT_EQ(t.report().ColCount, cols);
        EXPECT_EQ(t.report().RowCount, rows);
        for (int col = 1; col <= 3; ++col) EXPECT_EQ(t.Column(col, 1, 3), (V{"", "", ""}));
    }
}

}  // namespace
}  // namespace tabulon
