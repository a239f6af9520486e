#pragma once
// The component toolbar's catalogue: its tabs in display order with their
// captions, and per tab the insert buttons with the node class each inserts
// and its hints in both languages.
#include <span>
#include <string_view>

namespace plenarium {

struct ComponentTab {
    std::string_view Name;  // "TabSheet1"
    std::string_view English;
    std::string_view Chinese;
    int ButtonCount;
};

struct ComponentButton {
    int Tab;                     // index into ComponentTabs()
    std::string_view Name;       // "TBBoiler_Simple"
    std::string_view NodeClass;  // "TBoiler_Simple"
    std::string_view EnglishHint;
    std::string_view ChineseHint;
};

// The 28 tabs in display order.
std::span<const ComponentTab> ComponentTabs();
// The 112 insert buttons, tab by tab, each tab's in display order.
std::span<const ComponentButton> ComponentButtons();

// The link and edit buttons of the command toolbar.
struct CommandButtonHint {
    std::string_view Name;
    std::string_view English;
    std::string_view Chinese;
};
std::span<const CommandButtonHint> CommandButtonHints();

}  // namespace plenarium
