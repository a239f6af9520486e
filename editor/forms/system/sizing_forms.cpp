#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

void RegisterSizingForms(FormCatalog&) {}

}  // namespace plenarium::forms
