// Presses keys and clicks on a wlroots desktop (sway) as a user's keyboard and mouse would, through
// the compositor's virtual keyboard and virtual pointer: the sway rig's tests use it where the KWin
// rig's use wayland_fake_input. The keys go to the compositor's own bindings (bindsym) and to the
// window that has the focus; the clicks to the window under the pointer.
//
//   wlr_fake_input keys CODE...            presses the keys in order, releases them backwards
//   wlr_fake_input click X Y left|right    moves the pointer to X Y and clicks there
//   wlr_fake_input hold                    keeps a keyboard and a pointer on the seat until killed
//
// hold also reads lines on its standard input and presses its keyboard's keys by them, as the
// user's own keyboard, whose keys can stay down across other commands: "down CODE" presses the key,
// "up CODE" releases it; it answers each with "done" once the compositor has taken it.
//
// CODE is a Linux evdev key code (29 left Ctrl, 42 left Shift, 59 F1, ...); X Y are logical pixels
// of the compositor's layout. A seat without any input device has no pointer or keyboard to give
// its windows, and a device that comes and goes with each call would take them away again: hold
// (started with the rig, "ready" once its devices are there) makes the seat one of a desktop with
// a mouse and a keyboard. Exits 0 once the compositor has taken the events, 1 when it offers no
// virtual keyboard or pointer, 2 on wrong arguments.
#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/wayland/wayland_outputs.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

struct Globals {
  wl_seat* seat = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
  zwlr_virtual_pointer_manager_v1* pointers = nullptr;
};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    globals->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}

void globalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {global, globalRemove};

std::uint32_t nowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::uint32_t(std::uint64_t(now.tv_sec) * 1000 + std::uint64_t(now.tv_nsec) / 1000000);
}

// A virtual keyboard with the US layout. The compositor takes its modifiers from the modifiers
// request alone, so the keyboard follows its own keys through an XKB state and tells them.
class Keyboard {
 public:
  Keyboard(const Globals& globals) {
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    keymap_ = context_ ? xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS)
                       : nullptr;
    if (keymap_ == nullptr) return;
    state_ = xkb_state_new(keymap_);
    char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
    const std::size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("quintrel-keymap", MFD_CLOEXEC);
    bool written = fd >= 0 && write(fd, text, size) == ssize_t(size);
    std::free(text);
    if (!written) {
      if (fd >= 0) close(fd);
      return;
    }
    keyboard_ =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat);
    zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   std::uint32_t(size));
    close(fd);
  }
  ~Keyboard() {
    if (keyboard_ != nullptr) zwp_virtual_keyboard_v1_destroy(keyboard_);
    if (state_ != nullptr) xkb_state_unref(state_);
    if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
    if (context_ != nullptr) xkb_context_unref(context_);
  }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  bool ready() const { return keyboard_ != nullptr; }

  void key(std::uint32_t code, bool pressed) {
    zwp_virtual_keyboard_v1_key(
        keyboard_, nowMilliseconds(), code,
        pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    // XKB counts key codes from 8.
    xkb_state_update_key(state_, code + 8, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
    zwp_virtual_keyboard_v1_modifiers(
        keyboard_, xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
  }

 private:
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  zwp_virtual_keyboard_v1* keyboard_ = nullptr;
};

// Presses and releases keyboard's keys by the lines of the standard input until the compositor
// goes; once the input ends, only keeps the devices there.
int holdKeys(wl_display* display, Keyboard& keyboard) {
  std::string pending;
  bool reading = true;
  for (;;) {
    if (wl_display_flush(display) < 0) return 1;
    pollfd sources[2] = {{wl_display_get_fd(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (poll(sources, reading ? 2 : 1, -1) < 0) return 1;
    if ((sources[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
        wl_display_dispatch(display) < 0) {
      return 0;
    }
    if (!reading || (sources[1].revents & (POLLIN | POLLHUP)) == 0) continue;
    char chunk[256];
    const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
    if (got <= 0) {
      reading = false;
      continue;
    }
    pending.append(chunk, std::size_t(got));
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      char state[8] = {};
      long code = 0;
      if (std::sscanf(line.c_str(), "%7s %ld", state, &code) != 2 || code <= 0 || code > KEY_MAX ||
          (std::strcmp(state, "down") != 0 && std::strcmp(state, "up") != 0)) {
        std::fprintf(stderr, "wlr_fake_input: not a key line: %s\n", line.c_str());
        continue;
      }
      keyboard.key(std::uint32_t(code), std::strcmp(state, "down") == 0);
      if (wl_display_roundtrip(display) < 0) return 1;
      std::printf("done\n");
      std::fflush(stdout);
    }
  }
}

int usage() {
  std::fprintf(stderr,
               "usage: wlr_fake_input keys CODE...\n"
               "       wlr_fake_input click X Y left|right\n"
               "       wlr_fake_input hold\n");
  return 2;
}

bool parseNumber(const char* text, long& number) {
  char* end = nullptr;
  number = std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

int fail(const char* problem) {
  std::fprintf(stderr, "wlr_fake_input: %s\n", problem);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  std::vector<std::uint32_t> keys;
  long x = 0, y = 0;
  std::uint32_t button = BTN_LEFT;
  if (command == "keys" && argc > 2) {
    for (int index = 2; index < argc; ++index) {
      long code = 0;
      if (!parseNumber(argv[index], code) || code <= 0 || code > KEY_MAX) return usage();
      keys.push_back(std::uint32_t(code));
    }
  } else if (command == "click" && argc == 5) {
    if (!parseNumber(argv[2], x) || !parseNumber(argv[3], y)) return usage();
    if (std::strcmp(argv[4], "right") == 0) {
      button = BTN_RIGHT;
    } else if (std::strcmp(argv[4], "left") != 0) {
      return usage();
    }
  } else if (command != "hold" || argc != 2) {
    return usage();
  }

  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return fail("no Wayland display (WAYLAND_DISPLAY)");
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  if (globals.seat == nullptr || globals.keyboards == nullptr || globals.pointers == nullptr) {
    return fail("the compositor offers no seat, virtual keyboard or virtual pointer");
  }

  if (command == "keys" || command == "hold") {
    Keyboard keyboard(globals);
    if (!keyboard.ready()) return fail("no keymap for the virtual keyboard");
    for (const std::uint32_t code : keys) keyboard.key(code, true);
    for (auto code = keys.rbegin(); code != keys.rend(); ++code) keyboard.key(*code, false);
    if (command == "keys") return wl_display_roundtrip(display) >= 0 ? 0 : 1;
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);
    if (wl_display_roundtrip(display) < 0) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    const int status = holdKeys(display, keyboard);
    zwlr_virtual_pointer_v1_destroy(pointer);
    return status;
  }

  // A pointer made without an output moves over the layout's bounding box.
  const auto outputs = quintrel::wayland::readWaylandOutputs();
  if (!outputs || outputs->empty()) return fail("the compositor lists no output");
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const auto& output : *outputs) {
    left = std::min(left, output.x);
    top = std::min(top, output.y);
    right = std::max(right, output.x + output.width);
    bottom = std::max(bottom, output.y + output.height);
  }
  if (x < left || x >= right || y < top || y >= bottom)
    return fail("the position is off the layout");
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);
  const auto moveTo = [&](long atX) {
    zwlr_virtual_pointer_v1_motion_absolute(pointer, nowMilliseconds(), std::uint32_t(atX - left),
                                            std::uint32_t(y - top), std::uint32_t(right - left),
                                            std::uint32_t(bottom - top));
    zwlr_virtual_pointer_v1_frame(pointer);
  };
  // Xwayland places its pointer only by a motion inside its window (quintrel's virtual pointer
  // says why): a step to the next pixel and back.
  moveTo(x);
  moveTo(x + 1 < right ? x + 1 : x - 1);
  moveTo(x);
  // The window beneath learns of the move before the press, as with a real mouse.
  wl_display_roundtrip(display);
  for (const auto state : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
    zwlr_virtual_pointer_v1_button(pointer, nowMilliseconds(), button, state);
    zwlr_virtual_pointer_v1_frame(pointer);
  }
  const bool taken = wl_display_roundtrip(display) >= 0;
  zwlr_virtual_pointer_v1_destroy(pointer);
  wl_display_roundtrip(display);
  return taken ? 0 : 1;
}
