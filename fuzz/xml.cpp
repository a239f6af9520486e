// The XML layer: whatever loads saves, loads again to the same text, and
// saves again to the same bytes; the direct reader of plain documents reads
// the tree the full parse reads, or leaves the text to it.
#include "fuzz_support.h"
#include "platform/xml/xml.h"

using platform::xml::CompareFastRead;
using platform::xml::FastRead;
using platform::xml::XmlDocument;
using platform::xml::XmlError;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (CompareFastRead(fuzz::Bytes(data, size)) == FastRead::Differs)
        fuzz::Broken("the direct reader and the full parse read different trees");
    XmlDocument doc;
    try {
        doc = XmlDocument::LoadBytes(fuzz::Bytes(data, size), "input");
    } catch (const XmlError&) {
        return 0;
    }
    const std::string text = doc.Root().Text();
    std::string saved;
    try {
        saved = doc.SaveToBytes();
    } catch (const XmlError& e) {
        fuzz::Broken(std::string("a loaded document does not save: ") + e.what());
    }
    XmlDocument back;
    try {
        back = XmlDocument::LoadBytes(saved, "saved");
    } catch (const XmlError& e) {
        fuzz::Broken(std::string("a saved document does not load: ") + e.what());
    }
    if (back.Root().Text() != text) fuzz::Broken("the text changed through save and reload");
    if (back.Root().Name() != doc.Root().Name()) fuzz::Broken("the root changed");
    if (back.SaveToBytes() != saved) fuzz::Broken("saving again gives other bytes");
    return 0;
}
