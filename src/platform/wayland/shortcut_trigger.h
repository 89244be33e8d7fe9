// Hotkeys as the desktop portals write them: modifier names and a key identifier joined by "+",
// as in "CTRL+SHIFT+F1". The identifiers are the XKB keysym names, so the one table between
// virtual keys and keysyms serves the Wayland session as it serves X11.
#pragma once

#include <string>

namespace quintrel::wayland {

// The trigger for modifiers (kModAlt | kModControl | kModShift | kModWin) + virtualKey; the empty
// text when no key of the keyboard stands for virtualKey.
std::string shortcutTrigger(unsigned modifiers, int virtualKey);

}  // namespace quintrel::wayland
