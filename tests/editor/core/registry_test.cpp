/*
 * Checks the shared class registry against fixed counts, spellings and pairings, so that a
 * dropped, renamed or mispaired registration fails a test. Lookups by name ignore ASCII case, and
 * several tests compare the returned addresses to prove that a lookup yields the one registered
 * record. Model classes and forms are followed in both directions, and descriptors from the model
 * catalog are traced back to registered classes. Refusals are tried on a separate local registry,
 * so the shared one is not changed.
 */
#include "editor/core/registry.h"

#include <gtest/gtest.h>

#include <map>

#include "editor/core/document.h"

using namespace plenarium;

namespace {

// Works on its own copy, so the caller's name keeps its spelling. Only a to z change, by
// subtracting 32 ('a' 97 becomes 'A' 65); digits and underscores pass through.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

}  // namespace

TEST(Registry, EveryRegistrationFoundInAnyCase) {
    std::map<RegKind, int> kinds;
    for (const RegisteredClass* cls : Registry().Classes()) {
        std::string name(cls->name);
        // Compares addresses, not names: a lookup that returned an equal copy would fail here.
        EXPECT_EQ(&FindClass(name), cls);
        EXPECT_EQ(&FindClass(AsciiLowerCase(name)), cls) << name;
        EXPECT_EQ(&FindClass(Upper(name)), cls) << name;
        ++kinds[cls->kind];
        if (cls->IsModel()) {
            // Each model class is paired with its registered form, and back.
            const RegisteredClass& form = FindClass(cls->form);
            // FindClass throws on an unregistered form name, so a missing form ends the test
            // before this check.
            EXPECT_EQ(form.kind, RegKind::Form);
            EXPECT_EQ(form.model, cls);
        }
    }
    // The kinds below add up to this total, 5 + 145 + 87 + 232 = 469, so no registration falls
    // outside them. A new class changes the total and its own kind's count together.
    EXPECT_EQ(Registry().Classes().size(), 469u);
    EXPECT_EQ(kinds[RegKind::Link], 5);
    // The 145 include the 6 connectors and 10 placeholders counted below, which leaves 129 plain
    // nodes.
    EXPECT_EQ(kinds[RegKind::Node] + kinds[RegKind::Connector] + kinds[RegKind::Placeholder], 145);
    EXPECT_EQ(kinds[RegKind::Connector], 6);
    EXPECT_EQ(kinds[RegKind::Placeholder], 10);
    EXPECT_EQ(kinds[RegKind::System], 87);
    // Equals 145 + 87, one form for each drawn or system class; links add none.
    EXPECT_EQ(kinds[RegKind::Form], 232);
}

TEST(Registry, FormNamesFollowTheRuleButForTheTranscribedExceptions) {
    int caseOnly = 0;
    std::vector<std::string> other;
    for (const RegisteredClass* cls : Registry().Classes()) {
        if (!cls->IsModel()) continue;
        std::string rule = FormClassNameFor(cls->name);
        if (rule == cls->form) continue;
        // A difference in case alone is harmless to lookup, so it is only counted; a real
        // difference is recorded by class name.
        if (SameTextAscii(rule, cls->form))
            ++caseOnly;
        else
            other.push_back(std::string(cls->name));
    }
    EXPECT_EQ(caseOnly, 30);
    // The comparison is ordered, so the names must stand in the order in which Classes() yields
    // them.
    EXPECT_EQ(other, (std::vector<std::string>{
                         "TCoolingTower_VariableSpeed_CooltoolsmodelCoefficients", "TMySplitter"}));
}

TEST(Registry, Exceptions) {
    EXPECT_EQ(FormClassNameFor("TBoiler_Simple"), "TFrmBoiler_Simple");
    // The rule only puts TFrm in place of the leading T; the capitals in COIL come from the
    // registered record that the lookup finds.
    EXPECT_EQ(FindClass(FormClassNameFor("TCoil_Water_Cooling")).name, "TFrmCOIL_Water_Cooling");
    EXPECT_EQ(FindClass("tfrmcoil_water_cooling").name, "TFrmCOIL_Water_Cooling");
    EXPECT_EQ(FindClass(FormClassNameFor("TDirectAir")).name, "TFrmDIRECTAIR");

    // The splitter's form is not the rule's; its editor opens TFrmSplitter directly.
    EXPECT_THROW(FindClass(FormClassNameFor("TMySplitter")), ClassNotFound);
    EXPECT_EQ(FindClass("TMySplitter").form, "TFrmSplitter");

    // The CoolTools tower's form is found through the rule by its alias.
    const RegisteredClass& tower =
        FindClass(FormClassNameFor("TCoolingTower_VariableSpeed_CooltoolsmodelCoefficients"));
    EXPECT_EQ(tower.name, "TFrmCoolingTower_VariableSpeed_Cool");
    // The alias leads to the form's own record, whose model pointer still names the full class.
    EXPECT_EQ(tower.model->name, "TCoolingTower_VariableSpeed_CooltoolsmodelCoefficients");

    // Data classes that differ from D + the node class name.
    EXPECT_EQ(FindClass("TCoil_Water_Cooling").data, "DCoiL_Water_Cooling");
    EXPECT_EQ(FindClass("TChiller_Spark_EChiller").data, "DChiller_Spark_Echiller");
    EXPECT_EQ(FindClass("TCoil_Gas_Heating").data, "DCoil_Gas_Heating");
    // An empty string is the stored value for a class with no data class or, as for TGraphLink
    // below, no form.
    EXPECT_EQ(FindClass("TMixer").data, "");
    EXPECT_EQ(FindClass("THeatExchanger_Plate").data, "");
    EXPECT_EQ(FindClass("TPlantLoadProfile").data, "DPlantLoadProfile");
    EXPECT_EQ(FindClass("TGraphLink").form, "");

    EXPECT_TRUE(IsConnectorClass("tzonesupplyplenum"));
    EXPECT_FALSE(IsConnectorClass("TPump_ConstantSpeed"));
}

TEST(Registry, BasesAndUnknownNamesAreNotFound) {
    for (const char* name : {"TColdCoil",
                             "THeatCoil",
                             "TAirDistributionEquipment",
                             "TBoiler",
                             "TChiller",
                             "TConnectionCom",
                             "TCoolingTower",
                             "TDehumidifier_Desiccant_NoFan",
                             "TDehumidifier_Desiccant_System",
                             "TInDirectEvapCooler",
                             "TFan",
                             "TFanCoilUnit_4Pipe",
                             "THeadEredPumps",
                             "THeatExchange",
                             "THeatPump",
                             "TPipe",
                             "TPump",
                             "TPurchased",
                             "TSolarCollector",
                             "TZoneForcedAirUnits",
                             "TUnitarySystem",
                             "TRadiantDevice",
                             "TConnector",
                             "TScheme",
                             "TSetPointManager",
                             "TSystemAvailabilityManager",
                             "TController",
                             "TThermostat",
                             "TCurve",
                             "TEquipmentList",
                             "TSchemeList",
                             "TLoop",
                             "TGraphNode",
                             "TSystemData",
                             "",
                             "TFrm"}) {
        // TryFindClass reports a miss as null, where FindClass throws.
        EXPECT_EQ(Registry().TryFindClass(name), nullptr) << name;
    }
    try {
        FindClass("TNoSuchClass");
        // Reached only if FindClass returns, since the expected exception skips it.
        FAIL();
    } catch (const ClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TNoSuchClass not found");
    }
}

TEST(Registry, NamesDifferingOnlyInCaseAreRefused) {
    ClassRegistry r;
    r.Register({"TThing", "TFrmThing", "DThing", RegKind::Node});
    EXPECT_THROW(r.Register({"TTHING", "", "", RegKind::Node}), std::logic_error);
    // Aliases share one case-insensitive set of names with classes, so an alias cannot take the
    // name of a class.
    EXPECT_THROW(r.RegisterAlias("tthing", "TThing"), std::logic_error);
    EXPECT_THROW(r.RegisterAlias("TOther", "TMissing"), ClassNotFound);
    // The three refused calls must leave nothing behind in the list.
    EXPECT_EQ(r.Classes().size(), 1u);
}

TEST(Registry, DescriptorsMatchTheRegistryAndTheDocumentLists) {
    // Every transcribed descriptor belongs to a registered class, and a
    // non-drawn class joins the list that the document's table gives it.
    for (const ClassInfo& info : ModelCatalog().All()) {
        if (info.kind == DataKind::System) {
            const RegisteredClass& cls = FindClass(info.name);
            EXPECT_EQ(cls.kind, RegKind::System) << info.name;
            // FindClass would accept other capitals, so the exact spelling is checked separately.
            EXPECT_EQ(cls.name, info.name);
            EXPECT_EQ(cls.Descriptor(), &info);
            auto group = GroupOfClass(info.name);
            // Must be an ASSERT: the next line dereferences the optional, which is not allowed
            // when it is empty.
            ASSERT_TRUE(group) << info.name;
            EXPECT_EQ(GroupName(*group), info.list) << info.name;
        } else {
            // Other descriptors carry a data class name, not a node class name, so FindClass
            // cannot be used; the scan needs at least one node whose data field matches exactly,
            // case included.
            bool used = false;
            for (const RegisteredClass* cls : Registry().Classes())
                used = used || (cls->IsNode() && cls->data == info.name);
            EXPECT_TRUE(used) << info.name;
        }
    }
    // The loop runs from descriptor to class, so it would not notice a class without a descriptor;
    // this checks one class the other way.
    EXPECT_NE(FindClass("TControlledZoneEquipConfiguration").Descriptor(), nullptr);
}
