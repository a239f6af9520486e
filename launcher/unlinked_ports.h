#pragma once
// The inlet ports of the drawing that no link reaches and whose node no
// other object of the project names: nothing feeds them, and the engine
// stops on an inlet node that nothing feeds.
#include <string>
#include <vector>

namespace platform::xml {
class XmlDocument;
}

namespace solwick {

class Idd;

// One MsgUnlinkedPort text per such port of a drawn component written to
// the input, in drawing order; the project as saved, before its empty
// fields are pruned. Only ports whose field the engine reads as an inlet
// (an inlet node, an outdoor-air mixer's streams) are listed, not
// connectors' and zone nodes' (their links carry branch names and zone
// inlets), nor a port whose property holds no node name or is also an
// outlet's (a unit that passes one node through), nor an inlet the engine
// takes as outdoor air (IsOutdoorAirReference, with `idd`).
// A drawing that cannot be read lists nothing.
std::vector<std::string> UnlinkedInletPorts(const platform::xml::XmlDocument& project,
                                            const Idd* idd);

}  // namespace solwick
