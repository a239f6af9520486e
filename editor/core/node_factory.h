#pragma once
// Creating drawn objects from their registered class names: the node
// constructor protocol driven by the node-class tables, links with their
// points, and insertion of a node where the user clicked.
#include <memory>
#include <string_view>
#include <vector>

#include "editor/core/graph_objects.h"

namespace plenarium {

// The values a node is created with: top-left corner, orientation and, for
// connectors, the port counts of the multi side. Insertion and the project
// reader set them; every creation passes them explicitly.
struct NewNodeValues {
    int Left = 0;
    int Top = 0;
    int LR = 1;
    int InNum = 2;
    int OutNum = 2;
};

// A node of a registered node class, created in `mode` (osInserting for a
// click on the canvas, osLoading for the project reader):
//  - the data object with its defaults (none for connectors);
//  - size, ports (positions for LR 1), port colours from the class's table;
//    connectors lay out their multi side by count;
//  - classes that apply the orientation themselves take values.LR;
//  - the node joins the document (inserting: notified, Modified set);
//  - when inserting, a class with a prefix takes its default name
//    (AssignNodeName) and its sub-components "<name><suffix>".
//  - the properties the class empties at the end of its constructor are emptied.
// Returns null for a placeholder class, whose nodes never join the document.
// Throws ClassNotFound for an unregistered name and std::invalid_argument
// for a class that is not a node class or has no node table or data
// descriptor yet.
TGraphNode* CreateNode(TGraphDocument& doc, std::string_view className, uint8_t mode,
                       const NewNodeValues& values);
// The same for a given table row and data object (the row's name must be a
// registered node class for the connector test; tests use their own rows).
TGraphNode* CreateNode(TGraphDocument& doc, const NodeClassInfo& info,
                       std::unique_ptr<TDeviceData> data, uint8_t mode,
                       const NewNodeValues& values);

// A link of a registered link class (TGraphLink, TAirLink and the three
// water links) with its points, created in `mode` and joined to the document;
// its ends are attached by the caller (LinkPorts, AttachLinksToPorts).
// Throws std::invalid_argument for another class or for fewer than 2 or more
// than kMaxLinkPoints points.
TGraphLink* CreateLink(TGraphDocument& doc, std::string_view className, uint8_t mode,
                       std::vector<TPoint> points);

// Creates, places and selects a node of `className` at p (already snapped):
// the selection is emptied first; the six connector classes are inserted
// turned (LR 0) with two ports on their multi side. The node ends idle and
// selected. Null for a placeholder class.
TGraphNode* InsertNodeAt(TGraphDocument& doc, TPoint p, std::string_view className);

}  // namespace plenarium
