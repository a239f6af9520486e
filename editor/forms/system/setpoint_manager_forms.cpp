#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

void RegisterSetpointManagerForms(FormCatalog&) {}

}  // namespace plenarium::forms
