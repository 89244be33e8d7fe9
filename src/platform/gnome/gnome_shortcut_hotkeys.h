// System-wide hotkeys on a GNOME desktop without the global-shortcuts portal (GNOME before 48):
// each registered hotkey is one of GNOME's custom shortcuts, whose command plays it
// (`quintrel --play TEXT` in the list's folder). The desktop runs the command when the key is
// pressed; the play reaches the running program through its own channel, not through this port.
//
// The shortcuts live exactly while they are registered: an apply's registrations, and the
// unregistrations before them, are written together once the program is idle (update), and the
// destructor takes every one of them away at once, as the program ends. A registration is refused
// for a key GNOME has no name for, and for a combination another id holds.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/gnome/custom_shortcuts.h"
#include "platform/key_combo.h"
#include "platform/system_hotkeys.h"

namespace quintrel::gnome {

class GnomeShortcutHotkeys final : public SystemHotkeys {
 public:
  // The name and command of a hotkey's shortcut (UTF-8); the binding is filled in here.
  using Describe = std::function<CustomShortcut(KeyCombo combo)>;
  // Called at the first change after an update: update() is to run once the caller is idle.
  using Changed = std::function<void()>;

  // store must outlive the hotkeys; ownPrefix as ownPathPrefix gives it.
  GnomeShortcutHotkeys(CustomShortcutStore& store, std::string ownPrefix, Describe describe,
                       Changed changed);
  ~GnomeShortcutHotkeys() override;

  bool registerHotkey(int id, unsigned modifiers, int virtualKey) override;
  HotkeyRefusal lastRefusal() const override { return lastRefusal_; }
  bool unregisterHotkey(int id) override;

  // Writes the shortcuts as registered now; false when the desktop's settings refused.
  bool update();

 private:
  struct Registered {
    KeyCombo combo;
    CustomShortcut shortcut;
  };
  void noteChange();

  CustomShortcutStore& store_;
  std::string ownPrefix_;
  Describe describe_;
  Changed changed_;
  std::map<int, Registered> registered_;
  HotkeyRefusal lastRefusal_ = HotkeyRefusal::Unknown;
  bool changedSinceUpdate_ = false;
};

}  // namespace quintrel::gnome
