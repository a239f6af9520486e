// Names of the building model in the fields that offer them: a zone,
// surface, material or construction named in Chinese is taken as the list
// offers it, while typed Chinese text that no building name matches, and the
// names of the suite's own objects, are still refused; in a zone field as no
// zone of the building.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;

const std::string kChinese = "Chinese characters is not allowed";

// What a zone field says of typed Chinese that no zone of the building bears.
std::string NoSuchZone(const std::string& zone) {
    return platform::ui::UseChinese()
               ? "建筑模型中没有名为“" + zone + "”的温区；请从列表中选择温区。"
               : "No zone of the building model is named \"" + zone +
                     "\"; pick one of its zones from the list.";
}

class BuildingNamesFormsTest : public FormsTest {
protected:
    BuildingNamesFormsTest() {
        doc.Names.Set(NameArea::Zones, 0, "办公室1-1");
        doc.Names.Set(NameArea::Zones, 1, "会议室2-1");
        doc.Names.Set(NameArea::Surfaces, 0, "南墙1");
        doc.Names.Set(NameArea::Materials, 0, "混凝土");
        doc.Names.Set(NameArea::Constructions, 0, "外墙");
    }
    // A building name of the area the list offers; empty for another list.
    static std::string NameOffered(const ListSource& list) {
        switch (list.kind) {
            case ListSource::Zones:
                return "会议室2-1";
            case ListSource::Surfaces:
                return "南墙1";
            case ListSource::Materials:
                return "混凝土";
            case ListSource::Constructions:
                return "外墙";
            default:
                return {};
        }
    }
};

// Every checked field whose list the building's names fill: the list offers
// the Chinese name and leaving the field with it says nothing; Chinese text
// that is no building name (nor one of another kind) is refused, in a zone
// field as no zone of the building, while a typed ASCII zone stays.
TEST_F(BuildingNamesFormsTest, EveryFieldOfferingBuildingNamesTakesThemAsTheyStand) {
    ScopedLanguage lang(Language::English);
    int fields = 0;
    for (const FormDescription* d : Forms().All()) {
        for (const FieldSpec& f : d->fields) {
            const std::string name = NameOffered(f.list);
            if (name.empty() || f.check.kind == CheckKind::None) continue;
            SCOPED_TRACE(d->formClass + "." + f.prop);
            ++fields;
            TPropertyForm form(*d, &doc);
            auto* combo = dynamic_cast<TFormCombo*>(form.Control(f.prop));
            ASSERT_NE(combo, nullptr);
            combo->DropDown();
            const std::vector<std::string> items = combo->Items();
            EXPECT_NE(std::find(items.begin(), items.end(), name), items.end());
            EXPECT_EQ(Exit(form, f.prop, name), std::vector<std::string>{});
            const bool zones = f.list.kind == ListSource::Zones;
            for (const std::string& other : {std::string("厨房"), name + "x"})
                EXPECT_EQ(Exit(form, f.prop, other),
                          std::vector<std::string>{zones ? NoSuchZone(other) : kChinese});
            if (zones) {
                EXPECT_EQ(Exit(form, f.prop, "Kitchen"), std::vector<std::string>{});
            } else {
                EXPECT_EQ(Exit(form, f.prop, "办公室1-1"), std::vector<std::string>{kChinese});
            }
        }
    }
    EXPECT_GT(fields, 10);
}

// Through OK: a zone sizing and a thermostatic zone control take a Chinese
// zone picked from their lists, and a sizing holding one takes another
// change; the control's own name in Chinese is still refused.
TEST_F(BuildingNamesFormsTest, SizingAndThermostatTakeAChineseZoneThroughOk) {
    ScopedLanguage lang(Language::English);
    struct Case {
        std::string cls, form, zoneField, other, otherText;
    };
    const Case cases[] = {
        {"TZoneSizing", "TFrmZoneSizing", "NameOfAZone", "ZoneCoolingDesignSupplyAirTemperature",
         "13"},
        {"TZoneControl_Thermostatic", "TFrmZoneControl_Thermostatic", "ZoneName",
         "ControlTypeScheduleName", "Zone Control Type Sched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        std::unique_ptr<TSystemData> data = CreateSystemData(c.cls, &doc);
        auto okWith = [&](const std::function<void(TPropertyForm&)>& edit) {
            Dialogs().shown.clear();
            Dialogs().answers = {platform::ui::Answer::Yes};  // a required field left empty
            Script([&](TPropertyForm& form) {
                form.show();
                QApplication::setActiveWindow(&form);
                edit(form);
                QTest::mouseClick(form.OkButton(), Qt::LeftButton);
                EXPECT_FALSE(form.isVisible());
                return form.result();
            });
            const bool stored = EditSystemData(c.form, *data, false);
            Dialogs().answers.clear();
            const std::vector<std::string> shown = Texts();
            EXPECT_EQ(std::count(shown.begin(), shown.end(), kChinese), 0);
            return stored;
        };
        // Picked from the list, with the focus in the field.
        EXPECT_TRUE(okWith([&](TPropertyForm& form) {
            auto* zone = dynamic_cast<TFormCombo*>(form.Control(c.zoneField));
            zone->setFocus(Qt::MouseFocusReason);
            zone->DropDown();
            zone->setCurrentIndex(zone->findText(QString::fromStdString("办公室1-1")));
        }));
        EXPECT_EQ(data->GetProp(c.zoneField), "办公室1-1");
        // Another value changed while the zone stays.
        EXPECT_TRUE(okWith([&](TPropertyForm& form) {
            QWidget* other = form.Control(c.other);
            other->setFocus(Qt::MouseFocusReason);
            Type(form, c.other, c.otherText);
        }));
        EXPECT_EQ(data->GetProp(c.zoneField), "办公室1-1");
        EXPECT_EQ(data->GetProp(c.other), c.otherText);
    }
    // The suite's own object keeps the rule.
    TPropertyForm form(Form("TFrmZoneControl_Thermostatic"), &doc);
    EXPECT_EQ(Exit(form, "ThermostatName", "办公室1-1"), std::vector<std::string>{kChinese});
}

// The zone sizing (a name check), the thermostat (a field check) and a
// plenum's zone (a connector's form), in both languages: a mistyped Chinese
// zone is named as no zone of the building, an ASCII one stays, the
// building's zone passes.
TEST_F(BuildingNamesFormsTest, AMistypedZoneIsNoZoneOfTheBuildingInBothLanguages) {
    const std::pair<const char*, const char*> fields[] = {
        {"TFrmZoneSizing", "NameOfAZone"},
        {"TFrmZoneControl_Thermostatic", "ZoneName"},
        {"TFrmZoneSupplyPlenum", "ZoneName"}};
    for (Language language : {Language::English, Language::Chinese}) {
        ScopedLanguage lang(language);
        for (const auto& [formClass, prop] : fields) {
            SCOPED_TRACE(std::string(formClass) + "." + prop);
            TPropertyForm form(Form(formClass), &doc);
            EXPECT_EQ(Exit(form, prop, "办公室1-2"),
                      std::vector<std::string>{NoSuchZone("办公室1-2")});
            EXPECT_EQ(Exit(form, prop, "SPACE1-2"), std::vector<std::string>{});
            EXPECT_EQ(Exit(form, prop, "办公室1-1"), std::vector<std::string>{});
        }
    }
}

// Every field offering the building's zones lists them in the building
// model's order, as the zone-group picker does, also once a typed key has
// dropped the list down.
TEST_F(BuildingNamesFormsTest, ZoneListsKeepTheBuildingsOrder) {
    doc.Names.Set(NameArea::Zones, 2, "Atrium");
    const std::vector<std::string> building = doc.Names.Names(NameArea::Zones);
    ASSERT_EQ(building, (std::vector<std::string>{"办公室1-1", "会议室2-1", "Atrium"}));
    int fields = 0;
    for (const FormDescription* d : Forms().All()) {
        for (const FieldSpec& f : d->fields) {
            if (f.list.kind != ListSource::Zones) continue;
            SCOPED_TRACE(d->formClass + "." + f.prop);
            ++fields;
            TPropertyForm form(*d, &doc);
            auto* combo = dynamic_cast<TFormCombo*>(form.Control(f.prop));
            ASSERT_NE(combo, nullptr);
            combo->DropDown();
            EXPECT_EQ(combo->Items(), building);
            if (combo->lineEdit()->isReadOnly()) continue;
            form.show();
            combo->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(combo, Qt::Key_A);
            combo->hidePopup();
            EXPECT_EQ(combo->Items(), building);
        }
    }
    EXPECT_GE(fields, 2);
}

}  // namespace
}  // namespace plenarium::forms::testing
