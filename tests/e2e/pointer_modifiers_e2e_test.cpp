// The pointer's held modifiers under X, with keys pressed as another client presses them: each
// modifier key counts as its hotkey modifier while it is down, and a lock that is on is no key
// held, so a playback never waits for CapsLock or NumLock.
#include <gtest/gtest.h>

#include <string>

#include "platform/key_combo.h"
#include "platform/x11/x11_pointer.h"
#include "x11_session.h"

namespace quintrel::e2e {
namespace {

TEST(X11PointerModifiers, FollowTheModifierKeysButNotTheLocks) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
  {
    x11::X11Pointer pointer(display);
    struct Case {
      const char* key;  // as xdotool names it
      unsigned modifier;
    };
    const Case cases[] = {{"Control_L", kModControl}, {"Shift_R", kModShift}, {"Alt_L", kModAlt},
                          {"Super_L", kModWin},       {"Super_R", kModWin},   {"F1", 0}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      ASSERT_TRUE(run(std::string("xdotool keydown ") + c.key));
      EXPECT_EQ(pointer.heldModifiers(), c.modifier);
      ASSERT_TRUE(run(std::string("xdotool keyup ") + c.key));
      EXPECT_EQ(pointer.heldModifiers(), 0u);
    }

    ASSERT_TRUE(run("xdotool key Caps_Lock key Num_Lock"));
    EXPECT_EQ(pointer.heldModifiers(), 0u);
    ASSERT_TRUE(run("xdotool keydown Control_L"));
    EXPECT_EQ(pointer.heldModifiers(), kModControl);
    ASSERT_TRUE(run("xdotool keyup Control_L key Caps_Lock key Num_Lock"));
  }
  XCloseDisplay(display);
}

}  // namespace
}  // namespace quintrel::e2e
