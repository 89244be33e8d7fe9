// The keys of the hotkey modifiers, as Linux input codes (linux/input-event-codes.h): the left
// and the right key of each, since either may be the one the user holds.
#pragma once

#include <vector>

namespace quintrel::wayland {

// The codes of the keys of modifiers (kModControl | kModShift | kModAlt | kModWin), left key first.
std::vector<int> modifierKeyCodes(unsigned modifiers);

}  // namespace quintrel::wayland
