#include "launcher/form_fields.h"

#include "launcher/idd.h"
#include "launcher/messages.h"
#include "platform/text/idf_line.h"
#include "platform/text/line_reader.h"

namespace solwick {

namespace {

std::string KeyOf(std::string_view type, std::string_view field) {
    return platform::text::LowerAscii(platform::text::TrimBlanks(type)) + '\n' +
           NormaliseFieldName(field);
}

// A text of a legacy form: its English left empty shows the Chinese.
platform::text::Bilingual Texts(std::string_view english, std::string_view chinese) {
    return {std::string(english.empty() ? chinese : english), std::string(chinese)};
}

FormFields& Table() {
    static FormFields table;
    return table;
}

}  // namespace

FormFields FormFields::Parse(std::string_view text) {
    FormFields table;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string_view> cells;
        for (size_t at = 0;;) {
            const size_t tab = line.find('\t', at);
            cells.push_back(line.substr(at, tab - at));
            if (tab == std::string_view::npos) break;
            at = tab + 1;
        }
        if (cells.size() != 10 || cells[0].empty() || cells[1].empty() || cells[2].empty())
            continue;
        table.entries_[KeyOf(cells[0], cells[1])].push_back(
            {std::string(cells[2]), cells[3] == "1", Texts(cells[4], cells[5]),
             Texts(cells[6], cells[7]), Texts(cells[8], cells[9])});
    }
    return table;
}

FormFields FormFields::LoadFile(const std::string& path) {
    return Parse(platform::text::ReadWholeFile(path));
}

const FormFields::Entry* FormFields::Find(std::string_view type, std::string_view field,
                                          std::string_view cls) const {
    const auto it = entries_.find(KeyOf(type, field));
    if (it == entries_.end()) return nullptr;
    const std::vector<Entry>& entries = it->second;
    if (!cls.empty()) {
        for (const Entry& e : entries)
            if (platform::text::SameTextNoCase(e.cls, cls)) return &e;
        return nullptr;
    }
    for (const Entry& e : entries)
        if (e.own) return &e;
    return &entries.front();
}

void SetFormFields(FormFields fields) { Table() = std::move(fields); }
const FormFields& CurrentFormFields() { return Table(); }

std::string FormFieldNote(std::string_view type, std::string_view field, std::string_view cls) {
    const FormFields::Entry* e = Table().Find(type, field, cls);
    if (!e) return {};
    const bool chinese = IsChinese();
    const std::string& label = e->label.In(chinese);
    const std::string& form = e->form.In(chinese);
    if (e->page.english.empty() && e->page.chinese.empty())
        return Format(Msg().MsgFieldInForm, {label, form});
    return Format(Msg().MsgFieldOnPage, {label, form, e->page.In(chinese)});
}

std::string FieldText(std::string_view type, std::string_view field, std::string_view cls) {
    return std::string(field) + FormFieldNote(type, field, cls);
}

namespace {

std::string ObjectKey(std::string_view type, std::string_view name) {
    using platform::text::LowerAscii;
    using platform::text::TrimBlanks;
    return LowerAscii(TrimBlanks(type)) + '\n' + LowerAscii(TrimBlanks(name));
}

}  // namespace

void ObjectClasses::Add(std::string_view type, std::string_view name, std::string_view cls) {
    classes_.try_emplace(ObjectKey(type, name), cls);
}

std::string_view ObjectClasses::Of(std::string_view type, std::string_view name) const {
    const auto it = classes_.find(ObjectKey(type, name));
    return it == classes_.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace solwick
