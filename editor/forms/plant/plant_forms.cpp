#include "editor/forms/plant/plant_forms.h"

#include "editor/forms/forms.h"

namespace plenarium::forms {

FieldCheck IntMin(float min) {
    return {.kind = CheckKind::Field, .type = "int", .checkMin = true, .min = min};
}

FieldSpec NonNegative(std::string prop, std::string en, std::string cn, std::string unit,
                      int page) {
    return Row(std::move(prop), std::move(en), std::move(cn), std::move(unit), FloatMin(0), page);
}

FieldSpec RequiredNode(std::string prop, std::string en, std::string cn, int page) {
    return Star(Row(std::move(prop), std::move(en), std::move(cn), "", Text(true), page));
}

FieldSpec ScheduleList(FieldSpec f) { return Combo(std::move(f), {}, ListOf("Schedules")); }

FieldSpec ChineseRow(std::string prop, std::string cn, std::string unit, FieldCheck check,
                     int page) {
    if (check.kind == CheckKind::Field) check = Legacy(std::move(check), cn);
    return Row(std::move(prop), {}, std::move(cn), std::move(unit), std::move(check), page);
}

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
    RegisterSolarRainwaterForms(Forms());
    RegisterGroundHeatExchangerForms(Forms());
    RegisterWaterHeatPumpForms(Forms());
    RegisterThermalStorageForms(Forms());
    RegisterWaterHeaterForms(Forms());
    RegisterWaterUseForms(Forms());
}

}  // namespace plenarium::forms
