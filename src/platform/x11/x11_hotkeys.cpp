#include "platform/x11/x11_hotkeys.h"

#include <X11/keysym.h>

#include <algorithm>

#include "platform/key_combo.h"
#include "platform/keysyms/us_layout_keycodes.h"
#include "platform/keysyms/virtual_key_keysyms.h"
#include "platform/window_messages.h"

namespace quintrel::x11 {
namespace {

// Xlib reports errors through one process-wide handler: while grabbing, it records BadAccess for
// our display instead of ending the program.
Display* trappedDisplay = nullptr;
bool accessRefused = false;

int recordGrabError(Display* display, XErrorEvent* error) {
  if (display == trappedDisplay && error->error_code == BadAccess) accessRefused = true;
  return 0;
}

}  // namespace

X11Hotkeys::X11Hotkeys(PressHandler onPress)
    : display_(XOpenDisplay(nullptr)), onPress_(std::move(onPress)) {
  if (display_ == nullptr) return;
  root_ = DefaultRootWindow(display_);
  readModifierMasks();
}

X11Hotkeys::~X11Hotkeys() {
  if (display_ == nullptr) return;
  for (const auto& [id, grab] : grabs_) ungrabKeys(grab.keys);
  XCloseDisplay(display_);
}

int X11Hotkeys::fd() const { return display_ != nullptr ? ConnectionNumber(display_) : -1; }

void X11Hotkeys::readModifierMasks() {
  XModifierKeymap* map = XGetModifierMapping(display_);
  if (map == nullptr) return;
  const auto maskOf = [&](KeySym keysym) -> unsigned {
    const KeyCode keycode = XKeysymToKeycode(display_, keysym);
    if (keycode == 0) return 0;
    for (int modifier = 0; modifier < 8; ++modifier) {
      for (int k = 0; k < map->max_keypermod; ++k) {
        if (map->modifiermap[modifier * map->max_keypermod + k] == keycode) return 1u << modifier;
      }
    }
    return 0;
  };
  locks_ = {LockMask, maskOf(XK_Num_Lock), maskOf(XK_Scroll_Lock)};
  altMask_ = Mod1Mask;
  winMask_ = Mod4Mask;
  if (const unsigned alt = maskOf(XK_Alt_L)) altMask_ = alt;
  if (const unsigned super = maskOf(XK_Super_L)) winMask_ = super;
  XFreeModifiermap(map);
}

unsigned X11Hotkeys::matchedModifiers() const {
  return ControlMask | ShiftMask | altMask_ | winMask_ | locks_.capsLock | locks_.numLock |
         locks_.scrollLock;
}

std::vector<X11Hotkeys::KeyGrab> X11Hotkeys::keyGrabsOf(unsigned modifiers, int virtualKey) const {
  unsigned xModifiers = 0;
  if (modifiers & kModControl) xModifiers |= ControlMask;
  if (modifiers & kModShift) xModifiers |= ShiftMask;
  if (modifiers & kModAlt) xModifiers |= altMask_;
  if (modifiers & kModWin) xModifiers |= winMask_;
  int minKeycode = 0, maxKeycode = 0;
  XDisplayKeycodes(display_, &minKeycode, &maxKeycode);

  std::vector<KeyGrab> keys;
  for (const auto& [keysym, numLock] : keysyms::keysymsOfVirtualKey(virtualKey)) {
    unsigned keycode = XKeysymToKeycode(display_, keysym);
    if (keycode == 0) {
      const unsigned usKeycode = keysyms::usLayoutKeycode(virtualKey);
      if (static_cast<int>(usKeycode) >= minKeycode && static_cast<int>(usKeycode) <= maxKeycode)
        keycode = usKeycode;
    }
    // Keycode 0 would be AnyKey: a key the keyboard lacks is refused, never grabbed as every key.
    if (keycode == 0) continue;
    for (const unsigned locks : lockCombinations(locks_, numLock)) {
      const KeyGrab key{static_cast<KeyCode>(keycode), xModifiers | locks};
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
  }
  return keys;
}

bool X11Hotkeys::heldByAnotherId(int id, const std::vector<KeyGrab>& keys) const {
  for (const auto& [otherId, other] : grabs_) {
    if (otherId == id) continue;
    for (const KeyGrab& key : keys) {
      if (std::find(other.keys.begin(), other.keys.end(), key) != other.keys.end()) return true;
    }
  }
  return false;
}

bool X11Hotkeys::grabKeys(const std::vector<KeyGrab>& keys) {
  XSync(display_, False);
  trappedDisplay = display_;
  accessRefused = false;
  XErrorHandler previous = XSetErrorHandler(recordGrabError);
  for (const KeyGrab& key : keys) {
    XGrabKey(display_, key.keycode, key.mask, root_, False, GrabModeAsync, GrabModeAsync);
  }
  XSync(display_, False);
  const bool refused = accessRefused;
  if (refused) ungrabKeys(keys);
  XSync(display_, False);
  XSetErrorHandler(previous);
  trappedDisplay = nullptr;
  return !refused;
}

void X11Hotkeys::ungrabKeys(const std::vector<KeyGrab>& keys) {
  // Ungrabbing a combination another client holds changes nothing of theirs.
  for (const KeyGrab& key : keys) XUngrabKey(display_, key.keycode, key.mask, root_);
}

bool X11Hotkeys::registerHotkey(int id, unsigned modifiers, int virtualKey) {
  lastRefusal_ = HotkeyRefusal::Unknown;
  if (display_ == nullptr) return false;
  lastRefusal_ = HotkeyRefusal::NoSuchKey;
  if (virtualKey == 0) return false;
  Grab grab{modifiers, virtualKey, keyGrabsOf(modifiers, virtualKey)};
  if (grab.keys.empty()) return false;
  // As on Windows, one program cannot hold the same combination under two ids.
  lastRefusal_ = HotkeyRefusal::TakenElsewhere;
  if (heldByAnotherId(id, grab.keys) || !grabKeys(grab.keys)) return false;
  grabs_[id] = std::move(grab);
  return true;
}

bool X11Hotkeys::unregisterHotkey(int id) {
  const auto it = grabs_.find(id);
  if (it == grabs_.end()) return false;
  ungrabKeys(it->second.keys);
  grabs_.erase(it);
  XFlush(display_);
  return true;
}

void X11Hotkeys::grabAllAgain() {
  // The hotkeys stay registered, as on Windows when the layout changes; one whose keys another
  // client holds now waits, without keys, for the next change or its removal.
  readModifierMasks();
  for (auto& [id, grab] : grabs_) {
    ungrabKeys(grab.keys);
    grab.keys = keyGrabsOf(grab.modifiers, grab.virtualKey);
    if (!grabKeys(grab.keys)) grab.keys.clear();
  }
  XFlush(display_);
}

void X11Hotkeys::dispatchEvents() {
  if (display_ == nullptr) return;
  bool mappingChanged = false;
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == MappingNotify) {
      // Xlib reports the keyboard extension's map changes as this event too.
      XRefreshKeyboardMapping(&event.xmapping);
      if (event.xmapping.request != MappingPointer) mappingChanged = true;
      continue;
    }
    if (event.type != KeyPress || event.xkey.send_event) continue;
    const KeyGrab pressed{static_cast<KeyCode>(event.xkey.keycode),
                          event.xkey.state & matchedModifiers()};
    for (const auto& [id, grab] : grabs_) {
      if (std::find(grab.keys.begin(), grab.keys.end(), pressed) == grab.keys.end()) continue;
      const long lParam = msg::hotkeyLParam(grab.modifiers, grab.virtualKey);
      // The handler may grab, ungrab or run a nested event loop: copy what it needs first.
      const int pressedId = id;
      if (onPress_) onPress_(pressedId, lParam);
      break;
    }
  }
  if (mappingChanged) grabAllAgain();
}

}  // namespace quintrel::x11
