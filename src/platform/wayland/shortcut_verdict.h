// What the program makes of the global-shortcuts portal's answers for one set of hotkeys, kept
// apart from the portal so that the answers of each desktop can be tried without one.
//
// A shortcut's id names its combination. The desktop's answer lists the ids it holds for the
// program; a listed id is bound, whatever its trigger_description says: those words are the
// desktop's, for people, in the user's language ("Strg+F1", "Press <Control>F1", "A, B" for two
// keys), and some desktops send none at all. KDE is the exception: Plasma 5.27 lists a shortcut
// whose key another program holds as if it were bound, and Plasma 6 lists the shortcuts of a
// refused dialog with no key; there, KDE's shortcut daemon tells which have no key.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/desktop_refusal.h"
#include "platform/wayland/portal_end.h"

namespace quintrel::wayland {

using ShortcutIds = std::set<std::string>;

// Whether a new session's ListShortcuts answer leaves BindShortcuts to be asked: unless it lists
// exactly the ids asked. Plasma 5.27 binds the session's shortcuts from CreateSession and opens
// its settings for BindShortcuts; Plasma 6 lists what the program bound in earlier sessions,
// which may be other combinations than the ones asked now; GNOME lists nothing before a bind.
bool needsBind(const ShortcutIds& asked, const PortalEnd& end, const ShortcutIds& listed);

struct ShortcutVerdict {
  ShortcutIds bound;    // the ids that play
  ShortcutIds unbound;  // the ids asked that do not, to be told with refusal
  DesktopRefusal refusal;
};

// The verdict on asked from the answer that ended the binding (ListShortcuts when it sufficed,
// else BindShortcuts, or CreateSession when that failed): its end and the ids it lists, and the
// ids the KDE daemon knows without a key (nothing where no KDE daemon knows the session).
ShortcutVerdict judgeShortcuts(const ShortcutIds& asked, const PortalEnd& end,
                               const ShortcutIds& listed,
                               const std::optional<ShortcutIds>& withoutKeys);

}  // namespace quintrel::wayland
