// The Wayland test rig itself (scripts/wayland-session.sh): a native window maps on its compositor,
// fake input reaches that window as a user's keyboard and mouse would, and the desktop portal
// offers what quintrel needs on Wayland. Runs only inside the rig, so that it never presses keys
// on the user's own desktop.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "x11_session.h"

namespace quintrel::e2e {
namespace {

// What a shell command printed, when it succeeded.
std::optional<std::string> outputOf(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return std::nullopt;
  std::string output;
  char chunk[256];
  while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe.get())) {
    output.append(chunk, got);
  }
  if (pclose(pipe.release()) != 0) return std::nullopt;
  return output;
}

// A property of the portal's desktop object, as gdbus prints it: "(<uint32 2>,)".
std::optional<std::string> portalProperty(const std::string& interface, const std::string& name) {
  return outputOf(
      "gdbus call --session --dest org.freedesktop.portal.Desktop"
      " --object-path /org/freedesktop/portal/desktop"
      " --method org.freedesktop.DBus.Properties.Get " +
      interface + " " + name);
}

// The number in gdbus's "(<uint32 7>,)".
long uint32In(const std::string& printed) {
  const auto at = printed.find("uint32 ");
  return at == std::string::npos ? -1 : std::strtol(printed.c_str() + at + 7, nullptr, 10);
}

class WaylandRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("QUINTREL_WAYLAND_RIG") == nullptr) {
      GTEST_SKIP() << "not inside the Wayland test rig (scripts/test-wayland.sh starts it)";
    }
    setenv("QT_QPA_PLATFORM", "wayland", 1);
  }

  // Starts the probe and waits until it covers the output with the keyboard focus.
  void showProbe() {
    probe_ = std::make_unique<HelperRun>(WAYLAND_PROBE, std::vector<std::string>{});
    const auto ready = probe_->nextLine(20s);
    ASSERT_TRUE(ready) << "the probe window did not map with the keyboard focus";
    std::istringstream words(*ready);
    std::string word;
    ASSERT_TRUE(words >> word >> width_ >> height_ && word == "ready") << *ready;
  }

  static bool fakeInput(const std::string& arguments) {
    return run(std::string(WAYLAND_FAKE_INPUT) + " " + arguments);
  }

  std::unique_ptr<HelperRun> probe_;
  int width_ = 0, height_ = 0;
};

TEST_F(WaylandRigTest, FakeKeysReachTheFocusedWindow) {
  ASSERT_NO_FATAL_FAILURE(showProbe());
  // Combinations that KWin keeps none of for itself (Ctrl + F1 switches its desktops).
  ASSERT_TRUE(fakeInput("keys 29 48"));  // Ctrl + B
  EXPECT_EQ(probe_->nextLine(5s), "key 29");
  EXPECT_EQ(probe_->nextLine(5s), "key 48");
  ASSERT_TRUE(fakeInput("keys 42 56 30"));  // Shift + Alt + A
  EXPECT_EQ(probe_->nextLine(5s), "key 42");
  EXPECT_EQ(probe_->nextLine(5s), "key 56");
  EXPECT_EQ(probe_->nextLine(5s), "key 30");
}

TEST_F(WaylandRigTest, FakeClicksLandWhereTheyAreAimed) {
  ASSERT_NO_FATAL_FAILURE(showProbe());
  // Opposite corners and a point inside, so that no offset or scale hides.
  const struct {
    std::string button;
    int x, y;
    std::string logged;
  } clicks[] = {
      {"left", 0, 0, "press 1 0 0"},
      {"right", 321, 123, "press 3 321 123"},
      {"left", width_ - 1, height_ - 1,
       "press 1 " + std::to_string(width_ - 1) + " " + std::to_string(height_ - 1)},
  };
  for (const auto& click : clicks) {
    ASSERT_TRUE(fakeInput("click " + std::to_string(click.x) + " " + std::to_string(click.y) + " " +
                          click.button));
    EXPECT_EQ(probe_->nextLine(5s), click.logged);
  }
}

TEST_F(WaylandRigTest, PortalOffersGlobalShortcutsAndPointerControl) {
  const auto shortcuts = portalProperty("org.freedesktop.portal.GlobalShortcuts", "version");
  ASSERT_TRUE(shortcuts) << "the portal has no GlobalShortcuts";
  EXPECT_GE(uint32In(*shortcuts), 1) << *shortcuts;

  // Bit 2 of the device types: the pointer, which playback moves and clicks.
  const auto devices =
      portalProperty("org.freedesktop.portal.RemoteDesktop", "AvailableDeviceTypes");
  ASSERT_TRUE(devices) << "the portal has no RemoteDesktop";
  EXPECT_TRUE(uint32In(*devices) & 2) << *devices;

  // RemoteDesktop aims its clicks through a screen cast of the output.
  const auto casts = portalProperty("org.freedesktop.portal.ScreenCast", "AvailableSourceTypes");
  ASSERT_TRUE(casts) << "the portal has no ScreenCast";
  EXPECT_TRUE(uint32In(*casts) & 1) << *casts;  // monitors
}

}  // namespace
}  // namespace quintrel::e2e
