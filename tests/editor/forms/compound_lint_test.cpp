// Lint of every registered compound form, without a window: mirrors join
// the two names of one shared value and feed a greyed copy, every shared
// value of the data class has its one mirror, and the handler families come
// to the counts the forms are specified with.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "editor/forms/compound/compound_forms.h"
#include "editor/forms/forms.h"
#include "editor/model/class_info.h"
#include "editor/model/nocase.h"

namespace plenarium::forms::testing {
namespace {

// Bound handlers per family.
struct Families {
    int fieldExit = 0;   // FieldExitCheck
    int nameExit = 0;    // NameFieldExit
    int listDrop = 0;    // ListDropDown: a document list
    int pickerDrop = 0;  // PickerDropDown: a picker (water tanks, nodes, ...)
    int curveDrop = 0;   // CurveDropDown
    int mirrors = 0;     // MirrorChange, one per target
    bool operator==(const Families&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Families& f) {
    return os << f.fieldExit << " / " << f.nameExit << " / " << f.listDrop << " / " << f.pickerDrop
              << " / " << f.curveDrop << " / " << f.mirrors;
}

const std::map<std::string, Families, std::less<>> kCounts = {
    {"TFrmFanCoilUnit_4Pipe_FanCon", {61, 1, 5, 1, 0, 11}},
    {"TFrmFanCoilUnit_4Pipe_FanVar", {68, 1, 5, 1, 0, 11}},
    {"TFrmFanCoilUnit_4Pipe_FanOnF", {47, 5, 5, 1, 0, 11}},
    {"TFrmZoneHVAC_PackagedTerminalAirConditioner_FCVCHE", {41, 5, 6, 2, 5, 9}},
    {"TFrmZoneHVAC_PackagedTerminalAirConditioner_FOFCHE", {42, 5, 6, 2, 5, 9}},
    {"TFrmZoneHVAC_PackagedTerminalAirConditioner_FCVCHW", {52, 5, 6, 2, 5, 9}},
    {"TFrmZoneHVAC_PackagedTerminalAirConditioner_FOFCHW", {52, 5, 6, 2, 5, 9}},
    {"TFrmZoneHVAC_PackagedTerminalHeatPump_FanCon", {63, 4, 7, 2, 11, 11}},
    {"TFrmZoneHVAC_PackagedTerminalHeatPump_FanOnF", {63, 4, 7, 2, 11, 11}},
    {"TFrmZoneHVAC_WaterToAirHeatPump_FanCon", {70, 5, 3, 0, 0, 11}},
    {"TFrmZoneHVAC_WaterToAirHeatPump_FanOnF", {70, 5, 3, 0, 0, 11}},
    {"TFrmZoneHVAC_EnergyRecoveryVentilator", {31, 3, 4, 0, 0, 9}},
    // Besides the others, the controlling zone's check: the engine requires the zone;
    // the unitary heat pumps' zone pickers.
    {"TFrmUnitarySystem_HeatPump_AirToAir_FanCon", {56, 5, 7, 3, 11, 9}},
    {"TFrmUnitarySystem_HeatPump_AirToAir_FanOnF", {56, 5, 7, 3, 11, 9}},
    {"TFrmUnitarySystem_HeatPump_WaterToAir_FanCon", {64, 5, 3, 1, 0, 9}},
    {"TFrmUnitarySystem_HeatPump_WaterToAir_FanOnF", {64, 5, 3, 1, 0, 9}},
    {"TFrmAirLoopHVAC_UnitaryCoolOnly_CoilHS", {24, 2, 2, 2, 5, 3}},
    {"TFrmUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon", {156, 5, 5, 3, 49, 9}},
    {"TFrmUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF", {156, 5, 5, 3, 49, 9}},
    {"TFrmDehumidifier_Desiccant_FanConCoil", {15, 3, 3, 0, 8, 5}},
    {"TFrmDehumidifier_Desiccant_FanVarCoil", {23, 3, 3, 0, 8, 5}},
    {"TFrmDehumidifier_Desiccant_NoFanCoil", {4, 1, 1, 0, 8, 0}},
    {"TFrmDehumidifier_Desiccant_System_FanCon", {41, 4, 6, 2, 5, 7}},
    {"TFrmDehumidifier_Desiccant_System_FanOnF", {41, 4, 6, 2, 5, 7}},
};

// The legacy forms: `LegacyName` / legacy `FieldExitCheck` / `ListDropDown`.
struct LegacyFamilies {
    int legacyName = 0;
    int fieldExit = 0;
    int listDrop = 0;
    bool operator==(const LegacyFamilies&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LegacyFamilies& f) {
    return os << f.legacyName << " / " << f.fieldExit << " / " << f.listDrop;
}

const std::map<std::string, LegacyFamilies, std::less<>> kLegacyCounts = {
    {"TFrmUnitarySystem_HeatCool", {10, 4, 0}},
    {"TFrmUnitarySystem_HeatOnly", {9, 2, 0}},
    {"TFrmUnitarySystem_VAV_ChangeOverBypass", {10, 8, 0}},
    {"TFrmDesiccantDehumidifier_Solid", {1, 4, 1}},
};

// Mirror targets a form leaves editable, as "<form>.<target>".
const std::set<std::string, std::less<>> kEditableTargets = {};
// Mirrors whose two fields are not one shared value, as "<form>.<source>":
// the desiccant system's heat exchanger keeps a regeneration inlet of its
// own, which the form always shows equal to the heater's outlet.
const std::set<std::string, std::less<>> kUnsharedMirrors = {
    "TFrmDehumidifier_Desiccant_System_FanCon.HeatingCoilAirOutletNode",
    "TFrmDehumidifier_Desiccant_System_FanOnF.HeatingCoilAirOutletNode",
};

const FieldSpec* FieldOf(const FormDescription& d, std::string_view prop) {
    for (const FieldSpec& f : d.fields)
        if (SameTextAscii(f.prop, prop)) return &f;
    return nullptr;
}

Families Count(const FormDescription& d) {
    Families n;
    for (const FieldSpec& f : d.fields) {
        // A check bound to a greyed copy that tests another field is that
        // field's handler, counted with it.
        if (f.check.kind == CheckKind::Field &&
            (f.check.target.empty() || SameTextAscii(f.check.target, f.prop)))
            ++n.fieldExit;
        if (f.check.kind == CheckKind::Name) ++n.nameExit;
        switch (f.list.kind) {
            case ListSource::None:
                break;
            case ListSource::List:
                ++n.listDrop;
                break;
            case ListSource::Curves:
                ++n.curveDrop;
                break;
            default:
                ++n.pickerDrop;
        }
        n.mirrors += static_cast<int>(f.mirrors.size());
    }
    return n;
}

class CompoundLintTest : public ::testing::Test {
protected:
    CompoundLintTest() { RegisterAllForms(); }
};

TEST_F(CompoundLintTest, EveryFormHasItsFamilyCounts) {
    const auto forms = CompoundForms();
    ASSERT_FALSE(forms.empty());
    std::set<std::string, std::less<>> seen;
    for (const FormDescription* d : forms) {
        seen.insert(d->formClass);
        if (d->legacy) {
            LegacyFamilies n;
            for (const FieldSpec& f : d->fields) {
                n.legacyName += f.check.kind == CheckKind::LegacyName;
                n.fieldExit += f.check.kind == CheckKind::Field &&
                               f.check.variant == CheckVariant::Legacy;
                n.listDrop += f.list.kind == ListSource::List;
            }
            auto it = kLegacyCounts.find(d->formClass);
            if (it == kLegacyCounts.end())
                ADD_FAILURE() << d->formClass << " has no family counts in the lint";
            else
                EXPECT_EQ(n, it->second) << d->formClass;
            continue;
        }
        auto it = kCounts.find(d->formClass);
        if (it == kCounts.end()) {
            ADD_FAILURE() << d->formClass << " has no family counts in the lint";
            continue;
        }
        EXPECT_EQ(Count(*d), it->second) << d->formClass;
        EXPECT_FALSE(d->keysClose) << d->formClass;
    }
    for (const auto& [name, counts] : kCounts)
        EXPECT_TRUE(seen.count(name)) << name << " is no registered compound form";
    for (const auto& [name, counts] : kLegacyCounts)
        EXPECT_TRUE(seen.count(name)) << name << " is no registered compound form";
}

TEST_F(CompoundLintTest, MirrorsJoinTheNamesOfOneSharedValue) {
    for (const FormDescription* d : CompoundForms()) {
        SCOPED_TRACE(d->formClass);
        if (d->dataClass.empty()) {  // a form with no data object behind it mirrors nothing
            for (const FieldSpec& f : d->fields) EXPECT_TRUE(f.mirrors.empty()) << f.prop;
            continue;
        }
        const ClassInfo* info = FindClassInfo(d->dataClass);
        ASSERT_NE(info, nullptr);
        auto slot = [info](std::string_view prop) {
            const int i = info->PropIndex(prop);
            return i < 0 ? -1 : info->props[static_cast<size_t>(i)].slot;
        };
        std::map<int, int> mirrorsPerSlot;
        for (const FieldSpec& f : d->fields) {
            for (const std::string& name : {f.check.target, f.check.captionFrom}) {
                if (!name.empty()) {
                    EXPECT_NE(FieldOf(*d, name), nullptr) << f.prop << ": " << name;
                }
            }
            for (const std::string& m : f.mirrors) {
                const FieldSpec* target = FieldOf(*d, m);
                if (!target) {
                    ADD_FAILURE() << f.prop << " mirrors into " << m << ", no field";
                    continue;
                }
                const bool greyed = target->disabled || target->control == ControlKind::Disabled;
                EXPECT_TRUE(greyed || kEditableTargets.count(d->formClass + "." + target->prop))
                    << "the target " << m << " of " << f.prop << " can be edited";
                EXPECT_FALSE(f.disabled) << f.prop << " feeds " << m << " but is greyed";
                if (kUnsharedMirrors.count(d->formClass + "." + f.prop)) continue;
                EXPECT_EQ(slot(f.prop), slot(m)) << f.prop << " and " << m << " are two values";
                ++mirrorsPerSlot[slot(f.prop)];
            }
        }
        // Each value published under two names has its one mirror.
        std::map<int, std::vector<std::string>> names;
        for (const PropInfo& p : info->props) names[p.slot].push_back(p.name);
        for (const auto& [s, props] : names) {
            if (props.size() < 2) continue;
            EXPECT_EQ(mirrorsPerSlot[s], 1) << props.front() << " = " << props.back();
        }
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
