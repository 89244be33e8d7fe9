// Hotkeys become portal triggers by the XKB names of their keys, and the desktop's own words for a
// bound shortcut are read back to see whether it bound what was asked.
#include <gtest/gtest.h>

#include "platform/key_combo.h"
#include "platform/wayland/shortcut_trigger.h"

namespace quintrel::wayland {
namespace {

TEST(ShortcutTriggerTest, HotkeysBecomeTriggersOfXkbNames) {
  struct Case {
    unsigned modifiers;
    int virtualKey;
    const char* trigger;
  };
  const Case cases[] = {
      {kModControl, 0x70, "CTRL+F1"},
      {kModControl | kModShift, 'A', "CTRL+SHIFT+a"},  // letters by their lower-case keysym
      {kModAlt, '1', "ALT+1"},
      {kModWin, 13, "LOGO+Return"},
      {kModControl | kModAlt | kModShift | kModWin, 37, "CTRL+ALT+SHIFT+LOGO+Left"},
      {0, 0x60, "KP_0"},  // Num 0
      {kModControl, 0xBA, "CTRL+semicolon"},
      {kModShift, 16, "SHIFT+Shift_L"},  // "Shift" alone, as the table allows
      {kModControl, 0, ""},              // a text that names no key
      {kModControl, 0x07, ""},           // a code no key has
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shortcutTrigger(c.modifiers, c.virtualKey), c.trigger)
        << c.modifiers << " + " << c.virtualKey;
  }
}

TEST(ShortcutTriggerTest, TheDesktopsWordsAreReadForWhatTheyBound) {
  struct Case {
    const char* trigger;
    const char* description;
    bool changed;
  };
  const Case cases[] = {
      {"CTRL+F1", "Ctrl+F1", false},      // KDE
      {"CTRL+F1", "<Control>F1", false},  // GNOME
      {"CTRL+F1", "Ctrl + F1", false},
      {"CTRL+SHIFT+a", "Shift+Ctrl+A", false},
      {"LOGO+a", "Meta+A", false},
      {"ALT+1", "Alt+1", false},
      {"CTRL+F1", "Ctrl+F2", true},
      {"CTRL+F1", "Alt+F1", true},
      {"CTRL+F1", "F1", true},
      {"CTRL+a", "Ctrl+Shift+A", true},
      // Desktops name other keys each their own way: only their modifiers are compared.
      {"CTRL+Prior", "Ctrl+PgUp", false},
      {"CTRL+Prior", "PgUp", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktopChangedTrigger(c.trigger, c.description), c.changed)
        << c.trigger << " bound as " << c.description;
  }
}

}  // namespace
}  // namespace quintrel::wayland
