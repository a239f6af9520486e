/*
 * Derives what the main window shows and permits from plain values and the document, without
 * touching a widget. The text functions format status panels, the rotation functions step a node's
 * LR, and ComputeEnables gathers the command flags, asking CanRotate for one of them.
 * PropertyEditorFor maps a node class to the editor to open. No state is kept and the document is
 * only read, so calls may come in any order.
 */
#include "editor/core/main_commands.h"

#include <filesystem>

#include "editor/core/document.h"
#include "editor/core/graph_objects.h"

namespace plenarium {

std::string CommandModeText(uint8_t mode) {
    switch (mode) {
        case 0:
            return "View Only";
        case 1:
            return "Editing";
        case 2:
            return "Inserting Device";
        case 3:
            return "Linking Device";
        default:
            return {};
    }
}

std::string PositionText(int left, int top) {
    return "(" + std::to_string(left) + ", " + std::to_string(top) + ")";
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string FirstCaptionLine(std::string_view caption) {
    const size_t crlf = caption.find("\r\n");
    const size_t lf = caption.find('\n');
    // npos is the largest size_t, so the minimum ignores an absent break, and with neither present
    // the whole caption is returned. For "A\r\nB" the finds give 1 and 2, and cutting at 1 drops
    // the CR too.
    return std::string(caption.substr(0, std::min(crlf, lf)));
}

std::string ZoomText(int zoom) { return std::to_string(zoom) + "%"; }

int NextRotation(int lr, bool pipe, bool connector) {
    if (pipe) {
        switch (lr) {
            case 0:
                return 2;
            case 1:
            case -1:
                return 3;
            case 2:
                return 1;
            case 3:
                return 0;
            default:
                return lr;
        }
    }
    if (connector) return lr == 0 ? -1 : 0;
    return lr == 1 ? -2 : 1;
}

int NextRotation(const TGraphNode& node) {
    return NextRotation(node.LR, node.IsPipe(), node.IsConnector());
}

bool CanRotate(const TGraphDocument& doc) {
    const TGraphObject* first = doc.Selection.First();
    // The link test must precede the cast below, which holds for nodes only.
    if (!first || first->IsLink()) return false;
    return !static_cast<const TGraphNode*>(first)->HasLinks();
}

CommandEnables ComputeEnables(const TGraphDocument& doc, int zoom, int zoomMin, int zoomMax) {
    CommandEnables e;
    e.Export = doc.Objects.Count() > 0;
    e.Delete = !doc.Selection.Empty();
    e.Rotate = CanRotate(doc);
    e.ZoomOut = zoom > zoomMin;
    e.ZoomIn = zoom < zoomMax;
    e.Link = doc.Objects.Count() > 1;
    return e;
}

std::string ReplaceExtension(const std::string& file, std::string_view extension) {
    std::filesystem::path p(file);
    // Only the last extension goes: "a.b.idf" with ".svg" becomes "a.b.svg".
    p.replace_extension(std::string(extension));
    return p.string();
}

}  // namespace plenarium

#include "editor/core/registry.h"

namespace plenarium {

PropertyEditorChoice PropertyEditorFor(std::string_view nodeClass) {
    static const std::pair<const char*, const char*> kConnectors[] = {
        {"TZoneMixer", "EditZoneMixer"},
        {"TZoneSplitter", "EditZoneSplitter"},
        {"TMixer", "EditMixer"},
        {"TMySplitter", "EditSplitter"},
        {"TZoneSupplyPlenum", "EditZoneSupplyPlenum"},
        {"TZoneReturnPlenum", "EditZoneReturnPlenum"},
    };
    // Whole names are compared, so the table's order does not matter.
    for (const auto& [cls, editor] : kConnectors)
        if (nodeClass == cls) return {editor, {}};
    return {"EditDeviceData", FormClassNameFor(nodeClass)};
}

}  // namespace plenarium
