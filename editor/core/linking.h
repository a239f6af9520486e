#pragma once
// Joining ports with links and keeping the EnergyPlus node names of the two
// ends consistent: a link between two devices, air or water, gives the
// downstream inlet the upstream outlet's node name, and deleting it gives the
// inlet its own name back. Links to and from connectors change no name:
// connectors join branches by branch name.
#include <string>
#include <vector>

#include "editor/core/graph_objects.h"

namespace plenarium {

enum class PortSide : uint8_t { Inlets, Outlets };

// Joins the outlet `sourcePort` of `from` to the inlet `hotPort` of `to`
// through `points` (the outlet's position, the way points, the inlet's
// position; fewer than two points: straight from the outlet to the inlet).
// Refused, with nothing created:
//  - silently: a missing node, both the same node, a port index out of
//    range or a port that carries a link already;
//  - with MsgInvalidLink: two connectors; media that share no bit; a device
//    port whose PortName is not a property of its data.
// Media sharing exactly air make a TAirLink, other shared media a TGraphLink.
// Between two devices either copies the outlet's node name into the inlet
// and renames the inlet's old name in the document's lists (never a blank
// name). What the inlet had stays fed: an inlet naming a node list (a zone's
// inlets) has the outlet's name added to the list, and an inlet whose
// property another link feeds (the zone node's inlets share one) gets a new
// node list of both links' names (InletNodeListName). A mixed-air setpoint
// manager naming the downstream node's outlet as its fan's takes the new
// inlet name as its fan inlet. An air link that puts a component on no
// branch between two components following each other on a branch puts its
// row there. The new link ends idle and selected.
TGraphLink* LinkPorts(TGraphDocument& doc, TGraphNode* from, int sourcePort, TGraphNode* to,
                      int hotPort, std::vector<TPoint> points);

// The node list a link makes for a node's inlets when a second link feeds
// the property they share (a zone's inlets): "<node name>_Inlet Nodelist".
std::string InletNodeListName(const std::string& nodeName);

// A link whose two ends are devices: its ends carry one node name.
bool SharesNodeName(const TGraphLink& link);

// A node whose outlet names the same property as `inlet` (the direct-air and
// purchased-air units hold one node for both ports) passes a new name of
// that property on to the device it feeds, so that link's ends still name
// one node; along a chain of such nodes too. With `only`, a device's inlet
// takes it only where it named *only. An inlet naming a node list (a zone's)
// keeps it: with `only`, the list's rows naming *only take the new name.
void CarryThrough(TGraphNode& node, const TNode& inlet, const std::string& name,
                  const std::string* only = nullptr);

// Deleting a link between two devices: the inlet's property gets
// "<node name>_<PortName>" again, and in every branch the last inlet cell
// holding the shared name takes it too; outlet cells keep the shared name,
// which the upstream outlet still holds (nothing for a blank shared name).
// An inlet naming a node list keeps it, and the list loses the shared name,
// unless one of the two nodes is being deleted (its Delete clears its names).
void RestoreLinkedNames(TGraphDocument& doc, const TGraphLink& link);

// Index of the first port of that side of the node lying exactly at (x, y), or -1.
int FindPortAt(const TGraphNode& node, PortSide side, int x, int y);

// After reading: every link's first point attaches it to the first node (in
// drawing order, links read before it or not) with an outlet exactly there, its
// last point to the first node with an inlet exactly there; an end that
// matches no port stays unattached. Then every node's ports are re-pointed
// at their links: the last link in drawing order at a port wins; earlier
// ones at that port lose that end (left unattached) so no port points at
// the wrong link.
void AttachLinksToPorts(TGraphDocument& doc);

}  // namespace plenarium
