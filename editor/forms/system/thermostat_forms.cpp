#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

void RegisterThermostatForms(FormCatalog&) {}

}  // namespace plenarium::forms
