// The engine's data dictionary: whatever it says, an object's minimum field
// count stays within its fields and every named field is found by its name.
#include <algorithm>

#include "fuzz_support.h"
#include "launcher/idd.h"
#include "launcher/idf_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    solwick::Idd idd = solwick::Idd::Parse(text);
    // The object types named at the start of lines.
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        const solwick::IddObject* o = idd.Find(solwick::TrimBlanks(line.substr(0, line.find_first_of(",;"))));
        if (!o) continue;
        if (o->minFields < 0 || o->minFields > static_cast<int>(o->fields.size()))
            fuzz::Broken("minimum field count outside the object's fields");
        for (size_t i = 0; i < o->fields.size(); ++i) {
            if (o->fields[i].name.empty()) continue;
            const std::vector<int>* at = o->FieldIndexes(o->fields[i].name);
            if (!at || std::find(at->begin(), at->end(), static_cast<int>(i)) == at->end())
                fuzz::Broken("a field is not found by its name");
        }
    }
    return 0;
}
