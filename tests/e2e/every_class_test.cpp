// Every class the editor saves turns into an object the engine's 7.2 data
// dictionary accepts: a project holding one object of each class, every
// property filled so nothing is pruned and table classes with several rows,
// saved through the relation workbook and converted by the launcher.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "editor/core/annotation.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "editor/core/relation_table.h"
#include "idf_dictionary_check.h"
#include "launcher/idd.h"
#include "launcher/idf_conversion.h"

namespace {

namespace fs = std::filesystem;
using namespace plenarium;

void FillEveryProperty(TDataObject& obj, const std::string& tag) {
    const std::vector<PropInfo>& props = PropList(obj);
    for (size_t i = 0; i < props.size(); ++i)
        if (obj.GetProp(props[i].name).empty()) obj.SetProp(props[i].name, tag + std::to_string(i));
}

TEST(EveryClass, WritesObjectsTheDataDictionaryAccepts) {
    TGraphDocument doc;
    int x = 32;
    std::set<std::string> classes;
    for (const RegisteredClass* cls : Registry().Classes()) {
        if (!cls->Descriptor()) continue;
        const std::string name(cls->name);
        if (cls->kind == RegKind::Node) {
            TGraphNode* node = nullptr;
            try {
                node = InsertNodeAt(doc, {x, 32}, name);
            } catch (const std::exception&) {
                continue;
            }
            if (!node || !node->Data()) continue;
            x += 160;
            FillEveryProperty(*node->Data(), "v");
            if (name == "TControlledZoneEquipConfiguration") node->Data()->ZoneNames = {"Z1", "Z2"};
            classes.insert(name);
        } else if (cls->kind == RegKind::System) {
            std::unique_ptr<TSystemData> obj = CreateSystemData(name, &doc);
            FillEveryProperty(*obj, "v");
            if (obj->HasTable())
                for (int r = 0; r < 3 * obj->ColCount(); ++r)
                    obj->Cells.push_back("c" + std::to_string(r));
            doc.List(*GroupOfClass(name)).Add(std::move(obj));
            classes.insert(name);
        }
    }
    ASSERT_GT(classes.size(), 200u);

    const fs::path dir =
        fs::temp_directory_path() / ("solwick_every_class_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path project = dir / "all.xml";
    const RelationWorkbook relation =
        RelationWorkbook::Load(fs::path(SOLWICK_BIN_DIR) / "XML_Idf_Relation.xls");
    AnnotateAndSaveProject(doc, project, relation, true);
    const solwick::Idd idd =
        solwick::Idd::LoadFile(std::string(SOLWICK_BIN_DIR) + "/V7-2-0-Energy+.idd");
    solwick::ConvertHvacXmlToIdf(project.string(), &idd);
    std::ifstream in(project.string() + ".idf", std::ios::binary);
    const std::string idf((std::istreambuf_iterator<char>(in)), {});
    fs::remove_all(dir);

    const IdfDictionary dictionary =
        IdfDictionary::Load(std::string(SOLWICK_FIXTURES) + "/e2e/idd72_objects.tsv");
    std::map<std::string, std::string> problems;  // by object type, the first
    std::set<std::string> types;
    for (const IdfObject& o : ParseIdfObjects(idf)) {
        types.insert(o.type);
        std::string p = dictionary.Check(o);
        if (!p.empty()) problems.emplace(o.type, p);
    }
    EXPECT_GT(types.size(), 150u);
    for (const auto& [type, problem] : problems) ADD_FAILURE() << problem;
}

}  // namespace
