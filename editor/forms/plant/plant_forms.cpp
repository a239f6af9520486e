#include "editor/forms/plant/plant_forms.h"

#include "editor/forms/forms.h"

namespace plenarium::forms {

std::vector<FieldSpec> CurveCoefficientRows(const std::vector<CurveCoefficientLabels>& curves) {
    std::vector<FieldSpec> rows;
    for (const CurveCoefficientLabels& c : curves)
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            rows.push_back(Row("Coefficient" + n + "OfThe" + c.prop, std::string(c.en) + n,
                               std::string(c.cn) + n, "", Float(), 1));
        }
    return rows;
}

void RegisterPlantForms() {
    RegisterBoilerForms(Forms());
    RegisterChillerForms(Forms());
    RegisterPumpForms(Forms());
    RegisterPipeForms(Forms());
    RegisterEirChillerForms(Forms());
    RegisterAbsorptionChillerForms(Forms());
    RegisterTowerForms(Forms());
    RegisterHeatExchangerForms(Forms());
    RegisterEngineTurbineChillerForms(Forms());
}

}  // namespace plenarium::forms
