// What KDE's global-shortcut daemon really bound. Plasma 5.27's portal reports a shortcut's
// preferred trigger as bound even when another program holds that key (KWin holds Ctrl+F1 to
// Ctrl+F4 for its desktops) and the shortcut got no key at all; the daemon itself knows.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace quintrel::wayland {

// The shortcuts of the first of components (by their unique names) that the daemon knows which
// have no key; nothing when no KDE daemon runs or it knows none of them. Blocks for the answers.
std::optional<QSet<QString>> kdeShortcutsWithoutKeys(const QStringList& components);

}  // namespace quintrel::wayland
