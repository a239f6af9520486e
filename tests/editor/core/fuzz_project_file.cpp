// The project file is read from the user's solution folder: any bytes must
// load or be refused with a ProjectFileError, and what loads must save.
#include <cstdint>
#include <string>

#include "editor/core/document.h"
#include "editor/core/name_integrity.h"
#include "editor/core/project_file.h"
#include "platform/xml/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plenarium;
    std::unique_ptr<platform::xml::XmlDocument> xml;
    try {
        xml = std::make_unique<platform::xml::XmlDocument>(platform::xml::XmlDocument::LoadString(
            std::string(reinterpret_cast<const char*>(data), size), "fuzz input"));
    } catch (const platform::xml::XmlError&) {
        return 0;
    }
    TGraphDocument doc;
    InstallNameIntegrity(doc);
    try {
        ReadDocument(doc, *xml);
    } catch (const ProjectFileError&) {
        return 0;
    }
    SaveDocumentToString(doc);
    return 0;
}
