#pragma once
// Right-angle routes for the links a drawing is given, as a draughtsman
// would place their way points: on the 16-pixel grid, around every node's
// body, port and caption (and the text its symbol writes below it), crossing links already drawn
// only at right angles and never running along them; as few bends and crossings as it can. A port
// that its own node's caption hides from every side is reached across that caption.
#include <optional>
#include <vector>

#include "editor/core/document.h"

namespace e2e {

// The points from the outlet of `from` to the inlet of `to` (both ends
// included): the route leaves the outlet away from its node's body, or
// sideways, and reaches the inlet towards its body, or from the side.
// Nothing when there is no such route.
std::optional<std::vector<plenarium::TPoint>> RouteLink(const plenarium::TGraphDocument& doc,
                                                        const plenarium::TGraphNode& from,
                                                        int outlet, const plenarium::TGraphNode& to,
                                                        int inlet);

}  // namespace e2e
