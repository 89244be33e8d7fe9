// What the desktop of a Wayland session answers after the fact, told to the user: hotkeys an apply
// accepted that the desktop then left without a key, and a pointer it does not give, each with the
// desktop's reason.
#pragma once

#include "platform/desktop_refusal.h"
#include "platform/dialogs.h"

namespace quintrel::qt {

// Names each combination as the table writes it, in the apply's own message.
void tellHotkeysUnbound(Dialogs& dialogs, const UnboundHotkeys& unbound);
void tellPointerRefused(Dialogs& dialogs, const DesktopRefusal& refusal, bool clicksLost);

}  // namespace quintrel::qt
