// Whether the program runs in a Wayland session, where the desktop, not X11, has the last word on
// hotkeys, clicks and which clicks a program sees.
#pragma once

namespace quintrel::qt {

bool isWaylandSession();

}  // namespace quintrel::qt
