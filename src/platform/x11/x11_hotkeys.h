// System-wide hotkeys on X11: key grabs on the root window, over a connection of the program's own.
//
// A hotkey is a key plus Ctrl/Shift/Alt/Win (Win is Mod4). It is grabbed once for every
// combination of the lock modifiers (CapsLock, NumLock, ScrollLock) under which it fires: all of
// them, but for the number pad, whose keys are Num 1 with NumLock on and End with it off, as on
// Windows. A key the layout lacks (a Latin letter on a Cyrillic layout) is grabbed at its place
// on a US keyboard. A grab that another client holds is refused at once: the grab requests are
// sent, the server is asked to answer (XSync), and a BadAccess among the answers undoes the whole
// hotkey. When the keyboard mapping changes, every hotkey is grabbed anew on the keys that now
// stand for it.
//
// Only the grabbed key presses count: no key events are selected on the root, and an event that
// a client sent (XSendEvent) never plays a hotkey.
//
// No thread: the front end watches fd() and calls dispatchEvents() when it is readable and before
// its event loop sleeps; pressed hotkeys arrive through the callback, key repeats included.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/hotkey_window.h"
#include "platform/system_hotkeys.h"
#include "platform/x11/lock_combinations.h"

namespace quintrel::x11 {

class X11Hotkeys final : public SystemHotkeys {
 public:
  // Called with the hotkey's id and the WM_HOTKEY lParam (modifiers low word, key high word).
  using PressHandler = std::function<void(int id, long lParam)>;

  // Opens the connection to $DISPLAY; valid() is false when that fails.
  explicit X11Hotkeys(PressHandler onPress);
  ~X11Hotkeys() override;
  X11Hotkeys(const X11Hotkeys&) = delete;
  X11Hotkeys& operator=(const X11Hotkeys&) = delete;

  bool valid() const { return display_ != nullptr; }
  int fd() const;
  Display* display() const { return display_; }

  // Grabs the combination for id; false, with nothing grabbed, when it cannot be had (no X
  // display, no such key on the keyboard, held by another client, or already a hotkey of this
  // program).
  bool registerHotkey(int id, unsigned modifiers, int virtualKey) override;
  // Why the last grab that returned false was refused.
  HotkeyRefusal lastRefusal() const override { return lastRefusal_; }
  // Releases the grabs of id; false when id has none.
  bool unregisterHotkey(int id) override;
  // Handles every event the connection holds.
  void dispatchEvents();

 private:
  // One XGrabKey: a keycode with the exact modifier mask, locks included.
  struct KeyGrab {
    KeyCode keycode;
    unsigned mask;
    bool operator==(const KeyGrab&) const = default;
  };
  struct Grab {
    unsigned modifiers;  // kMod* flags, as registered
    int virtualKey;
    std::vector<KeyGrab> keys;
  };

  void readModifierMasks();
  // The key grabs that make up a hotkey under the current keyboard mapping.
  std::vector<KeyGrab> keyGrabsOf(unsigned modifiers, int virtualKey) const;
  bool heldByAnotherId(int id, const std::vector<KeyGrab>& keys) const;
  // Grabs every key; false, with none of them grabbed, when the server refuses one.
  bool grabKeys(const std::vector<KeyGrab>& keys);
  void ungrabKeys(const std::vector<KeyGrab>& keys);
  void grabAllAgain();
  // The modifier bits a key press is matched on: the hotkey's modifiers and the locks.
  unsigned matchedModifiers() const;

  Display* display_ = nullptr;
  Window root_ = 0;
  PressHandler onPress_;
  HotkeyRefusal lastRefusal_ = HotkeyRefusal::Unknown;
  std::map<int, Grab> grabs_;
  unsigned altMask_ = Mod1Mask;
  unsigned winMask_ = Mod4Mask;
  LockMasks locks_{LockMask, 0, 0};
};

}  // namespace quintrel::x11
