#pragma once
// The window-free rules of the main window's commands: status texts, the
// rotate cycle, the enable rules and the one-level Undo/Redo switch.
#include <cstdint>
#include <string>
#include <string_view>

namespace plenarium {

class TGraphDocument;
class TGraphNode;

// Status panel 0: the command mode's text (English in both languages).
std::string CommandModeText(uint8_t mode);
// Status panels 1 to 3 for a node.
std::string PositionText(int left, int top);  // "(%d, %d)"
std::string SizeText(int width, int height);  // "%d x %d"
// The caption up to its first line break (CR LF, or a bare LF).
std::string FirstCaptionLine(std::string_view caption);
// Status panel 5.
std::string ZoomText(int zoom);  // "%d%%"

// The orientation Rotate gives a node: pipes and ducts step 0, 2, 1, 3
// (1 and -1 both go to 3, other values stay); connectors 0 -> -1, anything
// else -> 0; other nodes 1 -> -2, anything else -> 1.
int NextRotation(const TGraphNode& node);
int NextRotation(int lr, bool pipe, bool connector);

// The selection's first object is a node with no linked inlet or outlet.
bool CanRotate(const TGraphDocument& doc);

struct CommandEnables {
    bool Export = false;   // at least one object
    bool Delete = false;   // a selection
    bool Rotate = false;   // CanRotate
    bool ZoomOut = false;  // zoom > min
    bool ZoomIn = false;   // zoom < max
    bool Link = false;     // more than one object
};
CommandEnables ComputeEnables(const TGraphDocument& doc, int zoom, int zoomMin, int zoomMax);

// One level of Undo and Redo. The document's UndoSnapshot holds the state
// Undo returns to (written at start-up and by Open); Undo first keeps the
// state it leaves, and Redo returns to that.
class UndoRedoState {
public:
    bool UndoEnabled() const { return undo_; }
    bool RedoEnabled() const { return redo_; }
    // An edit (insert, drag, rotate, delete): Undo on, Redo off.
    void Edited() {
        undo_ = true;
        redo_ = false;
        redoSnapshot_.clear();
    }
    // Start, Open, Save, Save As, template load: both off.
    void Reset() {
        undo_ = redo_ = false;
        redoSnapshot_.clear();
    }
    // After Undo restored the snapshot; `left` is the state Undo left.
    void Undone(std::string left) {
        redoSnapshot_ = std::move(left);
        undo_ = false;
        redo_ = true;
    }
    // After Redo restored RedoSnapshot.
    void Redone() {
        redoSnapshot_.clear();
        undo_ = true;
        redo_ = false;
    }
    const std::string& RedoSnapshot() const { return redoSnapshot_; }

private:
    bool undo_ = false;
    bool redo_ = false;
    std::string redoSnapshot_;
};

// `file` with its extension replaced by `extension` (".svg"); added when
// the file name has none.
std::string ReplaceExtension(const std::string& file, std::string_view extension);

}  // namespace plenarium

namespace plenarium {

// Which editor Properties opens for a node class: the six connector
// editors by their class (zone kinds before their bases), every other node
// EditDeviceData with the form FormClassNameFor gives.
struct PropertyEditorChoice {
    std::string Editor;     // "EditZoneMixer", ..., "EditDeviceData"
    std::string FormClass;  // EditDeviceData only
};
PropertyEditorChoice PropertyEditorFor(std::string_view nodeClass);

}  // namespace plenarium
