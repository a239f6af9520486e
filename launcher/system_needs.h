#pragma once
// What the objects of the system data list must give a drawn system before
// EnergyPlus runs it, by the rules IDF File and the input checker share:
// branches on a branch list, branch lists on a loop, a loop side's
// connectors, a controller for each water coil of an air loop, flows of air
// loops and their branches, the sizing objects autosized loops need; and the
// objects that name nothing drawn, such as a Delete of the whole drawing
// leaves.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "launcher/form_fields.h"
#include "launcher/idf_objects.h"

namespace solwick {

// The system data list's entry that holds objects of an engine type
// ("Loops > PlantLoops"); "" for none.
std::string_view CategoryOfType(std::string_view type);
// The entry holding the objects that a dictionary's object list names
// ("ControllerLists" for AirLoopControllers' lists); "" for none.
std::string_view CategoryOfList(std::string_view list);

struct SystemNeed {
    enum class Kind {
        BranchOnNoList,         // args: -
        ListOnNoLoop,           // args: -
        NoConnectorList,        // args: branch list field, branch list, branch count,
                                //       splitter, mixer ("" when none is drawn there)
        NamesNothingDrawn,      // args: category
        CoilWithoutController,  // args: air loop, water inlet node, air outlet node
        ControllerNotListed,    // args: coil type, coil, air loop
        AirBranchNoFlow,        // args: air loop
        AirLoopNoFlow,          // args: -
        NoSystemSizing,         // args: -
        NoPlantSizing,          // args: -
        ZoneSizingNoEquipment,  // args: -
        NoZoneSizing,           // args: zone
        NoSupplyPath,           // args: node, zone splitter or supply plenum ("" for none)
        NoReturnPath,           // args: node, zone mixer or return plenum ("" for none)
        ThermostatNoEquipment,  // args: zone
    };
    Kind kind;
    const IdfInput::Entry* entry;
    int field = -1;  // the field it is about; -1: the object
    std::vector<std::string> args = {};
};

// In the order of the input.
std::vector<SystemNeed> FindSystemNeeds(const IdfInput& in);

// What IDF File says of an assembled input: the objects naming nothing
// drawn (MsgLeftOverObject lines), what the other objects lack (one line
// each), and the objects of the first kind, whose blank fields go unnamed:
// they are to be deleted or pointed at the drawing.
struct SystemNotes {
    std::vector<std::string> leftOver, lacking;
    std::vector<std::pair<std::string, std::string>> leftOverObjects;  // type, name
};
SystemNotes NoteSystemNeeds(std::string_view idf, const Idd& idd,
                            const ObjectClasses& classes = {});

}  // namespace solwick
