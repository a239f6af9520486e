#include "editor/forms/airside/airside_forms.h"

namespace plenarium::forms {

void RegisterVavTerminalForms(FormCatalog&) {}

}  // namespace plenarium::forms
