#include "editor/forms/plant/plant_forms.h"

#include "editor/forms/forms.h"

namespace plenarium::forms {

FormDescription Head(std::string formClass, std::string dataClass, std::string en, std::string cn,
                     std::vector<PageSpec> pages) {
    return {.formClass = std::move(formClass),
            .dataClass = std::move(dataClass),
            .captionEn = std::move(en),
            .captionCn = std::move(cn),
            .pages = std::move(pages)};
}

void Append(FormDescription& d, std::vector<FieldSpec> rows) {
    for (FieldSpec& f : rows) d.fields.push_back(std::move(f));
}

FieldSpec Row(std::string prop, std::string en, std::string cn, std::string unit, FieldCheck check,
              int page) {
    return {.prop = std::move(prop),
            .labelEn = std::move(en),
            .labelCn = std::move(cn),
            .unit = std::move(unit),
            .check = std::move(check),
            .page = page};
}

FieldSpec Combo(FieldSpec f, std::vector<std::string> choices, ListSource list) {
    f.control = ControlKind::Combo;
    f.choices = std::move(choices);
    f.list = std::move(list);
    return f;
}

FieldSpec Star(FieldSpec f) {
    f.star = true;
    return f;
}

FieldSpec Sorted(FieldSpec f) {
    f.sorted = true;
    return f;
}

FieldCheck Required(FieldCheck c) {
    c.required = true;
    return c;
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
}

}  // namespace plenarium::forms
