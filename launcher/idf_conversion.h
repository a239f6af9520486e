#pragma once
// The project file of the diagram editor, annotated with EnergyPlus object
// types and field names, turned into the HVAC part of the simulation input.
// Objects that serve a zone group are written once for each zone of the
// group; list members that lead into a zone group get one line per zone.
#include <stdexcept>
#include <string>
#include <vector>

#include "launcher/form_fields.h"

namespace platform::xml {
class XmlDocument;
}

namespace solwick {

class Idd;

// A project file that cannot be converted; what() is the message for the user.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ConversionResult {
    std::vector<std::string> lines;  // IDF lines (UTF-8), without line ends
    // One line per object or list member left out because its zone group
    // has no zone node (MsgLeftOutObject / MsgLeftOutMember texts).
    std::vector<std::string> leftOut;
    // One line per zone group whose zone node has no zones
    // (MsgZoneGroupWithoutZones texts).
    std::vector<std::string> noZones;
    // One line per splitter or mixer port that names no branch
    // (MsgOutletWithoutBranch / MsgInletWithoutBranch texts).
    std::vector<std::string> portsWithoutBranch;
    // One line per non-empty value whose Field names no engine field and
    // was therefore not written (MsgUnwrittenValue texts).
    std::vector<std::string> unwritten;
    // One line per required engine field written without a value
    // (MsgMissingValue texts).
    std::vector<std::string> missing;
    // One line per node list that more than one zone group claims, written
    // for the zones of each (MsgSharedList texts).
    std::vector<std::string> shared;
    // One line per object type the engine takes once that was written more
    // than once (MsgRepeatedUnique texts).
    std::vector<std::string> repeated;
    // One line per object of a class that no values make an object the
    // engine runs (MsgCannotRunObject texts).
    std::vector<std::string> cannotRun;
    // One line per zone field whose zone the building does not have
    // (MsgUnknownZone texts), filled by NoteUnknownZones.
    std::vector<std::string> unknownZones;
    // One line per blank size the engine reads as 0 where a new object has
    // "autosize" (MsgBlankSize texts).
    std::vector<std::string> blankSizes;
    // What the engine needs beyond its dictionary's marks (FindEngineNeeds):
    // values that cannot stand together, setpoints components need,
    // components where the engine does not take them, objects that can do
    // nothing.
    std::vector<std::string> conditions;
    std::vector<std::string> setpoints;
    std::vector<std::string> places;
    std::vector<std::string> idle;
    // The project class that wrote each object, for naming its fields as
    // its form shows them.
    ObjectClasses classes;
    std::vector<std::string> warned;
};

// Removes from `doc` every empty Field marked DeleteIfNull that no non-empty
// Field of the same IDF object follows; a Field that opens an IDF object
// (non-empty UnitType) stays.
void PruneEmptyDeletableFields(platform::xml::XmlDocument& doc);

// Writes `projectPath` + "XXX": the project file without its empty
// deletable fields.
void RemoveEmptyDeletableFields(const std::string& projectPath);

// The IDF text of an (already pruned) project document. With a dictionary,
// an IDF object whose every field name is a field of its engine object is
// written in the engine's field order; without one, or for other objects,
// the fields are written in their order. Throws ConversionError.
ConversionResult ConvertProjectDocument(const platform::xml::XmlDocument& doc, const Idd* idd);

// Lists in result.unknownZones every value written in a zone field that
// names none of the building's `zones` (nor of its `zoneLists`, where the
// field takes a zone list too), letter case aside, as the engine compares. A
// zone field is one the dictionary fills from the zones: a controlling zone,
// a zone sizing's or a thermostat's zone, a zone group's zones, ...
void NoteUnknownZones(ConversionResult& result, const std::vector<std::string>& zones,
                      const std::vector<std::string>& zoneLists, const Idd& idd);

// RemoveEmptyDeletableFields, then converts the pruned copy and writes
// `projectPath` + ".idf" (CR LF lines in the system code page), replacing
// it only when the whole conversion succeeded.
ConversionResult ConvertHvacXmlToIdf(const std::string& projectPath, const Idd* idd);

}  // namespace solwick
