// Storing cell text: the host's veto and rewrite, formatting by FormatType,
// the layout, and what follows a stored text.
#include <gtest/gtest.h>

#include "grid_fixtures.h"
#include "report/grid/cell_store.h"

namespace tabulon {
namespace {

using namespace platform::com;

using testing::GridControl;
using Events = std::vector<std::string>;

struct StoreTest : ::testing::Test {
    GridControl t;
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();
    std::string Text(int c, int rw) { return GridControl::Utf8(t.cell(c, rw).Text); }
    std::string Value(int c, int rw) { return GridControl::Utf8(t.cell(c, rw).Value); }
    void Format(int c, int rw, int type, const char* utf8Pattern) {
        ASSERT_EQ(itf.SetCellFormat(c, rw, type, platform::com::Utf8ToUtf16(utf8Pattern)), S_OK);
    }
};

TEST_F(StoreTest, EverythingHappensInItsOrder) {
    Format(2, 3, 1, "0.00");
    t.cell(2, 3).Extra.edit().ScriptText = "Beep";
    t.Take();
    ASSERT_EQ(itf.SetCellValue(2, 3, u"1.5"), S_OK);
    EXPECT_EQ(t.Take(), (Events{"CommitCellEditor", "OnCellChanging(2,3,1.5)",
                                "OnCellChanged(2,3,1.50)", "RefreshChartsForCell(1,2)",
                                "RunCellScript(Beep,cell,vbs,ExecuteScript=1)"}));
    EXPECT_EQ(Value(2, 3), "1.5");
    EXPECT_EQ(Text(2, 3), "1.50");
    EXPECT_FALSE(r.Saved);

    r.UpdateChart = false;
    t.cell(2, 3).ScriptType = 2;  // any value but 0 is JavaScript
    itf.SetCellValue(2, 3, u"2");
    EXPECT_EQ(t.Take(),
              (Events{"CommitCellEditor", "OnCellChanging(2,3,2)", "OnCellChanged(2,3,2.00)",
                      "RunCellScript(Beep,cell,js,ExecuteScript=1)"}));
    t.cell(2, 3).Extra.edit().ScriptText.clear();
    r.ExecuteScript = true;
    itf.SetCellValue(2, 3, u"3");
    EXPECT_EQ(t.Take().back(), "OnCellChanged(2,3,3.00)") << "no script call with an empty script";

    // Without events: SetCellFormat formats the value quietly.
    Format(2, 3, 2, "1");
    EXPECT_EQ(t.Take(), (Events{"CommitCellEditor"}));
    EXPECT_EQ(Text(2, 3), "3");
}

TEST_F(StoreTest, TheHostMayRewriteTheText) {
    Format(4, 4, 1, "0.00");
    t.sink.changeAnswer = true;
    t.sink.changeText = u"2";
    itf.SetCellValue(4, 4, u"7");
    EXPECT_EQ(Value(4, 4), "2");
    EXPECT_EQ(Text(4, 4), "2.00");
    EXPECT_EQ(t.Take().back(), "RefreshChartsForCell(3,3)");
    // An answer without CellChange is ignored.
    struct Ignored : testing::GridEventLog {
        void OnCellChanging(int32_t, int32_t, std::u16string& v, bool&) override { v = u"ignored"; }
    } ignoring;
    t.control->ConnectEvents(&ignoring);
    itf.SetCellValue(4, 4, u"8");
    EXPECT_EQ(Value(4, 4), "8");
    EXPECT_EQ(Text(4, 4), "8.00");
    t.control->ConnectEvents(&t.sink);
}

TEST_F(StoreTest, ShownTextStoredAgainKeepsItsLines) {
    itf.SetCellValue(1, 1, u"same");
    t.cell(1, 1).Lines.edit().at(0).X = 999;  // a mark the layout would overwrite
    t.Take();
    itf.SetCellValue(1, 1, u"same");
    EXPECT_EQ(t.cell(1, 1).Lines.get().at(0).X, 999) << "FormatType 0 rebuilds only a changed text";
    EXPECT_EQ(t.Take().back(), "RefreshChartsForCell(0,0)");
    Format(1, 1, 1, "");  // FormatType 1 rebuilds always
    EXPECT_EQ(t.cell(1, 1).Lines.get().at(0).X, 3);
    EXPECT_EQ(Text(1, 1), "same");
}

TEST_F(StoreTest, FormatsApplyToTheirKinds) {
    struct Case {
        int kind;  // 0 text, 1 drop-down, 5 date, 6 time, 8 barcode
        int type;
        const char* pattern;
        const char* value;
        const char* text;  // "=" keeps the text before
    } cases[] = {
        {0, 1, "#,##0.00", "1234567.891", "1,234,567.89"},
        {0, 1, "0.00", "1.5e20", "1.50E20"},
        {0, 1, "0.00", "1e", "1e"},  // passes the number test, reads as no number
        {0, 1, "0.00", "abc", "abc"},
        {0, 1, "", "2.5", "2.5"},
        {0, 2, "3", "9.996", "10.0"},
        {0, 2, "3", "1e+", "1e+"},
        {0, 3, "yyyy年m月d日", " 2024-2-29 ", "2024年2月29日"},
        {0, 3, "yyyy", "2024-2-30", "2024-2-30"},
        {0, 4, "h:nn am/pm", "13:05:00", "1:05 pm"},
        {5, 3, "yy/m/d", "2024-2-29", "24-2-29"},
        {6, 4, "hh", "13:05:00", "13"},
        {8, 1, "0.0", "2", "2.0"},
        {5, 4, "hh", "13:05:00", "="},  // a time format on a date cell
        {6, 3, "yyyy", "2024-2-29", "="},
        {1, 1, "0.00", "1.5", "="},  // drop-down cells keep their shown text
        {1, 2, "2", "1.5", "="},
        {1, 3, "yyyy", "2024-2-29", "="},
        {1, 4, "hh", "13:05:00", "="},
        {0, 9, "x", "raw", "="},  // no such format: the shown text is left alone
    };
    int col = 1;
    for (const Case& c : cases) {
        ++col;
        TReportCell& cell = t.cell(col, 1);
        cell.CellType = static_cast<uint8_t>(c.kind);
        cell.Text = "before";
        cell.FormatType = static_cast<uint8_t>(c.type);
        cell.Extra.edit().FormatText = GridControl::Gbk(c.pattern);
        ASSERT_EQ(itf.SetCellValue(col, 1, platform::com::Utf8ToUtf16(c.value)), S_OK) << c.value;
        EXPECT_EQ(Value(col, 1), c.value);
        EXPECT_EQ(Text(col, 1), std::string(c.text) == "=" ? "before" : c.text)
            << "kind " << c.kind << " format " << c.type << " " << c.value;
    }
    for (const std::string& e : t.Take()) EXPECT_EQ(e.find("OnError"), std::string::npos) << e;
}

TEST(OwnDateSettingsTest, ReadWhatTheControlWrites) {
    TTabulon report;  // the control's own services
    TReportCell& cell = report.Cells[0][0];
    cell.FormatType = 3;
    cell.Extra.edit().FormatText = "d/m/yyyy";
    StoreCellText(report, 0, 0, "2024-2-29", false);
    EXPECT_EQ(cell.Text, "29-2-2024");
    cell.FormatType = 4;
    cell.Extra.edit().FormatText = "";
    StoreCellText(report, 0, 0, "7:05:09", false);
    EXPECT_EQ(cell.Text, "07:05:09");
}

TEST_F(StoreTest, DatesFollowTheDateSettings) {
    t.services.locale.date = u"dd/mm/yyyy";
    Format(1, 1, 3, "yyyy");
    itf.SetCellValue(1, 1, u"2024-2-29");
    EXPECT_EQ(Text(1, 1), "2024-2-29") << "a date the settings cannot read is left as it is";
    itf.SetCellValue(1, 1, u"2024/2/29");
    EXPECT_EQ(Text(1, 1), "2024/2/29") << "not a date text at all";
}

TEST_F(StoreTest, AHostThatTakesTheCellAwayEndsTheStore) {
    t.sink.react = [&](const std::string& e) {
        if (e.rfind("OnCellChanging", 0) == 0) itf.NewReport(2, 2);
    };
    EXPECT_EQ(itf.SetCellValue(5, 5, u"gone"), S_OK);
    EXPECT_EQ(r.ColCount, 2);
    t.sink.react = [&](const std::string& e) {
        if (e.rfind("OnCellChanged", 0) == 0) itf.put_RowCount(1);
    };
    EXPECT_EQ(itf.SetCellValue(2, 2, u"gone too"), S_OK);
    const Events events = t.Take();
    EXPECT_NE(std::find(events.begin(), events.end(), "OnCellChanged(2,2,gone too)"), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "RefreshChartsForCell(1,1)"), events.end());
}

TEST_F(StoreTest, EndEditCellCommitsOrCancels) {
    r.Editing = true;
    ASSERT_EQ(itf.EndEditCell(true), S_OK);
    EXPECT_FALSE(r.Editing);
    r.Editing = true;
    itf.EndEditCell(false);
    EXPECT_FALSE(r.Editing);
    EXPECT_EQ(t.Take(), (Events{"CancelCellEditor", "CommitCellEditor"}));
    EXPECT_TRUE(r.Saved);
}

}  // namespace
}  // namespace tabulon
