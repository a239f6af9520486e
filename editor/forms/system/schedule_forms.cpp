#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

void RegisterScheduleForms(FormCatalog&) {}

}  // namespace plenarium::forms
