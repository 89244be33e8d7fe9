// ClickPlayer: one press of a registered hotkey becomes clicks at the positions of its rows.
//
// For each row of the hotkey's group, in table order: read x, y and the click kind from the table
// as they are now, move the cursor there, click, put the cursor back at once and wait 200 ms while
// the program keeps handling events. A row whose kind is no click kind stops the group with the
// message "类型错误"; the clicks already made stand.
//
// Waiting handles events, so a further press, an apply or an edit may run inside a playback. The
// player copies its group before it starts, so an apply underneath does not disturb it, and it
// bounds how deep playbacks nest: a held hotkey repeats, and each repeat inside a wait would
// otherwise start one more playback, without end.
//
// The clicks are clean: when the hotkey fires while its modifiers are still held, the playback
// first waits for their release (ModifierRelease), so no click carries them.
//
// The main window may close inside a wait, and its parts (table, pointer, dialogs) go with it.
// stop() tells the player so: every playback on the stack then returns as soon as its wait or
// message box does, touching none of those parts again, and later presses play nothing. A player
// owned by a shared_ptr keeps itself alive while a playback runs, so its owner may drop it from
// inside one of its own waits.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/dialogs.h"
#include "platform/hotkey_window.h"
#include "platform/list_view.h"
#include "platform/message_wait.h"
#include "platform/pointer.h"
#include "playback/hotkey_groups.h"
#include "playback/modifier_release.h"

namespace quintrel {

class ClickPlayer final : public WindowProcedure, public std::enable_shared_from_this<ClickPlayer> {
 public:
  // Presses that arrive while this many playbacks run are ignored. Deep enough for a second or
  // third press in quick succession to play as the user meant, shallow enough that holding a key
  // down plays a few groups and then stops.
  static constexpr int kMaxNestedPlaybacks = 4;
  static constexpr int kPauseMilliseconds = 200;

  ClickPlayer(const ListView& table, const HotkeyGroups& groups, Pointer& pointer,
              MessageWait& wait, Dialogs& dialogs);

  // How a playHotkeyGroup ended.
  enum class Outcome {
    Played,          // every row of the group clicked
    Ignored,         // nothing played: no such group, too many playbacks, or a repeat (see above)
    WrongClickKind,  // a row's kind is no click kind: the group stopped there, with "类型错误"
    Ended,           // the program is ending or the window has gone: the group stopped
  };

  // Plays the group of hotkey id, once the user has let go of modifiers, the ones the hotkey was
  // registered with; an id without a group plays nothing.
  Outcome playHotkeyGroup(int id, unsigned modifiers = 0);
  // One click of button at position, the cursor put back where it was right after.
  void clickAt(ScreenPoint position, MouseButton button);

  // Playbacks running now, the outer ones waiting for the inner ones.
  int runningPlaybacks() const { return running_; }

  // The window's parts are going: no playback reaches them any more, running or later ones.
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }

  // The handler of every hotkey: WM_HOTKEY plays the group of wParam, with the hotkey's modifiers
  // in the low word of lParam.
  std::intptr_t handleMessage(HotkeyWindow& window, unsigned message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;

 private:
  const ListView& table_;
  const HotkeyGroups& groups_;
  Pointer& pointer_;
  MessageWait& wait_;
  Dialogs& dialogs_;
  bool stopped_ = false;
  ModifierRelease release_{pointer_, wait_, stopped_};
  int running_ = 0;
};

}  // namespace quintrel
