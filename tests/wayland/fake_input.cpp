// Presses keys and clicks on a KWin desktop as a user's keyboard and mouse would, through KWin's
// fake-input protocol: the Wayland tests use it where the X11 tests use xdotool. The events go to
// whatever window has the focus or lies under the pointer, and to KWin's global shortcuts.
//
//   wayland_fake_input keys CODE...             presses the keys in order, releases them backwards
//   wayland_fake_input click X Y left|right     moves the pointer to X Y and clicks there
//   wayland_fake_input move X Y                 moves the pointer to X Y
//   wayland_fake_input chord MS CODE...          presses the keys in order, releases the last one,
//                                                and the others MS milliseconds later, backwards
//                                                (a hotkey whose modifiers the user keeps holding)
//
// CODE is a Linux evdev key code (linux/input-event-codes.h: 29 left Ctrl, 42 left Shift, 56 left
// Alt, 125 left Meta, 30 A, 59 F1, ...); X Y are pixels of the compositor's output space. Exits 0
// once KWin has taken the events, 1 when it offers no fake input, 2 on wrong arguments.
#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fake_input_client.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: wayland_fake_input keys CODE...\n"
               "       wayland_fake_input click X Y left|right\n"
               "       wayland_fake_input move X Y\n"
               "       wayland_fake_input chord MS CODE...\n");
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
  long holdMs = -1;  // a chord's hold; -1: keys pressed and released at once
  uint32_t button = BTN_LEFT;
  bool clicks = true;
  if (command == "keys" || command == "chord") {
    int first = 2;
    if (command == "chord") {
      if (argc < 5 || !parseNumber(argv[2], holdMs) || holdMs < 0) return usage();
      first = 3;
    }
    for (int index = first; index < argc; ++index) {
      long code = 0;
      if (!parseNumber(argv[index], code) || code <= 0 || code > KEY_MAX) return usage();
      keys.push_back(static_cast<uint32_t>(code));
    }
  } else if (command == "move" && argc == 4) {
    if (!parseNumber(argv[2], x) || !parseNumber(argv[3], y)) return usage();
    clicks = false;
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

  quintrel::wayland_rig::FakeInputClient input;
  if (!input.ready() || (!keys.empty() && !input.keyboardReady())) {
    std::fprintf(
        stderr, "wayland_fake_input: %s\n",
        input.ready() ? "the compositor offers no fake keyboard input" : input.problem().c_str());
    return 1;
  }
  if (keys.empty() && !clicks) {
    input.move(static_cast<int>(x), static_cast<int>(y));
  } else if (keys.empty()) {
    input.click(static_cast<int>(x), static_cast<int>(y), button);
  } else if (holdMs < 0) {
    input.sendKeys(keys);
  } else {
    input.pressKeys(keys);
    input.releaseKeys({keys.back()});
    if (!input.waitUntilTaken()) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    input.releaseKeys({keys.rbegin() + 1, keys.rend()});
  }
  return input.waitUntilTaken() ? 0 : 1;
}
