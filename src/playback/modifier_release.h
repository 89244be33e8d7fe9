// Clean clicks: a hotkey fires while its modifier keys are still down (the user lets go of Ctrl
// only after F1 of "Ctrl + F1"), and a click made then reaches its target as a Ctrl-click: a link
// opens in a new tab, a list item toggles instead of being selected. So a playback first waits,
// handling events in short steps, until the hotkey's own modifiers are up.
//
// Only the hotkey's own modifiers count. They are the keys the user had to hold for it to fire
// (hotkeys match their modifiers exactly, so no other one is down at that moment); a modifier
// pressed later is a new act of the user's, and a hotkey without modifiers neither asks nor waits,
// so its first click comes at once. The wait is bounded: a user who keeps holding gets the clicks
// after about a second anyway. A repeat of the hotkey while its playback waits (held keys repeat)
// plays nothing: the waiting playback is that press already.
#pragma once

#include <vector>

#include "platform/message_wait.h"
#include "platform/pointer.h"

namespace quintrel {

class ModifierRelease {
 public:
  // Short enough that the clicks follow the release closely, long enough not to keep the program
  // busy while it waits.
  static constexpr int kStepMilliseconds = 10;
  static constexpr int kLimitMilliseconds = 1000;

  enum class Outcome {
    Play,    // the modifiers are up, or were held past the limit
    Repeat,  // a playback of this hotkey waits already: play nothing
    Ending,  // the program is ending: play nothing
  };

  // ended: true once the pointer may be gone (the program's window closed during a wait).
  ModifierRelease(Pointer& pointer, MessageWait& wait, const bool& ended)
      : pointer_(pointer), wait_(wait), ended_(ended) {}
  ModifierRelease(const ModifierRelease&) = delete;
  ModifierRelease& operator=(const ModifierRelease&) = delete;

  // Waits until none of modifiers (kModAlt | kModControl | kModShift | kModWin), the ones hotkey
  // id was registered with, is held down.
  Outcome awaitRelease(int id, unsigned modifiers);

 private:
  Pointer& pointer_;
  MessageWait& wait_;
  const bool& ended_;
  std::vector<int> waitingIds_;  // the hotkeys whose playbacks wait now, outer ones first
};

}  // namespace quintrel
