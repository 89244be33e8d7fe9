#include "playback/modifier_release.h"

#include <algorithm>

namespace quintrel {
namespace {

// Marks a hotkey as waiting for as long as it is in scope.
class WaitingId {
 public:
  WaitingId(std::vector<int>& ids, int id) : ids_(ids) { ids_.push_back(id); }
  // Nested waits end before the ones around them: the last id is this one.
  ~WaitingId() { ids_.pop_back(); }
  WaitingId(const WaitingId&) = delete;
  WaitingId& operator=(const WaitingId&) = delete;

 private:
  std::vector<int>& ids_;
};

}  // namespace

ModifierRelease::Outcome ModifierRelease::awaitRelease(int id, unsigned modifiers) {
  if (std::find(waitingIds_.begin(), waitingIds_.end(), id) != waitingIds_.end()) {
    return Outcome::Repeat;
  }
  if (modifiers == 0) return Outcome::Play;
  const WaitingId waiting(waitingIds_, id);
  // Counted in the steps asked for, not by a clock: a playback nested inside a step makes that
  // step longer, and the bound is on this wait, not on the clicks of others.
  for (int waited = 0; waited < kLimitMilliseconds; waited += kStepMilliseconds) {
    if ((pointer_.heldModifiers() & modifiers) == 0) return Outcome::Play;
    if (!wait_.waitWithMessages(kStepMilliseconds) || ended_) return Outcome::Ending;
  }
  return Outcome::Play;
}

}  // namespace quintrel
