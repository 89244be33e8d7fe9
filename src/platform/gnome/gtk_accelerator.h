// A key combination as GNOME's shortcut settings write it: GTK's accelerator syntax, the modifiers
// in angle brackets before the key's keysym name ("<Control>F1", "<Shift><Alt>a", "<Super>KP_1").
#pragma once

#include <string>

namespace quintrel::gnome {

// The accelerator for modifiers (kModAlt | kModControl | kModShift | kModWin) + virtualKey; the
// empty text for a key without a keysym name.
std::string gtkAccelerator(unsigned modifiers, int virtualKey);

}  // namespace quintrel::gnome
