/*
 * Builds a portal trigger text from a modifier mask and a virtual key, naming the key by the first
 * keysym listed for it.
 */
#include "platform/wayland/shortcut_trigger.h"

#include <vector>

#include "platform/key_combo.h"
#include "platform/keysyms/keysym_name.h"
#include "platform/keysyms/virtual_key_keysyms.h"

namespace quintrel::wayland {

std::string shortcutTrigger(unsigned modifiers, int virtualKey) {
  const std::vector<keysyms::KeysymOfVirtualKey> found = keysyms::keysymsOfVirtualKey(virtualKey);
  if (found.empty()) return {};
  const std::string name = keysyms::keysymName(found.front().keysym);
  if (name.empty()) return {};
  std::string trigger;
  // Modifiers go in this fixed order whatever the bits, so one combination always gives one text.
  if ((modifiers & kModControl) != 0) trigger += "CTRL+";
  if ((modifiers & kModAlt) != 0) trigger += "ALT+";
  if ((modifiers & kModShift) != 0) trigger += "SHIFT+";
  if ((modifiers & kModWin) != 0) trigger += "LOGO+";
  return trigger + name;
}

}  // namespace quintrel::wayland
