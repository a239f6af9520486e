#include "editor/forms/airside/airside_forms.h"

namespace plenarium::forms {

void RegisterPiuForms(FormCatalog&) {}

}  // namespace plenarium::forms
