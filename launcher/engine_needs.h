#pragma once
// What EnergyPlus 7.2 needs of the HVAC part beyond what its data
// dictionary marks: fields it stops on when blank, sizes it reads as 0 when
// blank, values that cannot stand together, the setpoints a component
// needs, the places where it does not take a component, and objects that
// can do nothing as the input stands. Each rule is a row of a table.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "launcher/form_fields.h"

namespace solwick {

class Idd;
struct IddObject;
struct ConversionResult;

// The fields of an object of `o` with these values (after its type) that
// the engine stops on when blank though the dictionary does not mark them
// required: always, or only for one key of another field (its default when
// blank).
std::vector<size_t> NeededBlankFields(const IddObject& o, const std::vector<std::string>& values);
// Where the value of the needed field `field` of an object of `type` comes
// from when the editor cannot make it (MsgQuadraticLinearFrom, ...); "" for
// none.
std::string NeededFrom(std::string_view type, std::string_view field);
// Whether those rules speak of field `field` of `o`, whatever the values:
// its blank then means what they say.
bool NeedsRuleFor(const IddObject& o, size_t field);

// Whether the engine uses the size in field `field` of an object of `o` with
// these values (by the dictionary's order): not a radiant system's water
// flow for a side it has no water nodes of.
bool SizeInUse(const IddObject& o, size_t field, const std::vector<std::string>& values);

// The text a new object of the project class `cls` has in its property
// `prop`; "" for none.
std::string_view NewObjectValue(std::string_view cls, std::string_view prop);
// "autosize" or "autocalculate" when a new object of the project class
// `cls` has it in its property that writes `field` of its engine object
// `type`, a size the engine reads as 0 when blank; "" otherwise.
std::string_view NewObjectSizing(std::string_view cls, std::string_view type,
                                 std::string_view field);

// One message line per finding in the written HVAC part (the converter's
// lines: a type line, then one field a line with the field's name after
// "!").
struct EngineNeeds {
    std::vector<std::string> conditions;  // values that cannot stand together
    std::vector<std::string> setpoints;   // components no setpoint manager controls
    std::vector<std::string> places;      // components where the engine does not take them
    std::vector<std::string> idle;        // objects that can do nothing
    std::vector<std::string> warned;      // what runs with a warning at each step
    // The components `places` names that run only elsewhere (type, name):
    // their own fields wait until they stand there.
    std::vector<std::pair<std::string, std::string>> runElsewhere;
};
// `classes`: the project class that wrote each object, whose form the
// fields named are shown in.
EngineNeeds FindEngineNeeds(const std::vector<std::string>& lines, const Idd& idd,
                            const ObjectClasses& classes = {});

// Lists in result.conditions each surface ground heat exchanger whose
// construction, and each low-temperature radiant system one of whose
// surfaces has a construction, that is no Construction:InternalSource of
// `building` (the building model's text), letter case aside: the engine
// stops on a construction without an internal source there.
void NoteInternalSources(ConversionResult& result, std::string_view building, const Idd& idd);

// Lists in result.conditions each object whose refrigerant, which the
// engine reads by a name of its own, is none of `fluids`, the building's
// FluidProperties:Name names, nor one the HVAC part defines: the engine
// stops without its properties.
void NoteRefrigerants(ConversionResult& result, const std::vector<std::string>& fluids);

// Lists in result.conditions each pond ground heat exchanger that the
// engine starts frozen on a design day of `building` (the building model's
// text): it starts a pond at the mean of the design day's dry-bulb and the
// month's deep ground temperature, and stops once it has been frozen for 30
// hours.
void NoteFrozenPonds(ConversionResult& result, std::string_view building, const Idd& idd);

}  // namespace solwick
