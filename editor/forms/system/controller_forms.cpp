#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

void RegisterControllerForms(FormCatalog&) {}

}  // namespace plenarium::forms
