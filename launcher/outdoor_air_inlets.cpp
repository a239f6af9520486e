/*
 * Decides from a field's name, its object's type and, where those leave it open, the condenser
 * type whether the field refers to outdoor air.
 */
#include "launcher/outdoor_air_inlets.h"

#include <string>

#include "launcher/idd.h"
#include "launcher/idf_text.h"

namespace solwick {

bool IsOutdoorAirReference(const IddObject& object, size_t field, std::string_view condenserType) {
    const IddField* f = object.Field(field);
    if (!f) return false;
    const std::string name = NormaliseFieldName(f->name);
    if (name.find("inlet node") == std::string::npos) return false;
    if (name.find("condenser air inlet node") != std::string::npos ||
        name.find("outdoor air inlet node") != std::string::npos ||
        SameTextNoCase(object.type.substr(0, 14), "Refrigeration:"))
        return true;
    // A plain condenser inlet may carry water, so the type decides; an object without that field
    // gets false.
    if (name.find("condenser inlet node") == std::string::npos) return false;
    const int type = object.FieldIndex("Condenser Type");
    if (type < 0) return false;
    std::string_view written = TrimBlanks(condenserType);
    const IddField& typeField = object.fields[static_cast<size_t>(type)];
    // A blank type takes the field's default; with no default either, the empty text differs from
    // "WaterCooled" and gives true.
    const std::string fallback = typeField.defaultValue.value_or("");
    return !SameTextNoCase(written.empty() ? std::string_view(fallback) : written, "WaterCooled");
}

}  // namespace solwick
