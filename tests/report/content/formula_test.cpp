// Cell formulas: the evaluator's results and errors, the alias expanders,
// and the four members with their explain step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "report/content/formulas.h"
#include "report/grid/cell_format.h"
#include "report/grid/gbk_chars.h"
#include "report/grid/grid_fixtures.h"

namespace tabulon {
namespace {

using namespace platform::com;
using testing::GridControl;

// A cell by its name ("C5") in a control's grid.
TReportCell& CellNamed(GridControl& t, const std::string& name) {
    size_t letters = 0;
    while (IsAsciiLetter(name[letters])) ++letters;
    return t.cell(static_cast<int>(ColumnIndex(name.substr(0, letters))),
                  std::stoi(name.substr(letters)));
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct FormulaCase {
    std::string formula;   // UTF-8
    std::string expected;  // the value text, or "!" and the error
    std::vector<std::pair<std::string, std::string>> values = {};  // cell name, value (UTF-8)
    int cols = 30;
};

// The formula goes into J10 and is explained there.
TEST(FormulaTest, ValuesAndErrorsOfFormulas) {
    const std::string parseError = "!公式解析发生错误";
    const std::vector<FormulaCase> cases = {
        {"1+2*3", "7"},
        {"2^3^2", "64"},
        {"7\\2", "3"},
        {"-7\\2", "-3"},
        {"7%3", "1"},
        {"-7%3", "-1"},
        {"-2^2", "4"},
        {"PI", "3.14159265358979"},
        {"pi", "3.14159265358979"},
        {"1/3", "0.333333333333333"},
        {"1e3", "1000"},
        {"1e3-2", "998"},
        {"1E+2*1e-2", "1"},
        {"sin 0", "0"},
        {"SIN(0)", "0"},
        {"sin(sin(0))", "0"},
        {"sin(2)^2", GeneralNumberText(std::pow(std::sin(2.0), 2))},
        {"2*(-3)", "-6"},
        {" 1 + 2 ", "3"},
        {"fac(5)", "120"},
        {"fac(2.5)", "2"},
        {"fac(-1)", "!不能取负数的阶乘"},
        {"1/0", "!除数为零"},
        {"7\\0", "!除数为零"},
        {"7%0", "!除数为零"},
        {"0^(-1)", "!除数为零"},
        {"0^0", "!零的零次方无意义"},
        {"ln(0)", "!零和负数没有自然对数"},
        {"sqrt(-1)", "!不能取负数的平方根"},
        {"2 3", "!存在无效字符\"3\""},
        {"=A1", "!存在无效字符\"=\""},
        {"2(3)", "!存在无效字符\"(\""},
        {"@(nosuch)*2", "!存在无效字符\"@\""},
        {"2*中", "!存在无效字符\"中\""},
        {"丂(1)", "!存在无效字符\"丂\""},  // its trail byte is "@"
        {"(1+2", "!缺少“)”"},
        {"1+2)", "!缺少“(”"},
        {"1.2.3", "!数字包含多个“.”"},
        {"A", "!单元格名称错误"},
        {"ZZZ1", "!单元格名称错误"},
        {"AD1", "!单元格名称错误", {}, 29},
        {"A99999999999999999999", "!单元格名称错误"},
        {"B1", parseError, {{"B1", "abc"}}},
        {"B1", parseError, {{"B1", "1e"}}},
        {"b1*2", "10", {{"B1", " 5 "}}},
        {"B1+1", "1"},
        {"@(total", "!解析公式错误"},
        {"sum(A1)", "!SUM附近出现错误"},
        {"sum(A1:A3", "!SUM附近出现错误"},
        {"average(A1:3)", "!AVG附近出现错误"},
        {"min(A1 A2)", "!MIN附近出现错误"},
        {"max(:A2)", "!MAX附近出现错误"},
        {"stdev(A1:A1)", "!STDEV附近出现错误", {{"A1", "4"}}},
        {"sum(C3:A1)", "0", {{"A1", "4"}, {"B2", "4"}}},
        {"sum(B1:A3)", "0", {{"A1", "4"}, {"B2", "4"}}},
        {"sum(A1:A3)", "0", {{"A1", "abc"}, {"A2", "1e"}}},
        {"sum(A1:A40000)", "0", {{"A1", "4"}}},
        {"2*sum(A1:B2)", "20", {{"A1", "1"}, {"A2", "2"}, {"B1", "3"}, {"B2", "4"}}},
        {"2*SUM ( a1:b2 )", "20", {{"A1", "1"}, {"A2", "2"}, {"B1", "3"}, {"B2", "4"}}},
        {"average(A1:A3)+max(A1:A3)*min(A1:A3)", "5", {{"A1", "1"}, {"A2", "2"}, {"A3", "3"}}},
        {"stdev(A1:A3)", "1", {{"A1", "1"}, {"A2", "2"}, {"A3", "3"}}},
        {"2*-3", parseError},
        {"1+-5", parseError},
        {"2+", parseError},
        {"*2", parseError},
        {"sin sin 1", parseError},
        {"sin -1", parseError},
        {"1+(2*-3)", parseError},
        {"fac(171)", parseError},
        {"exp(1000)", parseError},
        {"(-8)^(1/3)", parseError},
        {"fac(1e15)", parseError},
        {"1e999", parseError},
        {"()", "0"},
        {"10+sum(A1:A2)", "5", {{"A1", "-2"}, {"A2", "-3"}}},
        {"-sum(A1:A2)", "5", {{"A1", "-2"}, {"A2", "-3"}}},
        {"-(2+3)", "-5"},
        // A leading minus before a function negates its value.
        {"-sqrt(4)", "-2"},
        {"-abs(5)", "-5"},
        {"-cos(0)", "-1"},
        {"-fac(3)", "-6"},
        {"-ln(1)+1", "1"},
        {"2*(-sqrt(9))", "-6"},
        {"-0", "0"},
        {Repeat("(", 300) + "1", parseError},
        {Repeat("(", 256) + "1" + Repeat(")", 256), "1"},
        {Repeat("(", 257) + "1" + Repeat(")", 257), parseError},
    };
    for (const FormulaCase& c : cases) {
        SCOPED_TRACE(c.formula);
        GridControl t;
        if (c.cols != 30) {
            ASSERT_EQ(t.itf().put_ColCount(c.cols), S_OK);
        }
        for (const auto& [name, value] : c.values)
            CellNamed(t, name).Value = GridControl::Gbk(value.c_str());
        ASSERT_EQ(t.itf().SetCellExpression(10, 10, Utf8ToUtf16(c.formula)), S_OK);
        t.Take();
        ASSERT_EQ(t.itf().ExplainCellExpression(10, 10), S_OK);
        const std::vector<std::string> events = t.Take();
        if (c.expected[0] == '!') {
            EXPECT_EQ(t.cell(10, 10).Value, "#Error");
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events.back(),
                      "OnError(公式错误，第10行，第10列，" + c.expected.substr(1) + ")");
        } else {
            EXPECT_EQ(t.cell(10, 10).Value, c.expected);
            EXPECT_NE(
                std::find(events.begin(), events.end(), "OnCellChanged(10,10," + c.expected + ")"),
                events.end());
            EXPECT_EQ(events.back().rfind("OnError", 0), std::string::npos);
        }
    }
}

TEST(FormulaTest, AliasesFindTheFirstCellColumnByColumnExactlyAfterTrimming) {
    GridControl t;
    t.cell(3, 5).Value = "4";
    t.cell(3, 5).Extra.edit().Alias = "total";
    t.cell(4, 1).Extra.edit().Alias = "total";  // a later column
    t.cell(3, 5 + 1).Extra.edit().Alias = "Total";
    const TReportCells cells(t.report());
    EXPECT_EQ(ExpandAliasNames(cells, "@(total)*2+@( total )"), "C5*2+C5");
    EXPECT_EQ(ExpandAliasNames(cells, "@(Total)"), "C6");
    EXPECT_EQ(ExpandAliasNames(cells, "@(TOTAL)+@()"), "@(TOTAL)+@()");
    EXPECT_EQ(ExpandAliasNames(cells, "1+@(total"), "");
    EXPECT_EQ(ExpandAliasNames(cells, GridControl::Gbk("丂(total)")),
              GridControl::Gbk("丂(total)"));

    EXPECT_EQ(ExpandAliasCoords(cells, "SetCellValue(@(total), 1)"), "SetCellValue(3, 5, 1)\r\n");
    EXPECT_EQ(ExpandAliasCoords(cells, "a\r\n@(Total)\nb\r\rc\r\n"), "a\r\n3, 6\r\nb\r\n\r\nc\r\n");
    EXPECT_EQ(ExpandAliasCoords(cells, "   "), "   \r\n");
    EXPECT_EQ(ExpandAliasCoords(cells, ""), "");
    EXPECT_EQ(ExpandAliasCoords(cells, "x = 1\r\ny = @(total\r\nz = @(total)"), "");
    EXPECT_EQ(ExpandAliasCoords(cells, "@(nosuch)"), "@(nosuch)\r\n");

    double result;
    std::string error;
    EvaluateExpression(t.report(), "@(total)*2", result, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(result, 8);
}

TEST(FormulaTest, EmptyAndCoveredCellsCountZeroAndAreSkipped) {
    GridControl t;
    t.cell(1, 1).Value = "5";
    t.cell(2, 1).Value = "7";
    ASSERT_EQ(t.itf().MergeCell(1, 1, 2, 1), S_OK);  // B1 is covered now
    t.cell(2, 1).Value = "7";                        // left behind in the covered cell
    double result;
    std::string error;
    EvaluateExpression(t.report(), "A1+B1+C1+sum(A1:C1)", result, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(result, 10);
}

TEST(FormulaMembersTest, SetAndGetKeepTheTextAndEvaluateNothing) {
    GridControl t;
    t.report().Editing = true;
    ASSERT_EQ(t.itf().SetCellExpression(2, 3, u"A1*2"), S_OK);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor"}));
    EXPECT_FALSE(t.report().Editing);
    EXPECT_FALSE(t.report().Saved);
    EXPECT_EQ(t.view.repaints, 0);
    EXPECT_EQ(t.cell(2, 3).Value, "");
    std::u16string text;
    ASSERT_EQ(t.itf().GetCellExpression(2, 3, text), S_OK);
    EXPECT_EQ(text, u"A1*2");
    ASSERT_EQ(t.itf().GetCellExpression(31, 3, text), S_OK);
    EXPECT_EQ(text, u"");

    // Out of range: the editor is committed all the same, nothing else.
    t.report().Saved = true;
    ASSERT_EQ(t.itf().SetCellExpression(0, 3, u"1"), S_OK);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor"}));
    EXPECT_TRUE(t.report().Saved);
    // A character GBK cannot hold: refused before any change.
    EXPECT_EQ(t.itf().SetCellExpression(2, 3, u"1+\U0001F600"), E_INVALIDARG);
    EXPECT_TRUE(t.Take().empty());
    ASSERT_EQ(t.itf().GetCellExpression(2, 3, text), S_OK);
    EXPECT_EQ(text, u"A1*2");
}

TEST(FormulaMembersTest, ExplainStoresWithEventsAndRunsTheCellsScript) {
    GridControl t;
    t.cell(1, 1).Value = "21";
    ASSERT_EQ(t.itf().SetCellExpression(2, 1, u"A1*2"), S_OK);
    t.cell(2, 1).Extra.edit().ScriptText = "x";
    t.cell(2, 1).FormatType = 1;
    t.cell(2, 1).Extra.edit().FormatText = "0.00";
    t.report().Saved = true;
    t.Take();
    ASSERT_EQ(t.itf().ExplainCellExpression(2, 1), S_OK);
    EXPECT_EQ(t.Take(),
              (std::vector<std::string>{"CommitCellEditor", "OnCellChanging(2,1,42)",
                                        "OnCellChanged(2,1,42.00)", "RefreshChartsForCell(1,0)",
                                        "RunCellScript(x,cell,vbs,ExecuteScript=1)"}));
    EXPECT_EQ(t.cell(2, 1).Value, "42");
    EXPECT_FALSE(t.report().Saved);
    EXPECT_EQ(t.view.repaints, 1);

    // A blank formula is not evaluated; out of range commits nothing.
    t.report().Saved = true;
    ASSERT_EQ(t.itf().SetCellExpression(3, 1, u" \t "), S_OK);
    t.report().Saved = true;
    t.Take();
    ASSERT_EQ(t.itf().ExplainCellExpression(3, 1), S_OK);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor"}));
    EXPECT_TRUE(t.report().Saved);
    ASSERT_EQ(t.itf().ExplainCellExpression(0, 1), S_OK);
    ASSERT_EQ(t.itf().ExplainCellExpression(1, 101), S_OK);
    EXPECT_TRUE(t.Take().empty());
    EXPECT_EQ(t.view.repaints, 1);

    // Without a sink: the cell shows the error and nothing fires.
    t.control->ConnectEvents(nullptr);
    ASSERT_EQ(t.itf().SetCellExpression(2, 1, u"1/0"), S_OK);
    ASSERT_EQ(t.itf().ExplainCellExpression(2, 1), S_OK);
    EXPECT_EQ(t.cell(2, 1).Value, "#Error");
    t.control->ConnectEvents(&t.sink);
}

// Content engines whose script throws for the script "boom".
class ThrowingContent : public testing::RecordingContent {
public:
    void RunCellScript(TTabulon& r, int col, int row, const std::string& script, bool fromEditor,
                       bool javaScript, std::string& errorText) override {
        RecordingContent::RunCellScript(r, col, row, script, fromEditor, javaScript, errorText);
        if (script == "boom") throw std::runtime_error("boom");
    }
};

struct ThrowingControl {
    testing::FakeServices services;
    testing::FixedFonts fonts;
    testing::GridHooks* hooks;
    ThrowingContent* content;
    testing::GridEventLog sink;
    TabulonControl* control = testing::MakeGridControl(services, fonts, sink, hooks, content);
    ~ThrowingControl() { control->Release(); }
    TReportCell& cell(int col, int row) { return control->Report().Cells[col - 1][row - 1]; }
};

TEST(FormulaMembersTest, ExplainAllVisitsByColumnsOrRowsAndGoesOnAfterAFailure) {
    for (int order : {0, 1}) {
        ThrowingControl t;
        ASSERT_EQ(t.control->SetCellExpression(1, 2, u"B1*10"), S_OK);  // A2
        ASSERT_EQ(t.control->SetCellExpression(2, 1, u"A2+1"), S_OK);   // B1
        t.cell(1, 2).Value = t.cell(2, 1).Value = "0";
        t.cell(1, 2).Extra.edit().ScriptText = "boom";
        t.cell(2, 1).Extra.edit().ScriptText = "boom";
        t.control->Report().Saved = true;
        ASSERT_EQ(t.control->ExplainAllExpresion(order), S_OK);
        EXPECT_EQ(t.cell(1, 2).Value, order == 0 ? "0" : "10");
        EXPECT_EQ(t.cell(2, 1).Value, "1");
        EXPECT_FALSE(t.control->Report().Saved);
        int scripts = 0;
        for (const std::string& e : t.sink.events) scripts += e.rfind("RunCellScript(boom", 0) == 0;
        EXPECT_EQ(scripts, 2);
    }
}

// The host shrinks the grid inside the first stored value: the loop ends
// without reading past the grid (the sanitizer pass runs this).
TEST(FormulaMembersTest, ExplainAllEndsWhenTheHostShrinksTheGrid) {
    for (int order : {0, 1}) {
        GridControl t;
        for (int col = 1; col <= 3; ++col)
            for (int row = 1; row <= 3; ++row)
                ASSERT_EQ(t.itf().SetCellExpression(col, row, u"1"), S_OK);
        int changed = 0;
        t.sink.react = [&](const std::string& e) {
            if (e.rfind("OnCellChanged", 0) != 0 || ++changed > 1) return;
            EXPECT_EQ(t.itf().put_ColCount(1), S_OK);
            EXPECT_EQ(t.itf().put_RowCount(1), S_OK);
        };
        ASSERT_EQ(t.itf().ExplainAllExpresion(order), S_OK);
        EXPECT_EQ(changed, 1);
        t.sink.react = nullptr;
    }
}

}  // namespace
}  // namespace tabulon
