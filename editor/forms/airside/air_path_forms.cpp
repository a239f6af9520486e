#include "editor/forms/airside/airside_forms.h"

namespace plenarium::forms {

void RegisterAirPathForms(FormCatalog&) {}

}  // namespace plenarium::forms
