#include "platform/x11/x11_pointer.h"

#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>

#include "platform/key_combo.h"

namespace quintrel::x11 {
namespace {
// The modifier row of the map that holds keysym's key; fallback when no row holds it.
int rowOfKey(Display* display, const XModifierKeymap& map, KeySym keysym, int fallback) {
  const KeyCode keycode = XKeysymToKeycode(display, keysym);
  if (keycode == 0) return fallback;
  for (int row = 0; row < 8; ++row) {
    for (int k = 0; k < map.max_keypermod; ++k) {
      if (map.modifiermap[row * map.max_keypermod + k] == keycode) return row;
    }
  }
  return fallback;
}

// Before RandR 1.5 (no monitors): the CRTC of the primary output, if any.
ScreenPoint primaryOutputOrigin(Display* display, Window root) {
  ScreenPoint origin;
  const RROutput primary = XRRGetOutputPrimary(display, root);
  if (primary == 0) return origin;
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  if (resources == nullptr) return origin;
  if (XRROutputInfo* output = XRRGetOutputInfo(display, resources, primary)) {
    if (output->crtc != 0) {
      if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, output->crtc)) {
        origin = {crtc->x, crtc->y};
        XRRFreeCrtcInfo(crtc);
      }
    }
    XRRFreeOutputInfo(output);
  }
  XRRFreeScreenResources(resources);
  return origin;
}

}  // namespace

ScreenPoint rootPositionOf(ScreenPoint position, ScreenPoint primaryOrigin, int rootWidth,
                           int rootHeight) {
  const auto clamp = [](int value, int origin, int size) {
    const std::int64_t root = std::int64_t{value} + origin;
    return static_cast<int>(std::clamp<std::int64_t>(root, 0, std::max(size, 1) - 1));
  };
  return {clamp(position.x, primaryOrigin.x, rootWidth),
          clamp(position.y, primaryOrigin.y, rootHeight)};
}

X11Pointer::X11Pointer(Display* display) : display_(display), root_(DefaultRootWindow(display)) {
  int eventBase = 0, errorBase = 0;
  hasRandr_ = XRRQueryExtension(display_, &eventBase, &errorBase) != 0;
  int major = 0, minor = 0;
  hasMonitors_ = hasRandr_ && XRRQueryVersion(display_, &major, &minor) != 0 &&
                 (major > 1 || (major == 1 && minor >= 5));
}

ScreenPoint X11Pointer::primaryOrigin() {
  if (!hasRandr_) return {};
  if (!hasMonitors_) return primaryOutputOrigin(display_, root_);
  // The active monitors are the screens Qt shows the program; like Qt, take the first one when
  // none is marked primary, so both sides put (0, 0) on the same monitor.
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display_, root_, True, &count);
  if (monitors == nullptr) return primaryOutputOrigin(display_, root_);
  ScreenPoint origin;
  if (count > 0) origin = {monitors[0].x, monitors[0].y};
  for (int index = 0; index < count; ++index) {
    if (monitors[index].primary) {
      origin = {monitors[index].x, monitors[index].y};
      break;
    }
  }
  XRRFreeMonitors(monitors);
  return origin;
}

ScreenPoint X11Pointer::cursorPosition() {
  Window rootReturn = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int mask = 0;
  XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY, &mask);
  const ScreenPoint origin = primaryOrigin();
  return {rootX - origin.x, rootY - origin.y};
}

void X11Pointer::setCursorPosition(ScreenPoint position) {
  Window rootReturn = 0;
  int x = 0, y = 0;
  unsigned width = 1, height = 1, border = 0, depth = 0;
  // Asked each time: RandR may have resized the root since.
  XGetGeometry(display_, root_, &rootReturn, &x, &y, &width, &height, &border, &depth);
  const ScreenPoint root =
      rootPositionOf(position, primaryOrigin(), static_cast<int>(width), static_cast<int>(height));
  XWarpPointer(display_, None, root_, 0, 0, 0, 0, root.x, root.y);
  XFlush(display_);
}

void X11Pointer::click(MouseButton button) {
  const unsigned int x11Button = button == MouseButton::Left ? 1 : 3;
  // Requests reach the server in order: the click lands where the cursor was moved before it,
  // and a move that follows happens after it.
  XTestFakeButtonEvent(display_, x11Button, True, CurrentTime);
  XTestFakeButtonEvent(display_, x11Button, False, CurrentTime);
  XFlush(display_);
}

// The keys that are down (XQueryKeymap), not the modifier state (XkbGetState): the key state is
// kept whoever gets the keys' events, so the grab that our hotkey holds until its key goes up
// hides nothing, and a latched or locked modifier (CapsLock, NumLock, sticky keys) is no key the
// user could let go of. The keys of a modifier are those of its row in the modifier map, as the
// hotkeys' grabs match them: Alt and Win are the rows that hold Alt_L and Super_L.
unsigned X11Pointer::heldModifiers() {
  char keys[32] = {};
  XQueryKeymap(display_, keys);
  XModifierKeymap* map = XGetModifierMapping(display_);
  if (map == nullptr) return 0;
  const auto rowIsDown = [&](int row) {
    for (int k = 0; k < map->max_keypermod; ++k) {
      const KeyCode keycode = map->modifiermap[row * map->max_keypermod + k];
      if (keycode != 0 && (keys[keycode / 8] & (1 << (keycode % 8))) != 0) return true;
    }
    return false;
  };
  unsigned held = 0;
  if (rowIsDown(ControlMapIndex)) held |= kModControl;
  if (rowIsDown(ShiftMapIndex)) held |= kModShift;
  if (rowIsDown(rowOfKey(display_, *map, XK_Alt_L, Mod1MapIndex))) held |= kModAlt;
  if (rowIsDown(rowOfKey(display_, *map, XK_Super_L, Mod4MapIndex))) held |= kModWin;
  XFreeModifiermap(map);
  return held;
}

}  // namespace quintrel::x11
