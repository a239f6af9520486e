// config.xml as the editor reads it, and the solution file as the
// launcher's Open Solution checks it.
#include "editor/core/editor_config.h"
#include "fuzz_support.h"
#include "launcher/solution.h"
#include "platform/xml/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MemoryFile file(fuzz::Bytes(data, size));
    try {
        plenarium::EditorConfig config = plenarium::ReadEditorConfig(file.Path());
        plenarium::ResolveProjectPaths("/opt/solwick/", config);
    } catch (const platform::xml::XmlError&) {
        return 0;
    }
    platform::xml::XmlDocument doc = platform::xml::XmlDocument::LoadBytes(fuzz::Bytes(data, size));
    platform::xml::XmlElement root = doc.Root();
    if (root.ChildCount() >= 2) {
        solwick::CheckSolutionName(root.Child(1).Text());
        solwick::SolutionFileFault(file.Path(), "/nonexistent-program-folder");
    }
    return 0;
}
