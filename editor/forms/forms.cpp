#include "editor/forms/forms.h"

#include <memory>
#include <optional>
#include <vector>

#include "editor/core/name_integrity.h"
#include "editor/formkit/connector_editors.h"
#include "editor/model/nocase.h"

namespace plenarium::forms {

namespace {

// The document lists each field of a form offers, by data class and
// property; none where a field offers no document list (any name then); a
// field picking zones, nodes or the like offers no list's names.
void InstallReferenceFilter() {
    using Offers = std::vector<std::optional<Group>>;
    auto offers = std::make_shared<NoCaseMap<Offers>>();
    for (const FormDescription* d : Forms().All()) {
        if (d->dataClass.empty()) continue;
        for (const FieldSpec& f : d->fields) {
            Offers& offered = (*offers)[d->dataClass + "." + f.prop];
            switch (f.list.kind) {
                case ListSource::List:
                    offered.push_back(GroupOfName(f.list.group));
                    break;
                case ListSource::Curves:
                    offered.push_back(Group::Curves);
                    break;
                case ListSource::None:
                case ListSource::NodeOrNodeList:
                    offered.push_back(std::nullopt);
                    break;
                default:
                    break;  // a picker of zones, nodes, surfaces...: no list's names
            }
        }
    }
    SetDrawnReferenceFilter([offers](std::string_view cls, std::string_view prop, Group g) {
        auto it = offers->find(std::string(cls) + "." + std::string(prop));
        if (it == offers->end()) return true;
        for (const std::optional<Group>& o : it->second)
            if (!o || *o == g) return true;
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
