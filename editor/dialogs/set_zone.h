#pragma once
// The zone-group picker of the zone equipment form: chooses the building
// zones of a zone node's group.
#include <optional>
#include <string>
#include <vector>

#include "editor/dialogs/two_list_picker.h"

namespace plenarium {
class TGraphDocument;
}

namespace plenarium::dialogs {

// The building's zone names: the name table's zone block up to its first
// empty entry (at most 201), untrimmed.
std::vector<std::string> BuildingZoneNames(const TGraphDocument& doc);

class TFrmSetZone : public TTwoListPicker {
public:
    explicit TFrmSetZone(const TGraphDocument& doc, QWidget* parent = nullptr);

    // Captions; the group's zones chosen (those the building does not have
    // marked), the building's other zones (exact names) offered: a zone the
    // building does not have, given back, is offered no more.
    void FormShow(const std::vector<std::string>& currentZones);
    // FormShow, then the dialog modally (through RunDialog).
    int Execute(const std::vector<std::string>& currentZones);

private:
    const TGraphDocument& doc_;
};

// Shows a new picker on the group's zones: the chosen zones, in order, on OK;
// nothing on Cancel.
std::optional<std::vector<std::string>> PickZoneGroup(const TGraphDocument& doc,
                                                      const std::vector<std::string>& currentZones,
                                                      QWidget* parent = nullptr);
// The same on the main window's document, in the shape of the zone
// equipment form's hook.
std::optional<std::vector<std::string>> PickZoneGroupOfMainDocument(
    const std::vector<std::string>& currentZones);
// Installs PickZoneGroupOfMainDocument as the form driver's zone-group
// picker (the zone equipment form's "Set" button).
void InstallZoneGroupPicker();

}  // namespace plenarium::dialogs
