#include "editor/forms/plant/plant_forms.h"

#include "editor/forms/forms.h"

namespace plenarium::forms {

void RegisterPlantForms() {
    RegisterBoilerForms(Forms());
    RegisterChillerForms(Forms());
}

}  // namespace plenarium::forms
