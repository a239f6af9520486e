#pragma once
// Room a window needs on the screen beyond its own area.
#include <QSize>

namespace platform::ui {

// What a window manager's frame takes around a window's inner area.
inline constexpr QSize kWindowFrameRoom(16, 48);

}  // namespace platform::ui
