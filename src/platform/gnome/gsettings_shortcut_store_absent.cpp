// Built without GIO: GNOME's settings are out of reach, and the user binds the commands.
#include "platform/gnome/gsettings_shortcut_store.h"

namespace quintrel::gnome {

std::unique_ptr<CustomShortcutStore> openGSettingsShortcutStore() { return nullptr; }

}  // namespace quintrel::gnome
