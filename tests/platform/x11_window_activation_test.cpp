// What a startup notification id says and the message that ends its launch. No X server is
// needed.
#include <gtest/gtest.h>

// Xlib after GoogleTest: its macros must not meet GoogleTest's names.
#include "platform/x11/x11_window_activation.h"

namespace quintrel::x11 {
namespace {

TEST(X11WindowActivation, FindsTheLaunchTimeInAStartupId) {
  const struct {
    std::string_view id;
    std::optional<Time> time;
  } cases[] = {
      {"kwin;host;1234;5678_TIME4711", 4711},                          // KDE's ids
      {"gnome-terminal-1234-host-bash-0_TIME3210987654", 3210987654},  // GTK's, past 31 bits
      {"a_TIME1_TIME22", 22},                                          // the last mark counts
      {"host;1234", std::nullopt},
      {"x_TIME", std::nullopt},
      {"x_TIME0", std::nullopt},  // "no time"
      {"x_TIME12ab", std::nullopt},
      {"x_TIME-5", std::nullopt},
      {"x_TIME4294967296", std::nullopt},  // beyond the 32 bits of an X time
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(startupIdTime(c.id), c.time) << c.id;
  }
}

TEST(X11WindowActivation, TheRemoveMessageEscapesWhatWouldEndOrQuoteTheId) {
  EXPECT_EQ(startupRemoveMessage("kwin;host;1_TIME5"), "remove: ID=kwin;host;1_TIME5");
  EXPECT_EQ(startupRemoveMessage(R"(a b"c\d)"), R"(remove: ID=a\ b\"c\\d)");
}

}  // namespace
}  // namespace quintrel::x11
