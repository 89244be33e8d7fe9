#include "platform/keysyms/keysym_name.h"

#include <xkbcommon/xkbcommon.h>

#include <array>

namespace quintrel::keysyms {

std::string keysymName(Keysym keysym) {
  // The longest names ("XF86MonBrightnessCycle", Unicode keysyms as "U10FFFF") fit with room.
  if (keysym == kNoSymbol) return {};
  std::array<char, 64> name{};
  if (xkb_keysym_get_name(keysym, name.data(), name.size()) <= 0) return {};
  return std::string(name.data());
}

}  // namespace quintrel::keysyms
