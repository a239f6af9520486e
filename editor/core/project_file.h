#pragma once
// The project file: the whole document as XML (root EnergyPlusRoot, the 27
// groups in order, Components and Links). The writer's element and child
// order is a format contract: the launcher's converter reads the zone node's
// ZoneNames as its fourth child and every list Field by position.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/core/document.h"
#include "editor/core/node_factory.h"

namespace platform::xml {
class XmlDocument;
}

namespace plenarium {

// A project file that cannot be read or written; the message names the file
// (when there is one) and what is wrong.
struct ProjectFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The message for a file whose root is not EnergyPlusRoot: the shared
// MsgInvalidFile, in the editor's language once start-up has set it.
std::string InvalidFileMessage();

class BranchIndex;

// Empties `xml` and builds the document's tree in it (GB2312, root
// EnergyPlusRoot). Nothing is saved. `branches`, when given, is the
// document's branch index (a save builds one for this and the zone groups).
void WriteDocument(const TGraphDocument& doc, platform::xml::XmlDocument& xml,
                   const BranchIndex* branches = nullptr);

// Rebuilds `doc` (expected empty) from a tree whose Field names are property
// names. Throws ProjectFileError for an invalid root, an unknown class or
// property, a value that is not an integer where one is needed, and elements
// out of order (a Field before a component's LR, a connector without its
// position or port counts). Placeholder components and links with fewer than
// 2 points are skipped, points past the 11th dropped; each is reported in
// `warnings`. The caller discards `doc` on error.
// `makeNode` creates the components and connectors met (CreateNode when unset;
// tests pass their own node rows).
using NodeMaker = std::function<TGraphNode*(TGraphDocument&, std::string_view className,
                                            uint8_t mode, const NewNodeValues&)>;
void ReadDocument(TGraphDocument& doc, const platform::xml::XmlDocument& xml,
                  std::vector<std::string>* warnings = nullptr, const NodeMaker& makeNode = {});

// Which branch holds each node name: the last branch in list order with a
// cell of that name, as BranchNameOfPort looks for it; for many look-ups at
// once (saving), while the document stays as it is.
class BranchIndex {
public:
    explicit BranchIndex(const TGraphDocument& doc);
    // The branch's name; null when no branch lists the node name.
    const std::string* Find(const std::string& nodeName) const;

private:
    // Views of the branches' cells: the index must not outlive the document.
    std::unordered_map<std::string_view, const TSystemData*> branchOf_;
};

// The name of the branch holding the component linked to port `port` of a
// mixer or splitter (isInlet: an inlet of it); empty when the port is not
// linked, the neighbour is a connector or lacks the matching port, or no
// branch lists the neighbour's node name. `index`, when given, answers the
// last step.
std::string BranchNameOfPort(const TGraphDocument& doc, const TGraphNode& connector, int port,
                             bool isInlet, const BranchIndex* index = nullptr);

// Plain XML form of the document without annotation (undo snapshots), and back.
std::string SaveDocumentToString(const TGraphDocument& doc);
std::unique_ptr<TGraphDocument> LoadDocumentFromString(const std::string& xml);

}  // namespace plenarium

// Loading and saving with the relation workbook, and the building-model
// names: the rest of the project-file API, for callers that include this file.
#include "editor/core/annotation.h"      // IWYU pragma: export
#include "editor/core/building_names.h"  // IWYU pragma: export
