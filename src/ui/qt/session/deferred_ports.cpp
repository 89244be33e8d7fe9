/*
 * Holds hotkey registrations and pointer calls until a serving implementation is set, then hands
 * them over and forwards every later call. DeferredHotkeys keeps accepted registrations in held_
 * even while served, so a later serveBy can move each one from the previous server to the new one.
 * DeferredPointer queues clicks at the position set last and replays them in order.
 */
#include "ui/qt/session/deferred_ports.h"

#include <utility>

namespace quintrel::qt {

void DeferredHotkeys::serveBy(SystemHotkeys& serving) {
  SystemHotkeys* const before = serving_;
  serving_ = &serving;
  std::vector<KeyCombo> refused;
  for (auto held = held_.begin(); held != held_.end();) {
    const auto [id, combo] = *held;
    // The old server lets go of each id before the new one is asked for it.
    if (before != nullptr) before->unregisterHotkey(id);
    if (serving.registerHotkey(id, combo.modifiers, combo.key)) {
      ++held;
      continue;
    }
    // A registration the new server refuses leaves held_. Its combination is reported once,
    // however many ids held it.
    held = held_.erase(held);
    bool named = false;
    for (const KeyCombo& other : refused) named = named || other == combo;
    if (!named) refused.push_back(combo);
  }
  if (!refused.empty() && refusedLater_) refusedLater_(refused);
}

bool DeferredHotkeys::registerHotkey(int id, unsigned modifiers, int virtualKey) {
  const KeyCombo combo{modifiers, virtualKey};
  if (serving_ != nullptr) {
    if (!serving_->registerHotkey(id, modifiers, virtualKey)) return false;
    held_[id] = combo;
    return true;
  }
  // What every desktop refuses alike is refused at once, so the apply can say so itself.
  if (virtualKey == 0) {
    lastRefusal_ = HotkeyRefusal::NoSuchKey;
    return false;
  }
  for (const auto& [otherId, other] : held_) {
    // The same id registering again replaces its own combination rather than clashing with it.
    if (otherId != id && other == combo) {
      lastRefusal_ = HotkeyRefusal::TakenElsewhere;
      return false;
    }
  }
  held_[id] = combo;
  lastRefusal_ = HotkeyRefusal::Unknown;
  return true;
}

HotkeyRefusal DeferredHotkeys::lastRefusal() const {
  return serving_ != nullptr ? serving_->lastRefusal() : lastRefusal_;
}

bool DeferredHotkeys::unregisterHotkey(int id) {
  const bool held = held_.erase(id) > 0;
  return serving_ != nullptr ? serving_->unregisterHotkey(id) : held;
}

void DeferredPointer::serveBy(Pointer& serving) {
  serving_ = &serving;
  // Modifiers whose release was asked for before serving are released first, ahead of the waiting
  // clicks; exchange clears them so they are released only once.
  if (releaseWaiting_ != 0) serving.releaseHotkeyModifiers(std::exchange(releaseWaiting_, 0u));
  // The cursor is not moved for the program's own idea of where it is: only waiting clicks move it.
  for (const WaitingClick& waiting : waiting_) {
    serving.setCursorPosition(waiting.position);
    serving.click(waiting.button);
  }
  // After replay, the cursor returns to the position the program set last, but only when a waiting
  // click moved it.
  if (!waiting_.empty()) serving.setCursorPosition(position_);
  waiting_.clear();
}

ScreenPoint DeferredPointer::cursorPosition() {
  return serving_ != nullptr ? serving_->cursorPosition() : position_;
}

void DeferredPointer::setCursorPosition(ScreenPoint position) {
  if (serving_ != nullptr) return serving_->setCursorPosition(position);
  position_ = position;
}

void DeferredPointer::click(MouseButton button) {
  if (serving_ != nullptr) return serving_->click(button);
  // Beyond kMostWaitingClicks the oldest click is dropped; for example, the 257th click evicts the
  // first.
  if (waiting_.size() == kMostWaitingClicks) waiting_.pop_front();
  waiting_.push_back({position_, button});
}

unsigned DeferredPointer::heldModifiers() {
  return serving_ != nullptr ? serving_->heldModifiers() : 0;
}

void DeferredPointer::releaseHotkeyModifiers(unsigned modifiers) {
  if (serving_ != nullptr) return serving_->releaseHotkeyModifiers(modifiers);
  releaseWaiting_ |= modifiers;
}

void DeferredPointer::groupStarts() {
  if (serving_ != nullptr) serving_->groupStarts();
}

void DeferredPointer::groupEnded() {
  if (serving_ != nullptr) serving_->groupEnded();
}

}  // namespace quintrel::qt
