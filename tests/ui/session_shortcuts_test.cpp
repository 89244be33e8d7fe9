// Where the user is sent to bind a hotkey's command, by the desktop $XDG_CURRENT_DESKTOP names.
#include "ui/qt/session/session_shortcuts.h"

#include <gtest/gtest.h>

namespace quintrel::qt {
namespace {

TEST(ShortcutSettingsOf, FindsTheDesktopAmongTheNamesInAnyCase) {
  using Settings = DesktopShortcuts::Settings;
  struct Case {
    const char* currentDesktop;
    Settings settings;
  };
  for (const Case& c :
       {Case{"GNOME", Settings::Gnome}, Case{"ubuntu:GNOME", Settings::Gnome},
        Case{"GNOME-Flashback:GNOME", Settings::Gnome}, Case{"gnome", Settings::Gnome},
        Case{"sway", Settings::Sway}, Case{"wlroots:sway", Settings::Sway},
        Case{"Hyprland", Settings::Hyprland}, Case{"KDE", Settings::Other},
        Case{"swayfx-like", Settings::Other}, Case{"", Settings::Other}}) {
    EXPECT_EQ(shortcutSettingsOf(c.currentDesktop), c.settings) << c.currentDesktop;
  }
}

}  // namespace
}  // namespace quintrel::qt
