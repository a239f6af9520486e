// Zones the building does not have: every field whose list offers the
// building's zones, and the zone group's zones, named by IDF File and by the
// input checker when it holds a zone the building lacks, ASCII or Chinese
// (a whole solution with renamed zones: ChineseZones.*).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "conversion_support.h"
#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/graph_objects.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "editor/formkit/form_description.h"
#include "editor/forms/forms.h"
#include "editor/model/data_objects.h"
#include "launcher/idd.h"
#include "launcher/messages.h"
#include "support/idf_checker.h"

namespace {

using namespace plenarium;

// A field that holds a zone: a form's row whose list is the building's
// zones (or the first row of a member grid of zones), or the zone group's
// list; and the engine field it is written to.
struct ZoneField {
    std::string cls;   // the model class
    std::string prop;  // the property; empty: the table's first column
    bool group = false;
    std::string type, field;  // the engine's object type and field
};

std::string Trace(const ZoneField& z) { return z.cls + "." + (z.prop.empty() ? "[1]" : z.prop); }

// Every zone field of the registered forms, with the object type and field
// the relation workbook writes it to.
std::vector<ZoneField> ZoneFieldsOfTheForms() {
    forms::RegisterAllForms();
    std::vector<ZoneField> out;
    for (const RegisteredClass* cls : Registry().Classes()) {
        const forms::FormDescription* d = cls->IsModel() ? forms::Forms().Find(cls->form) : nullptr;
        const RelationClass* rc = e2e::ShippedRelation().FindExact(cls->name);
        if (!d || !rc) continue;
        // Where the relation sheet writes a property, or the first row of a
        // table's column (its grid row's title and the table row's number).
        auto written = [&](const std::string& prop, bool cell) {
            std::string type = rc->idfType;
            for (size_t i = 0; i < rc->rows.size() && i < rc->firstDerived; ++i) {
                const RelationRow& row = rc->rows[i];
                if (!row.unitType.empty()) type = row.unitType;
                if (row.IsConstant() || row.property != (cell ? prop + "1" : prop)) continue;
                out.push_back({std::string(cls->name), cell ? "" : prop, false, type, row.field});
                return;
            }
            ADD_FAILURE() << cls->name << "." << prop << " is written nowhere";
        };
        for (const forms::FieldSpec& f : d->fields)
            if (f.list.kind == forms::ListSource::Zones) written(f.prop, false);
        for (size_t r = 0; r < d->gridLists.size() && r < d->gridRows.size(); ++r)
            if (d->gridLists[r].kind == forms::GridList::Zones) {
                EXPECT_EQ(r, 0u) << cls->name << ": HoldingZone fills the first row only";
                written(d->gridRows[r].en, true);
            }
        if (!d->zoneList.name.empty())
            out.push_back({std::string(cls->name), {}, true, rc->idfType, "Zone Name"});
    }
    return out;
}

// A document holding one object of the field's class with `zone` in it.
std::unique_ptr<TGraphDocument> HoldingZone(const ZoneField& z, const std::string& zone) {
    auto doc = std::make_unique<TGraphDocument>();
    ScopedMainDocument main(*doc);
    TDeviceData* device = nullptr;
    TSystemData* system = nullptr;
    if (const RegisteredClass* cls = Registry().TryFindClass(z.cls); cls && cls->IsNode()) {
        TGraphNode* node = InsertNodeAt(*doc, {64, 64}, z.cls);
        if (node && node->IsConnector()) {  // a plenum holds its zone itself
            node->ZoneName = zone;
            return doc;
        }
        device = node ? node->Data() : nullptr;
    } else if (std::optional<Group> group = GroupOfClass(z.cls)) {
        auto made = CreateSystemData(z.cls, doc.get());
        made->SetName("Object 1");
        system = doc->List(*group).Add(std::move(made));
    }
    TDataObject* data = device ? static_cast<TDataObject*>(device) : system;
    EXPECT_NE(data, nullptr) << z.cls;
    if (z.group && device)
        device->ZoneNames = {zone};
    else if (z.prop.empty() && system)
        system->Cells = {zone, "", "", "", "", ""};
    else if (data)
        data->SetProp(z.prop, zone);
    return doc;
}

const std::string kBuildingZone = "SPACE1-1";

// Every zone field of the forms (a table of about thirty), the zone group's
// among them: the building's zone passes, a typo in ASCII or in Chinese is
// named by IDF File after "Convert Complete!" and found by the checker in
// that field.
TEST(UnknownZones, EveryZoneFieldNamesAZoneTheBuildingLacks) {
    solwick::InitLanguage(solwick::kEnglish);
    const solwick::Idd& idd = e2e::ShippedIdd();
    const idfcheck::Checker checker(idd);
    const std::vector<ZoneField> fields = ZoneFieldsOfTheForms();
    // The zone sizing, the thermostat, the zone group and the mechanical
    // ventilation controller's zones are among them.
    std::set<std::string> classes;
    for (const ZoneField& z : fields) classes.insert(z.cls);
    for (const char* cls :
         {"TZoneSizing", "TZoneControl_Thermostatic", "TControlledZoneEquipConfiguration",
          "TController_MechanicalVentilation"})
        EXPECT_TRUE(classes.count(cls)) << cls;
    EXPECT_GT(fields.size(), 25u);

    for (const ZoneField& z : fields) {
        for (const std::string& zone :
             {kBuildingZone, std::string("SPACE1-2"), std::string("厨房")}) {
            SCOPED_TRACE(Trace(z) + " = " + zone);
            std::unique_ptr<TGraphDocument> doc = HoldingZone(z, zone);
            solwick::ConversionResult result;
            const std::string idf =
                e2e::SavedAndConverted(*doc, e2e::ShippedRelation(), idd, "unknown_zones", &result);
            solwick::NoteUnknownZones(result, {kBuildingZone}, {}, idd);
            const std::string said = " " + z.field + " = \"" + zone + "\"";
            const bool named = std::any_of(
                result.unknownZones.begin(), result.unknownZones.end(), [&](const std::string& l) {
                    return l.rfind(z.type + " \"", 0) == 0 && l.ends_with(said);
                });
            EXPECT_EQ(result.unknownZones.size(), zone == kBuildingZone ? 0u : 1u);
            EXPECT_EQ(named, zone != kBuildingZone);

            int found = 0;
            for (const idfcheck::Finding& f :
                 checker.CheckText("Zone, " + kBuildingZone + ";\n" + idf, idfcheck::kReference))
                if (f.type == z.type && solwick::NormaliseFieldName(f.fieldName) ==
                                            solwick::NormaliseFieldName(z.field))
                    ++found;
            EXPECT_EQ(found, zone == kBuildingZone ? 0 : 1);
        }
    }
}

}  // namespace
