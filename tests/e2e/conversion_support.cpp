/*
 * Loads the relation workbook and the data dictionary once per process and answers lookups against
 * them: a field's value by its dictionary name, an object in IDF text, the dictionary field behind
 * each workbook row. Another helper takes a document the whole way, saving it as project XML,
 * converting that and handing back the IDF text. The field lookup uses the shared dictionary,
 * while the row mapping and the conversion work with the one the caller passes.
 */
#include "conversion_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "editor/core/annotation.h"

namespace e2e {

const plenarium::RelationWorkbook& ShippedRelation() {
    static const plenarium::RelationWorkbook relation = plenarium::RelationWorkbook::Load(
        std::filesystem::path(SOLWICK_BIN_DIR) / "XML_Idf_Relation.xls");
    return relation;
}

const solwick::Idd& ShippedIdd() {
    static const solwick::Idd idd =
        solwick::Idd::LoadFile(std::string(SOLWICK_BIN_DIR) + "/V7-2-0-Energy+.idd");
    return idd;
}

std::string FieldOf(const idfcheck::IdfObject& object, const std::string& name) {
    const solwick::IddObject* type = ShippedIdd().Find(object.type);
    const int at = type ? type->FieldIndex(name) : -1;
    EXPECT_GE(at, 0) << object.type << " has no field " << name;
    // An object may hold fewer fields than its type defines; one past its end reads as empty
    // without a failure.
    return at >= 0 && at < static_cast<int>(object.fields.size())
               ? object.fields[static_cast<size_t>(at)]
               : std::string();
}

idfcheck::IdfObject ObjectNamed(const std::string& idf, const std::string& type,
                                const std::string& name) {
    // The match is exact, and the first of several objects with the same type and name wins.
    for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(idf))
        if (o.type == type && o.Name() == name) return o;
    return {};
}

// Two passes, since a derived row may come after the property it takes. The pointers point into
// `idd`, which must outlive them.
std::vector<const solwick::IddField*> EngineFieldsOf(const plenarium::RelationClass& rc,
                                                     const solwick::Idd& idd) {
    auto fieldOf = [](const solwick::IddObject* object, const std::string& name) {
        const int at = object && !name.empty() ? object->FieldIndex(name) : -1;
        return at >= 0 ? &object->fields[static_cast<size_t>(at)] : nullptr;
    };
    // A row whose value a derived object's field takes as it is: that field.
    std::map<std::string, const solwick::IddField*> derived;
    const solwick::IddObject* object = idd.Find(rc.idfType);
    for (const plenarium::RelationRow& row : rc.rows) {
        // A unit type holds for the rows after it too, until another row names one.
        if (!row.unitType.empty()) object = idd.Find(row.unitType);
        const std::vector<std::string> names = plenarium::BracedNames(row.constant);
        // Only a bare reference counts: "{Name}" does, "{Name} Inlet" does not.
        if (row.IsConstant() && names.size() == 1 && row.constant == "{" + names[0] + "}")
            derived[names[0]] = fieldOf(object, row.field);
    }
    std::vector<const solwick::IddField*> out;
    // Back to the class's own object, as the first pass may have ended on another.
    object = idd.Find(rc.idfType);
    for (const plenarium::RelationRow& row : rc.rows) {
        if (row.IsConstant()) continue;
        if (!row.unitType.empty()) object = idd.Find(row.unitType);
        const auto it = derived.find(row.property);
        out.push_back(row.field.empty() && it != derived.end() ? it->second
                                                               : fieldOf(object, row.field));
    }
    return out;
}

std::string SavedAndConverted(plenarium::TGraphDocument& doc,
                              const plenarium::RelationWorkbook& relation, const solwick::Idd& idd,
                              const std::string& tag, solwick::ConversionResult* result) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at once out of each other's folders.
    const fs::path dir =
        fs::temp_directory_path() / ("solwick_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path project = dir / "project.xml";
    plenarium::AnnotateAndSaveProject(doc, project, relation, true);
    solwick::ConversionResult converted = solwick::ConvertHvacXmlToIdf(project.string(), &idd);
    if (result) *result = std::move(converted);
    // If no IDF was written, the stream fails to open and the text comes back empty.
    std::ifstream in(project.string() + ".idf", std::ios::binary);
    std::string idf((std::istreambuf_iterator<char>(in)), {});
    fs::remove_all(dir);
    return idf;
}

}  // namespace e2e
