// Every class the editor saves turns into objects the engine's 7.2 data
// dictionary accepts: a project holding one object of each class, every
// property filled with a value its engine field accepts and table classes
// with several rows, saved through the relation workbook, converted by the
// launcher and judged by the input checker.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "conversion_support.h"
#include "editor/core/annotation.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/linking.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "editor/core/relation_table.h"
#include "launcher/estimation_coils.h"
#include "launcher/idd.h"
#include "launcher/idf_conversion.h"
#include "launcher/messages.h"
#include "support/idf_checker.h"

namespace {

namespace fs = std::filesystem;
using namespace plenarium;
using solwick::IddField;
using solwick::IddFieldType;

std::string Format(double v, bool integer) {
    if (integer) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s << v;
    return s.str();
}

// A value the dictionary accepts for `f`; `name` for text fields.
std::string AcceptedValue(const IddField& f, const std::string& name) {
    if (f.type == IddFieldType::Choice && !f.keys.empty()) {
        if (f.defaultValue && f.FindKey(*f.defaultValue)) return *f.FindKey(*f.defaultValue);
        return f.keys.front();
    }
    if (!f.numeric) return name;
    if (f.defaultValue && solwick::ParseIddNumber(*f.defaultValue)) return *f.defaultValue;
    if (f.autosizable) return "autosize";
    if (f.autocalculatable) return "autocalculate";
    const bool integer = f.type == IddFieldType::Integer;
    double v = 1;
    if (f.minimum) v = *f.minimum + (f.minimumExclusive ? (integer ? 1 : 0.5) : 0);
    if (f.maximum && (v > *f.maximum || (f.maximumExclusive && v >= *f.maximum)))
        v = f.minimum ? (*f.minimum + *f.maximum) / 2 : *f.maximum - 1;
    return Format(v, integer);
}

// "Parameter6": a parameter-estimation coil's parameter whose field its
// compressor type and fluid choose.
bool IsNumberedParameter(const std::string& prop) {
    return prop.size() > 9 && prop.rfind("Parameter", 0) == 0 &&
           prop.find_first_not_of("0123456789", 9) == std::string::npos;
}

// Fills every property (and `rows` table rows) with accepted values; text
// values start with `tag` so a finding names its class.
void Fill(TDataObject& obj, const RelationClass& rc, const solwick::Idd& idd,
          const std::string& tag, int rows) {
    const std::vector<const IddField*> fields = e2e::EngineFieldsOf(rc, idd);
    const std::vector<PropInfo>& props = PropList(obj);
    for (size_t i = 0; i < props.size(); ++i) {
        const std::string text = i == 0 ? tag : tag + "_" + props[i].name;
        if (i < fields.size() && fields[i])
            obj.SetProp(props[i].name, AcceptedValue(*fields[i], text));
        else  // the conversion puts numbered parameters into numeric fields
            obj.SetProp(props[i].name, IsNumberedParameter(props[i].name) ? "1" : text);
    }
    auto* system = dynamic_cast<TSystemData*>(&obj);
    if (!system || !system->HasTable()) return;
    const size_t first = props.size();
    for (int r = 0; r < rows * system->ColCount(); ++r) {
        const size_t row = first + static_cast<size_t>(r);
        const std::string text = tag + "_c" + std::to_string(r);
        system->Cells.push_back(
            row < fields.size() && fields[row] ? AcceptedValue(*fields[row], text) : text);
    }
}

// Classes whose older field layout cannot make a valid 7.2 object; the
// README's limits name them.
const std::map<std::string, std::string> kLayoutLimits = {
    {"TChiller_Spark_EChiller",
     "the SPARK chiller model has no nominal capacity, COP or temperature rise coefficient, "
     "which Chiller:Electric requires"},
};

// A connector with every port linked to a device of its medium: ducts on
// the air connectors; on the plant mixer and splitter pipes, each on a
// branch of its own, since they name branches.
void AddConnector(TGraphDocument& doc, const std::string& cls, const std::string& tag, int& x) {
    TGraphNode* c = InsertNodeAt(doc, {x, 480}, cls);
    ASSERT_NE(c, nullptr) << cls;
    c->Text = tag;
    c->ZoneName = tag + "_Zone";
    c->ZoneNodeName = tag + "_ZoneNode";
    const bool air = !c->Inlets.empty() && c->Inlets.front().Medium == mdAir;
    auto device = [&] {
        TGraphNode* d = InsertNodeAt(doc, {x += 160, 640}, air ? "TDuct" : "TPipe_Adiabatic");
        if (!air) {
            auto branch = CreateSystemData("TBranch", &doc);
            branch->SetName(d->DataName() + "_Branch");
            branch->Cells = {"Pipe:Adiabatic", d->DataName(), d->Data()->GetProp("InletNodeName"),
                             d->Data()->GetProp("OutletNodeName"), "Passive"};
            doc.List(Group::Branches).Add(std::move(branch));
        }
        return d;
    };
    for (int i = 0; i < c->InNum(); ++i) EXPECT_NE(LinkPorts(doc, device(), 0, c, i, {}), nullptr);
    for (int i = 0; i < c->OutNum(); ++i) EXPECT_NE(LinkPorts(doc, c, i, device(), 0, {}), nullptr);
    x += 200;
}

// One failure per class with findings, the class told by the tag its
// objects' names start with; the classes whose layout cannot be valid are
// let pass.
void ReportByClass(const std::vector<idfcheck::Finding>& findings,
                   const std::map<std::string, std::string>& classOfTag) {
    std::map<std::string, std::vector<std::string>> byClass;
    for (const idfcheck::Finding& f : findings) {
        auto it = classOfTag.find(f.name.substr(0, f.name.find('_')));
        byClass[it == classOfTag.end() ? "(" + f.type + ")" : it->second].push_back(f.ToString());
    }
    for (const auto& [cls, lines] : byClass) {
        if (kLayoutLimits.count(cls)) continue;
        std::string all;
        for (const auto& line : lines) all += "\n  " + line;
        ADD_FAILURE() << cls << ":" << all;
    }
}

// One document with an object of each class; the workbook and the
// dictionary of the program folder.
class EveryClass : public ::testing::Test {
protected:
    const RelationWorkbook relation =
        RelationWorkbook::Load(fs::path(SOLWICK_BIN_DIR) / "XML_Idf_Relation.xls");
    const solwick::Idd idd =
        solwick::Idd::LoadFile(std::string(SOLWICK_BIN_DIR) + "/V7-2-0-Energy+.idd");
    TGraphDocument doc;
    int x = 32;
    std::map<std::string, std::string> classOfTag;  // "K<n>" -> class
};

TEST_F(EveryClass, WritesObjectsTheDataDictionaryAccepts) {
    for (const RegisteredClass* cls : Registry().Classes()) {
        if (!cls->Descriptor() && cls->kind != RegKind::Connector) continue;
        const std::string name(cls->name);
        const RelationClass* rc = relation.FindExact(name);
        if (!rc) continue;
        const std::string tag = "K" + std::to_string(classOfTag.size());
        if (cls->kind == RegKind::Node) {
            TGraphNode* node = nullptr;
            try {
                node = InsertNodeAt(doc, {x, 32}, name);
            } catch (const std::exception&) {
                continue;
            }
            if (!node || !node->Data()) continue;
            x += 160;
            Fill(*node->Data(), *rc, idd, tag, 0);
            if (name == "TControlledZoneEquipConfiguration") node->Data()->ZoneNames = {"Z1", "Z2"};
        } else if (cls->kind == RegKind::System) {
            std::unique_ptr<TSystemData> obj = CreateSystemData(name, &doc);
            Fill(*obj, *rc, idd, tag, 2);
            // A compact schedule holds schedule lines.
            if (name == "TSchedule_Compact")
                obj->Cells = {"Through: 12/31", "For: AllDays", "Until: 24:00,1"};
            doc.List(*GroupOfClass(name)).Add(std::move(obj));
        } else if (cls->kind == RegKind::Connector) {
            AddConnector(doc, name, tag, x);
        } else {
            continue;
        }
        classOfTag[tag] = name;
    }
    ASSERT_GT(classOfTag.size(), 200u);
    // The branch list names the branch that exists (a member naming none is
    // left out, since its zone group cannot be found).
    TSystemDataList& branches = doc.List(Group::Branches);
    for (int i = 0; i < doc.List(Group::BranchLists).Count(); ++i)
        doc.List(Group::BranchLists).GetItem(i)->Cells = {branches.GetItem(0)->Name(),
                                                          branches.GetItem(1)->Name()};

    const std::string idf = e2e::SavedAndConverted(doc, relation, idd, "every_class");

    const idfcheck::Checker checker(idd);
    const auto objects = idfcheck::ParseIdf(idf);
    std::set<std::string> types;
    for (const auto& o : objects) types.insert(o.type);
    EXPECT_GT(types.size(), 150u);
    for (const char* list :
         {"Connector:Mixer", "Connector:Splitter", "AirLoopHVAC:ZoneMixer",
          "AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:SupplyPlenum", "AirLoopHVAC:ReturnPlenum",
          "BranchList", "NodeList", "OutdoorAir:NodeList"})
        EXPECT_TRUE(types.count(list)) << list;
    ReportByClass(checker.CheckObjects(objects, idfcheck::kObjectRules), classOfTag);
}

// A day-by-day compact schedule (as the building model's import brings one)
// runs far past the 150 fields the dictionary names: Save keeps it whole and
// the simulation input writes every line of it.
TEST_F(EveryClass, ALongCompactScheduleIsSavedAndWrittenWhole) {
    std::unique_ptr<TSystemData> schedule = CreateSystemData("TSchedule_Compact", &doc);
    schedule->SetName("DayByDay");
    schedule->SetProp("ScheduleType", "Fraction");
    std::vector<std::string> cells;
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= days[month - 1]; ++day)
            for (std::string cell :
                 {"Through: " + std::to_string(month) + "/" + std::to_string(day),
                  std::string("For: AllDays"), std::string("Until: 24:00"),
                  std::to_string(day % 2)})
                cells.push_back(cell);
    schedule->Cells = cells;
    doc.List(Group::Schedules).Add(std::move(schedule));
    const std::string idf = e2e::SavedAndConverted(doc, relation, idd, "long_schedule");
    std::vector<std::string> written;
    for (const auto& o : idfcheck::ParseIdf(idf))
        if (o.type == "Schedule:Compact" && o.Name() == "DayByDay")
            written.assign(o.fields.begin() + 2, o.fields.end());
    EXPECT_EQ(written, cells);
}

// A new object of every class, as created with its defaults: each value it
// has is one its engine field accepts, each required field it leaves blank
// is one IDF File lists for the user to fill in, and no size is blank that
// the engine would read as 0.
TEST_F(EveryClass, NewObjectsGetDefaultsTheDictionaryAccepts) {
    solwick::InitLanguage(solwick::kEnglish);
    for (const RegisteredClass* cls : Registry().Classes()) {
        if (!cls->Descriptor() || !relation.FindExact(cls->name)) continue;
        const std::string name(cls->name);
        const std::string tag = "K" + std::to_string(classOfTag.size());
        TDataObject* data = nullptr;
        if (cls->kind == RegKind::Node) {
            TGraphNode* node = nullptr;
            try {
                node = InsertNodeAt(doc, {x += 160, 32}, name);
            } catch (const std::exception&) {
                continue;
            }
            if (!node || !node->Data()) continue;
            data = node->Data();
        } else if (cls->kind == RegKind::System) {
            data = doc.List(*GroupOfClass(name)).Add(CreateSystemData(name, &doc));
        } else {
            continue;
        }
        // Its name, and its sub-objects', tell the class of a finding.
        if (!data->NameProp().empty()) data->SetProp(data->NameProp(), tag);
        for (const std::string& sub : data->Info().subNameProps)
            data->SetProp(sub, tag + "_" + sub);
        classOfTag[tag] = name;
    }

    solwick::ConversionResult converted;
    const std::string idf = e2e::SavedAndConverted(doc, relation, idd, "every_class", &converted);
    const std::set<std::string> listed(converted.missing.begin(), converted.missing.end());
    // No size is left blank where the engine reads a blank as 0.
    EXPECT_EQ(converted.blankSizes, std::vector<std::string>{});

    // An object written without a name (a zone node with no zones) is
    // listed by the name of its zone group.
    auto isListed = [&](const idfcheck::Finding& f, const std::string& field) {
        if (!f.name.empty())
            return listed.count(
                       solwick::Format(solwick::Msg().MsgMissingValue, {f.type, f.name, field})) > 0;
        const std::string head = f.type + " \"", tail = "\": " + field;
        return std::any_of(listed.begin(), listed.end(), [&](const std::string& line) {
            return line.size() >= head.size() + tail.size() && line.starts_with(head) &&
                   line.ends_with(tail);
        });
    };
    const idfcheck::Checker checker(idd);
    std::vector<idfcheck::Finding> findings;
    for (idfcheck::Finding& f :
         checker.CheckText(idf, idfcheck::kNumber | idfcheck::kAutosize | idfcheck::kChoice |
                                    idfcheck::kRequired)) {
        // A parameter-estimation coil's compressor type, listed, tells
        // which parameters it needs.
        const bool told = isListed(f, f.fieldName) ||
                          (solwick::IsEstimationCoil(f.type) && isListed(f, "Compressor Type"));
        if (f.rule != idfcheck::kRequired || !told) findings.push_back(std::move(f));
    }
    ReportByClass(findings, classOfTag);
}

}  // namespace
