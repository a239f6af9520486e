#include "conversion_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "editor/core/annotation.h"
#include "launcher/idf_conversion.h"

namespace e2e {

std::vector<const solwick::IddField*> EngineFieldsOf(const plenarium::RelationClass& rc,
                                                     const solwick::Idd& idd) {
    std::vector<const solwick::IddField*> out;
    const solwick::IddObject* object = idd.Find(rc.idfType);
    for (const plenarium::RelationRow& row : rc.rows) {
        if (row.IsConstant()) continue;
        if (!row.unitType.empty()) object = idd.Find(row.unitType);
        const int at = object && !row.field.empty() ? object->FieldIndex(row.field) : -1;
        out.push_back(at >= 0 ? &object->fields[static_cast<size_t>(at)] : nullptr);
    }
    return out;
}

std::string SavedAndConverted(plenarium::TGraphDocument& doc,
                              const plenarium::RelationWorkbook& relation, const solwick::Idd& idd,
                              const std::string& tag) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("solwick_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path project = dir / "project.xml";
    plenarium::AnnotateAndSaveProject(doc, project, relation, true);
    solwick::ConvertHvacXmlToIdf(project.string(), &idd);
    std::ifstream in(project.string() + ".idf", std::ios::binary);
    std::string idf((std::istreambuf_iterator<char>(in)), {});
    fs::remove_all(dir);
    return idf;
}

}  // namespace e2e
