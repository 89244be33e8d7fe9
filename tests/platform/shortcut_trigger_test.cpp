// Hotkeys become portal triggers by the XKB names of their keys.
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

}  // namespace
}  // namespace quintrel::wayland
