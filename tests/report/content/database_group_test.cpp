// Group reports on SQLite files: groups cut where the key changes, in the
// top, middle and bottom layouts.
#include <gtest/gtest.h>

#include "database_fixture.h"

namespace tabulon {
namespace {

using testing::DbControl;
using testing::kFillFormat;
using V = std::vector<std::string>;

// A query field as a report stream could hold it.
void AddField(DbControl& t, const char* name, int column, int level, int aggregate = 0,
              bool visible = true) {
    TDatabaseField f;
    f.Name = name;
    f.Column = column;
    f.GroupLevel = level;
    f.Aggregate = static_cast<uint8_t>(aggregate);
    f.Visible = visible;
    t.report().Database.Fields.push_back(f);
}

// Table g (n: the order, k1, k2: keys, v: an integer) with the records
// given as "k1,k2,v" (NULL for a missing key or value).
void Groups(DbControl& t, int layout, const std::vector<std::string>& rows) {
    std::string insert = "INSERT INTO g VALUES ";
    for (size_t i = 0; i < rows.size(); ++i)
        insert += (i ? ", (" : "(") + std::to_string(i) + ", " + rows[i] + ")";
    t.Database({"CREATE TABLE g (n INTEGER, k1 TEXT, k2 TEXT, v INTEGER)", insert.c_str()});
    t.itf().put_QueryFrom(u"g");
    t.itf().AddFieldOrder(u"n", true, 0);
    t.itf().put_ReportType(1);
    t.itf().put_GroupType(layout);
}

void Label(DbControl& t, int col, int row, const char* text) {
    TReportCell& c = t.report().Cells[col - 1][row - 1];
    c.Value = c.Text = text;
}

TEST(GroupReportTest, TopLayoutRepeatsTheGroupRowsAboveEachGroup) {
    DbControl t;
    Groups(t, 0, {"'A', NULL, 1", "'A', NULL, 2", "'B', NULL, 3"});
    // Group row 1: "Sum:" and the sum; group row 2: "Key:" and the key;
    // then the data row.
    AddField(t, "k1", 1, 2);
    AddField(t, "v", 1, 1, 1);
    AddField(t, "v", 2, 0);
    Label(t, 1, 2, "Sum:");
    Label(t, 1, 3, "Key:");
    Label(t, 1, 5, "footer");
    t.report().Cells[0][2].BackColor = RGB(5, 5, 5);
    t.itf().put_GroupPageBreak(true);
    EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
    EXPECT_EQ(t.Column(1, 2, 9), (V{"Sum:", "Key:", "", "", "Sum:", "Key:", "", "footer"}));
    EXPECT_EQ(t.Column(2, 2, 8), (V{"3", "A", "", "", "3", "B", ""}));
    EXPECT_EQ(t.Column(3, 2, 8), (V{"", "", "1", "2", "", "", "3"}));
    EXPECT_EQ(t.report().Cells[0][6].BackColor, RGB(5, 5, 5));   // copied with the label
    EXPECT_EQ(t.report().RowPageBreaks, (std::vector<int>{5}));  // row 6 begins group B
}

TEST(GroupReportTest, OneGroupBreaksThePageAfterItsBlock) {
    DbControl t;
    Groups(t, 0, {"'A', NULL, 1", "'A', NULL, 2"});
    AddField(t, "k1", 1, 1);
    AddField(t, "v", 2, 0);
    t.itf().put_GroupPageBreak(true);
    t.Open();
    EXPECT_EQ(t.Column(2, 2, 4), (V{"A", "", ""}));
    EXPECT_EQ(t.Column(3, 2, 4), (V{"", "1", "2"}));
    EXPECT_EQ(t.report().RowPageBreaks, (std::vector<int>{4}));
}

TEST(GroupReportTest, KeysCompareWithoutTrailingBlanksCaseAndNullKept) {
    DbControl t;
    Groups(t, 0,
           {"'A  ', NULL, 1", "'A', NULL, 1", "'a', NULL, 1", "NULL, NULL, 1", "'', NULL, 1",
            "'B', NULL, 1", "'A', NULL, 1"});
    AddField(t, "k1", 1, 1);
    AddField(t, "v", 2, 1, 5);
    AddField(t, "n", 3, 0);
    t.Open();
    // Six groups: "A  " with "A", then "a", NULL, "", "B" and "A" again.
    EXPECT_EQ(t.Column(3, 2, 14), (V{"2", "", "", "1", "", "1", "", "1", "", "1", "", "1", ""}));
    EXPECT_EQ(t.Column(2, 2, 5), (V{"A  ", "", "", "a"}));
}

TEST(GroupReportTest, SubtotalsOfEmptyIntegerAndLargeGroups) {
    DbControl t;
    Groups(t, 0,
           {"'E', NULL, NULL", "'E', NULL, NULL", "'I', NULL, 1", "'I', NULL, 2",
            "'L', NULL, 2000000000", "'L', NULL, 1000000000"});
    AddField(t, "k1", 1, 1);
    AddField(t, "v", 2, 1, 1);
    AddField(t, "v", 3, 1, 2);
    AddField(t, "v", 4, 1, 5);
    EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
    auto groupRow = [&](int row) { return V{t.Text(3, row), t.Text(4, row), t.Text(5, row)}; };
    EXPECT_EQ(groupRow(2), (V{"0", "0", "2"}));
    EXPECT_EQ(groupRow(5), (V{"3", "1.5", "2"}));
    EXPECT_EQ(groupRow(8), (V{"3000000000", "1500000000", "2"}));
}

TEST(GroupReportTest, MiddleLayoutMergesKeysAndSubtotals) {
    DbControl t;
    Groups(t, 1, {"'X', 'a', 1", "'X', 'a', 2", "'X', 'b', 3", "'Y', 'b', 4"});
    AddField(t, "k1", 0, 1);
    AddField(t, "k2", 1, 2);
    AddField(t, "v", 2, 1, 1);
    AddField(t, "v", 3, 0);
    EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
    auto block = [&](int col, int row) {
        const TReportCell& c = t.report().Cells[col - 1][row - 1];
        return c.CellSign == 1   ? std::to_string(row) + "-" + std::to_string(c.EndRow + 1)
               : c.CellSign == 0 ? std::to_string(row)
                                 : std::string("covered");
    };
    EXPECT_EQ((V{block(1, 2), block(1, 5)}), (V{"2-4", "5"}));
    EXPECT_EQ((V{block(2, 2), block(2, 4), block(2, 5)}), (V{"2-3", "4", "5"}));
    EXPECT_EQ((V{block(3, 2), block(3, 4), block(3, 5)}), (V{"2-3", "4", "5"}));
    EXPECT_EQ((V{t.Text(1, 2), t.Text(1, 5)}), (V{"X", "Y"}));
    EXPECT_EQ((V{t.Text(2, 2), t.Text(2, 4), t.Text(2, 5)}), (V{"a", "b", "b"}));
    EXPECT_EQ((V{t.Text(3, 2), t.Text(3, 4), t.Text(3, 5)}), (V{"3", "3", "4"}));
    EXPECT_EQ(t.Column(4, 2, 5), (V{"1", "2", "3", "4"}));
    EXPECT_TRUE(t.report().RowPageBreaks.empty());
}

TEST(GroupReportTest, BottomLayoutPutsTheGroupRowsBelowItsRecords) {
    DbControl t;
    Groups(t, 2, {"'A', NULL, 1", "'A', NULL, 2", "'B', NULL, 3"});
    AddField(t, "k1", 1, 1);
    AddField(t, "v", 2, 1, 1);
    AddField(t, "v", 3, 0);
    Label(t, 1, 3, "Total");
    t.itf().put_GroupPageBreak(true);
    EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
    EXPECT_EQ(t.Column(1, 2, 6), (V{"", "", "Total", "", "Total"}));
    EXPECT_EQ(t.Column(2, 2, 6), (V{"", "", "A", "", "B"}));
    EXPECT_EQ(t.Column(3, 2, 6), (V{"", "", "3", "", "3"}));
    EXPECT_EQ(t.Column(4, 2, 6), (V{"1", "2", "", "3", ""}));
    EXPECT_EQ(t.report().RowPageBreaks, (std::vector<int>{4}));

    // Without group rows, a template on the last row appends the records.
    DbControl last;
    Groups(last, 2, {"'A', NULL, 1", "'A', NULL, 2", "'B', NULL, 3"});
    AddField(last, "v", 0, 0);
    last.itf().put_RowCount(2);
    EXPECT_TRUE(DbControl::Errors(last.Open()).empty());
    EXPECT_EQ(last.report().RowCount, 4);
    EXPECT_EQ(last.Column(1, 2, 4), (V{"1", "2", "3"}));
}

TEST(GroupReportTest, NoRecordsRemoveTheTemplateBlock) {
    for (int layout : {0, 1, 2}) {
        DbControl t;
        Groups(t, layout, {"'A', NULL, 1"});
        t.itf().put_QueryWhere(u"n > 5");
        AddField(t, "k1", 1, 1);
        AddField(t, "v", 2, 0);
        Label(t, 1, 4, "footer");
        EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
        EXPECT_EQ(t.Text(1, layout == 1 ? 3 : 2), "footer") << layout;
    }
}

TEST(GroupReportTest, LevelsThatDoNotFitAreRefusedUntouched) {
    const std::function<void(DbControl&)> bad[] = {
        // The middle layout needs key levels 1 .. K.
        [](DbControl& t) {
            t.itf().put_GroupType(1);
            AddField(t, "k1", 0, 1);
            AddField(t, "k2", 1, 1);
        },
        // A group row far below the grid (the members take levels up to
        // 255 only, which a grid can hold).
        [](DbControl& t) { AddField(t, "k1", 0, 1000000); },
        [](DbControl& t) {
            AddField(t, "k1", 0, 1);
            t.itf().put_ReportLeft(0);
        },
    };
    for (const auto& spoil : bad) {
        DbControl t;
        Groups(t, 0, {"'A', NULL, 1", "'B', NULL, 2"});
        spoil(t);
        const int rows = t.report().RowCount;
        EXPECT_EQ(DbControl::Errors(t.Open()), V{kFillFormat});
        EXPECT_EQ(t.report().RowCount, rows);
        EXPECT_EQ(t.Text(1, 2), "");
    }
}

}  // namespace
}  // namespace tabulon
