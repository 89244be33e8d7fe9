// GNOME's custom shortcuts as the program keeps them: its hotkeys' accelerators, its own entries
// in the list that the user's and other programs' share, and the hotkeys port that writes them,
// against a store in memory.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/gnome/custom_shortcuts.h"
#include "platform/gnome/gnome_shortcut_hotkeys.h"
#include "platform/gnome/gtk_accelerator.h"
#include "platform/key_combo.h"

namespace quintrel::gnome {
namespace {

// An in-memory store that counts list writes, shortcut writes and flushes. It also asserts an
// order on its callers: a shortcut may be written only if it is unlisted or already stored, and
// cleared only after it has left the list.
class MemoryShortcutStore final : public CustomShortcutStore {
 public:
  bool writable() const override { return true; }
  std::vector<std::string> paths() const override { return list; }
  bool setPaths(const std::vector<std::string>& paths) override {
    list = paths;
    ++listWrites;
    return true;
  }
  // An unknown path answers a default-built `CustomShortcut`.
  CustomShortcut shortcut(const std::string& path) const override {
    const auto found = shortcuts.find(path);
    return found != shortcuts.end() ? found->second : CustomShortcut{};
  }
  bool setShortcut(const std::string& path, const CustomShortcut& shortcut) override {
    // The desktop must find a shortcut complete when the list names it.
    EXPECT_TRUE(std::find(list.begin(), list.end(), path) == list.end() || shortcuts.contains(path))
        << path;
    shortcuts[path] = shortcut;
    ++shortcutWrites;
    return true;
  }
  void clearShortcut(const std::string& path) override {
    EXPECT_TRUE(std::find(list.begin(), list.end(), path) == list.end()) << path;
    shortcuts.erase(path);
  }
  void flush() override { ++flushes; }

  std::vector<std::string> list;
  std::map<std::string, CustomShortcut> shortcuts;
  int listWrites = 0;
  int shortcutWrites = 0;
  int flushes = 0;
};

TEST(GtkAccelerator, NamesModifiersAndTheKeysKeysymAsGtkDoes) {
  struct Case {
    unsigned modifiers;
    int virtualKey;
    const char* accelerator;
  };
  for (const Case& c : {
           // Modifiers come out in the order Control, Shift, Alt, Super, and letters come out
           // lower-case. Key 0, or a code with no keysym, gives an empty string whatever the
           // modifiers are.
           Case{kModControl, 0x70, "<Control>F1"}, Case{kModShift | kModAlt, 'A', "<Shift><Alt>a"},
           Case{kModWin, 'E', "<Super>e"},
           Case{kModControl | kModShift | kModAlt | kModWin, 'Z', "<Control><Shift><Alt><Super>z"},
           Case{kModControl, '1', "<Control>1"}, Case{kModAlt, 0x61, "<Alt>KP_1"},  // Num 1
           Case{0, 0x25, "Left"},                                                   // ←
           Case{kModControl, 0xBD, "<Control>minus"},                               // -
           Case{0, 0x21, "Prior"},                                                  // PageUp
           Case{kModControl, 0, ""},                                                // no key
           Case{kModControl, 0xFF, ""},  // a code no key produces
       }) {
    EXPECT_EQ(gtkAccelerator(c.modifiers, c.virtualKey), c.accelerator)
        << c.modifiers << " " << c.virtualKey;
  }
}

TEST(OwnPathPrefix, IsADistinctFolderOfTheCustomShortcutsForEachListFolder) {
  // The prefix must differ between "/home/user/clicks" and "/home/user/click", even though one
  // path begins with the other. It must also be the same every time for one folder.
  const std::string prefix = ownPathPrefix("/home/user/clicks");
  EXPECT_TRUE(prefix.starts_with(std::string(kCustomShortcutsFolder) + "quintrel-")) << prefix;
  EXPECT_TRUE(prefix.ends_with("-")) << prefix;
  EXPECT_EQ(ownPathPrefix("/home/user/clicks"), prefix);
  EXPECT_NE(ownPathPrefix("/home/user/clicks2"), prefix);
  EXPECT_NE(ownPathPrefix("/home/user/click"), prefix);
}

TEST(UpdateCustomShortcuts, ReplacesOnlyTheProgramsOwnAndKeepsEveryOtherInItsPlace) {
  const std::string own = ownPathPrefix("/a");
  const std::string other = ownPathPrefix("/b");  // another folder's quintrel
  const std::string user = std::string(kCustomShortcutsFolder) + "custom0/";
  MemoryShortcutStore store;
  // The user's entry and another folder's entry surround the program's own entries 1 and 7. Entry
  // 7 is no longer wanted.
  store.list = {user, own + "1/", other + "1/", own + "7/"};
  store.shortcuts = {{user, {"Terminal", "gnome-terminal", "<Super>t"}},
                     {own + "1/", {"old", "old", "<Control>F1"}},
                     {other + "1/", {"theirs", "theirs", "<Control>F2"}},
                     {own + "7/", {"stale", "stale", "<Control>F7"}}};

  const CustomShortcut f1{"quintrel Ctrl + F1", "play F1", "<Control>F1"};
  const CustomShortcut f3{"quintrel F3", "play F3", "F3"};
  ASSERT_TRUE(updateCustomShortcuts(store, own, {{own + "1/", f1}, {own + "3/", f3}}));
  // Entries that are not the program's keep their order. The program's own wanted entries are
  // appended in the order given, so entry 1 moves after the other folder's entry, and stale entry
  // 7 is dropped.
  EXPECT_EQ(store.list, (std::vector<std::string>{user, other + "1/", own + "1/", own + "3/"}));
  EXPECT_EQ(store.shortcuts, (std::map<std::string, CustomShortcut>{
                                 {user, {"Terminal", "gnome-terminal", "<Super>t"}},
                                 {own + "1/", f1},
                                 {other + "1/", {"theirs", "theirs", "<Control>F2"}},
                                 {own + "3/", f3}}));
  // The first update writes both list and shortcuts and flushes exactly once.
  EXPECT_EQ(store.flushes, 1);

  // The same again writes nothing.
  const int listWrites = store.listWrites;
  const int shortcutWrites = store.shortcutWrites;
  ASSERT_TRUE(updateCustomShortcuts(store, own, {{own + "1/", f1}, {own + "3/", f3}}));
  EXPECT_EQ(store.listWrites, listWrites);
  EXPECT_EQ(store.shortcutWrites, shortcutWrites);
  // With nothing changed, there is no flush either.
  EXPECT_EQ(store.flushes, 1);

  // None wanted: the program's own go, the others stay.
  ASSERT_TRUE(updateCustomShortcuts(store, own, {}));
  // Only the user's entry and the other folder's entry are left.
  EXPECT_EQ(store.list, (std::vector<std::string>{user, other + "1/"}));
  EXPECT_EQ(store.shortcuts.size(), 2u);
}

TEST(GnomeShortcutHotkeys, AnApplyIsWrittenAtOnceAndTheShortcutsGoWithTheHotkeys) {
  const std::string own = ownPathPrefix("/a");
  const std::string user = std::string(kCustomShortcutsFolder) + "custom0/";
  MemoryShortcutStore store;
  store.list = {user};
  store.shortcuts = {{user, {"Terminal", "gnome-terminal", "<Super>t"}}};
  int changes = 0;
  {
    // The third argument builds each shortcut's name and command from the combination. The
    // accelerator it returns ("ignored") is not what gets stored: the stored one comes from
    // `gtkAccelerator`.
    GnomeShortcutHotkeys hotkeys(
        store, own,
        [](KeyCombo combo) {
          return CustomShortcut{"name " + std::to_string(combo.key),
                                "command " + std::to_string(combo.key), "ignored"};
        },
        [&changes] { ++changes; });

    // An apply: every hotkey taken away, then registered again; the keys are refused at once.
    EXPECT_FALSE(hotkeys.unregisterHotkey(1));
    EXPECT_TRUE(hotkeys.registerHotkey(1, kModControl, 0x70));
    EXPECT_TRUE(hotkeys.registerHotkey(2, 0, 0x72));
    // The same combination as id 1 is refused at once with `TakenElsewhere`, before any update.
    // Key 0 is refused with `NoSuchKey`.
    EXPECT_FALSE(hotkeys.registerHotkey(3, kModControl, 0x70));
    EXPECT_EQ(hotkeys.lastRefusal(), HotkeyRefusal::TakenElsewhere);
    EXPECT_FALSE(hotkeys.registerHotkey(4, 0, 0));
    EXPECT_EQ(hotkeys.lastRefusal(), HotkeyRefusal::NoSuchKey);
    // The change callback ran once across this whole batch of calls, not once per call.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store.list, std::vector<std::string>{user});  // nothing written before the update
    ASSERT_TRUE(hotkeys.update());
    EXPECT_EQ(store.list, (std::vector<std::string>{user, own + "1/", own + "2/"}));
    // Paths are the prefix, the id and "/". Key 0x70 is 112 in the name and command.
    EXPECT_EQ(store.shortcut(own + "1/"),
              (CustomShortcut{"name 112", "command 112", "<Control>F1"}));
    EXPECT_EQ(store.shortcut(own + "2/"), (CustomShortcut{"name 114", "command 114", "F3"}));

    // The next apply with the same hotkeys changes nothing in the settings.
    const int shortcutWrites = store.shortcutWrites;
    const int listWrites = store.listWrites;
    EXPECT_TRUE(hotkeys.unregisterHotkey(1));
    EXPECT_TRUE(hotkeys.unregisterHotkey(2));
    EXPECT_TRUE(hotkeys.registerHotkey(1, kModControl, 0x70));
    EXPECT_TRUE(hotkeys.registerHotkey(2, 0, 0x72));
    // Taking both away and registering them again ran the change callback only once more.
    EXPECT_EQ(changes, 2);
    ASSERT_TRUE(hotkeys.update());
    // An update with an unchanged set writes nothing to the store.
    EXPECT_EQ(store.shortcutWrites, shortcutWrites);
    EXPECT_EQ(store.listWrites, listWrites);

    // "卸载所有热键".
    EXPECT_TRUE(hotkeys.unregisterHotkey(1));
    // Unregistering just id 1 and updating removes only entry 1, from both the list and the stored
    // shortcuts.
    ASSERT_TRUE(hotkeys.update());
    EXPECT_EQ(store.list, (std::vector<std::string>{user, own + "2/"}));
    EXPECT_FALSE(store.shortcuts.contains(own + "1/"));
  }
  // The program ends: its shortcuts go with it, without waiting for an update.
  EXPECT_EQ(store.list, std::vector<std::string>{user});
  // Only the user's shortcut remains, so the destructor removed the program's entry from both the
  // list and the map.
  EXPECT_EQ(store.shortcuts.size(), 1u);
}

}  // namespace
}  // namespace quintrel::gnome
