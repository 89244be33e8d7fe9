#include "platform/gnome/gtk_accelerator.h"

#include <vector>

#include "platform/key_combo.h"
#include "platform/keysyms/keysym_name.h"
#include "platform/keysyms/virtual_key_keysyms.h"

namespace quintrel::gnome {

std::string gtkAccelerator(unsigned modifiers, int virtualKey) {
  const std::vector<keysyms::KeysymOfVirtualKey> found = keysyms::keysymsOfVirtualKey(virtualKey);
  if (found.empty()) return {};
  keysyms::Keysym keysym = found.front().keysym;
  // GTK writes a letter in lower case, as the key types it without Shift; an upper-case keysym
  // would stand for the Shift level of its key.
  constexpr keysyms::Keysym kUpperA = 0x41, kUpperZ = 0x5A, kCaseOffset = 0x20;
  if (keysym >= kUpperA && keysym <= kUpperZ) keysym += kCaseOffset;
  const std::string name = keysyms::keysymName(keysym);
  if (name.empty()) return {};
  std::string accelerator;
  if ((modifiers & kModControl) != 0) accelerator += "<Control>";
  if ((modifiers & kModShift) != 0) accelerator += "<Shift>";
  if ((modifiers & kModAlt) != 0) accelerator += "<Alt>";
  if ((modifiers & kModWin) != 0) accelerator += "<Super>";
  return accelerator + name;
}

}  // namespace quintrel::gnome
