// The coil and fan forms where they differ from the plain table families:
// the night-ventilation fan list, the gas coil's ten fields,
// the legacy checks of the Chinese-only coils, the twins' differing checks,
// and the outdoor-air mixer's two names and the humidifier through their forms.
#include <QPushButton>
#include <QTest>

#include "editor/core/name_integrity.h"
#include "editor/core/registry.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;

class AirsideFormsTest : public FormsTest {
protected:
    // The messages of leaving `prop` of a new `formClass` form holding `text`.
    std::vector<std::string> Leave(const std::string& formClass, const std::string& prop,
                                   const std::string& text) {
        const FormDescription* d = Forms().Find(formClass);
        if (!d) return {"no form " + formClass};
        TPropertyForm form(*d, &doc);
        Type(form, prop, text);
        Dialogs().shown.clear();
        form.RunExitHandler(form.Control(prop));
        return Texts();
    }
};

TEST_F(AirsideFormsTest, NightVentilationListsDrawnFansNewestFirst) {
    const FormDescription* night = Forms().Find("TFrmFanPerformance_NightVentilation");
    ASSERT_NE(night, nullptr);
    TPropertyForm form(*night, &doc);
    auto* fans = dynamic_cast<TFormCombo*>(form.Control("Nameofafandefinedelsewhere"));
    ASSERT_NE(fans, nullptr);
    fans->DropDown();
    EXPECT_TRUE(fans->Items().empty());

    TGraphNode* cv = Insert("TFan_Simple_ConstVolume");
    Insert("TFanPerformance_NightVentilation");  // names a fan, is none
    Insert("TBoiler_Simple");
    TGraphNode* exhaust = Insert("TFan_ZoneExhaust");
    TGraphNode* vv = Insert("TFan_Simple_VariableVolume");
    // The data object's name is listed, not the caption; a shared name twice.
    exhaust->Data()->SetProp("ExhaustFanName", "Shared");
    vv->Data()->SetProp("FanName", "Shared");
    Type(form, "Nameofafandefinedelsewhere", "typed");
    fans->DropDown();
    EXPECT_EQ(fans->Items(), (std::vector<std::string>{"Shared", "Shared", cv->DataName()}));
    EXPECT_EQ(TextIn(form, "Nameofafandefinedelsewhere"), "typed");
}

// The night-ventilation object names a fan by its name property: pointing it
// at another fan, editing the fan it names and deleting it leave the fans,
// their branch rows and their names alone; renaming a fan carries it along.
TEST_F(AirsideFormsTest, NightVentilationNamesItsFanWithoutTakingItsName) {
    InstallNameIntegrity(doc);
    TGraphNode* first = Insert("TFan_Simple_ConstVolume");
    TGraphNode* second = Insert("TFan_OnOff");
    TGraphNode* night = Insert("TFanPerformance_NightVentilation");
    const std::string one = first->Text, two = second->Text;
    TSystemData* branch = doc.List(Group::Branches).Add(CreateSystemData("TBranch", &doc));
    branch->Cells = {"Fan:ConstantVolume", one, "A", "B", "ACTIVE",
                     "Fan:OnOff",          two, "B", "C", "ACTIVE"};
    const std::vector<std::string> cells = branch->Cells;
    auto edit = [this](TGraphNode* node, const std::string& prop, const std::string& text) {
        doc.Selection.Clear();
        doc.Selection.Add(node);
        Dialogs().shown.clear();
        Script([prop, text](TPropertyForm& form) {
            if (!text.empty()) Type(form, prop, text);
            return int(QDialog::Accepted);
        });
        EditDeviceData(FormClassNameFor(node->ClassName()), *node);
    };

    edit(night, "Nameofafandefinedelsewhere", one);
    EXPECT_EQ(night->Text, one);
    edit(night, "Nameofafandefinedelsewhere", two);
    EXPECT_EQ(night->Text, two);
    EXPECT_EQ(first->DataName(), one);
    EXPECT_EQ(second->DataName(), two);
    EXPECT_EQ(branch->Cells, cells);

    edit(second, "FanName", "");  // OK on the named fan, unchanged
    EXPECT_TRUE(Texts().empty()) << Texts().front();
    edit(second, "FanName", "Night Fan");
    EXPECT_EQ(night->Data()->GetProp("Nameofafandefinedelsewhere"), "Night Fan");
    EXPECT_EQ(night->Text, "Night Fan");
    EXPECT_EQ(doc.FindNodeByName("Night Fan"), second);

    night->SetState(osDeleting);
    EXPECT_EQ(branch->Cells[1], one);
    EXPECT_EQ(branch->Cells[6], "Night Fan");
    EXPECT_EQ(branch->Cells.size(), cells.size());
}

// The engine stops on two night ventilations naming one fan (letter case
// ignored): the field refuses a fan another one names, on leaving it and on
// a click on OK; the edited one's own fan and other fans pass.
TEST_F(AirsideFormsTest, TwoNightVentilationsCannotNameOneFan) {
    ScopedLanguage lang(Language::English);
    TGraphNode* fan = Insert("TFan_OnOff");
    TGraphNode* other = Insert("TFan_Simple_ConstVolume");
    TGraphNode* first = Insert("TFanPerformance_NightVentilation");
    TGraphNode* second = Insert("TFanPerformance_NightVentilation");
    first->Data()->SetProp("Nameofafandefinedelsewhere", fan->DataName());
    const std::string prop = "Nameofafandefinedelsewhere";
    const std::vector<std::string> taken{Editor().MsgNameExists};
    const struct {
        TGraphNode* edited;
        std::string text;
        std::vector<std::string> shown;
    } cases[] = {
        {second, fan->DataName(), taken},
        {second, AsciiLowerCase(fan->DataName()), taken},
        {second, " " + fan->DataName() + " ", taken},  // the engine reads it without the blanks
        {second, other->DataName(), {}},
        {first, fan->DataName(), {}},  // its own fan
        {second, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        doc.Selection.Clear();
        doc.Selection.Add(c.edited);
        EXPECT_EQ(Leave("TFrmFanPerformance_NightVentilation", prop, c.text), c.shown);
    }

    doc.Selection.Clear();
    doc.Selection.Add(second);
    TPropertyForm form(Form("TFrmFanPerformance_NightVentilation"), &doc);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget* field = form.Control(prop);
    field->setFocus(Qt::MouseFocusReason);
    Type(form, prop, fan->DataName());
    Dialogs().shown.clear();
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Texts(), taken);
    EXPECT_EQ(QApplication::focusWidget(), field);
    Type(form, prop, other->DataName());
    Dialogs().shown.clear();
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(Texts().empty());
}

// The gas coil edits its own ten fields: each is loaded and stored.
TEST_F(AirsideFormsTest, GasCoilLoadsAndStoresItsTenFields) {
    TGraphNode* node = Insert("TCoil_Gas_Heating");
    TDeviceData& data = *node->Data();
    const std::vector<PropInfo>& props = PropList(data);
    ASSERT_EQ(props.size(), 10u);
    for (size_t i = 1; i < props.size(); ++i) data.SetPropAt(int(i), "v" + std::to_string(i));
    std::vector<std::string> loaded;
    Script([&](TPropertyForm& form) {
        for (const PropInfo& p : props) {
            loaded.push_back(TextIn(form, p.name));
            if (p.name != "CoilName") Type(form, p.name, "w" + TextIn(form, p.name));
        }
        return int(QDialog::Accepted);
    });
    EditDeviceData("TFrmCOIL_Gas_Heating", *node);
    for (size_t i = 1; i < props.size(); ++i) {
        EXPECT_EQ(loaded[i], "v" + std::to_string(i)) << props[i].name;
        EXPECT_EQ(data.PropAt(int(i)), "wv" + std::to_string(i)) << props[i].name;
    }

    // Leaving the burner efficiency checks it under its own fixed caption.
    ScopedLanguage lang(Language::English);
    EXPECT_EQ(Leave("TFrmCOIL_Gas_Heating", "GasBurnerEfficiencyoftheCoil", "1.5"),
              std::vector<std::string>{"气体燃烧效率 must be smaller than the maximization 1"});
}

// Leaving a field: the message shown, empty for none.
struct CheckCase {
    const char* form;
    const char* field;
    const char* text;
    const char* message;
    Language lang = Language::English;
};

TEST_F(AirsideFormsTest, FieldChecksFollowEachFormsTable) {
    const Language cn = Language::Chinese;
    const CheckCase cases[] = {
        {"TFrmCOIL_Electric_Heating", "EfficiencyoftheCoil", "1", ""},
        {"TFrmCOIL_Electric_Heating", "EfficiencyoftheCoil", "AUTOSIZE", ""},
        {"TFrmCOIL_Electric_Heating", "EfficiencyoftheCoil", "1.01",
         "Efficiency of the Coil must be smaller than the maximization 1"},
        {"TFrmCOIL_Electric_Heating", "CoilTempSetpointNode", "", ""},  // starred, optional
        {"TFrmCOIL_Water_SimpleHeating", "NominalCapacity", "-1", "名义容量必须大于下限 0", cn},
        {"TFrmCOIL_Water_SimpleHeating", "RatedRatioforAirandWaterConvection", "-0.5",
         "Rated Ratio for Air and Water Convection must be larger than the minimization 0"},
        {"TFrmCOIL_Water_Cooling", "DesignInletAirTemperature", "warm",
         "Design Inlet Air Temperature must be decimal"},
        // The Chinese-only forms name a field by its fixed caption in either language.
        {"TFrmCOIL_Steam_AirHeating", "DegreeofSubcoolinginCoil", "0.5",
         "盘管的过冷度 must be larger than the minimization 1"},
        {"TFrmCOIL_Steam_AirHeating", "DegreeofLoopSubcooling", "10", ""},
        {"TFrmCOIL_Steam_AirHeating", "DegreeofLoopSubcooling", "20.5",
         "环路的过冷度 must be smaller than the maximization 20"},
        {"TFrmCOIL_Steam_AirHeating", "MaxSteamVolumeFlowRate", "x", "最大蒸汽流量必须是小数类型的",
         cn},
        {"TFrmCOIL_Water_DesuperheaterHeating", "RatedHeatReclaimRecoveryEfficiency", "0.3", ""},
        {"TFrmCOIL_Water_DesuperheaterHeating", "RatedHeatReclaimRecoveryEfficiency", "0.31",
         "额定热回收范围 must be smaller than the maximization 0.300000011920929"},
        {"TFrmCOIL_Water_DesuperheaterHeating", "DesuperheaterWaterVolumetricFlowRate", "-1",
         "过热水流量 must be larger than the minimization 0"},
        {"TFrmCOIL_Water_DesuperheaterHeating", "HeatingSourceType", "", "热源类型不能为空"},
        {"TFrmCOIL_Water_CoolingHeatExchangerAssisted", "HeatExchangerName", "",
         "换热器的名字名称不能为空"},
        {"TFrmCOIL_Water_DetailedFlatCooling", "CoilAirOutletNode", "", "盘管出风点不能为空"},
        {"TFrmCOIL_Water_DetailedFlatCooling", "FinSpacing", "x", ""},
        // Fans: the variable-volume motor efficiency has no check, its twins have.
        {"TFrmFan_Simple_VariableVolume", "MotorEfficiency", "abc", ""},
        {"TFrmFan_Simple_VariableVolume", "FanTotalEfficiency", "1.0001",
         "Fan Total Efficiency must be smaller than the maximization 1"},
        {"TFrmFan_Simple_ConstVolume", "MotorEfficiency", "2",
         "Motor Efficiency must be smaller than the maximization 1"},
        {"TFrmFan_OnOff", "FanTotalEfficiency", "autosize", ""},
        {"TFrmFan_OnOff", "FanInletNode", "风机", ""},
        {"TFrmFan_ZoneExhaust", "FanTotalEfficiency", "-0.1", "总的风机效率必须大于下限 0", cn},
        {"TFrmFanPerformance_NightVentilation", "Fantotalefficiency", "1.2",
         "Fan total efficiency must be smaller than the maximization 1"},
        {"TFrmFanPerformance_NightVentilation", "Nameofafandefinedelsewhere", "", ""},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.field + " = " + c.text);
        ScopedLanguage lang(c.lang);
        std::vector<std::string> expected;
        if (*c.message) expected.push_back(c.message);
        EXPECT_EQ(Leave(c.form, c.field, c.text), expected);
    }
}

// A legacy name check speaks on OK but never holds the save back; an empty
// required field of a bilingual coil does.
TEST_F(AirsideFormsTest, LegacyNameChecksNeverAskBeforeStoring) {
    TGraphNode* desuperheater = Insert("TCoiL_Water_DesuperheaterHeating");
    TDeviceData& data = *desuperheater->Data();
    data.SetProp("HeatingSourceType", "COMPRESSOR RACK:REFRIGERATED CASE");
    Script([](TPropertyForm& form) {
        for (const char* prop :
             {"RatedInletWaterTemperature", "RatedOutdoorAirTemperature",
              "MaximumInletWaterTemperatureforHeatReclaim", "HeatingSourceName",
              "DesuperheaterWaterInletNodeName", "DesuperheaterWaterOutletNodeName",
              "DesuperheaterCoilSetPointTemperatureScheduleName",
              "HeatReclaimEfficiencyModifierCurveNamefunctionoftemperature", "WaterHeaterTankName"})
            Type(form, prop, "1");
        Type(form, "CoilName", "Desuper 1");
        Type(form, "DesuperheaterWaterVolumetricFlowRate", "0.001");
        Type(form, "HeatingSourceType", "");
        return int(QDialog::Accepted);
    });
    EditDeviceData("TFrmCOIL_Water_DesuperheaterHeating", *desuperheater);
    EXPECT_EQ(Texts(), std::vector<std::string>{"热源类型不能为空"});
    EXPECT_EQ(data.GetProp("HeatingSourceType"), "");
    EXPECT_EQ(desuperheater->Text, "Desuper 1");

    TGraphNode* cooling = Insert("TCoil_Water_Cooling");
    const std::string inlet = cooling->Data()->GetProp("CoilWaterInletNode");
    Dialogs().shown.clear();
    Dialogs().answers = {platform::ui::Answer::No};
    Script([](TPropertyForm& form) {
        Type(form, "AvailableSchedule", "");
        Type(form, "CoilWaterInletNode", "W1");
        Type(form, "CoilWaterOutletNode", "W2");
        return int(QDialog::Accepted);
    });
    EditDeviceData("TFrmCOIL_Water_Cooling", *cooling);
    EXPECT_EQ(Texts(), std::vector<std::string>{Editor().MsgDataIncomplete});
    EXPECT_EQ(cooling->Data()->GetProp("CoilWaterInletNode"), inlet);
}

// The mixer's own name and its outdoor air system's name both stand among
// the drawn objects: another node's caption is refused, the mixer's own
// names pass; the equipment list is required, the controller list not.
TEST_F(AirsideFormsTest, MixerNamesAndListsThroughItsForm) {
    ScopedLanguage lang(Language::English);
    TGraphNode* boiler = Insert("TBoiler_Simple");
    TGraphNode* mixer = Insert("TOutsideAirMixer");  // selected: the edited node
    TDeviceData& data = *mixer->Data();
    const std::string oa = data.GetProp("OASystemName");
    data.SetProp("NameOfAnAirLoopEquipmentList", "EL");
    data.SetProp("NameOfASystemAvailabilityManagerList", "AML");
    const std::string exists = "The Name Has Already Existed";
    for (const char* field : {"Name", "OASystemName"}) {
        TPropertyForm form(Form("TFrmOutsideAirMixer"), &doc);
        EXPECT_EQ(Exit(form, field, boiler->Text), std::vector<std::string>{exists}) << field;
        EXPECT_EQ(Exit(form, field, mixer->Text), std::vector<std::string>{}) << field;
        EXPECT_EQ(Exit(form, field, oa), std::vector<std::string>{}) << field;
    }
    for (const bool equipmentList : {false, true}) {
        SCOPED_TRACE(equipmentList);
        Script([&](TPropertyForm& form) {
            Type(form, "OASystemName", "OA System 9");
            Type(form, "ControllerListName", "");
            if (!equipmentList) Type(form, "NameOfAnAirLoopEquipmentList", "");
            return int(QDialog::Accepted);
        });
        Dialogs().shown.clear();
        Dialogs().answers = {platform::ui::Answer::No};
        EditDeviceData("TFrmOutsideAirMixer", *mixer);
        EXPECT_EQ(Texts().size(), equipmentList ? 0u : 1u);
        EXPECT_EQ(data.GetProp("OASystemName"), equipmentList ? "OA System 9" : oa);
        Dialogs().answers.clear();
    }
}

// The outdoor air system may bear the mixer's own name; renaming the system
// then leaves the equipment list naming the mixer.
TEST_F(AirsideFormsTest, OutdoorAirSystemRenamedApartFromTheMixerOfTheSameName) {
    InstallNameIntegrity(doc);
    doc.Names.Set(NameArea::Classes, 0, "TOutsideAirMixer");
    doc.Names.Set(NameArea::Types, 0, "OutdoorAir:Mixer");
    TGraphNode* mixer = Insert("TOutsideAirMixer");
    const std::string name = mixer->Text;
    TDeviceData& data = *mixer->Data();
    data.SetProp("OASystemName", name);
    data.SetProp("NameOfAnAirLoopEquipmentList", "EL");
    data.SetProp("NameOfASystemAvailabilityManagerList", "AML");
    TSystemData* branch = doc.List(Group::Branches).Add(CreateSystemData("TBranch", &doc));
    branch->Cells = {"AirLoopHVAC:OutdoorAirSystem", name, "A", "B", "ACTIVE"};
    TSystemData* list =
        doc.List(Group::EquipmentLists).Add(CreateSystemData("TAirLoopEquipmentList", &doc));
    list->SetProp("Name", "EL");
    list->Cells = {"OutdoorAir:Mixer", name};
    Script([](TPropertyForm& form) {
        Type(form, "OASystemName", "OA System 9");
        return int(QDialog::Accepted);
    });
    EditDeviceData("TFrmOutsideAirMixer", *mixer);
    EXPECT_EQ(mixer->Text, name);
    EXPECT_EQ(data.GetProp("OASystemName"), "OA System 9");
    EXPECT_EQ(branch->Cells[1], "OA System 9");
    EXPECT_EQ(list->Cells[1], name);
}

TEST_F(AirsideFormsTest, HumidifierKeepsATypedTankAndAnEmptySchedule) {
    ScopedLanguage lang(Language::English);
    TGraphNode* humidifier = Insert("THumidifier_Steam_Electrical");
    EXPECT_EQ(Leave("TFrmHumidifier_Steam_Electrical", "RatedPower", "-1"),
              std::vector<std::string>{"Rated power must be larger than the minimization 0"});
    Script([](TPropertyForm& form) {
        auto* tank = dynamic_cast<TFormCombo*>(form.Control("NameOfWaterStorageTank"));
        Type(form, "NameOfWaterStorageTank", "Tank 7");
        tank->DropDown();  // no tank drawn: an empty list, the typed name kept
        EXPECT_EQ(tank->count(), 0);
        Type(form, "AvailableSchedule", "");
        Type(form, "RatedPower", "100");
        return int(QDialog::Accepted);
    });
    Dialogs().shown.clear();
    EditDeviceData("TFrmHumidifier_Steam_Electrical", *humidifier);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(humidifier->Data()->GetProp("NameOfWaterStorageTank"), "Tank 7");
    EXPECT_EQ(humidifier->Data()->GetProp("RatedPower"), "100");
}

}  // namespace
}  // namespace plenarium::forms::testing
