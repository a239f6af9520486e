#include "editor/forms/airside/airside_forms.h"

namespace plenarium::forms {

void RegisterEvapHumidifierForms(FormCatalog&) {}

}  // namespace plenarium::forms
