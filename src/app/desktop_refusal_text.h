// The words for what the desktop of a Wayland session answered after the fact: each kind of
// answer has its own, so that a user who closed a dialog is not told the desktop failed.
#pragma once

#include <string>

#include "platform/desktop_refusal.h"

namespace quintrel {

// The reason a hotkey stayed without a key (code page 936), for its line in the apply's message.
std::string desktopRefusalReason(const DesktopRefusal& refusal);

// The message (code page 936) for a pointer the desktop did not give; clicksLost: clicks were
// waiting for it and are dropped.
std::string pointerRefusedMessage(const DesktopRefusal& refusal, bool clicksLost);

}  // namespace quintrel
