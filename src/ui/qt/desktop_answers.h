// What the desktop of a Wayland session answers after the fact, told to the user: hotkeys an apply
// accepted that the desktop then did not bind as asked, and a pointer it does not give.
#pragma once

#include <vector>

#include "platform/dialogs.h"
#include "platform/key_combo.h"

namespace quintrel::qt {

// Names each combination as the table writes it, in the apply's own message.
void tellHotkeysDeclined(Dialogs& dialogs, const std::vector<KeyCombo>& combos);
void tellPointerRefused(Dialogs& dialogs);

}  // namespace quintrel::qt
