// EIR and absorption chiller forms: the EIR form's chiller dataset (model
// list, model copy, curve buttons, curve import on OK), where the twins'
// checks and curve lists differ, and the absorption form's unmarked
// required fields.
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "editor/core/main_commands.h"
#include "editor/core/registry.h"
#include "editor/forms/plant/eir_chiller_forms.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"
#include "platform/workbook/workbook.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Answer;
using platform::ui::Language;

// A dataset with five models in rows 4 to 6, 8 and 9 (row 7 empty); a model's
// cell in column c reads "<model>-<c>", so its curves are "<model>-8", "-9"
// and "-10".
constexpr const char* kDatasetScript = R"(
import sys, xlwt
wb = xlwt.Workbook(encoding="utf-8")
chiller = wb.add_sheet("Chiller")
for r in range(3):
    chiller.write(r, 0, "heading %d" % r)
curves = [(wb.add_sheet("CURVE BIQUADRATIC CAPFT"), 8, 10),
          (wb.add_sheet("CURVE BIQUADRATIC EIRFT"), 9, 10),
          (wb.add_sheet("CURVE QUADRATIC EIRFPLR"), 10, 5)]
for row, model in ((3, "ModelA"), (4, "ModelB"), (5, "ModelC"), (7, "ModelD"), (8, "ModelE")):
    chiller.write(row, 0, model)
    for col in range(2, 27):
        chiller.write(row, col - 1, "%s-%d" % (model, col))
    for sheet, col, count in curves:
        sheet.write(row, 0, "%s-%d" % (model, col))
        for k in range(count):
            sheet.write(row, k + 1, 0.5 + k)
wb.save(sys.argv[1])
)";

constexpr const char* kCapacityCurve = "CoolingCapacityFunctionOfTemperatureCurve";
constexpr const char* kEirCurve = "ElectricInputToCoolingOutputRatioFunctionOfTemperatureCurve";
constexpr const char* kPlrCurve = "ElectricInputToCoolingOutputRatioFunctionOfPartLoadRatioCurve";

class EirAbsorptionChillerFormsTest : public FormsTest {
protected:
    static void SetUpTestSuite() {
        dir_.emplace();
        const QString path = dir_->filePath("dataset.xls");
        QProcess python;
        python.start("/usr/bin/python3", {"-c", kDatasetScript, path});
        ASSERT_TRUE(python.waitForFinished(30000));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        dataset_.emplace(platform::workbook::Workbook::Open(path.toStdString()));
    }
    static void TearDownTestSuite() {
        dataset_.reset();
        dir_.reset();
    }

    EirAbsorptionChillerFormsTest() { SetChillerDataset(&*dataset_); }
    ~EirAbsorptionChillerFormsTest() override { SetChillerDataset(nullptr); }

    TSystemData* AddCurve(const std::string& cls, const std::string& name) {
        auto curve = CreateSystemData(cls, &doc);
        curve->SetName(name);
        return doc.List(Group::Curves).Add(std::move(curve));
    }
    std::vector<std::string> CurveNames() const {
        std::vector<std::string> names;
        for (const auto& c : doc.List(Group::Curves)) names.push_back(c->Name());
        return names;
    }
    static TFormCombo* ComboOf(TPropertyForm& form, const std::string& prop) {
        return dynamic_cast<TFormCombo*>(form.Control(prop));
    }

private:
    static inline std::optional<QTemporaryDir> dir_;
    static inline std::optional<platform::workbook::Workbook> dataset_;
};

// The port node names the diagram gives a chiller; a model never sets them.
const char* const kPortFields[] = {"ChilledWaterSideInletNode", "ChilledWaterSideOutletNode",
                                   "CondenserSideInletNode",    "CondenserSideOutletNode",
                                   "HeatRecoveryInletNode",     "HeatRecoveryOutletNode"};

TEST_F(EirAbsorptionChillerFormsTest, NameOffersTheModelsAndCopiesTheChosenRowButItsNodes) {
    TPropertyForm form(Form("TFrmChiller_Electric_Eir"), &doc);
    TFormCombo* name = ComboOf(form, "ChillerName");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->Items().empty());  // filled when shown
    for (const char* port : kPortFields) Type(form, port, std::string("own_") + port);
    form.show();
    EXPECT_EQ(name->Items(),
              (std::vector<std::string>{"ModelA", "ModelB", "ModelC", "ModelD", "ModelE"}));

    auto copiedFrom = [&form](const std::string& model) {
        int copied = 0;
        for (const PropInfo& p : FindClassInfo("DChiller_Electric_Eir")->props) {
            const std::string text = TextIn(form, p.name);
            if (text.rfind(model + "-", 0) == 0) ++copied;
        }
        return copied;
    };
    name->setCurrentIndex(2);  // the third model: row 6
    EXPECT_EQ(copiedFrom("ModelC"), 19);
    EXPECT_EQ(TextIn(form, "ReferenceCapacity"), "ModelC-2");
    EXPECT_EQ(TextIn(form, kPlrCurve), "ModelC-10");
    EXPECT_EQ(TextIn(form, "CondenserType"), "ModelC-19");
    EXPECT_EQ(TextIn(form, "DesignHeatRecoveryWaterFlowRate"), "ModelC-24");
    for (const char* port : kPortFields) EXPECT_EQ(TextIn(form, port), std::string("own_") + port);
    EXPECT_EQ(TextIn(form, "SizingFactor"), "");  // beyond column 26

    // An empty name copies nothing; other letter case and blanks find the
    // model, past the empty row, and the name keeps what was typed.
    Type(form, "ChillerName", "");
    EXPECT_EQ(TextIn(form, "ReferenceCapacity"), "ModelC-2");
    Type(form, "ChillerName", "  modeld ");
    EXPECT_EQ(copiedFrom("ModelD"), 19);
    EXPECT_EQ(TextIn(form, "ChillerName"), "  modeld ");
    Type(form, "ChillerName", "ModelX");
    EXPECT_EQ(TextIn(form, "ReferenceCapacity"), "ModelD-2");
    EXPECT_TRUE(Texts().empty());
}

// Typed keys: the model the name's completion proposes is copied only once
// the proposal is taken (the focus leaves the field), and a name typed whole
// or picked by keys copies its model at once.
TEST_F(EirAbsorptionChillerFormsTest, TypedNameCopiesTheModelItEndsWithNotOneProposedOnTheWay) {
    TPropertyForm form(Form("TFrmChiller_Electric_Eir"), &doc);
    form.show();
    QApplication::setActiveWindow(&form);
    TFormCombo* name = ComboOf(form, "ChillerName");
    ASSERT_NE(name, nullptr);
    Type(form, "ReferenceCapacity", "1234");
    name->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), name);

    QTest::keyClicks(name, "Mo");  // the completion proposes "ModelA"
    EXPECT_EQ(name->currentText().toStdString(), "ModelA");
    EXPECT_EQ(TextIn(form, "ReferenceCapacity"), "1234");
    QTest::keyClicks(name, "x");  // typed over the proposal: no model
    EXPECT_EQ(name->currentText().toStdString(), "Mox");
    EXPECT_EQ(TextIn(form, "ReferenceCapacity"), "1234");

    name->lineEdit()->clear();
    QTest::keyClicks(name, "modelc");  // a model's name, typed whole
    EXPECT_EQ(TextIn(form, "ReferenceCapacity"), "ModelC-2");

    Type(form, "ReferenceCapacity", "1234");
    name->setFocus();
    name->lineEdit()->clear();
    QTest::keyClicks(name, "ModelD");
    EXPECT_EQ(TextIn(form, "ReferenceCapacity"), "ModelD-2");
    Type(form, "ReferenceCapacity", "1234");
    name->lineEdit()->clear();
    QTest::keyClicks(name, "Mo");
    EXPECT_EQ(TextIn(form, "ReferenceCapacity"), "1234");
    QTest::keyClick(name, Qt::Key_Tab);  // takes the proposal
    EXPECT_NE(QApplication::focusWidget(), name);
    EXPECT_EQ(TextIn(form, "ChillerName"), "ModelA");
    EXPECT_EQ(TextIn(form, "ReferenceCapacity"), "ModelA-2");

    // Picked by keys: an arrow on the closed list, arrows and Enter in the
    // opened one (Enter takes the item and leaves the form open).
    Type(form, "ReferenceCapacity", "1234");  // the field left for the name passes
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(TextIn(form, "ChillerName"), "ModelB");
    EXPECT_EQ(TextIn(form, "ReferenceCapacity"), "ModelB-2");
    name->showPopup();
    QTest::keyClick(name->view(), Qt::Key_Down);
    QTest::keyClick(name->view(), Qt::Key_Down);
    QTest::keyClick(name->view(), Qt::Key_Return);
    EXPECT_EQ(TextIn(form, "ChillerName"), "ModelD");
    EXPECT_EQ(TextIn(form, kEirCurve), "ModelD-9");
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(EirAbsorptionChillerFormsTest, StoredNameCopiesNothingWhenTheFormOpens) {
    AddCurve("TCurve_Biquadratic", "Cap");
    AddCurve("TCurve_Biquadratic", "Eir");
    AddCurve("TCurve_Quadratic", "Plr");
    TGraphNode* node = Insert("TChiller_Electric_Eir");
    TDeviceData& data = *node->Data();
    for (const auto& [prop, value] :
         std::vector<std::pair<std::string, std::string>>{{"ChillerName", "ModelA"},
                                                          {"ReferenceCapacity", "123"},
                                                          {"ReferenceCOP", "5"},
                                                          {kCapacityCurve, "Cap"},
                                                          {kEirCurve, "Eir"},
                                                          {kPlrCurve, "Plr"}})
        data.SetProp(prop, value);
    Script([](TPropertyForm& form) {
        form.show();
        return int(QDialog::Accepted);
    });
    EditDeviceData("TFrmChiller_Electric_Eir", *node);
    EXPECT_EQ(data.GetProp("ReferenceCapacity"), "123");
    EXPECT_EQ(data.GetProp(kPlrCurve), "Plr");
    EXPECT_EQ(CurveNames(), (std::vector<std::string>{"Cap", "Eir", "Plr"}));
    EXPECT_EQ(node->Text, "ModelA");
    EXPECT_TRUE(Texts().empty());
}

TEST_F(EirAbsorptionChillerFormsTest, OkImportsTheMissingCurvesOfTheModelOnce) {
    AddCurve("TCurve_Biquadratic", "Other");
    TGraphNode* node = Insert("TChiller_Electric_Eir");
    TDeviceData& data = *node->Data();
    data.SetProp("ReferenceCapacity", "autosize");
    data.SetProp("ReferenceCOP", "5");
    auto edit = [&](const std::string& name, std::optional<std::string> capacity = {}) {
        Script([=](TPropertyForm& form) {
            form.show();  // the model list
            Type(form, "ChillerName", name);
            if (capacity) Type(form, kCapacityCurve, *capacity);
            return int(QDialog::Accepted);
        });
        Dialogs().answers = {Answer::Yes};  // an empty curve field
        EditDeviceData("TFrmChiller_Electric_Eir", *node);
    };
    // Another letter case with blanks copies model 3, curve names included,
    // and OK imports its three curves.
    edit(" modelc ");
    EXPECT_EQ(data.GetProp(kEirCurve), "ModelC-9");
    EXPECT_EQ(CurveNames(),
              (std::vector<std::string>{"Other", "ModelC-8", "ModelC-9", "ModelC-10"}));
    const TSystemData* plr = doc.List(Group::Curves).GetItem(3);
    EXPECT_EQ(plr->ClassName(), "TCurve_Quadratic");
    EXPECT_EQ(plr->GetProp("MaximumValueOfX"), "4.5");

    // An empty capacity field, OK after OK: the model's curve is there once.
    for (int i = 0; i < 4; ++i) edit(" modelc ", "");
    EXPECT_EQ(CurveNames(),
              (std::vector<std::string>{"Other", "ModelC-8", "ModelC-9", "ModelC-10"}));
    EXPECT_EQ(Texts().back(), Editor().MsgDataIncomplete);

    // A curve present in another letter case is not imported again.
    edit("ModelB", "modelc-8");
    EXPECT_EQ(CurveNames().size(), 4u + 2u);  // ModelB-9 and ModelB-10
    // A name that is no model's imports nothing.
    edit("Nothing", "x");
    EXPECT_EQ(CurveNames().size(), 6u);
}

TEST_F(EirAbsorptionChillerFormsTest, MoreButtonsOpenOrImportTheCurve) {
    AddCurve("TCurve_Biquadratic", "Known");
    TPropertyForm form(Form("TFrmChiller_Electric_Eir"), &doc);
    form.show();
    std::vector<std::string> opened;
    Script([&opened](TPropertyForm& f) {
        opened.push_back(f.Description().formClass);
        return int(QDialog::Rejected);
    });
    auto click = [&form](const char* button) {
        auto* b = form.findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    };
    const std::string question = "The defination of the curve does not exsit,Import?";
    ScopedLanguage lang(Language::English);

    click("Button3");  // empty field: nothing
    Type(form, kCapacityCurve, " known ");
    click("Button3");
    EXPECT_EQ(opened, std::vector<std::string>{"TFrmCurve_Biquadratic"});
    EXPECT_TRUE(Texts().empty());

    Type(form, "ChillerName", "ModelC");  // copies "ModelC-9" into the EIR curve
    doc.Modified = false;
    Dialogs().answers = {Answer::No, Answer::Yes};
    click("Button4");
    EXPECT_EQ(CurveNames(), std::vector<std::string>{"Known"});
    EXPECT_FALSE(doc.Modified);
    click("Button4");
    EXPECT_EQ(CurveNames(), (std::vector<std::string>{"Known", "ModelC-9"}));
    EXPECT_TRUE(doc.Modified);  // kept even when the form is then cancelled
    EXPECT_EQ(Texts(), (std::vector<std::string>{question, question}));
    EXPECT_EQ(opened.size(), 1u);  // the new curve is not opened

    // The model matched trimmed and in any case; not named after a model:
    // Yes adds nothing.
    Type(form, "ChillerName", " modelc");
    Dialogs().answers = {Answer::Yes};
    click("Button5");
    EXPECT_EQ(CurveNames(), (std::vector<std::string>{"Known", "ModelC-9", "ModelC-10"}));
    Type(form, "ChillerName", "NoModel");
    Type(form, kPlrCurve, "Missing");
    Dialogs().answers = {Answer::Yes};
    click("Button5");
    EXPECT_EQ(CurveNames().size(), 3u);
}

// A curve renamed in the form its "More" button opens: the chiller's fields
// that named it take the new name, and so does what OK stores.
TEST_F(EirAbsorptionChillerFormsTest, CurveRenamedThroughMoreKeepsTheChillerOnIt) {
    AddCurve("TCurve_Biquadratic", "Old");
    AddCurve("TCurve_Quadratic", "Plr");
    TGraphNode* node = Insert("TChiller_Electric_Eir");
    TDeviceData& data = *node->Data();
    for (const auto& [prop, value] :
         std::vector<std::pair<std::string, std::string>>{{"ReferenceCapacity", "1"},
                                                          {"ReferenceCOP", "5"},
                                                          {kCapacityCurve, "Old"},
                                                          {kEirCurve, "Old"},
                                                          {kPlrCurve, "Plr"}})
        data.SetProp(prop, value);
    Script([&data](TPropertyForm& form) {
        if (form.Description().formClass == "TFrmCurve_Biquadratic") {
            Type(form, "Name", "New");
            return int(QDialog::Accepted);
        }
        form.show();
        form.findChild<QPushButton*>("Button4")->click();
        EXPECT_EQ(data.GetProp(kCapacityCurve), "New");  // renamed in the document
        EXPECT_EQ(TextIn(form, kCapacityCurve), "New");
        EXPECT_EQ(TextIn(form, kEirCurve), "New");
        EXPECT_EQ(TextIn(form, kPlrCurve), "Plr");
        return int(QDialog::Accepted);
    });
    Dialogs().answers = {Answer::Yes, Answer::Yes};  // the curve's and the chiller's empty fields
    EditDeviceData("TFrmChiller_Electric_Eir", *node);
    EXPECT_EQ(CurveNames(), (std::vector<std::string>{"New", "Plr"}));
    EXPECT_EQ(data.GetProp(kCapacityCurve), "New");
    EXPECT_EQ(data.GetProp(kEirCurve), "New");
}

// A dataset without its curve sheets: OK stores the values, says what is
// wrong, and the node's caption follows the name all the same.
TEST_F(EirAbsorptionChillerFormsTest, DatasetWithoutCurveSheetsStillStoresTheName) {
    QTemporaryDir dir;
    const QString path = dir.filePath("chillers.xls");
    QProcess python;
    python.start("/usr/bin/python3", {"-c",
                                      "import sys, xlwt\n"
                                      "wb = xlwt.Workbook()\n"
                                      "wb.add_sheet('Chiller').write(3, 0, 'ModelA')\n"
                                      "wb.save(sys.argv[1])\n",
                                      path});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const auto broken = platform::workbook::Workbook::Open(path.toStdString());
    SetChillerDataset(&broken);
    TGraphNode* node = Insert("TChiller_Electric_Eir");
    Script([](TPropertyForm& form) {
        form.show();
        Type(form, "ChillerName", "ModelA");
        return int(QDialog::Accepted);
    });
    Dialogs().answers = {Answer::Yes};
    EditProperties(*node, PropertyEditorFor("TChiller_Electric_Eir"));
    EXPECT_EQ(node->Data()->GetProp("ChillerName"), "ModelA");
    EXPECT_EQ(node->Text, "ModelA");
    ASSERT_FALSE(Texts().empty());
    EXPECT_NE(Texts().back().find("CURVE BIQUADRATIC CAPFT"), std::string::npos);
}

// The field's text on leaving it and the message it gives ("" for none).
struct ExitCase {
    const char* form;
    const char* field;
    const char* text;
    std::string message;
};

TEST_F(EirAbsorptionChillerFormsTest, TwinsDifferInTheirBounds) {
    const std::string max = " must be smaller than the maximization ";
    const std::string min = " must be larger than the minimization ";
    const std::vector<ExitCase> cases = {
        {"TFrmChiller_Electric_Eir", "MinimumPartLoadRatio", "0.2", ""},
        {"TFrmChiller_Electric_ReformulatedEir", "MinimumPartLoadRatio", "0.2",
         "Minimum Part Load Ratio" + max + "0.100000001490116"},
        {"TFrmChiller_Electric_ReformulatedEir", "MinimumUnloadingRatio", "0.2", ""},
        {"TFrmChiller_Electric_Eir", "LeavingChilledWaterLowerTemperatureLimit", "5", ""},
        {"TFrmChiller_Electric_ReformulatedEir", "LeavingChilledWaterLowerTemperatureLimit", "5",
         "Leaving Chilled Water Lower Temperature Limit" + max + "2"},
        {"TFrmChiller_Electric_ReformulatedEir", "LeavingChilledWaterLowerTemperatureLimit", "-40",
         ""},
        {"TFrmChiller_Electric_Eir", "CompressorMotorEfficiency", "1.5",
         "Compressor Motor Efficiency" + max + "1"},
        {"TFrmChiller_Absorption", "MaximumPartLoadRatio", "0", ""},
        {"TFrmChiller_DirectFiredAbsorption", "MaximumPartLoadRatio", "0.5", ""},
        {"TFrmChiller_DirectFiredAbsorption", "MaximumPartLoadRatio", "0.49",
         "Maximum Part Load Ratio" + min + "0.5"},
        {"TFrmChiller_DirectFiredAbsorption", "FuelType", "coal", ""},
        // a curve's name, as the engine reads it
        {"TFrmChiller_DirectFiredAbsorption",
         "FuelInputToHeatOutputRatioDuringHeatingOnlyFunction", "Boiler Efficiency Curve", ""},
        {"TFrmChiller_Absorption_Indirect", "MaximumPartLoadRatio", "1.1", ""},
        {"TFrmChiller_Absorption_Indirect", "MaximumPartLoadRatio", "1.2",
         "Maximum Part Load Ratio" + max + "1.10000002384186"},
        {"TFrmChiller_Absorption_Indirect", "MinimumPartLoadRatio", "1.01",
         "Minimum Part Load Ratio" + max + "1"},
        {"TFrmChiller_Absorption_Indirect", "CondenserInletTemperatureLowerLimit", "-5", ""},
        {"TFrmChiller_Absorption_Indirect", "DesignChilledWaterFlowRate", "-1",
         "Design Chilled Water Flow Rate" + min + "0"},
        {"TFrmChiller_Absorption", "DesignGeneratorFluidFlowRate", "autosize", ""},
        {"TFrmChiller_Absorption", "DegreeofSubcoolinginSteamGenerator", "x",
         "Degree of Subcooling in Steam Generator must be decimal"},
    };
    ScopedLanguage lang(Language::English);
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.field + " = " + c.text);
        TPropertyForm form(Form(c.form), &doc);
        const auto shown = Exit(form, c.field, c.text);
        EXPECT_EQ(shown.empty() ? "" : shown.front(), c.message);
        EXPECT_LE(shown.size(), 1u);
    }
    ScopedLanguage chinese(Language::Chinese);
    TPropertyForm form(Form("TFrmChiller_Electric_ReformulatedEir"), &doc);
    EXPECT_EQ(Exit(form, "MinimumPartLoadRatio", "0.2"),
              std::vector<std::string>{"部分负荷率下限必须小于上限 0.100000001490116"});
    EXPECT_EQ(form.Pages()->currentIndex(), 1);  // the field's page came forward
}

TEST_F(EirAbsorptionChillerFormsTest, CurveListsFollowEachForm) {
    AddCurve("TCurve_Quadratic", "b quad");
    AddCurve("TCurve_Biquadratic", "c biq");
    AddCurve("TCurve_Cubic", "A cubic");
    const struct {
        const char* form;
        const char* field;
        std::vector<std::string> items;
    } cases[] = {
        {"TFrmChiller_Electric_Eir", kEirCurve, {"c biq"}},
        {"TFrmChiller_Electric_Eir", kPlrCurve, {"b quad"}},
        {"TFrmChiller_Electric_ReformulatedEir", kPlrCurve, {"c biq"}},
        {"TFrmChiller_Absorption_Indirect",
         "GeneratorHeatInputCorrectionFunctionofChilledWaterTemperatur",
         {"A cubic", "b quad", "c biq"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.field);
        TPropertyForm form(Form(c.form), &doc);
        TFormCombo* combo = ComboOf(form, c.field);
        ASSERT_NE(combo, nullptr);
        combo->DropDown();
        EXPECT_EQ(combo->Items(), c.items);
    }
    // The reformulated form opens on its node page and has no "More" buttons.
    TPropertyForm reformulated(Form("TFrmChiller_Electric_ReformulatedEir"), &doc);
    EXPECT_EQ(reformulated.Pages()->currentIndex(), 2);
    EXPECT_EQ(reformulated.findChild<QPushButton*>("Button3"), nullptr);
}

// The generator fields hold the store back when empty though unstarred.
TEST_F(EirAbsorptionChillerFormsTest, AbsorptionGeneratorFieldsAreRequired) {
    TGraphNode* node = Insert("TChiller_Absorption");
    TDeviceData& data = *node->Data();
    for (const char* prop :
         {"NominalCapacity", "NominalPumpingPower", "PlantSideInletNode", "PlantSideOutletNode",
          "CondenserSideInletNode", "CondenserSideOutletNode", "GeneratorFluidType",
          "DesignGeneratorFluidFlowRate", "DegreeofSubcoolinginSteamGenerator"})
        if (data.GetProp(prop).empty()) data.SetProp(prop, "1");
    for (const char* prop : {"GeneratorFluidType", "DesignGeneratorFluidFlowRate",
                             "DegreeofSubcoolinginSteamGenerator"}) {
        SCOPED_TRACE(prop);
        {
            TPropertyForm form(Form("TFrmChiller_Absorption"), &doc);
            EXPECT_EQ(form.findChild<QLabel*>(QString("Star_") + prop), nullptr);
        }
        Script([prop](TPropertyForm& form) {
            Type(form, prop, "");
            return int(QDialog::Accepted);
        });
        Dialogs().shown.clear();
        Dialogs().answers = {Answer::No};
        EditDeviceData("TFrmChiller_Absorption", *node);
        EXPECT_EQ(Texts(), std::vector<std::string>{Editor().MsgDataIncomplete});
        EXPECT_FALSE(data.GetProp(prop).empty());
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
