#include "playback/click_player.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/key_combo.h"
#include "table/hotkey_columns.h"
#include "text/message_texts.h"
#include "text/numbers.h"
#include "text/split.h"

namespace quintrel {
namespace {

// Counts a playback as running for as long as it is in scope.
class RunningPlayback {
 public:
  explicit RunningPlayback(int& running) : running_(running) { ++running_; }
  ~RunningPlayback() { --running_; }
  RunningPlayback(const RunningPlayback&) = delete;
  RunningPlayback& operator=(const RunningPlayback&) = delete;

 private:
  int& running_;
};

// The button of a click kind, compared byte for byte; false for any other text.
bool buttonOfKind(std::string_view kind, MouseButton& button) {
  if (kind == kLeftClickKind) {
    button = MouseButton::Left;
    return true;
  }
  if (kind == kRightClickKind) {
    button = MouseButton::Right;
    return true;
  }
  return false;
}

}  // namespace

ClickPlayer::ClickPlayer(const ListView& table, const HotkeyGroups& groups, Pointer& pointer,
                         MessageWait& wait, Dialogs& dialogs)
    : table_(table), groups_(groups), pointer_(pointer), wait_(wait), dialogs_(dialogs) {}

ClickPlayer::Outcome ClickPlayer::playHotkeyGroup(int id, unsigned modifiers) {
  if (stopped_) return Outcome::Ended;
  if (id < 1 || static_cast<std::size_t>(id) > groups_.size()) return Outcome::Ignored;
  if (running_ >= kMaxNestedPlaybacks) return Outcome::Ignored;
  // Declared before the count, so the count is taken back while the player still exists.
  const std::shared_ptr<ClickPlayer> keepAlive = weak_from_this().lock();
  const RunningPlayback running(running_);

  // An apply inside a wait rebuilds the groups; this playback goes on with the rows it started
  // with.
  const std::string group = groups_[static_cast<std::size_t>(id - 1)];
  if (group.empty()) return Outcome::Ignored;  // nothing to play, so nothing to wait for
  switch (release_.awaitRelease(id, modifiers)) {
    case ModifierRelease::Outcome::Play:
      break;
    case ModifierRelease::Outcome::Repeat:
      return Outcome::Ignored;
    case ModifierRelease::Outcome::Ending:
      return Outcome::Ended;
  }
  if (modifiers != 0) pointer_.releaseHotkeyModifiers(modifiers);
  pointer_.groupStarts();
  const std::vector<std::string_view> rows = splitText(group, ",");
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const int row = textToInt(rows[index]);
    // Cells are read now, not at apply time: an edited position or kind counts at the next press.
    const ScreenPoint position{textToInt(table_.GetCaption(row, kColumnX)),
                               textToInt(table_.GetCaption(row, kColumnY))};
    MouseButton button = MouseButton::Left;
    if (!buttonOfKind(table_.GetCaption(row, kColumnKind), button)) {
      pointer_.groupEnded();
      dialogs_.showMessage(texts::kWrongClickKind, texts::kMessageTitle, MessageIcon::Error);
      return Outcome::WrongClickKind;
    }
    clickAt(position, button);
    if (index + 1 == rows.size()) pointer_.groupEnded();
    // Once the program is ending, the rest of the group would click with no pause in between;
    // once the window is gone, the table and the pointer are gone too. The group has played
    // when only the pause after its last click was cut short.
    if (!wait_.waitWithMessages(kPauseMilliseconds) || stopped_) {
      return index + 1 == rows.size() ? Outcome::Played : Outcome::Ended;
    }
  }
  return Outcome::Played;
}

void ClickPlayer::clickAt(ScreenPoint position, MouseButton button) {
  const ScreenPoint saved = pointer_.cursorPosition();
  pointer_.setCursorPosition(position);
  pointer_.click(button);
  pointer_.setCursorPosition(saved);
}

std::intptr_t ClickPlayer::handleMessage(HotkeyWindow& /*window*/, unsigned message,
                                         std::uintptr_t wParam, std::intptr_t lParam) {
  // Ids beyond any group (and wParam values beyond int) play nothing.
  if (message != kWmHotkey || wParam > groups_.size()) return 0;
  const unsigned modifiers =
      static_cast<unsigned>(lParam) & (kModAlt | kModControl | kModShift | kModWin);
  playHotkeyGroup(static_cast<int>(wParam), modifiers);
  return 0;
}

}  // namespace quintrel
