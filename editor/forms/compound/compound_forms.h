#pragma once
// Compound equipment forms: one page for the unit and one for each of its
// sub-objects (fan, coils, supplemental heater, outdoor-air mixer, heat
// exchanger). The unit's page repeats the sub-objects' names and the unit's
// air nodes greyed, and mirrors keep each greyed copy equal to the field
// where the value is typed: the two are one shared value of the data class.
#include <string>
#include <vector>

#include "editor/formkit/form_rows.h"

namespace plenarium::forms {

// The registered compound forms, in registration order.
std::vector<const FormDescription*> CompoundForms();

namespace compound {

// Registers `d` as a compound form: no default or cancel button, so Enter
// and Escape leave it open and its close box cancels.
void Add(FormCatalog& forms, FormDescription d);

void RegisterFanCoilForms(FormCatalog& forms);           // four-pipe fan coils
void RegisterPackagedTerminalForms(FormCatalog& forms);  // air conditioners and heat pumps
void RegisterZoneWaterToAirHeatPumpForms(FormCatalog& forms);
void RegisterEnergyRecoveryVentilatorForms(FormCatalog& forms);
// Single-speed and water-to-air heat pumps, the cooling-only DX system.
void RegisterUnitarySystemForms(FormCatalog& forms);
void RegisterDesiccantForms(FormCatalog& forms);  // desiccant wheels and systems
void RegisterMultiSpeedHeatPumpForms(FormCatalog& forms);
// The older Chinese-only forms of unitary systems and of the solid desiccant
// dehumidifier, whose placeholder nodes never join a drawing.
void RegisterLegacyUnitaryForms(FormCatalog& forms);

// `base` under another form and data class, with its own captions.
FormDescription Twin(const FormDescription& base, std::string formClass, std::string dataClass,
                     std::string en, std::string cn);

// Rows the families share.
const ListSource& Schedules();  // every compact schedule
const ListSource& WaterTanks();
const std::vector<std::string>& Autosize();  // the one item "autosize"
// A sorted combo filled from the document's schedules at every drop-down.
FieldSpec ScheduleCombo(FieldSpec f);
// A number field whose combo offers "autosize".
FieldSpec Sizable(std::string prop, std::string en, std::string cn, std::string unit,
                  FieldCheck check, int page);
// A real number of at most `max`.
FieldCheck AtMost(float max);

// A greyed field with its star: a sub-object's type or name on the unit's
// page, a node fed by a mirror.
FieldSpec Copy(std::string prop, std::string en, std::string cn, int page = 0);
// An air flow rate of the unit's page (m3/s, "autosize"), at least 0;
// required ones carry the star.
FieldSpec UnitFlow(std::string prop, std::string en, std::string cn, bool required);

// The supply fan's page of the zone units (ten fields): its name, checked
// by `nameCheck`, feeds `nameCopy`; its outlet node feeds the next
// component's air inlet `outletCopy`. The energy recovery ventilator's fans
// put their letter ("S", "E") before every property.
std::vector<FieldSpec> FanPage(int page, FieldCheck nameCheck, std::string nameCopy,
                               std::string outletCopy, const std::string& letter = {});
// The outdoor-air mixer's page (five fields): its name feeds `nameCopy`, its
// mixed-air node the fan's inlet, its return-air node the unit's air inlet.
std::vector<FieldSpec> MixerPage(int page, std::string nameCopy, std::string unitInlet);
// An electric heating coil's page (seven fields): the heating coil
// (`prefix` "Heating") or the supplemental heater ("SHeating"), its name
// feeding `nameCopy`, its air outlet node the unit's air outlet; its
// capacity combo offers `capacityItems`.
std::vector<FieldSpec> ElectricCoilPage(int page, const std::string& prefix, std::string nameCopy,
                                        std::vector<std::string> capacityItems);
// The hot-water heating coil's page (fifteen fields), its air outlet node
// feeding `airOutletCopy`.
std::vector<FieldSpec> HotWaterCoilPage(int page, std::string airOutletCopy);

// A DX coil's name check: the engine keeps all DX coils, of any type, under
// one list of names (and all water-to-air heat pump coils under another), so
// the unit's other coil, in field `otherCoil` where the form has it, may not
// share the name.
FieldCheck DxCoilName(const char* otherCoil);
// The single-speed DX cooling coil's page (thirty fields) of the packaged
// terminal air conditioner: its name feeds `nameCopy`, its air outlet node
// `outletCopy`; the air inlet is greyed.
std::vector<FieldSpec> DxCoolingCoilPage(int page, std::string nameCopy, std::string outletCopy);
// The single-speed DX heating coil's page (twenty-one fields) of the
// packaged terminal heat pump, likewise.
std::vector<FieldSpec> DxHeatingCoilPage(int page, std::string nameCopy, std::string outletCopy);
// The water-to-air cooling and heating coil pages of the zone water-to-air
// heat pump, each coil's name feeding the unit's "CoolingCoilName" or
// "HeatingCoilName", the cooling outlet the heating inlet and the heating
// outlet "SHeatingCoilAirInletNode".
std::vector<FieldSpec> WaterToAirCoilPages(int coolingPage, int heatingPage);

}  // namespace compound
}  // namespace plenarium::forms
