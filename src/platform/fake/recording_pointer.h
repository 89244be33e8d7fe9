// A pointer that keeps its position in memory and logs every move and click in order, each click
// with the modifiers the test holds down at that moment.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/pointer.h"

namespace quintrel {

class RecordingPointer final : public Pointer {
 public:
  struct Event {
    enum Kind { Move, Click, ReleaseModifiers } kind = Move;
    ScreenPoint at;                          // where the cursor went, or where it was clicked
    MouseButton button = MouseButton::Left;  // clicks only
    // Clicks: the modifiers held during the click; releases: the modifiers released.
    unsigned modifiers = 0;
    friend bool operator==(const Event&, const Event&) = default;
  };

  ScreenPoint cursorPosition() override { return position; }
  void setCursorPosition(ScreenPoint to) override {
    position = to;
    events.push_back({Event::Move, to, MouseButton::Left});
  }
  void click(MouseButton button) override {
    events.push_back({Event::Click, position, button, heldDown});
  }
  unsigned heldModifiers() override { return heldDown; }
  void releaseHotkeyModifiers(unsigned modifiers) override {
    events.push_back({Event::ReleaseModifiers, position, MouseButton::Left, modifiers});
  }

  void groupStarts() override { startedAt.push_back(events.size()); }
  void groupEnded() override { endedAt.push_back(events.size()); }

  // The clicks alone, in order.
  std::vector<Event> clicks() const {
    std::vector<Event> found;
    for (const Event& event : events) {
      if (event.kind == Event::Click) found.push_back(event);
    }
    return found;
  }

  ScreenPoint position;
  unsigned heldDown = 0;  // the modifier keys down now, as hotkey modifier flags
  std::vector<Event> events;
  // How many events there were when each group started and ended.
  std::vector<std::size_t> startedAt, endedAt;
};

}  // namespace quintrel
