// Presses keys and clicks on a KWin desktop as a user's keyboard and mouse would, through KWin's
// fake-input protocol: the Wayland tests use it where the X11 tests use xdotool. The events go to
// whatever window has the focus or lies under the pointer, and to KWin's global shortcuts.
//
//   wayland_fake_input keys CODE...             presses the keys in order, releases them backwards
//   wayland_fake_input click X Y left|right     moves the pointer to X Y and clicks there
//
// CODE is a Linux evdev key code (linux/input-event-codes.h: 29 left Ctrl, 42 left Shift, 56 left
// Alt, 125 left Meta, 30 A, 59 F1, ...); X Y are pixels of the compositor's output space. Exits 0
// once KWin has taken the events, 1 when it offers no fake input, 2 on wrong arguments.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fake-input-client-protocol.h"

namespace {

// keyboard_key came with version 4; older KWins only move and click the pointer.
constexpr uint32_t kKeyboardVersion = 4;
constexpr uint32_t kPressed = 1, kReleased = 0;

struct Found {
  org_kde_kwin_fake_input* fakeInput = nullptr;
  uint32_t version = 0;
};

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
  auto* found = static_cast<Found*>(data);
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) != 0) return;
  found->version = version < kKeyboardVersion ? version : kKeyboardVersion;
  found->fakeInput = static_cast<org_kde_kwin_fake_input*>(
      wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, found->version));
}

void onGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemoved};

int usage() {
  std::fprintf(stderr,
               "usage: wayland_fake_input keys CODE...\n"
               "       wayland_fake_input click X Y left|right\n");
  return 2;
}

bool parseNumber(const char* text, long& number) {
  char* end = nullptr;
  number = std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  std::vector<uint32_t> keys;
  long x = 0, y = 0;
  uint32_t button = BTN_LEFT;
  if (command == "keys") {
    for (int index = 2; index < argc; ++index) {
      long code = 0;
      if (!parseNumber(argv[index], code) || code <= 0 || code > KEY_MAX) return usage();
      keys.push_back(static_cast<uint32_t>(code));
    }
  } else if (command == "click" && argc == 5) {
    if (!parseNumber(argv[2], x) || !parseNumber(argv[3], y)) return usage();
    if (std::strcmp(argv[4], "right") == 0) {
      button = BTN_RIGHT;
    } else if (std::strcmp(argv[4], "left") != 0) {
      return usage();
    }
  } else {
    return usage();
  }

  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "wayland_fake_input: no Wayland display (WAYLAND_DISPLAY)\n");
    return 1;
  }
  Found found;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &found);
  wl_display_roundtrip(display);
  if (found.fakeInput == nullptr || (!keys.empty() && found.version < kKeyboardVersion)) {
    std::fprintf(stderr, "wayland_fake_input: the compositor offers no fake %s input\n",
                 keys.empty() ? "pointer" : "keyboard");
    wl_display_disconnect(display);
    return 1;
  }
  // KWin ignores a fake-input client until it has said who it is.
  org_kde_kwin_fake_input_authenticate(found.fakeInput, "quintrel tests", "drive the tests");
  if (keys.empty()) {
    org_kde_kwin_fake_input_pointer_motion_absolute(found.fakeInput,
                                                    wl_fixed_from_int(static_cast<int>(x)),
                                                    wl_fixed_from_int(static_cast<int>(y)));
    // The window under the pointer learns of it before the press, as with a real mouse.
    wl_display_roundtrip(display);
    org_kde_kwin_fake_input_button(found.fakeInput, button, kPressed);
    org_kde_kwin_fake_input_button(found.fakeInput, button, kReleased);
  } else {
    for (const uint32_t key : keys) {
      org_kde_kwin_fake_input_keyboard_key(found.fakeInput, key, kPressed);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
      org_kde_kwin_fake_input_keyboard_key(found.fakeInput, *key, kReleased);
    }
  }
  const bool delivered = wl_display_roundtrip(display) >= 0;
  org_kde_kwin_fake_input_destroy(found.fakeInput);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return delivered ? 0 : 1;
}
