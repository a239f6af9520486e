#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

void RegisterAvailabilityManagerForms(FormCatalog&) {}

}  // namespace plenarium::forms
