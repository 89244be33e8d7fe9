// Hotkeys as the desktop portals write them: modifier names and a key identifier joined by "+",
// as in "CTRL+SHIFT+F1". The identifiers are the XKB keysym names, so the one table between
// virtual keys and keysyms serves the Wayland session as it serves X11.
#pragma once

#include <string>
#include <string_view>

namespace quintrel::wayland {

// The trigger for modifiers (kModAlt | kModControl | kModShift | kModWin) + virtualKey; the empty
// text when no key of the keyboard stands for virtualKey.
std::string shortcutTrigger(unsigned modifiers, int virtualKey);

// Whether the desktop's words for a bound shortcut (KDE writes "Ctrl+F1", GNOME "<Control>F1")
// name another combination than trigger asked for. Only what reads the same on every desktop is
// compared: the modifiers always, the key only when it is a letter, a digit or an F key, since
// desktops name other keys each their own way ("Prior", "PgUp", "Page Up").
bool desktopChangedTrigger(std::string_view trigger, std::string_view description);

}  // namespace quintrel::wayland
