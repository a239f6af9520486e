// The launcher's conversion of a project file into the HVAC part of the
// simulation input, with the shipped data dictionary, and what IDF File
// says of the nodes and the system objects of the text it converts to.
#include "fuzz_support.h"
#include "launcher/engine_needs.h"
#include "launcher/idd.h"
#include "launcher/idf_conversion.h"
#include "launcher/input_nodes.h"
#include "launcher/system_needs.h"
#include "platform/xml/xml.h"

namespace {

const solwick::Idd& Dictionary() {
    static const solwick::Idd idd =
        solwick::Idd::LoadFile(SOLWICK_SOURCE_DIR "/data/V7-2-0-Energy+.idd");
    return idd;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Dictionary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::xml::XmlDocument doc;
    try {
        doc = platform::xml::XmlDocument::LoadBytes(fuzz::Bytes(data, size), "input");
    } catch (const platform::xml::XmlError&) {
        return 0;
    }
    solwick::PruneEmptyDeletableFields(doc);
    for (const solwick::Idd* idd : {&Dictionary(), static_cast<const solwick::Idd*>(nullptr)}) {
        try {
            solwick::ConversionResult result = solwick::ConvertProjectDocument(doc, idd);
            solwick::NoteUnknownZones(result, {"Zone One"}, {"Zone List"}, Dictionary());
            std::string text;
            for (const std::string& line : result.lines) text += line + "\n";
            solwick::NoteInputNodes(text, Dictionary());
            solwick::NoteInternalSources(
                result, "Construction:InternalSource,Radiant Slab;\nFloor:Detailed,F,Floor;\n",
                Dictionary());
            solwick::NoteSystemNeeds(text, Dictionary());
        } catch (const solwick::ConversionError&) {
        }
    }
    return 0;
}
