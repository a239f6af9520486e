#pragma once
// Pickers and name helpers of the property forms. Fill* give a combo box's
// items (cleared first); List* append lines, each ended by a CR, to the text
// a member-grid cell offers as its drop-down list. Drawn objects are visited
// from the last in drawing order to the first; links are skipped everywhere.
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/document.h"

namespace platform::workbook {
class Workbook;
}

namespace plenarium {

using ComboItems = std::vector<std::string>;

// Name-table areas: the trimmed names up to the first entry blank after trimming.
void FillZoneNames(const TGraphDocument& doc, ComboItems& combo);
void FillSurfaceNames(const TGraphDocument& doc, ComboItems& combo);
void FillMaterialNames(const TGraphDocument& doc, ComboItems& combo);
void FillConstructionNames(const TGraphDocument& doc, ComboItems& combo);
void ListZoneNames(const TGraphDocument& doc, std::string& text);
// Whether `name` is, exactly, one of the names of `area` those fillers offer.
bool IsBuildingName(const TGraphDocument& doc, NameArea area, std::string_view name);

// The diagram's node names, each once (whole names compared; at most one
// blank, only when some port holds a blank name). Zone splitters and supply
// plenums give their inlet, zone mixers and return plenums their outlet,
// plain mixers and splitters nothing; other nodes their inlets, last to
// first, then their outlets, last to first.
void FillNodeNames(const TGraphDocument& doc, ComboItems& combo);
void ListNodeNames(const TGraphDocument& doc, std::string& text);
// FillNodeNames, then the name of every node list, first to last.
void FillNodeOrNodeListNames(const TGraphDocument& doc, ComboItems& combo);

// Names of the drawn storage tanks and water heaters / water-use equipment.
void FillWaterTankNames(const TGraphDocument& doc, ComboItems& combo);
void FillWaterUseEquipmentNames(const TGraphDocument& doc, ComboItems& combo);

// Names of the objects of an EnergyPlus object type (the classes the
// relation table maps to it). A registered class name as filter lists that
// class only; an empty filter or one that maps to no class lists every member
// of a document list. On the drawing, a node of a listed class gives its
// name, otherwise its first sub-component of that object type (letter case
// counts) gives the sub-component's name.
void FillObjectNames(const TGraphDocument& doc, const TSystemDataList& list, ComboItems& combo,
                     std::string_view idfType);
void FillObjectNames(const TGraphDocument& doc, const TGraphObjectList& objects, ComboItems& combo,
                     std::string_view idfType);
void FillObjectNames(const TGraphDocument& doc, ListRef list, ComboItems& combo,
                     std::string_view idfType);
// The same selection appended to text; sub-component types compared trimmed,
// letter case ignored.
void ListObjectNames(const TGraphDocument& doc, const TSystemDataList& list, std::string& text,
                     std::string_view idfType);
void ListObjectNames(const TGraphDocument& doc, const TGraphObjectList& objects, std::string& text,
                     std::string_view idfType);
void ListObjectNames(const TGraphDocument& doc, ListRef list, std::string& text,
                     std::string_view idfType);

// The object types of the drawn devices, each once: a compound unit's
// non-empty sub-component types, another node's class type.
void ListComponentTypes(const TGraphDocument& doc, std::string& text);

// Appends the object types of the group keys "Operations", "Controllers" and
// "SystemAvailabilityManagers"; any other key appends nothing.
void IdfTypesOfGroup(std::string_view groupKey, std::string& text);

// A document list: another member than EditedData carries the name. The
// drawing: an object other than a link and the first selected object has it
// as caption, or a non-connector node as a sub-component name; a node whose
// name refers to another object does not count. Names compare as the engine
// reads them: letter case and blanks around them aside.
bool IsNameInUse(const TGraphDocument& doc, std::string_view name, const TSystemDataList& list);
bool IsNameInUse(const TGraphDocument& doc, std::string_view name, const TGraphObjectList& objects);
bool IsNameInUse(const TGraphDocument& doc, std::string_view name, ListRef list);

// Prefix followed by the smallest number from 1 that no member carries as its name.
std::string MakeUniqueName(std::string_view prefix, const TSystemDataList& list);

// The name check of the property forms: no double-byte character (unless
// allowDoubleByte), none of ",", ";" and "!", not blank (MsgNameBlank), not
// in use (MsgNameExists) unless testInUse is off. Shows the message and
// answers false on failure.
bool CheckNameField(const TGraphDocument& doc, std::string_view name, ListRef list,
                    bool testInUse = true, bool allowDoubleByte = false);

// Creates one curve from row `row` of the chiller dataset workbook's curve
// sheet of `kind` (1 "CURVE BIQUADRATIC CAPFT", 2 "CURVE BIQUADRATIC EIRFT":
// biquadratic; 3 "CURVE QUADRATIC EIRFPLR": quadratic), named after column 1
// trimmed, its coefficients and limits from the following columns, and adds
// it to Curves. Returns the curve; null, with nothing added, when column 1 of
// the row is blank or a curve of that name (letter case ignored) is in the
// document already. Throws std::invalid_argument for another kind and
// std::out_of_range when the sheet is missing.
TSystemData* ImportChillerCurves(TGraphDocument& doc, const platform::workbook::Workbook& excel,
                                 int row, int kind);

}  // namespace plenarium
