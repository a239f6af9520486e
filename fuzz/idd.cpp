// The program folder's tables of the engine's fields: the data dictionary
// (whatever it says, an object's minimum field count stays within its
// fields and every named field is found by its name) and the form fields
// (every entry is found by its type, field and class, and a field is named
// by its engine name first).
#include <algorithm>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "launcher/form_fields.h"
#include "launcher/idd.h"
#include "launcher/idf_text.h"
#include "launcher/messages.h"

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

    static const bool languageSet = (solwick::InitLanguage(solwick::kChinese), true);
    (void)languageSet;
    solwick::SetFormFields(solwick::FormFields::Parse(text));
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> cells;
        for (size_t at = 0;;) {
            const size_t tab = line.find('\t', at);
            cells.push_back(line.substr(at, tab - at));
            if (tab == std::string_view::npos) break;
            at = tab + 1;
        }
        if (line.starts_with("#") || cells.size() != 10 || cells[0].empty() || cells[1].empty() ||
            cells[2].empty())
            continue;
        if (!solwick::CurrentFormFields().Find(cells[0], cells[1], cells[2]))
            fuzz::Broken("a form field is not found by its type, field and class");
        if (!solwick::FieldText(cells[0], cells[1]).starts_with(cells[1]))
            fuzz::Broken("a field is not named by its engine name first");
    }
    return 0;
}
