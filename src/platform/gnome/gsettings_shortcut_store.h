// GNOME's custom shortcuts in the desktop's own settings, through GIO's GSettings: the settings
// backend of the session (dconf on a GNOME desktop) holds them, and gnome-settings-daemon follows
// their changes.
#pragma once

#include <memory>

#include "platform/gnome/custom_shortcuts.h"

namespace quintrel::gnome {

// Null where GNOME's media-keys settings are not installed (a desktop without
// gnome-settings-daemon), or in a build without GIO.
std::unique_ptr<CustomShortcutStore> openGSettingsShortcutStore();

}  // namespace quintrel::gnome
