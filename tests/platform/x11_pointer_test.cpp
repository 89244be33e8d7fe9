// Positions in the Windows convention become root-window positions kept on the screen, as
// SetCursorPos keeps the cursor there. No X server is needed.
#include <gtest/gtest.h>

#include "platform/x11/x11_pointer.h"

#include <climits>

namespace quintrel::x11 {
namespace {

TEST(X11PointerTest, PositionsBeyondTheScreenGoToItsEdge) {
  struct Case {
    const char* name;
    ScreenPoint position;
    ScreenPoint origin;  // of the primary output on the root
    ScreenPoint root;
  };
  const Case cases[] = {
      {"on the screen", {20, 30}, {0, 0}, {20, 30}},
      {"beyond the right and bottom", {1280, 900}, {0, 0}, {1279, 799}},
      {"left of and above the screen", {-5, -1}, {0, 0}, {0, 0}},
      {"past 16 bits, which X would wrap to 20", {65536 + 20, 65536 + 20}, {0, 0}, {1279, 799}},
      {"the int extremes", {INT_MAX, INT_MIN}, {0, 0}, {1279, 0}},
      {"left of a primary output that is not at the root's corner", {-100, 5}, {200, 0}, {100, 5}},
      {"further left than the root", {-300, 5}, {200, 0}, {0, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rootPositionOf(c.position, c.origin, 1280, 800), c.root) << c.name;
  }
}

}  // namespace
}  // namespace quintrel::x11
