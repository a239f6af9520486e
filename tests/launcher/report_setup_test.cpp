// Report setup: reading and writing the report objects of the assembled
// input, the drop-down lists, and the window offscreen.
#include "launcher/report_setup.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <map>
#include <set>

#include "launcher/idf_text.h"
#include "launcher/launcher.h"
#include "launcher/report_lists.h"
#include "launcher/report_setup_window.h"
#include "launcher/windows.h"
#include "launcher_test_util.h"
#include "platform/text/codepage.h"
#include "platform/ui/dialogs.h"

namespace {

using namespace launcher_test;
using solwick::OutputObjects;
using solwick::TFrmReportSetup;

// Lines in the saved format.
std::string Variable(const std::string& key, const std::string& name, const std::string& freq) {
    return Crlf({"Output:Variable,", "  " + key + ",", " " + name + ",", " " + freq + ";", ""});
}
std::string Meter(const std::string& name, const std::string& freq) {
    return Crlf({"Output:Meter:MeterFileOnly,", " " + name + ",", " " + freq + ";", ""});
}
std::string RunPeriod(int sm, int sd, int em, int ed, const std::string& weekday) {
    auto n = [](int v) { return " " + std::to_string(v) + ","; };
    return Crlf({"RunPeriod,", " ,", n(sm), n(sd), n(em), n(ed), " " + weekday + ",", " Yes,",
                 " Yes,", " No,", " Yes,", " Yes;"});
}

std::string Save(const OutputObjects& objects) {
    std::string error;
    auto text = solwick::FormatOutputObjects(objects, &error);
    EXPECT_TRUE(text) << error;
    return text.value_or("");
}

TEST(ReportLists, CountsAndMakeUp) {
    EXPECT_EQ(solwick::ReportVariableNames().size(), 405u);
    EXPECT_EQ(solwick::FacilityMeterNames().size(), 46u);
    EXPECT_EQ(solwick::ZoneMeterNames().size(), 394u);
    EXPECT_EQ(solwick::MeterNames().size(), 440u);
    EXPECT_EQ(solwick::ReportFrequencies().size(), 8u);
    for (const auto* list : {&solwick::ReportVariableNames(), &solwick::MeterNames()}) {
        std::set<std::string> unique(list->begin(), list->end());
        EXPECT_EQ(unique.size(), list->size());
        for (const auto& name : *list) {
            EXPECT_EQ(name, std::string(solwick::TrimBlanks(name)));
            EXPECT_EQ(name.find_first_of(",;|!"), std::string::npos) << name;
        }
    }
    EXPECT_EQ(solwick::ReportVariableNames().front(), "Air Loop Chilled Water Consumption");
    EXPECT_EQ(solwick::ReportVariableNames()[54], "Chiller COP [W/W]");
    EXPECT_EQ(solwick::ReportVariableNames().back(), "Zone/Sys Thermostat Heating Setpoint");
    EXPECT_EQ(solwick::FacilityMeterNames().front(), "Carbon Equivalent:Facility");
    EXPECT_EQ(solwick::FacilityMeterNames().back(), "Water:Plant");

    // Zone meters per kind: 75 zones, five without electricity and lights,
    // 29 with equipment.
    std::map<std::string, int> perKind;
    std::set<std::string> zones;
    for (const auto& m : solwick::ZoneMeterNames()) {
        size_t at = m.find(":Zone:");
        ASSERT_NE(at, std::string::npos) << m;
        ++perKind[m.substr(0, at)];
        zones.insert(m.substr(at + 6));
    }
    EXPECT_EQ(zones.size(), 75u);
    EXPECT_EQ(perKind, (std::map<std::string, int>{{"Cooling:EnergyTransfer", 75},
                                                   {"EnergyTransfer", 75},
                                                   {"Heating:EnergyTransfer", 75},
                                                   {"Electricity", 70},
                                                   {"InteriorLights:Electricity", 70},
                                                   {"InteriorEquipment:Electricity", 29}}));
    const auto& all = solwick::ZoneMeterNames();
    EXPECT_EQ(std::count(all.begin(), all.end(), "Electricity:Zone:E3 WEST PERIM SPC (G.W1)"), 0);
    EXPECT_EQ(
        std::count(all.begin(), all.end(), "InteriorEquipment:Electricity:Zone:E8 CORE SPC (G.C3)"),
        1);
}

TEST(ReportObjects, SavedFormatReadsBackAndWritesTheSameBytes) {
    const std::string file = Crlf({"Version,7.2;", "", "Building,", " Office;"}) +
                             Variable("*", "Zone Mean Air Temperature", "Hourly") +
                             Variable("ZONE ONE", "Zone/Sys Sensible Cooling Rate", "Timestep") +
                             Meter("Electricity:Facility", "Monthly") +
                             RunPeriod(1, 1, 12, 31, "Thursday") +
                             RunPeriod(7, 4, 7, 14, "Saturday") + "\r\n";
    OutputObjects o = solwick::ParseOutputObjects(file, 2026);
    EXPECT_EQ(o.otherLines,
              (std::vector<std::string>{"Version,7.2;", "", "Building,", " Office;"}));
    ASSERT_EQ(o.variables.size(), 2u);
    EXPECT_EQ(o.variables[1].key, "ZONE ONE");
    EXPECT_EQ(o.variables[1].name, "Zone/Sys Sensible Cooling Rate");
    EXPECT_EQ(o.variables[1].frequency, "Timestep");
    ASSERT_EQ(o.meters.size(), 1u);
    EXPECT_EQ(o.meters[0].name, "Electricity:Facility");
    EXPECT_EQ(o.meters[0].frequency, "Monthly");
    ASSERT_EQ(o.runPeriods.size(), 2u);
    EXPECT_EQ(o.runPeriods[1].start, "2026-7-4");
    EXPECT_EQ(o.runPeriods[1].end, "2026-7-14");
    EXPECT_EQ(Save(o), file);

    // Without run periods the file ends in the meter's blank line and the
    // appended one; saving again still gives the same bytes.
    OutputObjects noPeriods = o;
    noPeriods.runPeriods.clear();
    std::string once = Save(noPeriods);
    EXPECT_EQ(Save(solwick::ParseOutputObjects(once, 2026)), once);
    EXPECT_EQ(Save(solwick::ParseOutputObjects("", 2026)), "\r\n");
}

TEST(ReportObjects, ObjectsMoveToTheEndAndForeignLayoutsAreRead) {
    // LF line ends, comments, case, blanks around the header, a schedule
    // field, a short object, a RunPeriod in the engine's own layout.
    const std::string file =
        "Version,7.2;\n"
        "  output:variable,   \n"
        "    Zone 1,                  !- Key Value\n"
        "    Zone Mean Air Temperature,  !- Variable Name\n"
        "    Hourly,                  !- Reporting Frequency\n"
        "    Always On;               !- Schedule Name\n"
        "Zone,\n"
        " Z1;\n"
        "Output:Variable,\n"
        " *,\n"
        " Outdoor Dry Bulb;\n"
        "RUNPERIOD,\n"
        "    Winter,                  !- Name\n"
        "    01,                      !- Begin Month\n"
        "    02,                      !- Begin Day of Month\n"
        "    3,  4,                   !- End Month, End Day of Month\n"
        "    UseWeatherFile,          !- Day of Week for Start Day\n"
        "    Yes, Yes, No, Yes, Yes, 1;\n"
        "Output:Variable, *, Site Wind Speed, Hourly;\n"
        "Output:Meter:MeterFileOnly,  !- comment after the comma\n"
        " Gas:Facility,\n"
        " Hourly;\n"
        "Output:Meter:MeterFileOnly,\n"
        " Fans:Electricity,\n";  // cut short by the end of the file
    OutputObjects o = solwick::ParseOutputObjects(file, 2027);
    EXPECT_EQ(o.otherLines,
              (std::vector<std::string>{"Version,7.2;", "Zone,", " Z1;",
                                        "Output:Variable, *, Site Wind Speed, Hourly;",
                                        "Output:Meter:MeterFileOnly,  !- comment after the comma",
                                        " Gas:Facility,", " Hourly;"}));
    ASSERT_EQ(o.variables.size(), 2u);
    EXPECT_EQ(o.variables[0].key, "Zone 1");
    EXPECT_EQ(o.variables[0].name, "Zone Mean Air Temperature");
    EXPECT_EQ(o.variables[0].frequency, "Hourly");
    EXPECT_EQ(o.variables[1].name, "Outdoor Dry Bulb");
    EXPECT_EQ(o.variables[1].frequency, "");
    ASSERT_EQ(o.runPeriods.size(), 1u);
    EXPECT_EQ(o.runPeriods[0].start, "2027-01-02");
    EXPECT_EQ(o.runPeriods[0].end, "2027-3-4");
    ASSERT_EQ(o.meters.size(), 1u);
    EXPECT_EQ(o.meters[0].name, "Fans:Electricity");
    EXPECT_EQ(o.meters[0].frequency, "");

    o.variables[1].frequency = "Daily";
    o.meters[0].frequency = "Monthly";
    // 2027-01-02 is a Saturday; leading zeros are dropped.
    EXPECT_EQ(Save(o),
              Crlf({"Version,7.2;", "Zone,", " Z1;", "Output:Variable, *, Site Wind Speed, Hourly;",
                    "Output:Meter:MeterFileOnly,  !- comment after the comma", " Gas:Facility,",
                    " Hourly;"}) +
                  Crlf({"Output:Variable,", "  Zone 1,", " Zone Mean Air Temperature,", " Hourly,",
                        " Always On;", ""}) +
                  Variable("*", "Outdoor Dry Bulb", "Daily") +
                  Meter("Fans:Electricity", "Monthly") +
                  // The name and the fields after the weekday stay.
                  Crlf({"RunPeriod,", " Winter,", " 1,", " 2,", " 3,", " 4,", " Saturday,", " Yes,",
                        " Yes,", " No,", " Yes,", " Yes,", " 1;"}) +
                  "\r\n");
}

TEST(ReportObjects, AByteOrderMarkHidesNoObjectAndAScheduleStays) {
    // A file saved by a text editor may start with a byte order mark; a
    // variable's reporting schedule is part of it and must not be dropped.
    const std::string scheduled = Crlf({"Output:Variable,", "  *,", " Zone Mean Air Temperature,",
                                        " Hourly,", " Occupied Hours;", ""});
    // Some editors write the mark twice.
    for (const std::string mark : {"\xEF\xBB\xBF", "\xEF\xBB\xBF\xEF\xBB\xBF"}) {
        SCOPED_TRACE(mark.size());
        OutputObjects o = solwick::ParseOutputObjects(mark + scheduled, 2026);
        EXPECT_TRUE(o.otherLines.empty());
        ASSERT_EQ(o.variables.size(), 1u);
        EXPECT_EQ(o.variables[0].name, "Zone Mean Air Temperature");
        EXPECT_EQ(o.variables[0].schedule, "Occupied Hours");
        EXPECT_EQ(Save(o), scheduled + "\r\n");
        EXPECT_EQ(Save(solwick::ParseOutputObjects(Save(o), 2026)), scheduled + "\r\n");
    }
}

TEST(ReportObjects, AValueOverSeveralLinesIsSavedOnOneAndStaysSo) {
    // The name runs over two lines, the first ending in a lone CR before
    // its comment: saved, it would have split into other lines at each save.
    const std::string file =
        "Output:Variable,\r\n *,\r\n Zone Mean\r!- cut\r\n   Air Temperature,\r\n Hourly;\r\n";
    OutputObjects o = solwick::ParseOutputObjects(file, 2026);
    ASSERT_EQ(o.variables.size(), 1u);
    EXPECT_EQ(o.variables[0].name, "Zone Mean Air Temperature");
    const std::string once = Save(o);
    EXPECT_EQ(once, Variable("*", "Zone Mean Air Temperature", "Hourly") + "\r\n");
    EXPECT_EQ(Save(solwick::ParseOutputObjects(once, 2026)), once);
}

TEST(ReportObjects, AnObjectWithoutItsSemicolonTakesNothingAfterIt) {
    // Each object's last field ends in "," (an edit in the text viewer):
    // read to the next ";", it swallowed the schedule after it, which OK
    // then dropped from the input.
    const std::string schedule = Crlf({"Schedule:Constant,", " Always On,", " ,", " 1;"});
    const std::string unended[] = {
        Crlf({"Output:Variable,", "  *,", " Zone Mean Air Temperature,", " Hourly,", ""}),
        Crlf({"Output:Meter:MeterFileOnly,", " Electricity:Facility,", " Monthly,", ""}),
        Crlf({"RunPeriod,", " ,", " 1,", " 1,", " 12,", " 31,", " Monday,", " Yes,", " Yes,",
              " No,", " Yes,", " Yes,"}),
    };
    for (const std::string& object : unended) {
        const std::string file = object + schedule + Meter("Gas:Facility", "Hourly");
        OutputObjects o = solwick::ParseOutputObjects(file, 2026);
        EXPECT_TRUE(o.variables.empty()) << object;
        EXPECT_TRUE(o.runPeriods.empty()) << object;
        ASSERT_EQ(o.meters.size(), 1u) << object;
        EXPECT_EQ(o.meters[0].name, "Gas:Facility");
        EXPECT_EQ(Save(o), object + schedule + Meter("Gas:Facility", "Hourly") + "\r\n");
        EXPECT_EQ(Save(solwick::ParseOutputObjects(Save(o), 2026)), Save(o)) << object;
    }
}

TEST(ReportObjects, AnObjectWhoseLastValueRunsOnTakesNoObjectAfterIt) {
    // The last value lacks its ";" and the next object is short enough to
    // fit the fields the type may have: read as more values, it vanished on
    // OK (a run period is written with its own fields only).
    const std::string runOn[] = {
        Crlf({"RunPeriod,", " ,", " 1,", " 1,", " 12,", " 31,", " Monday,", " Yes,", " Yes,",
              " No,", " Yes,", " Yes", "", "Timestep,", " 6;", ""}),
        Crlf({"RunPeriod,", " ,", " 1,", " 1,", " 12,", " 31,", " Monday,", " Yes,", " Yes,",
              " No,", " Yes,", " Yes", "Timestep,6;"}),
        Crlf({"Output:Variable,", "  *,", " Zone Mean Air Temperature,", " Hourly", "", "Version,",
              " 7.2;", ""}),
        Crlf({"Output:Meter:MeterFileOnly,", " Electricity:Facility", "Version,7.2;"}),
    };
    for (const std::string& object : runOn) {
        const std::string file = object + Meter("Gas:Facility", "Hourly");
        OutputObjects o = solwick::ParseOutputObjects(file, 2026);
        EXPECT_TRUE(o.variables.empty()) << object;
        EXPECT_TRUE(o.runPeriods.empty()) << object;
        ASSERT_EQ(o.meters.size(), 1u) << object;
        EXPECT_EQ(o.meters[0].name, "Gas:Facility");
        EXPECT_EQ(Save(o), file + "\r\n") << object;
    }
}

TEST(ReportObjects, AFieldEqualToAHeaderInsideAnObjectIsNoObject) {
    // An object the window does not read (its header carries a comment or a
    // field) whose field line is exactly a header: the line was taken for an
    // object, which tore the field lines out of their object.
    const std::string kept[] = {
        Crlf({"Output:Variable,  ! zone temperature", "  *,", "  Zone Mean Air Temperature,",
              "  RunPeriod,", "  Always On;", ""}),
        Crlf({"Output:Variable,*,Zone Mean Air Temperature,", "  RunPeriod,", "  Always On;"}),
        Crlf({"Output:Table:Monthly,", "  Output:Variable,", "  2;"}),
    };
    for (const std::string& object : kept) {
        const std::string file = object + Meter("Gas:Facility", "Hourly");
        OutputObjects o = solwick::ParseOutputObjects(file, 2026);
        EXPECT_TRUE(o.variables.empty()) << object;
        EXPECT_TRUE(o.runPeriods.empty()) << object;
        ASSERT_EQ(o.meters.size(), 1u) << object;
        EXPECT_EQ(Save(o), file + "\r\n") << object;
    }
}

TEST(ReportObjects, EmptyColumnsAreLeftOutAndNewVariablesGetAStar) {
    OutputObjects o;
    o.variables.push_back({});
    o.variables.back().name = "Schedule Value";
    o.variables.back().frequency = "Hourly";
    o.variables.push_back({"K", "", "Hourly", ""});
    o.meters.push_back({"", "Hourly"});
    o.runPeriods.push_back({"", "2026-1-1", {}});
    EXPECT_EQ(Save(o), Variable("*", "Schedule Value", "Hourly") + "\r\n");
}

TEST(ReportObjects, DatesAndWeekdays) {
    struct Case {
        const char* text;
        bool ok;
        const char* weekday;
    };
    const Case cases[] = {
        {"2026-1-1", true, "Thursday"},
        {"2026-01-01", true, "Thursday"},
        {" 2024-2-29 ", true, "Thursday"},
        {"2023-12-31", true, "Sunday"},
        {"2026-7-4", true, "Saturday"},
        {"2025-2-29", false, ""},
        {"2026-13-1", false, ""},
        {"2026-0-5", false, ""},
        {"2026-4-31", false, ""},
        {"2026/1/1", false, ""},
        {"2026-1", false, ""},
        {"2026-1-1x", false, ""},
        {"-1-1", false, ""},
        {"", false, ""},
        {"2026-001-1", false, ""},
    };
    for (const auto& c : cases) {
        auto date = solwick::ParseReportDate(c.text);
        EXPECT_EQ(date.has_value(), c.ok) << c.text;
        if (date) {
            EXPECT_EQ(solwick::WeekdayName(*date), c.weekday) << c.text;
        }
    }
}

class ReportSaveTest : public TempDirTest {};

TEST_F(ReportSaveTest, BadDateLeavesTheFileUntouchedWithAMessage) {
    const std::string path = Path("Office.idf");
    const std::string before = Crlf({"Version,7.2;"}) + RunPeriod(1, 1, 12, 31, "Thursday");
    Put(path, before);
    OutputObjects o = solwick::ReadOutputObjects(path, 2026);
    o.runPeriods.push_back({"2026-1-1", "2026-2-30", {}});
    std::string error;
    EXPECT_FALSE(solwick::SaveOutputObjects(path, o, &error));
    EXPECT_EQ(error,
              "The run period date \"2026-2-30\" (column 2) is not a date of the form "
              "year-month-day; the file was not changed.");
    EXPECT_EQ(Slurp(path), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    solwick::InitLanguage(solwick::kChinese);
    o.runPeriods[1].start = "1.1.2026";
    EXPECT_FALSE(solwick::SaveOutputObjects(path, o, &error));
    EXPECT_EQ(error, "时段日期\"1.1.2026\"（第2列）不是“年-月-日”形式的日期，文件未修改。");

    o.runPeriods.pop_back();
    EXPECT_TRUE(solwick::SaveOutputObjects(path, o, &error));
    EXPECT_EQ(Slurp(path), before + "\r\n");
}

TEST_F(ReportSaveTest, AValueThatWouldBreakItsObjectLeavesTheFileUntouched) {
    // Names and frequencies are typed freely: a separator or a comment sign
    // in one would end its object early or comment out the rest.
    const std::string path = Path("Office.idf");
    const std::string before = Variable("*", "V1", "Hourly") + Meter("M1", "Daily");
    Put(path, before);
    const OutputObjects read = solwick::ReadOutputObjects(path, 2026);
    struct Case {
        const char* value;
        bool meter, frequency;
        const char* error;
    };
    const Case cases[] = {
        {"Zone Mean Air Temperature;", false, false,
         "The value \"Zone Mean Air Temperature;\" (Report Variable, column 2) holds a character "
         "an IDF value cannot hold (\",\", \";\", \"!\" or a line break); the file was not "
         "changed."},
        {"Hourly !", false, true,
         "The value \"Hourly !\" (Report Variable, column 2) holds a character an IDF value cannot "
         "hold (\",\", \";\", \"!\" or a line break); the file was not changed."},
        {"Gas:Facility,Daily", true, false,
         "The value \"Gas:Facility,Daily\" (Meter Variable, column 2) holds a character an IDF "
         "value cannot hold (\",\", \";\", \"!\" or a line break); the file was not changed."},
    };
    for (const Case& c : cases) {
        OutputObjects o = read;
        if (c.meter)
            o.meters.push_back({c.value, "Daily"});
        else
            o.variables.push_back(
                {"*", c.frequency ? "V2" : c.value, c.frequency ? c.value : "Daily", ""});
        std::string error;
        EXPECT_FALSE(solwick::SaveOutputObjects(path, o, &error)) << c.value;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Slurp(path), before) << c.value;
    }
    solwick::InitLanguage(solwick::kChinese);
    OutputObjects o = read;
    o.meters.push_back({"M;", "Daily"});
    std::string error;
    EXPECT_FALSE(solwick::SaveOutputObjects(path, o, &error));
    EXPECT_EQ(error,
              "数值\"M;\"（Meter变量，第2列）包含IDF值中不允许的字符（“,”、“;”、“!"
              "”或换行），文件未修改。");
    // An empty column is not written, whatever its frequency holds.
    o = read;
    o.variables.push_back({"*", "", "Hourly;", ""});
    EXPECT_TRUE(solwick::SaveOutputObjects(path, o, &error));
}

TEST_F(ReportSaveTest, ReadingReportsProgressAndFailsOnAMissingFile) {
    Put(Path("a.idf"), Crlf({"A;", "B;", "C;"}));
    std::vector<int> seen;
    solwick::ReadOutputObjects(Path("a.idf"), 2026, [&](int p) { seen.push_back(p); });
    EXPECT_EQ(seen, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_THROW(solwick::ReadOutputObjects(Path("missing.idf"), 2026), std::runtime_error);
}

// ---------------------------------------------------------------- the window

void EnsureApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_launcher";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// A floating list, its grid, the row it edits and a text for it.
struct ListCell {
    QTableWidget* grid;
    QComboBox* list;
    int row;
    const char* text;
};

class ReportWindowTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        EnsureApplication();
        idf = Path("Office.idf");
        year = std::to_string(solwick::CurrentYear());
    }
    std::vector<std::string> Row(const QTableWidget* grid, int row) const {
        std::vector<std::string> out;
        for (int c = 1; c < TFrmReportSetup::ColCount(grid); ++c)
            out.push_back(TFrmReportSetup::Cell(grid, c, row));
        return out;
    }
    std::vector<std::string> Numbers(const QTableWidget* grid) const {
        std::vector<std::string> out;
        for (int c = 1; c < TFrmReportSetup::ColCount(grid); ++c)
            out.push_back(TFrmReportSetup::ColumnNumber(grid, c));
        return out;
    }

    // Shown and active, so that keys and focus go where a user's would.
    static bool ShowActive(QWidget& w) {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }

    std::string idf;
    std::string year;
    platform::ui::ScopedScriptedDialogs dialogs;
};

TEST_F(ReportWindowTest, OpensInBothLanguages) {
    Put(idf, "");
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        bool chinese = language == solwick::kChinese;
        auto pick = [&](const char* en, const char* zh) { return std::string(chinese ? zh : en); };
        TFrmReportSetup w(idf);
        w.show();
        EXPECT_EQ(w.windowTitle().toStdString(), pick("Report Setup", "报告定义"));
        EXPECT_EQ(w.size(), QSize(820, 533));
        auto label = [&](const char* name) {
            auto* l = w.findChild<QLabel*>(name);
            EXPECT_NE(l, nullptr) << name;
            return l ? l->text().toStdString() : std::string();
        };
        EXPECT_EQ(label("Label1"), pick("Report Variable", "Report变量"));
        EXPECT_EQ(label("Label2"), pick("Meter Variable", "Meter变量"));
        EXPECT_EQ(label("Label3"), pick("RunPeriod", "时段"));
        EXPECT_EQ(label("SGRunPeriod.Items"), "Items");
        // Drawn in the colour of a title, not greyed like the disabled corner
        // it stands on.
        const QImage items = w.findChild<QLabel*>("SGRunPeriod.Items")->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < items.height(); ++y)
            for (int x = 0; x < items.width(); ++x)
                darkest = std::min(darkest, qGray(items.pixel(x, y)));
        EXPECT_LT(darkest, 96);
        EXPECT_EQ(w.findChild<QPushButton*>("BtnOK")->text().toStdString(), pick("OK", "确定"));
        EXPECT_EQ(w.findChild<QPushButton*>("BtnCancel")->text().toStdString(),
                  pick("Cancel", "取消"));
        auto rowTitle = [](QTableWidget* g, int r) {
            return g->verticalHeaderItem(r)->text().toStdString();
        };
        EXPECT_EQ(rowTitle(w.SGReportVariables, 0), pick("Vriable Name", "变量名称"));
        EXPECT_EQ(rowTitle(w.SGMeterVariables, 0), pick("Meter Name", "变量名称"));
        EXPECT_EQ(rowTitle(w.SGMeterVariables, 1), pick("Report Frequency", "报告频率"));
        EXPECT_EQ(rowTitle(w.SGRunPeriod, 0), pick("Start Date", "起始日期"));
        EXPECT_EQ(rowTitle(w.SGRunPeriod, 1), pick("End Date", "结束日期"));
        EXPECT_EQ(TFrmReportSetup::ColCount(w.SGReportVariables), 20);
        EXPECT_EQ(TFrmReportSetup::ColCount(w.SGRunPeriod), 7);
        EXPECT_EQ(TFrmReportSetup::ColumnNumber(w.SGMeterVariables, 19), "19");
        EXPECT_EQ(w.CmbReportItems->count(), 405);
        EXPECT_EQ(w.CmbMeterItems->count(), 440);
        EXPECT_EQ(w.CmbMeterFrequencyItems->itemText(0).toStdString(), "Annual");
        EXPECT_FALSE(w.CmbReportItems->isVisible());
    }
}

TEST_F(ReportWindowTest, GridGrowsForManyVariablesAndOkRewritesTheFile) {
    std::string file = Crlf({"Version,7.2;"});
    for (int i = 1; i <= 25; ++i)
        file += Variable("Zone " + std::to_string(i), "Schedule Value", "Hourly");
    file += Crlf({"RunPeriod,", " ,", " 01,", " 01,", " 12,", " 31,", " Monday,", " Yes,", " Yes,",
                  " No,", " Yes,", " Yes;"});
    Put(idf, file);
    TFrmReportSetup w(idf);
    EXPECT_EQ(TFrmReportSetup::ColCount(w.SGReportVariables), 26);
    EXPECT_EQ(TFrmReportSetup::ColumnNumber(w.SGReportVariables, 25), "25");
    EXPECT_EQ(Row(w.SGRunPeriod, 1)[0], year + "-01-01");
    // A date typed with leading zeros in a year whose 1 January is a Thursday.
    TFrmReportSetup::SetCell(w.SGRunPeriod, 1, 1, "2026-01-01");
    TFrmReportSetup::SetCell(w.SGRunPeriod, 1, 2, "2026-03-09");
    // A cell typed in (the editor sets the model's data) is centred like the rest.
    w.SGRunPeriod->model()->setData(w.SGRunPeriod->model()->index(0, 2), "2026-5-1");
    EXPECT_EQ(w.SGRunPeriod->item(0, 2)->textAlignment(), Qt::AlignCenter);
    w.SGRunPeriod->model()->setData(w.SGRunPeriod->model()->index(0, 2), "");
    // A new variable column, chosen from the floating lists.
    w.AddColumn(w.SGReportVariables);
    EXPECT_EQ(TFrmReportSetup::ColumnNumber(w.SGReportVariables, 26), "");
    w.show();
    w.GridPress(w.SGReportVariables, 26, 1);
    ASSERT_TRUE(w.CmbReportItems->isVisible());
    EXPECT_FALSE(w.CmbReportFrequencyItems->isVisible());
    // Its list is as wide as the longest of the 405 names, not as its cell.
    w.CmbReportItems->showPopup();
    int widest = 0;
    const QFontMetrics fm(w.CmbReportItems->view()->font());
    for (int i = 0; i < w.CmbReportItems->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(w.CmbReportItems->itemText(i)));
    EXPECT_GT(widest, w.CmbReportItems->width());
    EXPECT_GE(w.CmbReportItems->view()->width(), widest);
    w.CmbReportItems->hidePopup();
    w.CmbReportItems->setCurrentText("Outdoor Dry Bulb");
    w.GridPress(w.SGReportVariables, 26, 2);
    EXPECT_FALSE(w.CmbReportItems->isVisible());
    w.CmbReportFrequencyItems->setCurrentText("Daily");
    EXPECT_EQ(TFrmReportSetup::Cell(w.SGReportVariables, 26, 1), "Outdoor Dry Bulb");
    w.AddColumn(w.SGMeterVariables);  // left empty: not written

    w.BtnOKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    std::string expected = Crlf({"Version,7.2;"});
    for (int i = 1; i <= 25; ++i)
        expected += Variable("Zone " + std::to_string(i), "Schedule Value", "Hourly");
    expected +=
        Variable("*", "Outdoor Dry Bulb", "Daily") + RunPeriod(1, 1, 3, 9, "Thursday") + "\r\n";
    EXPECT_EQ(Slurp(idf), expected);
}

TEST_F(ReportWindowTest, DeletingASelectedColumnRenumbers) {
    Put(idf, Variable("A", "V1", "Hourly") + Variable("B", "V2", "Hourly") +
                 Variable("C", "V3", "Hourly") + Variable("D", "V4", "Hourly"));
    TFrmReportSetup w(idf);
    w.show();
    // Without a whole column selected, "x" only renumbers.
    w.GridPress(w.SGReportVariables, 2, 1);
    w.DeleteColumn(w.SGReportVariables);
    EXPECT_EQ(TFrmReportSetup::ColCount(w.SGReportVariables), 20);
    w.GridPress(w.SGReportVariables, 2, 0);
    w.DeleteColumn(w.SGReportVariables);
    EXPECT_EQ(TFrmReportSetup::ColCount(w.SGReportVariables), 19);
    auto names = Row(w.SGReportVariables, 1);
    names.resize(4);
    EXPECT_EQ(names, (std::vector<std::string>{"V1", "V3", "V4", ""}));
    EXPECT_EQ(Numbers(w.SGReportVariables)[2], "3");
    EXPECT_EQ(Numbers(w.SGReportVariables).back(), "18");
    // The keys travel with their columns.
    auto saved = w.Objects();
    EXPECT_EQ(saved.variables[1].key, "C");
    EXPECT_EQ(saved.variables[3].key, "*");

    // A grid down to one data column keeps it.
    while (TFrmReportSetup::ColCount(w.SGRunPeriod) > 2) {
        w.GridPress(w.SGRunPeriod, 1, 0);
        w.DeleteColumn(w.SGRunPeriod);
    }
    w.GridPress(w.SGRunPeriod, 1, 0);
    w.DeleteColumn(w.SGRunPeriod);
    EXPECT_EQ(TFrmReportSetup::ColCount(w.SGRunPeriod), 2);
}

// A press and release of the mouse on data cell (col, row) of a grid, row 0
// being the column's number.
void Click(QTableWidget* grid, int col, int row) {
    QWidget* target = grid->viewport();
    QPoint at;
    if (row == 0) {
        QHeaderView* header = grid->horizontalHeader();
        target = header->viewport();
        at = QPoint(header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2,
                    header->height() / 2);
    } else {
        at = grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
    }
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
}

TEST_F(ReportWindowTest, AColumnGivenAnotherVariableReportsItForEveryKey) {
    // The key read names an object of the variable read with it: kept while
    // the column holds that variable, "*" once another is chosen there.
    Put(idf, Variable("ZONE ONE", "Zone Mean Air Temperature", "Hourly") +
                 Variable("ZONE ONE", "Zone Mean Air Temperature", "Hourly") +
                 Variable("Fan 1", "Fan Electric Power", "Hourly"));
    TFrmReportSetup w(idf);
    w.show();
    Click(w.SGReportVariables, 2, 1);
    ASSERT_TRUE(w.CmbReportItems->isVisible());
    w.CmbReportItems->setCurrentIndex(w.CmbReportItems->findText("Outdoor Dry Bulb"));
    Click(w.SGReportVariables, 3, 2);
    w.CmbReportFrequencyItems->setCurrentIndex(w.CmbReportFrequencyItems->findText("Daily"));
    w.BtnOKClick();
    EXPECT_EQ(Slurp(idf), Variable("ZONE ONE", "Zone Mean Air Temperature", "Hourly") +
                              Variable("*", "Outdoor Dry Bulb", "Hourly") +
                              Variable("Fan 1", "Fan Electric Power", "Daily") + "\r\n");
}

TEST_F(ReportWindowTest, OkKeepsEachColumnsReportingSchedule) {
    // The schedule belongs to the column's object: it stays through OK
    // without edits and when another variable or frequency is chosen.
    auto scheduled = [](const std::string& key, const std::string& name, const std::string& freq) {
        return Crlf({"Output:Variable,", "  " + key + ",", " " + name + ",", " " + freq + ",",
                     " Occupied Hours;", ""});
    };
    Put(idf, scheduled("ZONE ONE", "Zone Mean Air Temperature", "Hourly") +
                 scheduled("*", "Fan Electric Power", "Hourly"));
    TFrmReportSetup w(idf);
    w.show();
    Click(w.SGReportVariables, 2, 1);
    w.CmbReportItems->setCurrentIndex(w.CmbReportItems->findText("Outdoor Dry Bulb"));
    w.BtnOKClick();
    EXPECT_EQ(Slurp(idf), scheduled("ZONE ONE", "Zone Mean Air Temperature", "Hourly") +
                              scheduled("*", "Outdoor Dry Bulb", "Hourly") + "\r\n");
}

TEST_F(ReportWindowTest, FloatingListsWriteIntoTheCellTheyStandOver) {
    // A press in another grid leaves a shown list where it stands; what is
    // chosen in it goes into its own cell, not into the cell pressed since.
    Put(idf, Variable("*", "V1", "Hourly") + Variable("*", "V2", "Hourly") +
                 Variable("*", "V3", "Hourly") + Meter("M1", "Daily") + Meter("M2", "Daily") +
                 Meter("M3", "Daily"));
    TFrmReportSetup w(idf);
    w.show();
    struct Case {
        QTableWidget* grid;
        QComboBox* list;
        int row;
        std::string before;
        QTableWidget* other;  // pressed while the list is shown
    };
    // A press in the other list grid shows that grid's list beside this one.
    const Case cases[] = {{w.SGReportVariables, w.CmbReportItems, 1, "V1", w.SGRunPeriod},
                          {w.SGMeterVariables, w.CmbMeterFrequencyItems, 2, "Daily", w.SGRunPeriod},
                          {w.SGReportVariables, w.CmbReportItems, 1, "V1", w.SGMeterVariables}};
    for (const Case& c : cases) {
        Click(c.grid, 1, c.row);
        ASSERT_TRUE(c.list->isVisible()) << c.before;
        const std::string otherBefore = TFrmReportSetup::Cell(c.other, 3, 3 - c.row);
        Click(c.other, 3, 3 - c.row);
        ASSERT_TRUE(c.list->isVisible()) << c.before;
        c.list->setCurrentIndex(c.list->findText("Monthly") >= 0 ? c.list->findText("Monthly") : 5);
        const std::string chosen = c.list->currentText().toStdString();
        EXPECT_NE(chosen, c.before);
        EXPECT_EQ(TFrmReportSetup::Cell(c.grid, 1, c.row), chosen);
        EXPECT_EQ(Row(c.grid, 3 - c.row)[2], c.row == 1 ? "Hourly" : "M3") << c.before;
        EXPECT_EQ(TFrmReportSetup::Cell(c.other, 3, 3 - c.row), otherBefore);
        TFrmReportSetup::SetCell(c.grid, 1, c.row, c.before);
    }
    // Resizing a column at or before the list's keeps the list over its cell.
    Click(w.SGReportVariables, 3, 1);
    for (int column : {0, 2}) {
        w.SGReportVariables->setColumnWidth(column, 160);
        const QRect cell =
            w.SGReportVariables->visualRect(w.SGReportVariables->model()->index(0, 2));
        EXPECT_EQ(w.CmbReportItems->pos(),
                  w.SGReportVariables->viewport()->mapTo(&w, cell.topLeft()))
            << column;
        EXPECT_EQ(w.CmbReportItems->width(), w.SGReportVariables->columnWidth(2)) << column;
    }
    // So does a resized window, which moves the lower grids.
    Click(w.SGMeterVariables, 2, 2);
    w.resize(w.width() + 100, w.height() + 200);
    QApplication::processEvents();
    const QRect cell = w.SGMeterVariables->visualRect(w.SGMeterVariables->model()->index(1, 1));
    EXPECT_EQ(w.CmbMeterFrequencyItems->pos(),
              w.SGMeterVariables->viewport()->mapTo(&w, cell.topLeft()));
}

TEST_F(ReportWindowTest, AListOpenedOnAPartlyShownCellStaysOverIt) {
    // The grid scrolls a pressed cell that is partly out of view into view
    // after the press: the list just shown over it was hidden by that scroll.
    Put(idf, Variable("*", "V1", "Hourly") + Meter("M1", "Daily"));
    TFrmReportSetup w(idf);
    ASSERT_TRUE(ShowActive(w));
    const ListCell cases[] = {{w.SGReportVariables, w.CmbReportItems, 1, "Schedule Value"},
                              {w.SGMeterVariables, w.CmbMeterFrequencyItems, 2, "Monthly"}};
    int cols[2] = {1, 1};  // the first data column not wholly in view
    for (int n : {0, 1}) {
        const ListCell& c = cases[n];
        while (c.grid->visualRect(c.grid->model()->index(0, cols[n] - 1)).right() <
               c.grid->viewport()->width())
            ++cols[n];
        Click(c.grid, cols[n], c.row);
    }
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    for (int n : {0, 1}) {
        const ListCell& c = cases[n];
        ASSERT_TRUE(c.list->isVisible()) << c.text;
        const QRect cell = c.grid->visualRect(c.grid->model()->index(c.row - 1, cols[n] - 1));
        EXPECT_EQ(c.list->pos(), c.grid->viewport()->mapTo(&w, cell.topLeft()));
        c.list->setCurrentIndex(c.list->findText(c.text));
        EXPECT_EQ(TFrmReportSetup::Cell(c.grid, cols[n], c.row), c.text);
    }
}

TEST_F(ReportWindowTest, AGridScrolledUpOrDownHidesItsLists) {
    // A window made low leaves each grid room for less than its two rows:
    // scrolling the grid up or down moves the cells from under the list.
    Put(idf, Variable("*", "V1", "Hourly") + Meter("M1", "Daily"));
    TFrmReportSetup w(idf);
    ASSERT_TRUE(ShowActive(w));
    w.resize(w.width(), 200);
    QApplication::processEvents();
    const ListCell cases[] = {{w.SGReportVariables, w.CmbReportFrequencyItems, 2, ""},
                              {w.SGMeterVariables, w.CmbMeterFrequencyItems, 2, ""}};
    for (const ListCell& c : cases) {
        QScrollBar* bar = c.grid->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << c.grid->objectName().toStdString();
        Click(c.grid, 1, c.row);
        ASSERT_TRUE(c.list->isVisible());
        bar->setValue(bar->value() == 0 ? bar->maximum() : 0);
        EXPECT_FALSE(c.list->isVisible()) << c.grid->objectName().toStdString();
    }
}

TEST_F(ReportWindowTest, XRemovesTheColumnSelectedInItsOwnGrid) {
    // A column selected by a press on its number, then a press in another
    // grid: "x" beside the first grid removes the column selected there.
    Put(idf, Variable("*", "V1", "Hourly") + Variable("*", "V2", "Hourly") +
                 Variable("*", "V3", "Hourly") + Variable("*", "V4", "Hourly"));
    TFrmReportSetup w(idf);
    w.show();
    Click(w.SGReportVariables, 2, 0);
    Click(w.SGRunPeriod, 4, 1);
    QTest::mouseClick(w.findChild<QPushButton*>("BtnReportDelete"), Qt::LeftButton);
    auto names = Row(w.SGReportVariables, 1);
    names.resize(4);
    EXPECT_EQ(names, (std::vector<std::string>{"V1", "V3", "V4", ""}));
    // The run period grid, whose cell was pressed last, has no column selected.
    QTest::mouseClick(w.findChild<QPushButton*>("BtnPeriodDelete"), Qt::LeftButton);
    EXPECT_EQ(TFrmReportSetup::ColCount(w.SGRunPeriod), 7);
}

TEST_F(ReportWindowTest, RowTitlesSelectedLeaveXWithoutAColumn) {
    // A press on a row title is a press in column 0: both rows selected
    // through their titles select no column for "x", whatever column was
    // pressed before.
    Put(idf, Variable("*", "V1", "Hourly") + Variable("*", "V2", "Hourly") +
                 Variable("*", "V3", "Hourly"));
    TFrmReportSetup w(idf);
    ASSERT_TRUE(ShowActive(w));
    for (int before : {0, 1}) {
        Click(w.SGReportVariables, 2, before);
        QHeaderView* titles = w.SGReportVariables->verticalHeader();
        auto at = [titles](int row) {
            return QPoint(titles->width() / 2,
                          titles->sectionViewportPosition(row) + titles->sectionSize(row) / 2);
        };
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at(0));
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(1));
        EXPECT_EQ(w.CurrentCol, 0) << before;
        QTest::mouseClick(w.findChild<QPushButton*>("BtnReportDelete"), Qt::LeftButton);
        auto names = Row(w.SGReportVariables, 1);
        names.resize(3);
        EXPECT_EQ(names, (std::vector<std::string>{"V1", "V2", "V3"})) << before;
    }
}

TEST_F(ReportWindowTest, TypingInAFloatingListReachesItsCell) {
    // The keys go on into the list's text while the names drop down below
    // it (the combo box's own list would take them for itself); the cell
    // follows the text, and Enter keeps what was typed.
    Put(idf, Variable("*", "V1", "Hourly") + Meter("M1", "Daily"));
    TFrmReportSetup w(idf);
    ASSERT_TRUE(ShowActive(w));
    const ListCell cases[] = {
        {w.SGReportVariables, w.CmbReportItems, 1, "Zone Mean Air Temperature"},
        {w.SGReportVariables, w.CmbReportFrequencyItems, 2, "Timestep"},
        {w.SGMeterVariables, w.CmbMeterItems, 1, "Gas:Plant"}};
    for (const ListCell& c : cases) {
        Click(c.grid, 1, c.row);
        ASSERT_TRUE(c.list->isVisible()) << c.text;
        c.list->setFocus();
        c.list->lineEdit()->selectAll();
        // Keys go where the window system sends them: to an open popup.
        auto keyTarget = [&c]() -> QWidget* {
            if (QWidget* popup = QApplication::activePopupWidget()) return popup;
            QWidget* focus = QApplication::focusWidget();
            return focus ? focus : c.list;
        };
        bool tookKeys = false;
        for (const char* k = c.text; *k && !tookKeys; ++k) {
            QTest::keyClick(keyTarget(), *k);
            tookKeys = c.list->view()->isVisible();
        }
        EXPECT_EQ(c.list->currentText().toStdString(), c.text);
        EXPECT_EQ(TFrmReportSetup::Cell(c.grid, 1, c.row), c.text);
        if (tookKeys) {
            c.list->hidePopup();
            ADD_FAILURE() << "the combo box's own list took the keys: " << c.text;
            continue;
        }
        QAbstractItemView* names = c.list->completer()->popup();
        EXPECT_TRUE(names->isVisible()) << c.text;
        // As wide as the names it offers, not as narrow as the cell.
        EXPECT_GE(names->width(), QFontMetrics(names->font()).horizontalAdvance(c.text));
        QTest::keyClick(keyTarget(), Qt::Key_Return);
        EXPECT_EQ(TFrmReportSetup::Cell(c.grid, 1, c.row), c.text);
        EXPECT_TRUE(w.isVisible()) << c.text;
    }
}

TEST_F(ReportWindowTest, EscapeInAFloatingListClosesThatListAlone) {
    // Escape in a list shown over its cell, in the list it drops down, or in
    // the names dropped down while typing closes that list, as Escape closes a
    // text cell's editor: the window and every edit made in it stay.
    Put(idf, Variable("*", "V1", "Hourly") + Meter("M1", "Daily"));
    TFrmReportSetup w(idf);
    ASSERT_TRUE(ShowActive(w));
    Click(w.SGMeterVariables, 1, 2);
    w.CmbMeterFrequencyItems->setCurrentText("Monthly");
    enum class Open { OverItsCell, ItsDropDown, TypedNames };
    struct Case {
        const char* what;
        ListCell cell;
        Open open;
    };
    const Case cases[] = {
        {"over its cell", {w.SGMeterVariables, w.CmbMeterItems, 1, ""}, Open::OverItsCell},
        {"its drop-down",
         {w.SGReportVariables, w.CmbReportFrequencyItems, 2, ""},
         Open::ItsDropDown},
        {"typed names", {w.SGReportVariables, w.CmbReportItems, 1, ""}, Open::TypedNames},
    };
    auto keyTarget = []() -> QWidget* {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        return QApplication::focusWidget();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(c.cell.grid, 1, c.cell.row);
        ASSERT_TRUE(c.cell.list->isVisible());
        c.cell.list->setFocus();
        QAbstractItemView* dropped = nullptr;
        if (c.open == Open::ItsDropDown) {
            c.cell.list->showPopup();
            dropped = c.cell.list->view();
        } else if (c.open == Open::TypedNames) {
            c.cell.list->lineEdit()->selectAll();
            QTest::keyClick(keyTarget(), 'E');
            dropped = c.cell.list->completer()->popup();
        }
        if (dropped) {
            ASSERT_TRUE(dropped->isVisible());
            QTest::keyClick(keyTarget(), Qt::Key_Escape);
            EXPECT_FALSE(dropped->isVisible());
            EXPECT_TRUE(c.cell.list->isVisible()) << "one Escape, one list";
        }
        QTest::keyClick(keyTarget(), Qt::Key_Escape);
        EXPECT_FALSE(c.cell.list->isVisible());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.result(), 0);
        EXPECT_TRUE(c.cell.grid->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == c.cell.grid);
    }
    w.BtnOKClick();
    EXPECT_NE(Slurp(idf).find(Meter("M1", "Monthly")), std::string::npos) << Slurp(idf);
}

TEST_F(ReportWindowTest, AClickedCellsListTakesTheKeysAndClosesAfterAPick) {
    // A click on a cell puts the keyboard in the list shown over it: typed
    // keys replace the cell's name, Escape closes the list alone (the window
    // and the edits made before stay), and a name picked from the list's
    // drop-down closes it, the name in its cell.
    Put(idf, Variable("*", "V1", "Hourly") + Meter("M1", "Daily"));
    TFrmReportSetup w(idf);
    ASSERT_TRUE(ShowActive(w));
    auto keyTarget = []() -> QWidget* {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        return QApplication::focusWidget();
    };

    Click(w.SGMeterVariables, 1, 2);
    QComboBox* frequencies = w.CmbMeterFrequencyItems;
    ASSERT_TRUE(frequencies->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), frequencies);
    QTest::mouseClick(frequencies, Qt::LeftButton, {},
                      QPoint(frequencies->width() - 6, frequencies->height() / 2));
    QAbstractItemView* dropped = frequencies->view();
    ASSERT_TRUE(dropped->isVisible());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint monthly =
        dropped->visualRect(dropped->model()->index(frequencies->findText("Monthly"), 0)).center();
    QTest::mouseMove(dropped->viewport(), monthly);
    QTest::mouseClick(dropped->viewport(), Qt::LeftButton, {}, monthly);
    EXPECT_FALSE(dropped->isVisible());
    EXPECT_FALSE(frequencies->isVisible()) << "the pick closes the list over the cell";
    EXPECT_EQ(TFrmReportSetup::Cell(w.SGMeterVariables, 1, 2), "Monthly");
    EXPECT_EQ(QApplication::focusWidget(), w.SGMeterVariables);

    Click(w.SGReportVariables, 1, 1);
    QComboBox* names = w.CmbReportItems;
    ASSERT_TRUE(names->isVisible());
    const std::string typed = "Zone Mean Air Temperature";
    for (char c : typed) QTest::keyClick(keyTarget(), c);
    EXPECT_EQ(TFrmReportSetup::Cell(w.SGReportVariables, 1, 1), typed);
    for (int escapes = 0; escapes < 2 && names->isVisible(); ++escapes)
        QTest::keyClick(keyTarget(), Qt::Key_Escape);
    EXPECT_FALSE(names->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.result(), 0);
    EXPECT_EQ(TFrmReportSetup::Cell(w.SGReportVariables, 1, 1), typed);
    w.BtnOKClick();
    const std::string saved = Slurp(idf);
    EXPECT_NE(saved.find(Variable("*", typed, "Hourly")), std::string::npos) << saved;
    EXPECT_NE(saved.find(Meter("M1", "Monthly")), std::string::npos) << saved;
}

TEST_F(ReportWindowTest, NamesCutShortShowWholeInTheirTooltips) {
    // Zone meters that differ only in their Chinese zone look alike cut to
    // their column: each cell's tooltip shows its name whole; a name that
    // fits has none. The list shown over a cell carries the name too.
    const std::string a = "InteriorLights:Electricity:Zone:一层办公室";
    const std::string b = "InteriorLights:Electricity:Zone:一层会议室";
    Put(idf, Meter(platform::text::Utf8ToGbk(a), "Hourly") +
                 Meter(platform::text::Utf8ToGbk(b), "Hourly"));
    TFrmReportSetup w(idf);
    ASSERT_TRUE(ShowActive(w));
    QTableWidget* grid = w.SGMeterVariables;
    auto tip = [grid](int col, int row) -> std::string {
        QWidget* viewport = grid->viewport();
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
        QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &help);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    };
    EXPECT_EQ(tip(1, 2), "");  // first: a tooltip shown goes only after a while
    EXPECT_EQ(tip(1, 1), a);
    EXPECT_EQ(tip(2, 1), b);
    QToolTip::hideText();
    Click(grid, 2, 1);
    EXPECT_EQ(w.CmbMeterItems->toolTip().toStdString(), b);
}

TEST_F(ReportWindowTest, OkKeepsTheRunPeriodFieldsTheWindowDoesNotEdit) {
    // A named run period with its own flags and repeats, one whose flags are
    // left empty (they take the defaults), and a column added in the window.
    Put(idf,
        Crlf({"RunPeriod,", " Winter,", " 1,",  " 1,",  " 2,", " 28,",  " Sunday,",   " No,",
              " No,",       " Yes,",    " No,", " No,", " 3,", " Yes;", "RunPeriod,", " Summer,",
              " 6,",        " 1,",      " 8,",  " 31,", " ,",  " ,",    " ;"}));
    TFrmReportSetup w(idf);
    TFrmReportSetup::SetCell(w.SGRunPeriod, 1, 2, "2026-3-31");
    TFrmReportSetup::SetCell(w.SGRunPeriod, 3, 1, "2026-1-1");
    TFrmReportSetup::SetCell(w.SGRunPeriod, 3, 2, "2026-1-2");
    w.BtnOKClick();
    ASSERT_EQ(w.result(), QDialog::Accepted);
    const std::string summer = Crlf({"RunPeriod,", " Summer,", " 6,", " 1,", " 8,", " 31,",
                                     " " + solwick::WeekdayName({std::stoi(year), 6, 1}) + ",",
                                     " Yes,", " Yes,", " No,", " Yes,", " Yes;"});
    EXPECT_EQ(Slurp(idf), Crlf({"RunPeriod,", " Winter,", " 1,", " 1,", " 3,", " 31,",
                                " " + solwick::WeekdayName({std::stoi(year), 1, 1}) + ",", " No,",
                                " No,", " Yes,", " No,", " No,", " 3,", " Yes;"}) +
                              summer + RunPeriod(1, 1, 1, 2, "Thursday") + "\r\n");
}

TEST_F(ReportWindowTest, DatesTypedWithKeysAreSavedByEnter) {
    // Keys with the text X11 gives them: a press in a cell and typing edit
    // it, a press in another cell keeps what was typed.
    Put(idf, Crlf({"Version,7.2;"}));
    TFrmReportSetup w(idf);
    ASSERT_TRUE(ShowActive(w));
    Click(w.SGRunPeriod, 1, 1);
    // Each key goes to the widget holding the focus when it is pressed.
    auto send = [](const QString& text, Qt::Key key = Qt::Key_unknown) {
        if (key != Qt::Key_unknown) {
            QTest::keyClick(QApplication::focusWidget(), key);
            return;
        }
        for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    send("2026-1-1");
    Click(w.SGRunPeriod, 1, 2);
    send("2026-1-31");
    // The first Enter ends the editor, the second presses OK.
    send({}, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(TFrmReportSetup::Cell(w.SGRunPeriod, 1, 2), "2026-1-31");
    ASSERT_TRUE(w.isVisible());
    send({}, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Slurp(idf), Crlf({"Version,7.2;"}) + RunPeriod(1, 1, 1, 31, "Thursday") + "\r\n");
}

TEST_F(ReportWindowTest, BadDateKeepsTheWindowOpenAndTheFileAsItWas) {
    const std::string before = Variable("Z", "Schedule Value", "Hourly");
    Put(idf, before);
    TFrmReportSetup w(idf);
    w.show();
    TFrmReportSetup::SetCell(w.SGRunPeriod, 1, 1, year + "-1-1");
    TFrmReportSetup::SetCell(w.SGRunPeriod, 1, 2, "next week");
    w.BtnOKClick();
    ASSERT_EQ(dialogs.dialogs.Texts().size(), 1u);
    EXPECT_NE(dialogs.dialogs.Texts()[0].find("\"next week\" (column 1)"), std::string::npos);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Slurp(idf), before);
    w.BtnCancelClick();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(Slurp(idf), before);
}

TEST_F(ReportWindowTest, MainWindowOpensReportSetupOnTheAssembledInput) {
    const std::string program = Path("prog");
    fs::create_directories(program + "/EPWorkSpace");
    solwick::Launcher launcher(program);
    solwick::TFrmMain window(launcher);
    const std::string sol = Path("Office");
    Put(sol + "/output/Office.idf", Meter("Gas:Facility", "Hourly"));
    launcher.SetSolution("Office", sol);
    std::string opened;
    window.showReportSetup = [&](TFrmReportSetup& d) {
        opened = d.IdfPath();
        EXPECT_EQ(TFrmReportSetup::Cell(d.SGMeterVariables, 1, 1), "Gas:Facility");
        d.BtnOKClick();
    };
    window.SBtnReportDefineClick();
    EXPECT_EQ(opened, sol + "/output/Office.idf");
    EXPECT_EQ(Slurp(opened), Meter("Gas:Facility", "Hourly") + "\r\n");
    EXPECT_TRUE(dialogs.dialogs.Texts().empty());
}

}  // namespace
TEST_F(ReportWindowTest, NamesInTheSystemCodePageShowAndSaveAsTheyWere) {
    // An input in GBK, whose zone names are Chinese: OK without edits wrote
    // the key and the zone meter back as U+FFFD, so neither named the zone.
    const std::string zone = platform::text::Utf8ToGbk("一层办公室");
    const std::string meters = Meter("Electricity:Zone:" + zone, "Hourly");
    const std::string before = Variable(zone, "Zone Mean Air Temperature", "Hourly") + meters;
    Put(idf, before);
    {
        TFrmReportSetup w(idf);
        w.show();
        EXPECT_EQ(TFrmReportSetup::Cell(w.SGMeterVariables, 1, 1), "Electricity:Zone:一层办公室");
        w.BtnOKClick();
        EXPECT_EQ(Slurp(idf), before + "\r\n");
    }
    // A name given in the window is written in the system code page.
    TFrmReportSetup w(idf);
    w.show();
    TFrmReportSetup::SetCell(w.SGMeterVariables, 1, 1, "Electricity:Zone:二层");
    w.BtnOKClick();
    EXPECT_NE(Slurp(idf).find(" Electricity:Zone:" + platform::text::Utf8ToGbk("二层") + ",\r\n"),
              std::string::npos);
}
