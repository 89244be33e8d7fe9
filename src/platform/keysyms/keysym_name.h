// A keysym's name as XKB writes it ("F1", "Prior", "XF86AudioMute"): what Wayland desktops take
// as a key's name in a shortcut.
#pragma once

#include <string>

#include "platform/keysyms/virtual_key_keysyms.h"

namespace quintrel::keysyms {

// The empty text for a keysym without a name.
std::string keysymName(Keysym keysym);

}  // namespace quintrel::keysyms
