// What a desktop that gives programs no system-wide hotkeys (a Wayland desktop without the
// global-shortcuts portal) offers instead: the user binds a key to the command that plays a hotkey
// (`quintrel --play TEXT` in the list's folder) in the desktop's own settings, and some desktops
// let the program add those bindings itself once the user agrees.
#pragma once

#include <string>

namespace quintrel {

class DesktopShortcuts {
 public:
  enum class Need {
    Unknown,    // the desktop has not told yet; desktopShortcutsKnown follows once it has
    None,       // the system's own hotkeys are system-wide
    UserBinds,  // the user binds each hotkey's command in the desktop's settings
    CanAdd,     // as UserBinds, and the program can add them as the desktop's custom shortcuts
  };
  // Where the user binds a command to a key on this desktop.
  enum class Settings { Gnome, Sway, Hyprland, Other };

  DesktopShortcuts() = default;
  DesktopShortcuts(const DesktopShortcuts&) = delete;
  DesktopShortcuts& operator=(const DesktopShortcuts&) = delete;
  virtual ~DesktopShortcuts() = default;

  virtual Need need() const = 0;
  virtual Settings settings() const = 0;
  // The program's own file, as the commands name it (UTF-8).
  virtual std::string programPath() const = 0;
  // The user agreed: from now on the system's hotkeys are added as the desktop's custom shortcuts,
  // those registered already too. False when the desktop does not take them; need() is UserBinds
  // from then on.
  virtual bool addShortcuts() = 0;
};

}  // namespace quintrel
