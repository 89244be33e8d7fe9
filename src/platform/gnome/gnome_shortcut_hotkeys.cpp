/*
 * Keeps registrations in memory by id and turns them into GNOME custom shortcuts only when
 * update() runs. Registering and unregistering only change the map, and the first change after an
 * update calls changed_, which lets the owner schedule update(). The destructor empties the map
 * and updates, so every one of the program's shortcuts is removed from the list and cleared.
 */
#include "platform/gnome/gnome_shortcut_hotkeys.h"

#include <string>
#include <vector>

#include "platform/gnome/gtk_accelerator.h"

namespace quintrel::gnome {

GnomeShortcutHotkeys::GnomeShortcutHotkeys(CustomShortcutStore& store, std::string ownPrefix,
                                           Describe describe, Changed changed)
    : store_(store),
      ownPrefix_(std::move(ownPrefix)),
      describe_(std::move(describe)),
      changed_(std::move(changed)) {}

GnomeShortcutHotkeys::~GnomeShortcutHotkeys() {
  registered_.clear();
  update();
}

bool GnomeShortcutHotkeys::registerHotkey(int id, unsigned modifiers, int virtualKey) {
  const KeyCombo combo{modifiers, virtualKey};
  std::string binding = gtkAccelerator(modifiers, virtualKey);
  // The key has no keysym name that GNOME could write, so no shortcut could bind it.
  if (binding.empty()) {
    lastRefusal_ = HotkeyRefusal::NoSuchKey;
    return false;
  }
  // Only a different id holding the same combination refuses. Registering an id again replaces its
  // entry.
  for (const auto& [otherId, other] : registered_) {
    if (otherId != id && other.combo == combo) {
      lastRefusal_ = HotkeyRefusal::TakenElsewhere;
      return false;
    }
  }
  // describe_ gives the name and command; any binding it returns is overwritten with the
  // accelerator.
  CustomShortcut shortcut = describe_(combo);
  shortcut.binding = std::move(binding);
  registered_[id] = {combo, std::move(shortcut)};
  lastRefusal_ = HotkeyRefusal::Unknown;
  noteChange();
  return true;
}

bool GnomeShortcutHotkeys::unregisterHotkey(int id) {
  if (registered_.erase(id) == 0) return false;
  noteChange();
  return true;
}

bool GnomeShortcutHotkeys::update() {
  // The flag is cleared first, so the next change after this update calls changed_ again.
  changedSinceUpdate_ = false;
  std::vector<std::pair<std::string, CustomShortcut>> wanted;
  wanted.reserve(registered_.size());
  for (const auto& [id, registered] : registered_) {
    // For id 7 the path is ownPrefix_ followed by "7/". The map's order puts the program's
    // shortcuts in ascending id order in the list.
    wanted.emplace_back(ownPrefix_ + std::to_string(id) + "/", registered.shortcut);
  }
  return updateCustomShortcuts(store_, ownPrefix_, wanted);
}

void GnomeShortcutHotkeys::noteChange() {
  // Later changes before the next update need no new call, because one update writes them all.
  if (changedSinceUpdate_) return;
  changedSinceUpdate_ = true;
  if (changed_) changed_();
}

}  // namespace quintrel::gnome
