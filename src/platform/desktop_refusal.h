// Why the desktop of a Wayland session did not do what the program asked of it through its
// portals (or its compositor), told to the user after the fact: the desktop answers later than the
// call, and the program says each kind of answer in its own words.
#pragma once

#include <string>
#include <vector>

#include "platform/key_combo.h"

namespace quintrel {

struct DesktopRefusal {
  enum class Why {
    NoKey,      // the desktop answered, and left the hotkey without a key
    Cancelled,  // the user closed or refused the desktop's dialog
    Failed,     // the desktop failed, or its portal could not be reached
    Silent,     // the desktop did not answer within a minute
    // The desktop offers no way at all: a Wayland desktop whose portal has no remote desktop and
    // whose compositor has no virtual pointer gives no program the pointer.
    Unsupported,
  };
  Why why = Why::Failed;
  std::string errorName;  // Failed by a D-Bus error instead of an answer: the error's name

  friend bool operator==(const DesktopRefusal&, const DesktopRefusal&) = default;
};

// Hotkeys accepted by an apply that the desktop then left without a key, and why.
struct UnboundHotkeys {
  std::vector<KeyCombo> combos;
  DesktopRefusal refusal;
};

}  // namespace quintrel
