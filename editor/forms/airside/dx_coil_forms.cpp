#include "editor/forms/airside/airside_forms.h"

namespace plenarium::forms {

void RegisterDxCoilForms(FormCatalog&) {}

}  // namespace plenarium::forms
