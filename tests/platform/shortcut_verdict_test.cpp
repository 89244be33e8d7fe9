// What the program makes of the global-shortcuts portal's answers, with the answers that KDE
// Plasma 5.27, Plasma 6 and GNOME 48 send (from their portal backends): whether BindShortcuts must
// follow a new session's listing, which hotkeys then play, and why the others do not. The desktops'
// trigger_description words ("Strg+F1", "Press <Control>F1", "" on Hyprland) never decide.
#include <gtest/gtest.h>

#include "platform/wayland/shortcut_verdict.h"

namespace quintrel::wayland {
namespace {

const std::string kF1 = "hotkey-2-112";  // Ctrl + F1, held by KWin for its first desktop
const std::string kF5 = "hotkey-4-116";  // Shift + F5
const std::string kF6 = "hotkey-2-117";  // Ctrl + F6
const std::string kF7 = "hotkey-2-118";  // Ctrl + F7

PortalEnd response(unsigned code) { return {PortalEnd::Kind::Response, code, {}}; }

TEST(ShortcutVerdictTest, BindShortcutsFollowsUnlessTheSessionListsExactlyTheIdsAsked) {
  struct Case {
    const char* desktop;
    ShortcutIds asked;
    PortalEnd end;
    ShortcutIds listed;
    bool bind;
  };
  const Case cases[] = {
      // Registered from CreateSession's option: asking again would only open its settings.
      {"Plasma 5.27", {kF1, kF5}, response(0), {kF1, kF5}, false},
      {"Plasma 6, the shortcuts of the last run", {kF6}, response(0), {kF6}, false},
      // The last run's Ctrl + F6, where this apply swapped it for Ctrl + F7: as many, not the same.
      {"Plasma 6, a swapped hotkey", {kF7}, response(0), {kF6}, true},
      // A dropped hotkey would keep its key on the desktop.
      {"Plasma 6, one hotkey fewer", {kF7}, response(0), {kF6, kF7}, true},
      {"GNOME 48, nothing before a bind", {kF1}, response(0), {}, true},
      {"a failed listing", {kF1}, response(2), {kF1}, true},
      {"no listing in time", {kF1}, {PortalEnd::Kind::Silent, 0, {}}, {}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(needsBind(c.asked, c.end, c.listed), c.bind) << c.desktop;
  }
}

TEST(ShortcutVerdictTest, ListedIdsPlayUnlessKdesDaemonKnowsThemWithoutAKey) {
  using Why = DesktopRefusal::Why;
  struct Case {
    const char* answer;
    ShortcutIds asked;
    PortalEnd end;
    ShortcutIds listed;
    std::optional<ShortcutIds> withoutKeys;
    ShortcutIds bound;
    DesktopRefusal refusal;  // why the rest of asked does not play
  };
  const Case cases[] = {
      // Plasma 5.27 lists Ctrl + F1 as "Ctrl+F1" though KWin holds that key; its daemon knows.
      {"Plasma 5.27, a key KWin holds",
       {kF1, kF5},
       response(0),
       {kF1, kF5},
       ShortcutIds{kF1},
       {kF5},
       {Why::NoKey, {}}},
      {"Plasma 5.27 in German (\"Strg+F1\")",
       {kF1},
       response(0),
       {kF1},
       ShortcutIds{},
       {kF1},
       {Why::NoKey, {}}},
      // The dialog accepted: BindShortcuts answers with the session's shortcuts, Ctrl + F6 gone.
      {"Plasma 6, the swap's dialog accepted",
       {kF7},
       response(0),
       {kF7},
       ShortcutIds{},
       {kF7},
       {Why::NoKey, {}}},
      // Refused with returning shortcuts: success, the new ones listed with "" and no key.
      {"Plasma 6, a dialog refused beside kept ones",
       {kF6, kF7},
       response(0),
       {kF6, kF7},
       ShortcutIds{kF7},
       {kF6},
       {Why::NoKey, {}}},
      {"Plasma 6, the only dialog refused",
       {kF7},
       response(1),
       {},
       std::nullopt,
       {},
       {Why::Cancelled, {}}},
      // "Press <Control>F1"; a shortcut the user cleared in the dialog is not listed.
      {"GNOME 48, one key cleared",
       {kF1, kF5},
       response(0),
       {kF1},
       std::nullopt,
       {kF1},
       {Why::NoKey, {}}},
      {"GNOME 48, a second bind on a session",
       {kF1},
       response(2),
       {},
       std::nullopt,
       {},
       {Why::Failed, {}}},
      {"Hyprland, every trigger_description \"\"",
       {kF1, kF5},
       response(0),
       {kF1, kF5},
       std::nullopt,
       {kF1, kF5},
       {Why::NoKey, {}}},
      // A failure is never taken for a success, nor for the desktop declining each hotkey.
      {"no portal backend",
       {kF1},
       {PortalEnd::Kind::Error, 0, "org.freedesktop.DBus.Error.ServiceUnknown"},
       {},
       std::nullopt,
       {},
       {Why::Failed, "org.freedesktop.DBus.Error.ServiceUnknown"}},
      {"no answer in time",
       {kF1},
       {PortalEnd::Kind::Silent, 0, {}},
       {},
       std::nullopt,
       {},
       {Why::Silent, {}}},
  };
  for (const Case& c : cases) {
    const ShortcutVerdict verdict = judgeShortcuts(c.asked, c.end, c.listed, c.withoutKeys);
    EXPECT_EQ(verdict.bound, c.bound) << c.answer;
    ShortcutIds unbound;
    for (const std::string& id : c.asked)
      if (!c.bound.contains(id)) unbound.insert(id);
    EXPECT_EQ(verdict.unbound, unbound) << c.answer;
    EXPECT_EQ(verdict.refusal, c.refusal) << c.answer;
  }
}

TEST(ShortcutVerdictTest, EachEndOfARequestHasItsOwnReason) {
  using Why = DesktopRefusal::Why;
  struct Case {
    PortalEnd end;
    DesktopRefusal refusal;
  };
  const Case cases[] = {
      {response(1), {Why::Cancelled, {}}},
      {response(2), {Why::Failed, {}}},
      {response(3), {Why::Failed, {}}},  // a code the documents do not know
      {{PortalEnd::Kind::Error, 0, "org.freedesktop.portal.Error.Failed"},
       {Why::Failed, "org.freedesktop.portal.Error.Failed"}},
      {{PortalEnd::Kind::Silent, 0, {}}, {Why::Silent, {}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refusalOf(c.end), c.refusal) << c.end.code << " " << c.end.errorName;
  }
}

TEST(ShortcutVerdictTest, OnlyAPortalWithoutTheRegistryIsFineToRegisterWith) {
  struct Case {
    const char* errorName;
    bool lacks;
  };
  const Case cases[] = {
      // What GDBus answers for an interface or method the object lacks, by its version.
      {"org.freedesktop.DBus.Error.UnknownMethod", true},
      {"org.freedesktop.DBus.Error.UnknownInterface", true},
      // Registered too late, or twice: the portal's own error.
      {"org.freedesktop.portal.Error.Failed", false},
      {"org.freedesktop.portal.Error.NotAllowed", false},
      {"org.freedesktop.DBus.Error.NoReply", false},
      {"org.freedesktop.DBus.Error.ServiceUnknown", false},
  };
  for (const Case& c : cases) EXPECT_EQ(lacksRegistry(c.errorName), c.lacks) << c.errorName;
}

}  // namespace
}  // namespace quintrel::wayland
