#include "editor/formkit/form_description.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "editor/model/nocase.h"

namespace plenarium::forms {

std::vector<FieldSpec> RowsFrom(const FormDescription& base, const std::vector<std::string>& props,
                                int page) {
    std::vector<FieldSpec> rows;
    for (const std::string& prop : props) {
        const FieldSpec* found = nullptr;
        for (const FieldSpec& f : base.fields)
            if (f.prop == prop) found = &f;
        if (!found) throw std::logic_error(base.formClass + " has no field " + prop);
        rows.push_back(*found);
        rows.back().page = page;
        rows.back().column = 0;  // the base's columns are its own page's
    }
    return rows;
}

FieldSpec& FieldNamed(FormDescription& d, std::string_view prop) {
    for (FieldSpec& f : d.fields)
        if (f.prop == prop) return f;
    throw std::logic_error(d.formClass + " has no field " + std::string(prop));
}

void Patch(FormDescription& d, std::initializer_list<std::string_view> props,
           const std::function<void(FieldSpec&)>& change) {
    for (std::string_view prop : props) change(FieldNamed(d, prop));
}

void ReplacePage(FormDescription& d, int page, std::vector<FieldSpec> rows) {
    std::vector<FieldSpec> fields;
    bool placed = false;
    auto place = [&] {
        if (placed) return;
        for (FieldSpec& r : rows) {
            r.page = page;
            fields.push_back(std::move(r));
        }
        placed = true;
    };
    for (FieldSpec& f : d.fields) {
        if (f.page == page) {
            place();
        } else {
            fields.push_back(std::move(f));
        }
    }
    place();
    d.fields = std::move(fields);
}

void StarRequiredFields(FormDescription& d) {
    for (FieldSpec& f : d.fields)
        if (f.check.required) f.star = true;
}

void TwoColumns(FormDescription& d, int page, std::string_view firstRight) {
    std::vector<FieldSpec*> rows;
    for (FieldSpec& f : d.fields)
        if (f.page == page) rows.push_back(&f);
    size_t first = (rows.size() + 1) / 2;
    if (!firstRight.empty()) {
        auto at = std::find_if(rows.begin(), rows.end(),
                               [&](const FieldSpec* f) { return f->prop == firstRight; });
        if (at == rows.end())
            throw std::logic_error(d.formClass + " has no field " + std::string(firstRight) +
                                   " on page " + std::to_string(page));
        first = static_cast<size_t>(at - rows.begin());
    }
    for (size_t i = 0; i < rows.size(); ++i) rows[i]->column = i < first ? 0 : 1;
}

void RowsOfTwo(FormDescription& d, int page) {
    int i = 0;
    for (FieldSpec& f : d.fields)
        if (f.page == page) f.column = i++ % 2;
}

namespace {

// Replaces the first `mark` in `text` by `with`; false when there is none.
bool ReplaceFirst(std::string& text, std::string_view mark, const std::string& with) {
    const size_t at = text.find(mark);
    if (at == std::string::npos) return false;
    text.replace(at, mark.size(), with);
    return true;
}

// Every "<prefix>1" not followed by another digit shows the speed instead.
void NumberLabel(std::string& label, int speed) {
    static const std::string_view kPrefixes[] = {"Speed 1", "Speed1", "速度1"};
    for (std::string_view mark : kPrefixes) {
        const std::string number = std::to_string(speed);
        size_t at = 0;
        while ((at = label.find(mark, at)) != std::string::npos) {
            const size_t end = at + mark.size();
            if (end < label.size() && label[end] >= '0' && label[end] <= '9') {
                at = end;
                continue;
            }
            label.replace(end - 1, 1, number);
            at = end - 1 + number.size();
        }
    }
}

}  // namespace

std::vector<FieldSpec> RowsForEachSpeed(const std::vector<FieldSpec>& rows, int count,
                                        const std::function<void(FieldSpec&, int)>& perSpeed) {
    constexpr std::string_view kMark = "Speed1";
    std::vector<FieldSpec> out;
    out.reserve(rows.size() * static_cast<size_t>(std::max(count, 0)));
    for (int n = 1; n <= count; ++n) {
        const std::string speed = "Speed" + std::to_string(n);
        for (const FieldSpec& row : rows) {
            FieldSpec f = row;
            if (!ReplaceFirst(f.prop, kMark, speed))
                throw std::logic_error("speed row " + row.prop + " has no Speed1");
            for (std::string& m : f.mirrors) ReplaceFirst(m, kMark, speed);
            NumberLabel(f.labelEn, n);
            NumberLabel(f.labelCn, n);
            if (perSpeed) perSpeed(f, n);
            out.push_back(std::move(f));
        }
    }
    return out;
}

void FormCatalog::Add(FormDescription d) {
    if (Find(d.formClass)) throw std::logic_error("Form " + d.formClass + " registered twice");
    forms_.push_back(std::make_unique<FormDescription>(std::move(d)));
}

const FormDescription* FormCatalog::Find(std::string_view formClass) const {
    for (const auto& f : forms_)
        if (SameTextAscii(f->formClass, formClass)) return f.get();
    return nullptr;
}

FormDescription* FormCatalog::Find(std::string_view formClass) {
    return const_cast<FormDescription*>(std::as_const(*this).Find(formClass));
}

std::vector<const FormDescription*> FormCatalog::All() const {
    std::vector<const FormDescription*> all;
    for (const auto& f : forms_) all.push_back(f.get());
    return all;
}

FormCatalog& Forms() {
    static FormCatalog catalog;
    return catalog;
}

}  // namespace plenarium::forms
