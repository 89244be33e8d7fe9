#include "platform/wlroots/virtual_pointer.h"

#include <linux/input-event-codes.h>
#include <time.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/wayland/output_listing.h"
#include "platform/wlroots/absolute_motion.h"
#include "platform/wlroots/modifier_free_keyboard.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace quintrel::wlroots {
namespace {

// Version 2 makes pointers mapped to an output.
constexpr std::uint32_t kManagerVersion = 2;

// The events' time: milliseconds of the monotonic clock, as the compositor's own input counts.
std::uint32_t nowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::uint32_t(std::uint64_t(now.tv_sec) * 1000 + std::uint64_t(now.tv_nsec) / 1000000);
}

}  // namespace

struct VirtualPointer::Connection {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  zwlr_virtual_pointer_manager_v1* manager = nullptr;
  std::uint32_t managerVersion = 0;
  std::unique_ptr<wayland::OutputListing> outputs = std::make_unique<wayland::OutputListing>();
  // The pointer that clicked last, or the one made with the connection: the seat has a pointer
  // device from the start.
  zwlr_virtual_pointer_v1* pointer = nullptr;
  wl_seat* seat = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
  // Null where the compositor offers no virtual keyboard, or refused one.
  std::unique_ptr<ModifierFreeKeyboard> keyboard;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  ~Connection() {
    if (pointer != nullptr) zwlr_virtual_pointer_v1_destroy(pointer);
    keyboard.reset();
    // Neither has a destroy request in its first version.
    if (keyboards != nullptr) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(keyboards));
    if (seat != nullptr) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(seat));
    if (manager != nullptr) {
      // The manager's destroy request came with version 2.
      if (managerVersion >= 2) {
        zwlr_virtual_pointer_manager_v1_destroy(manager);
      } else {
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(manager));
      }
    }
    outputs.reset();
    if (registry != nullptr) wl_registry_destroy(registry);
    if (display != nullptr) {
      wl_display_flush(display);
      wl_display_disconnect(display);
    }
  }

  // A new connection to the compositor of WAYLAND_DISPLAY with its outputs listed; null where none
  // is reachable or it has no virtual pointer manager.
  static std::unique_ptr<Connection> connect() {
    auto connection = std::make_unique<Connection>();
    connection->display = wl_display_connect(nullptr);
    if (connection->display == nullptr) return nullptr;
    connection->registry = wl_display_get_registry(connection->display);
    wl_registry_add_listener(connection->registry, &kRegistryListener, connection.get());
    if (!connection->sync() || connection->manager == nullptr) return nullptr;
    // A desktop without a mouse gives its windows a pointer only once a pointer device is there,
    // and they take a moment to ask for it: the device is made now, not at the first click.
    connection->pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(connection->manager, nullptr);
    wl_display_flush(connection->display);
    return connection;
  }

  // Before a click: the window under it takes it without the modifiers of the user's keyboard,
  // where the compositor offers virtual keyboards. The keyboard is made at the first such click,
  // not with the connection: a new keyboard becomes the seat's, whose keymap goes anew to every
  // window (Xwayland compiles it again), which a program that never needs it spares the desktop.
  // False when the compositor refused the keyboard: its protocol error has ended the connection.
  bool releaseModifiers(bool keyboardAllowed) {
    if (keyboard != nullptr) {
      keyboard->takeSeatWithoutModifiers();
      return true;
    }
    if (!keyboardAllowed || keyboards == nullptr || seat == nullptr) return true;
    keyboard = ModifierFreeKeyboard::create(keyboards, seat);
    if (keyboard == nullptr) return true;
    keyboard->takeSeatWithoutModifiers();
    // A desktop that keeps virtual keyboards to some programs answers with a protocol error.
    return wl_display_roundtrip(display) >= 0;
  }

  // Brings the outputs up to date: whatever the compositor said since the last time, and what new
  // outputs say of themselves. False when the connection is broken.
  bool sync() {
    if (wl_display_roundtrip(display) < 0) return false;
    return !outputs->describeNew() || wl_display_roundtrip(display) >= 0;
  }

  // The pointer that takes a motion for output (an index of the listing), or for the whole
  // layout. The compositor maps a pointer to its output when it is made, and sway forgets that
  // mapping when its configuration is reloaded: so each click gets a pointer made for it, which
  // replaces the last one once it is there (the seat never goes without a pointer meanwhile).
  zwlr_virtual_pointer_v1* pointerFor(std::optional<std::size_t> output) {
    if (!output) return pointer;
    zwlr_virtual_pointer_v1* made =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer_with_output(
            manager, nullptr, outputs->output(*output));
    zwlr_virtual_pointer_v1_destroy(pointer);
    pointer = made;
    return pointer;
  }

  static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    auto* connection = static_cast<Connection*>(data);
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
      if (connection->manager != nullptr) return;
      connection->managerVersion = std::min(version, kManagerVersion);
      connection->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(wl_registry_bind(
          registry, name, &zwlr_virtual_pointer_manager_v1_interface, connection->managerVersion));
      return;
    }
    if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
      if (connection->keyboards != nullptr) return;
      connection->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
          wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
      return;
    }
    // The keyboard is made on the first seat, the one a desktop of one user has.
    if (std::strcmp(interface, wl_seat_interface.name) == 0) {
      if (connection->seat != nullptr) return;
      connection->seat =
          static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
      return;
    }
    connection->outputs->offer(registry, name, interface, version);
  }

  static void globalRemove(void* data, wl_registry*, std::uint32_t name) {
    static_cast<Connection*>(data)->outputs->withdraw(name);
  }

  static constexpr wl_registry_listener kRegistryListener = {global, globalRemove};
};

std::unique_ptr<VirtualPointer> VirtualPointer::open(PrimaryOf primaryOf, Lost lost) {
  std::unique_ptr<Connection> connection = Connection::connect();
  if (!connection) return nullptr;
  return std::unique_ptr<VirtualPointer>(
      new VirtualPointer(std::move(connection), std::move(primaryOf), std::move(lost)));
}

VirtualPointer::VirtualPointer(std::unique_ptr<Connection> connection, PrimaryOf primaryOf,
                               Lost lost)
    : connection_(std::move(connection)),
      primaryOf_(std::move(primaryOf)),
      lost_(std::move(lost)) {}

VirtualPointer::~VirtualPointer() = default;

void VirtualPointer::click(MouseButton button) {
  // A compositor that went away (or restarted) is asked anew.
  if (!connection_ || !connection_->sync()) connection_ = Connection::connect();
  if (connection_ && std::exchange(releaseBeforeClick_, false) &&
      !connection_->releaseModifiers(!keyboardRefused_)) {
    // The click goes as before, on a connection without the keyboard.
    keyboardRefused_ = true;
    connection_ = Connection::connect();
  }
  if (!connection_) {
    if (lost_) lost_();
    return;
  }
  const std::vector<wayland::OutputArea> outputs = connection_->outputs->areas();
  const std::size_t primary = primaryOf_ ? primaryOf_(outputs) : 0;
  const std::optional<AbsoluteMotion> motion =
      absoluteMotionOf(position_, outputs, primary, connection_->managerVersion >= 2);
  if (!motion) return;  // no monitor to click on
  zwlr_virtual_pointer_v1* pointer = connection_->pointerFor(motion->output);
  const std::uint32_t time = nowMilliseconds();
  const auto moveTo = [&](std::uint32_t x) {
    zwlr_virtual_pointer_v1_motion_absolute(pointer, time, x, motion->y, motion->xExtent,
                                            motion->yExtent);
    zwlr_virtual_pointer_v1_frame(pointer);
  };
  // Xwayland places its pointer at the position a motion inside its window gives, not at the one
  // the pointer enters with (it adds the jump that took the pointer off its last window): after a
  // jump, an X11 window would take the click where the pointer was before. A step to the next
  // pixel and back is such a motion, and lands where it should; a Wayland window takes it as two
  // moves.
  moveTo(motion->x);
  moveTo(motion->x + motion->pixel < motion->xExtent ? motion->x + motion->pixel
                                                     : motion->x - motion->pixel);
  moveTo(motion->x);
  const std::uint32_t code = button == MouseButton::Left ? BTN_LEFT : BTN_RIGHT;
  for (const auto state : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
    zwlr_virtual_pointer_v1_button(pointer, time, code, state);
    zwlr_virtual_pointer_v1_frame(pointer);
  }
  wl_display_flush(connection_->display);
}

}  // namespace quintrel::wlroots
