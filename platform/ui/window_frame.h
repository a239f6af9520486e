#pragma once
// Room a window needs on the screen beyond its own area.
#include <QSize>

namespace platform::ui {

// What a window manager's frame takes around a window's inner area.
inline constexpr QSize kWindowFrameRoom(16, 48);
// Of its height, what the title bar and the top border take above the
// inner area; the rest of the frame lies evenly on the sides and below.
inline constexpr int kWindowTitleRoom = 40;

}  // namespace platform::ui
