// The custom shortcuts in GSettings, against the schemas gnome-settings-daemon installs, in GIO's
// memory backend (nothing of the user's settings is read or changed): what is written reads back
// at its path, and a cleared shortcut holds nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gnome/custom_shortcuts.h"
#include "platform/gnome/gsettings_shortcut_store.h"

namespace quintrel::gnome {
namespace {

TEST(GSettingsShortcutStore, WhatIsWrittenReadsBackAndAClearedShortcutHoldsNothing) {
  // Before GIO first chooses its backend, which it does once per process.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  const auto store = openGSettingsShortcutStore();
  if (!store) GTEST_SKIP() << "GNOME's media-keys schemas are not installed";
  ASSERT_TRUE(store->writable());

  const std::string prefix = ownPathPrefix("/home/user/list");
  const CustomShortcut shortcut{
      "quintrel Ctrl + F1", "sh -c 'cd \"/home/user/list\" && \"quintrel\" --play \"Ctrl + F1\"'",
      "<Control>F1"};
  ASSERT_TRUE(updateCustomShortcuts(*store, prefix, {{prefix + "1/", shortcut}}));
  EXPECT_EQ(store->paths(), std::vector<std::string>{prefix + "1/"});
  EXPECT_EQ(store->shortcut(prefix + "1/"), shortcut);

  ASSERT_TRUE(updateCustomShortcuts(*store, prefix, {}));
  EXPECT_TRUE(store->paths().empty());
  EXPECT_EQ(store->shortcut(prefix + "1/"), CustomShortcut{});
}

}  // namespace
}  // namespace quintrel::gnome
