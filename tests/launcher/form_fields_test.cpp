// Fields named as their forms show them: the table the build writes from the
// property forms and the relation maps, IDF File's lines and the input
// checker's, in both languages.
#include "launcher/form_fields.h"

#include <gtest/gtest.h>

#include "launcher/idd.h"
#include "launcher/launcher.h"
#include "launcher_test_util.h"
#include "platform/ui/dialogs.h"
#include "support/idf_checker.h"

namespace {

using namespace launcher_test;

// The table the build wrote into the program folder.
class FormFieldsTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        solwick::SetFormFields(solwick::FormFields::LoadFile(SOLWICK_FORM_FIELDS));
    }
    void TearDown() override {
        solwick::SetFormFields({});
        TempDirTest::TearDown();
    }
};

// Where the user could not find the fields: the variable-volume
// fan's, in its own form and in the fan coil that holds one.
TEST_F(FormFieldsTest, TheBuildsTableNamesTheFormsLabels) {
    struct Case {
        const char *type, *field, *cls;
        std::string english, chinese;
    };
    const Case cases[] = {
        {"Fan:VariableVolume", "Maximum Flow Rate", "",
         "Maximum Flow Rate (\"Max Flow Rate\" on the page \"Primary Info\" of the form "
         "\"Fan:VariableVolume\")",
         "Maximum Flow Rate（“变风量风机”表单“基本属性”页的“最大流量”）"},
        {"FAN:VARIABLEVOLUME", "pressure  rise", "TFanCoilUnit_4Pipe_FanVar",
         "pressure  rise (\"Delta Pressure\" on the page \"Fan\" of the form \"Fan Coil "
         "Unit_4Pipe(VariableVolume)\")",
         "pressure  rise（“四管制风机盘管(变风量)”表单“风机”页的“压降”）"},
        // A class whose form does not show the field, a field no form shows.
        {"Fan:VariableVolume", "Maximum Flow Rate", "TBoiler_Simple", "Maximum Flow Rate",
         "Maximum Flow Rate"},
        {"Fan:VariableVolume", "Fan Power Coefficient 9", "", "Fan Power Coefficient 9",
         "Fan Power Coefficient 9"},
    };
    for (const Case& c : cases)
        for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
            solwick::InitLanguage(language);
            EXPECT_EQ(solwick::FieldText(c.type, c.field, c.cls),
                      language == solwick::kChinese ? c.chinese : c.english)
                << c.field << " " << c.cls;
        }
}

// A legacy form shows its Chinese texts in both languages; a form of one
// page names no page; lines that are none are passed over.
TEST(FormFields, LegacyFormsAndFormsOfOnePage) {
    const solwick::FormFields table = solwick::FormFields::Parse(
        "# a comment\r\n"
        "Boiler:HotWater\tNominal Capacity\tTBoiler\t1\t\t锅炉\t\t\t\t额定容量\r\n"
        "Boiler:HotWater\tNominal Capacity\tTOther\t1\tOther\t其他\t\t\tCapacity\t容量\n"
        "Pump:ConstantSpeed\tRated Flow Rate\tTPump\t1\tPump\t水泵\n"
        "\tRated Flow Rate\tTPump\t1\tPump\t水泵\t\t\tFlow\t流量\n");
    const solwick::FormFields::Entry* e = table.Find("Boiler:HotWater", "Nominal Capacity");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->cls, "TBoiler");  // the first of the classes whose own object it is
    EXPECT_EQ(e->form, (platform::text::Bilingual{"锅炉", "锅炉"}));
    EXPECT_EQ(e->label, (platform::text::Bilingual{"额定容量", "额定容量"}));
    EXPECT_EQ(e->page, (platform::text::Bilingual{}));
    EXPECT_EQ(table.Find("Pump:ConstantSpeed", "Rated Flow Rate"), nullptr);
    solwick::InitLanguage(solwick::kEnglish);
    solwick::SetFormFields(table);
    EXPECT_EQ(solwick::FieldText("Boiler:HotWater", "Nominal Capacity", "TOther"),
              "Nominal Capacity (\"Capacity\" in the form \"Other\")");
    solwick::SetFormFields({});
}

// IDF File names a blank field as the form shows it: a fan's in the fan's
// form, a fan coil's fan's in the fan coil's, in the launcher's language.
TEST_F(FormFieldsTest, IdfFileNamesFieldsAsTheirFormsShowThem) {
    const std::string program = Path("prog"), sol = Path("Office");
    fs::create_directories(program + "/EPWorkSpace");
    fs::copy_file(std::string(SOLWICK_SOURCE_DIR) + "/data/V7-2-0-Energy+.idd",
                  program + "/" + solwick::kIddFileName);
    fs::copy_file(SOLWICK_FORM_FIELDS, program + "/" + solwick::kFormFieldsFile);
    Put(program + "/Report.txt", "");
    Put(sol + "/BDL/Office.bdl", "Version,7.2;\r\n");
    for (const char* sub : {"output", "weather"}) fs::create_directories(sol + "/" + sub);
    Put(sol + "/HVAC/Office.xml",
        "<EnergyPlusRoot><Components>"
        "<Component Type=\"TFan_Simple_VariableVolume\" IdfType=\"Fan:VariableVolume\">"
        "<Field Name=\"Name\" UnitType=\"Fan:VariableVolume\">Supply Fan</Field>"
        "<Field Name=\"Fan Efficiency\">0.7</Field><Field Name=\"Pressure Rise\"></Field>"
        "<Field Name=\"Maximum Flow Rate\">autosize</Field></Component>"
        "<Component Type=\"TFanCoilUnit_4Pipe_FanVar\" IdfType=\"ZoneHVAC:FourPipeFanCoil\">"
        "<Field Name=\"Name\" UnitType=\"ZoneHVAC:FourPipeFanCoil\">FCU</Field>"
        "<Field Name=\"Name\" UnitType=\"Fan:VariableVolume\">FCU Fan</Field>"
        "<Field Name=\"Fan Efficiency\">0.7</Field><Field Name=\"Pressure Rise\"></Field>"
        "<Field Name=\"Maximum Flow Rate\">autosize</Field></Component>"
        "</Components></EnergyPlusRoot>");
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::Launcher launcher(program);
    launcher.SetSolution("Office", sol);
    const std::pair<const char*, std::vector<std::string>> expected[] = {
        {solwick::kEnglish,
         {"Fan:VariableVolume \"Supply Fan\": Pressure Rise (\"Delta Pressure\" on the page "
          "\"Primary Info\" of the form \"Fan:VariableVolume\")",
          "Fan:VariableVolume \"FCU Fan\": Pressure Rise (\"Delta Pressure\" on the page \"Fan\" "
          "of "
          "the form \"Fan Coil Unit_4Pipe(VariableVolume)\")"}},
        {solwick::kChinese,
         {"Fan:VariableVolume \"Supply Fan\"：Pressure Rise（“变风量风机”表单“基本属性”页的"
          "“压降”）",
          "Fan:VariableVolume \"FCU Fan\"：Pressure Rise（“四管制风机盘管(变风量)”表单“风机”页的"
          "“压降”）"}},
    };
    for (const auto& [language, lines] : expected) {
        solwick::InitLanguage(language);
        dialogs.dialogs.shown.clear();
        launcher.IdfOutput();
        ASSERT_EQ(dialogs.dialogs.shown.size(), 2u) << language;
        const std::string said = dialogs.dialogs.Texts()[1];
        for (const std::string& line : lines)
            EXPECT_NE(said.find("\n" + line + "\n"), std::string::npos) << line << "\n\n" << said;
    }
}

// The input checker names a field the same way, in the language set.
TEST_F(FormFieldsTest, TheCheckerNamesFieldsAsTheirFormsShowThem) {
    const solwick::Idd idd =
        solwick::Idd::LoadFile(std::string(SOLWICK_SOURCE_DIR) + "/data/V7-2-0-Energy+.idd");
    const idfcheck::Checker checker(idd);
    const std::string input =
        "Fan:VariableVolume,Supply Fan,,0.7,,autosize,,,,0.9,1,0,0,0,0,0,In,Out;\r\n";
    const std::pair<const char*, std::string> expected[] = {
        {solwick::kEnglish,
         "field 4 \"Pressure Rise\" (\"Delta Pressure\" on the page \"Primary Info\" of the "
         "form \"Fan:VariableVolume\") [required]"},
        {solwick::kChinese,
         "field 4 \"Pressure Rise\"（“变风量风机”表单“基本属性”页的“压降”） [required]"},
    };
    for (const auto& [language, finding] : expected) {
        solwick::InitLanguage(language);
        const std::string found = idfcheck::FormatFindings(
            checker.CheckObjects(idfcheck::ParseIdf(input), idfcheck::kRequired));
        EXPECT_NE(found.find(finding), std::string::npos) << found;
    }
}

}  // namespace
