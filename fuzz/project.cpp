// The project reader, as Open and the start-up run it, and the writer, as
// Save runs it: a file that opens saves (with zone groups and the relation
// workbook's annotation), reopens, and saves to the same bytes again.
#include <cstdlib>
#include <memory>
#include <optional>

#include "editor/core/annotation.h"
#include "editor/core/name_integrity.h"
#include "editor/core/project_file.h"
#include "editor/core/zone_groups.h"
#include "fuzz_support.h"
#include "platform/workbook/workbook.h"
#include "platform/xml/xml.h"

using namespace plenarium;
using platform::xml::XmlDocument;
using platform::xml::XmlError;

namespace {

// The workbook of the main build's program folder (SOLWICK_RELATION_WORKBOOK
// names another); without one the Fields keep the names the file gives.
const RelationWorkbook* Relation() {
    static const std::optional<RelationWorkbook> relation = []() -> std::optional<RelationWorkbook> {
        const char* path = std::getenv("SOLWICK_RELATION_WORKBOOK");
        try {
            return RelationWorkbook::Load(path ? path
                                               : SOLWICK_PROGRAM_DIR "/XML_Idf_Relation.xls");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "fuzz_project: no relation workbook (%s)\n", e.what());
            return std::nullopt;
        }
    }();
    return relation ? &*relation : nullptr;
}

std::unique_ptr<TGraphDocument> Open(std::string_view bytes, const char* source) {
    XmlDocument xml = XmlDocument::LoadBytes(bytes, source);
    if (const RelationWorkbook* relation = Relation()) RestorePropertyNames(xml, *relation);
    auto doc = std::make_unique<TGraphDocument>();
    InstallNameIntegrity(*doc);
    std::vector<std::string> warnings;
    ReadDocument(*doc, xml, &warnings);
    return doc;
}

std::string Save(const TGraphDocument& doc) {
    XmlDocument xml(platform::xml::Encoding::Gbk);
    WriteDocument(doc, xml);
    ComputeBelongedGroups(doc, xml);
    if (const RelationWorkbook* relation = Relation()) AnnotateProject(xml, *relation);
    return xml.SaveToBytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Relation();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<TGraphDocument> doc;
    try {
        doc = Open(fuzz::Bytes(data, size), "input");
    } catch (const XmlError&) {
        return 0;
    } catch (const ProjectFileError&) {
        return 0;
    }
    std::string saved, again;
    try {
        saved = Save(*doc);
        again = Save(*Open(saved, "saved"));
    } catch (const std::exception& e) {
        fuzz::Broken(std::string("an opened project does not save and reopen: ") + e.what());
    }
    if (again != saved) fuzz::Broken("reopening a saved project changed it");
    return 0;
}
