// GNOME's custom shortcuts, as gnome-settings-daemon keeps them: the list of their settings paths
// (org.gnome.settings-daemon.plugins.media-keys custom-keybindings), and at each path a name, a
// command and a binding (org.gnome.settings-daemon.plugins.media-keys.custom-keybinding). The
// user's own shortcuts share the list; the program's are known by their paths, which begin with a
// prefix of the program's list folder, so that the user's and another folder's quintrel's stay
// as they are.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quintrel::gnome {

struct CustomShortcut {
  std::string name;
  std::string command;
  std::string binding;  // a GTK accelerator
  friend bool operator==(const CustomShortcut&, const CustomShortcut&) = default;
};

// The settings that hold the shortcuts. Texts are UTF-8.
class CustomShortcutStore {
 public:
  CustomShortcutStore() = default;
  CustomShortcutStore(const CustomShortcutStore&) = delete;
  CustomShortcutStore& operator=(const CustomShortcutStore&) = delete;
  virtual ~CustomShortcutStore() = default;

  // Whether the list may be changed (an administrator may lock it).
  virtual bool writable() const = 0;
  virtual std::vector<std::string> paths() const = 0;
  virtual bool setPaths(const std::vector<std::string>& paths) = 0;
  // The shortcut at path (empty texts where nothing is set).
  virtual CustomShortcut shortcut(const std::string& path) const = 0;
  virtual bool setShortcut(const std::string& path, const CustomShortcut& shortcut) = 0;
  // Resets the shortcut at path to nothing, so no key of it is left behind.
  virtual void clearShortcut(const std::string& path) = 0;
  // Returns once every change has reached the settings' storage: the program may end right after.
  virtual void flush() = 0;
};

// Where the custom shortcuts' settings lie.
inline constexpr std::string_view kCustomShortcutsFolder =
    "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/";

// The path prefix of the shortcuts of the quintrel that runs for the list in folder (its bytes as
// the system names it): ".../custom-keybindings/quintrel-<hash of folder>-".
std::string ownPathPrefix(std::string_view folder);

// Makes the program's shortcuts (those whose path begins with ownPrefix) exactly wanted (path and
// shortcut, each path beginning with ownPrefix), in that order after every other shortcut of the
// list, which stay in theirs. Writes only what changes, and each shortcut before the list names
// it: the desktop finds it complete; flushed when anything changed. False when the store refused a
// change.
bool updateCustomShortcuts(CustomShortcutStore& store, std::string_view ownPrefix,
                           const std::vector<std::pair<std::string, CustomShortcut>>& wanted);

}  // namespace quintrel::gnome
