#include "editor/forms/forms.h"

#include <memory>
#include <optional>
#include <vector>

#include "editor/core/name_integrity.h"
#include "editor/formkit/connector_editors.h"
#include "editor/model/nocase.h"

namespace plenarium::forms {

namespace {

// The document lists each field of a component's form offers, by data class
// and property; none where a field offers no document list (any name then).
void InstallReferenceFilter() {
    using Offers = std::vector<std::optional<Group>>;
    auto offers = std::make_shared<NoCaseMap<Offers>>();
    for (const FormDescription* d : Forms().All()) {
        if (d->dataClass.empty()) continue;
        for (const FieldSpec& f : d->fields) {
            std::optional<Group> g;
            if (f.list.kind == ListSource::List) g = GroupOfName(f.list.group);
            if (f.list.kind == ListSource::Curves) g = Group::Curves;
            (*offers)[d->dataClass + "." + f.prop].push_back(g);
        }
    }
    SetDrawnReferenceFilter(
        [offers](std::string_view cls, std::string_view prop, std::optional<Group> g) {
            auto it = offers->find(std::string(cls) + "." + std::string(prop));
            if (it == offers->end()) return true;
            for (const std::optional<Group>& o : it->second)
                if (!o || (g && *o == g)) return true;
            return false;
        });
}

}  // namespace

void RegisterAllForms() {
    static const bool done = [] {
        RegisterConnectorForms(Forms());
        RegisterSystemForms();
        RegisterPlantForms();
        RegisterAirsideForms();
        RegisterCompoundForms();
        InstallReferenceFilter();
        return true;
    }();
    (void)done;
}

}  // namespace plenarium::forms
