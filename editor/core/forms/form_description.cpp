/*
 * Holds the catalog of form descriptions and builds field rows for a new form by copying them from
 * an existing one. Mistakes in the descriptions, such as an unknown property or a form class
 * registered twice, throw logic_error.
 */
#include "editor/core/forms/form_description.h"

#include <stdexcept>

#include "editor/model/nocase.h"

namespace plenarium::forms {

std::vector<FieldSpec> RowsFrom(const FormDescription& base, const std::vector<std::string>& props,
                                int page) {
    std::vector<FieldSpec> rows;
    for (const std::string& prop : props) {
        const FieldSpec* found = nullptr;
        // The scan does not stop at a match, so of several fields with the same prop the last one
        // is taken.
        for (const FieldSpec& f : base.fields)
            if (f.prop == prop) found = &f;
        if (!found) throw std::logic_error(base.formClass + " has no field " + prop);
        rows.push_back(*found);
        rows.back().page = page;
    }
    return rows;
}

void FormCatalog::Add(FormDescription d) {
    if (Find(d.formClass)) throw std::logic_error("Form " + d.formClass + " registered twice");
    // Each description has its own allocation, so pointers from Find and All stay valid when the
    // vector grows.
    forms_.push_back(std::make_unique<FormDescription>(std::move(d)));
}

const FormDescription* FormCatalog::Find(std::string_view formClass) const {
    for (const auto& f : forms_)
        if (SameTextAscii(f->formClass, formClass)) return f.get();
    return nullptr;
}

std::vector<const FormDescription*> FormCatalog::All() const {
    std::vector<const FormDescription*> all;
    for (const auto& f : forms_) all.push_back(f.get());
    return all;
}

FormCatalog& Forms() {
    // Created on the first call, so it exists whenever a registration runs.
    static FormCatalog catalog;
    return catalog;
}

}  // namespace plenarium::forms
