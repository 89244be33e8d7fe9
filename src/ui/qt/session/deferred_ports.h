// The hotkeys and the pointer of a Wayland session while the program does not know yet whether
// the desktop's portal serves them: the window shows at once, whatever the portal does, and its
// answer comes later. Until then a registration is answered from what the program knows (a text
// naming no key, a combination another id holds), accepted otherwise and kept; a click waits.
// Once the answer says who serves, the kept registrations and the waiting clicks go there, and
// every later call too. A registration that then cannot be had is told through refusedLater.
// The hotkeys may change hands later (the user lets the desktop's custom shortcuts serve them):
// those registered then move to the new one.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/key_combo.h"
#include "platform/pointer.h"
#include "platform/system_hotkeys.h"

namespace quintrel::qt {

class DeferredHotkeys final : public SystemHotkeys {
 public:
  using RefusedLater = std::function<void(const std::vector<KeyCombo>&)>;
  explicit DeferredHotkeys(RefusedLater refusedLater) : refusedLater_(std::move(refusedLater)) {}

  // From now on serving serves, with every registration so far; it must outlive this object (or
  // the next serveBy).
  void serveBy(SystemHotkeys& serving);

  bool registerHotkey(int id, unsigned modifiers, int virtualKey) override;
  HotkeyRefusal lastRefusal() const override;
  bool unregisterHotkey(int id) override;

 private:
  SystemHotkeys* serving_ = nullptr;
  std::map<int, KeyCombo> held_;  // id -> combination, of every registration in force
  HotkeyRefusal lastRefusal_ = HotkeyRefusal::Unknown;
  RefusedLater refusedLater_;
};

class DeferredPointer final : public Pointer {
 public:
  // From now on serving serves; it must outlive this object.
  void serveBy(Pointer& serving);

  ScreenPoint cursorPosition() override;
  void setCursorPosition(ScreenPoint position) override;
  void click(MouseButton button) override;
  unsigned heldModifiers() override;
  void releaseHotkeyModifiers(unsigned modifiers) override;
  // Only to the pointer that serves: a group whose clicks wait plays when the desktop answers,
  // with no cursor to put back.
  void groupStarts() override;
  void groupEnded() override;

 private:
  struct WaitingClick {
    ScreenPoint position;
    MouseButton button;
  };
  // More clicks than any group makes while the desktop is slow to answer; the oldest go first.
  static constexpr std::size_t kMostWaitingClicks = 256;

  Pointer* serving_ = nullptr;
  ScreenPoint position_;
  std::deque<WaitingClick> waiting_;
  unsigned releaseWaiting_ = 0;  // modifiers to release before the waiting clicks
};

}  // namespace quintrel::qt
