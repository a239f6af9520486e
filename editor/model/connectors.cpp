// Connectors: plant mixers and splitters, air-side zone mixers and splitters,
// zone supply and return plenums. They hold no data object; their ports hold
// the node names themselves. One port on the single side, n on the multi
// side, laid out by count for LR 1 (and 1 alike); LR 0 is the mirror image.
#include "editor/model/node_families.h"

namespace plenarium {

namespace {

// Mixer kinds: n inlets at (-1, k), the outlet at (3, n div 2); 2 x (n-1).
PortLayout MixerLayout(int inNum, int, int g) {
    PortLayout lay{2 * g, (inNum - 1) * g, {}, {}};
    for (int k = 0; k < inNum; ++k) lay.inlets.push_back({-g, k * g});
    lay.outlets.push_back({3 * g, inNum / 2 * g});
    return lay;
}

// Splitter kinds: the inlet at (-1, n div 2), n outlets at (3, k); 2 x (n-1).
PortLayout SplitterLayout(int, int outNum, int g) {
    PortLayout lay{2 * g, (outNum - 1) * g, {}, {}};
    lay.inlets.push_back({-g, outNum / 2 * g});
    for (int k = 0; k < outNum; ++k) lay.outlets.push_back({3 * g, k * g});
    return lay;
}

// Supply plenum: the inlet at (-1, (n+1) div 2), outlets at (3, k+1); 2 x (n+1).
PortLayout SupplyPlenumLayout(int, int outNum, int g) {
    PortLayout lay{2 * g, (outNum + 1) * g, {}, {}};
    lay.inlets.push_back({-g, (outNum + 1) / 2 * g});
    for (int k = 0; k < outNum; ++k) lay.outlets.push_back({3 * g, (k + 1) * g});
    return lay;
}

// Return plenum: the outlet at (-1, (n+1) div 2), inlets at (3, k+1); so it
// faces the other way than a mixer of the same orientation.
PortLayout ReturnPlenumLayout(int inNum, int, int g) {
    PortLayout lay{2 * g, (inNum + 1) * g, {}, {}};
    for (int k = 0; k < inNum; ++k) lay.inlets.push_back({3 * g, (k + 1) * g});
    lay.outlets.push_back({-g, (inNum + 1) / 2 * g});
    return lay;
}

// Mixers and splitters: the body widened by G on both sides so the ports
// lie inside; a one-port body (height 0) reaches G above and below its top.
bool ConnectorRegion(const NodeBox& box, TPoint p) {
    TRect r = box.body;
    r.Left -= box.grid;
    r.Right += box.grid;
    if (r.Height() < box.grid) {
        r.Top = box.body.Top - box.grid;
        r.Bottom = box.body.Top + box.grid;
    }
    return r.Contains(p);
}

}  // namespace

void RegisterConnectorNodes(NodeClassCatalog& c) {
    c.Add({.name = "TMixer",
           .base = "TConnector",
           .namePrefix = "Mixer",
           .toolbarButton = "TBMixer",
           .shape = "connector",
           .penWidth = 2,
           .appliesNewNodeLR = true,
           .naming = PortNaming::Mixer,
           .multiSide = MultiSide::Inlets,
           .multiMedium = mdAnyWater,
           .layout = &MixerLayout,
           .region = &ConnectorRegion});
    c.Add({.name = "TZoneMixer",
           .base = "TMixer",
           .namePrefix = "ZoneMixer",
           .toolbarButton = "TBZoneMixer",
           .shape = "zone_connector",
           .penWidth = 3,
           .appliesNewNodeLR = true,
           .naming = PortNaming::Mixer,
           .multiSide = MultiSide::Inlets,
           .multiMedium = mdAir,
           .layout = &MixerLayout,
           .region = &ConnectorRegion});
    c.Add({.name = "TMySplitter",
           .base = "TConnector",
           .namePrefix = "Splitter",
           .toolbarButton = "TBMySplitter",
           .shape = "connector",
           .penWidth = 2,
           .appliesNewNodeLR = true,
           .naming = PortNaming::Splitter,
           .multiSide = MultiSide::Outlets,
           .multiMedium = mdAnyWater,
           .layout = &SplitterLayout,
           .region = &ConnectorRegion});
    c.Add({.name = "TZoneSplitter",
           .base = "TMySplitter",
           .namePrefix = "ZoneSplitter",
           .toolbarButton = "TBZoneSplitter",
           .shape = "zone_connector",
           .penWidth = 3,
           .appliesNewNodeLR = true,
           .naming = PortNaming::Splitter,
           .multiSide = MultiSide::Outlets,
           .multiMedium = mdAir,
           .layout = &SplitterLayout,
           .region = &ConnectorRegion});
    c.Add({.name = "TZoneSupplyPlenum",
           .base = "TConnector",
           .namePrefix = "ZoneSupplyPlenum",
           .toolbarButton = "TBZoneSupplyPlenum",
           .shape = "plenum",
           .bodyColor = RGB(255, 255, 128),
           .appliesNewNodeLR = true,
           .naming = PortNaming::Splitter,
           .multiSide = MultiSide::Outlets,
           .multiMedium = mdAir,
           .layout = &SupplyPlenumLayout});
    c.Add({.name = "TZoneReturnPlenum",
           .base = "TConnector",
           .namePrefix = "ZoneReturnPlenum",
           .toolbarButton = "TBZoneReturnPlenum",
           .shape = "plenum",
           .bodyColor = RGB(255, 255, 128),
           .appliesNewNodeLR = true,
           .naming = PortNaming::Mixer,
           .multiSide = MultiSide::Inlets,
           .multiMedium = mdAir,
           .layout = &ReturnPlenumLayout});
}

}  // namespace plenarium
