// Every fixed choice a registered form offers, and every data-class default,
// whose engine field (through the relation workbook) the 7.2 dictionary
// declares a choice is one of that field's keys, letter case ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "conversion_support.h"
#include "editor/formkit/form_description.h"
#include "editor/core/registry.h"
#include "editor/core/relation_table.h"
#include "editor/forms/forms.h"
#include "editor/model/nocase.h"
#include "launcher/idd.h"

namespace {

namespace fs = std::filesystem;
using namespace plenarium;

// Choices that are no key on purpose, by "<class>.<property>", with the reason.
const std::map<std::string, std::string> kExceptions = {
    {"DUnitarySystem_HeatPump_WaterToAir_FanCon.SupplyAirFanType",
     "the constant-volume-fan variant's type, which IDF File writes as Fan:OnOff, the only fan "
     "7.2's water-to-air heat pump takes (README)"},
    {"DZoneHVAC_WaterToAirHeatPump_FanCon.SupplyAirFanObjectType",
     "the constant-volume-fan variant's type, which IDF File writes as Fan:OnOff, the only fan "
     "7.2's zone water-to-air heat pump takes (README)"},
};

bool Exempt(const std::string& cls, const std::string& prop) {
    // The key is class, dot, property, and the map compares it exactly, so an entry in another
    // letter case exempts nothing.
    return kExceptions.count(cls + "." + prop) > 0;
}

// Items every choice field may offer beside its keys.
bool AlwaysAllowed(const std::string& item) {
    // An empty text counts as no choice made, so a property without a default passes both tests.
    return item.empty() || SameTextAscii(item, "autosize") || SameTextAscii(item, "autocalculate");
}

std::string Keys(const solwick::IddField& f) {
    // The separator goes in only once something has been joined, so keys A and B give "A, B" and a
    // single key stands alone.
    std::string all;
    for (const std::string& k : f.keys) all += (all.empty() ? "" : ", ") + k;
    return all;
}

class FormChoices : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so both files are loaded by the time the
    // forms are registered, and all of it is ready when a test body starts.
    FormChoices() { forms::RegisterAllForms(); }
    const RelationWorkbook relation =
        RelationWorkbook::Load(fs::path(SOLWICK_BIN_DIR) / "XML_Idf_Relation.xls");
    const solwick::Idd idd =
        solwick::Idd::LoadFile(std::string(SOLWICK_BIN_DIR) + "/V7-2-0-Energy+.idd");

    // The choice field behind property `prop` of model class `cls`; null when
    // the property's engine field is no choice.
    const solwick::IddField* ChoiceOf(const RegisteredClass& cls, int prop) {
        const RelationClass* rc = relation.FindExact(cls.name);
        if (!rc || prop < 0) return nullptr;
        // The list runs parallel to the class's properties: entry `prop` is the engine field of
        // property `prop`, and it may be null.
        const auto fields = e2e::EngineFieldsOf(*rc, idd);
        // The list can be shorter than the class's properties; with 5 entries, index 4 is the last
        // one looked up and 5 gives null.
        if (prop >= static_cast<int>(fields.size())) return nullptr;
        const solwick::IddField* f = fields[static_cast<size_t>(prop)];
        // A choice field that lists no keys also gives null, since every item would fail against
        // it.
        return f && f->type == solwick::IddFieldType::Choice && !f->keys.empty() ? f : nullptr;
    }
};

TEST_F(FormChoices, DataClassDefaultsAreKeys) {
    int checked = 0;
    for (const RegisteredClass* cls : Registry().Classes()) {
        const ClassInfo* info = cls->Descriptor();
        if (!cls->IsModel() || !info) continue;
        for (size_t i = 0; i < info->props.size(); ++i) {
            const PropInfo& p = info->props[i];
            const solwick::IddField* f = ChoiceOf(*cls, static_cast<int>(i));
            // Skipped properties leave before the count, so `checked` holds only defaults really
            // compared with keys.
            if (!f || AlwaysAllowed(p.defaultText) || Exempt(info->name, p.name)) continue;
            ++checked;
            EXPECT_TRUE(f->FindKey(p.defaultText))
                << info->name << "." << p.name << " defaults to \"" << p.defaultText
                << "\"; the field \"" << f->name << "\" takes " << Keys(*f);
        }
    }
    // Guards against an empty pass: if the lookups stopped finding choice fields, no comparison
    // would fail, but the count would not reach 101.
    EXPECT_GT(checked, 100);
}

TEST_F(FormChoices, FixedItemsOfEveryFormAreKeys) {
    int checked = 0;
    for (const RegisteredClass* cls : Registry().Classes()) {
        if (!cls->IsModel() || cls->form.empty()) continue;
        const forms::FormDescription* d = forms::Forms().Find(cls->form);
        const ClassInfo* info = cls->Descriptor();
        if (!d || !info) continue;
        for (const forms::FieldSpec& field : d->fields) {
            if (field.choices.empty() || field.unbound) continue;
            // The form names its property, while ChoiceOf wants a position, so the name is turned
            // into an index first; a negative one yields null.
            const solwick::IddField* f = ChoiceOf(*cls, info->PropIndex(field.prop));
            // The exemption goes by the form's class here and by the data class's name in the test
            // above, so one entry serves both only where these names agree.
            if (!f || Exempt(d->formClass, field.prop)) continue;
            for (const std::string& item : field.choices) {
                if (AlwaysAllowed(item)) continue;
                // Counts items rather than fields: a field offering an empty item, autosize and
                // two keys adds 2.
                ++checked;
                EXPECT_TRUE(f->FindKey(item))
                    << d->formClass << "." << field.prop << " offers \"" << item
                    << "\"; the field \"" << f->name << "\" takes " << Keys(*f);
            }
        }
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
