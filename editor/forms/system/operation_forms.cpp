#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

void RegisterOperationForms(FormCatalog&) {}

}  // namespace plenarium::forms
