// quintrel on a GNOME desktop without the global-shortcuts portal (GNOME 43), inside the GNOME
// test rig (scripts/gnome-session.sh: headless mutter, GNOME's portal backend, dconf): the first
// apply asks whether to add the hotkeys as GNOME's custom shortcuts; a yes adds one per hotkey
// whose command plays it, beside the user's own shortcuts, and they live exactly while the
// program keeps its hotkeys ("卸载所有热键" and the program's end take them away). A no, or a
// desktop without GNOME's settings schemas, leaves the settings alone, and the apply's box names
// each hotkey's command and where to bind it. Run as the desktop runs them, the commands play the
// rows on a native Wayland window, through GNOME's remote-desktop portal.
//
// quintrel runs with Qt's Wayland platform, undecorated: mutter centres its 640 x 429 window on
// the 1024 x 768 monitor, at 192, 169.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"
#include "x11_session.h"

namespace quintrel::e2e {
namespace {

const std::string kMediaKeys = "org.gnome.settings-daemon.plugins.media-keys";
const std::string kFolder = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/";
const std::string kUserShortcut = kFolder + "custom0/";
const std::string kQuestion = "这个 GNOME 桌面没有提供全局快捷键门户";
const std::string kUserBinds = "这个 Wayland 桌面没有提供全局快捷键门户";

// What a shell command prints on its standard output.
std::string outputOf(const std::string& command) {
  FILE* shell = popen(command.c_str(), "r");
  if (shell == nullptr) return {};
  std::string output;
  std::array<char, 512> buffer{};
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), shell)) {
    output.append(buffer.data(), got);
  }
  pclose(shell);
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

// A text as gsettings prints it, without its quotes ('' around it, backslashes before quotes).
std::string unquoted(std::string printed) {
  if (printed.size() >= 2 && (printed.front() == '\'' || printed.front() == '"')) {
    printed = printed.substr(1, printed.size() - 2);
  }
  std::string text;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    if (printed[i] == '\\' && i + 1 < printed.size()) ++i;
    text += printed[i];
  }
  return text;
}

std::string shortcutKey(const std::string& path, const std::string& key) {
  return unquoted(
      outputOf("gsettings get " + kMediaKeys + ".custom-keybinding:" + path + " " + key));
}

// The paths of the custom-keybindings list, in its order.
std::vector<std::string> shortcutPaths() {
  const std::string list = outputOf("gsettings get " + kMediaKeys + " custom-keybindings");
  std::vector<std::string> paths;
  for (std::size_t start = list.find('\''); start != std::string::npos;) {
    const std::size_t end = list.find('\'', start + 1);
    if (end == std::string::npos) break;
    paths.push_back(list.substr(start + 1, end - start - 1));
    start = list.find('\'', end + 1);
  }
  return paths;
}

bool mutterInput(const std::string& arguments) {
  return run(std::string(MUTTER_INPUT) + " " + arguments);
}

struct Shortcut {
  std::string path, name, command, binding;
};

#ifdef QUINTREL_HAS_PLAY_COMMAND
// A click the probe logged: button (1 left, 3 right) and position.
struct Played {
  int button, x, y;
  friend bool operator==(const Played&, const Played&) = default;
};

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
#endif

class GnomeRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("QUINTREL_GNOME_RIG") == nullptr) {
      GTEST_SKIP() << "not inside the GNOME test rig (scripts/test-wayland.sh starts it)";
    }
    // The user's own shortcut, which the program must leave as it is.
    ASSERT_TRUE(
        run("gsettings set " + kMediaKeys + " custom-keybindings \"['" + kUserShortcut + "']\""));
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"name", "Terminal"},
                                     {"command", "gnome-terminal"},
                                     {"binding", "<Super>t"}}) {
      ASSERT_TRUE(run("gsettings set " + kMediaKeys + ".custom-keybinding:" + kUserShortcut + " " +
                      key + " '" + value + "'"));
    }
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 1);
  }

  void TearDown() override {
    if (std::getenv("QUINTREL_GNOME_RIG") == nullptr) return;
    program_.reset();
    run("gsettings reset " + kMediaKeys + " custom-keybindings");
  }

  std::string log() const { return test::readBytes(errors_ / "log"); }
  bool logShows(const std::string& text, std::chrono::milliseconds timeout = 10s) {
    return waitUntil([&] { return log().find(text) != std::string::npos; }, timeout);
  }
  // How many dialogs GNOME's portal backend has opened so far.
  static std::size_t portalDialogs() {
    const std::string backendLog = test::readBytes(std::filesystem::path(
        std::string(std::getenv("QUINTREL_GNOME_RIG")) + "/logs/portal-gnome.log"));
    std::size_t count = 0;
    for (std::size_t at = backendLog.find("Unhandled parent window type"); at != std::string::npos;
         at = backendLog.find("Unhandled parent window type", at + 1)) {
      ++count;
    }
    return count;
  }

  void startProgram() {
    dialogsBefore_ = portalDialogs();
    program_ = std::make_unique<ProgramRun>(QUINTREL_PROGRAM, folder_.path(), errors_ / "log");
  }

  // GNOME 43's portal asks for every session (its RemoteDesktop has no restore tokens): the
  // dialog, centred by mutter, has the monitor chosen; its "Allow remote interaction" is
  // switched on by a click on its row, then "Share" at its top right is clicked. (Its mnemonic
  // Alt+S reaches it only where mutter gave the dialog the keyboard, which it does not always.)
  bool allowPointer() {
    if (!waitUntil([&] { return portalDialogs() > dialogsBefore_; }, 20s)) return false;
    std::this_thread::sleep_for(1500ms);  // the dialog maps a moment after it is made
    return mutterInput("click 512 456 left") && mutterInput("click 724 257 left");
  }

  // "应用热键列表" until its question or box says kind; clicks on a window not yet mapped are lost.
  bool applyUntilTold(const std::string& text) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      if (!mutterInput("click 465 185 left")) return false;
      if (logShows(text, 2s)) return true;
    }
    return false;
  }

  // The question's box lies centred over the main window, "添加" left of "不添加" at its foot.
  // (mutter gives a new dialog no keyboard focus while the user works in another window.)
  bool answerQuestion(bool add) {
    std::this_thread::sleep_for(500ms);  // the box maps a moment after it says what it asks
    return mutterInput(add ? "click 624 420 left" : "click 710 420 left");
  }

  // The program's shortcuts in the list, once there are count of them.
  std::vector<Shortcut> ownShortcuts(std::size_t count) {
    std::vector<std::string> own;
    waitUntil([&] {
      own.clear();
      for (const std::string& path : shortcutPaths()) {
        if (path.starts_with(kFolder + "quintrel-")) own.push_back(path);
      }
      return own.size() == count;
    });
    std::vector<Shortcut> shortcuts;
    for (const std::string& path : own) {
      shortcuts.push_back({path, shortcutKey(path, "name"), shortcutKey(path, "command"),
                           shortcutKey(path, "binding")});
    }
    return shortcuts;
  }

  void expectUserShortcutUntouched() {
    EXPECT_EQ(shortcutPaths().front(), kUserShortcut);
    EXPECT_EQ(shortcutKey(kUserShortcut, "command"), "gnome-terminal");
    EXPECT_EQ(shortcutKey(kUserShortcut, "binding"), "<Super>t");
  }

  test::TempFolder folder_;
  test::TempFolder errors_;
  std::unique_ptr<ProgramRun> program_;
  std::size_t dialogsBefore_ = 0;
};

TEST_F(GnomeRigTest, AYesAddsTheHotkeysAsCustomShortcutsWhileTheProgramKeepsThem) {
  test::writeBytes(folder_ / "hotkey.txt", "1|Ctrl + F1|100|120|" + test::kLeftClick + "|\r\n" +
                                               "2|Shift + Alt + A|900|700|" + test::kRightClick +
                                               "|\r\n" + "3|Ctrl + F1|150|650|" + test::kLeftClick +
                                               "|\r\n");
  startProgram();
  ASSERT_TRUE(applyUntilTold(kQuestion)) << log();
  ASSERT_TRUE(answerQuestion(true));

  const std::vector<Shortcut> shortcuts = ownShortcuts(2);
  ASSERT_EQ(shortcuts.size(), 2u) << log();
  const std::string folder = std::filesystem::canonical(folder_.path()).string();
  EXPECT_EQ(shortcuts[0].name, "quintrel Ctrl + F1");
  EXPECT_EQ(shortcuts[0].binding, "<Control>F1");
  EXPECT_EQ(shortcuts[0].command, "sh -c 'cd \"" + folder + "\" && \"" +
                                      std::string(QUINTREL_PROGRAM) + "\" --play \"Ctrl + F1\"'");
  EXPECT_EQ(shortcuts[1].name, "quintrel Shift + Alt + A");
  EXPECT_EQ(shortcuts[1].binding, "<Shift><Alt>a");
  expectUserShortcutUntouched();
  // No box: nothing was refused, and the user chose the shortcuts.
  EXPECT_EQ(log().find(kUserBinds), std::string::npos) << log();

  // "卸载所有热键" takes them away; the next apply puts them back without asking again.
  ASSERT_TRUE(mutterInput("click 545 185 left"));
  EXPECT_TRUE(ownShortcuts(0).empty());
  expectUserShortcutUntouched();
  ASSERT_TRUE(mutterInput("click 465 185 left"));
  EXPECT_EQ(ownShortcuts(2).size(), 2u);

  // The program's end (as a session's end or `kill` ends it) takes them with it.
  program_->signal(SIGTERM);
  EXPECT_EQ(program_->waitForExit(), 0);
  EXPECT_EQ(shortcutPaths(), std::vector<std::string>{kUserShortcut});
  EXPECT_EQ(shortcutKey(shortcuts[0].path, "command"), "");
  expectUserShortcutUntouched();
  const std::string text = log();
  EXPECT_EQ(text.find(kQuestion), text.rfind(kQuestion)) << "asked once per run";
}

TEST_F(GnomeRigTest, TheShortcutsCommandsPlayTheRowsOnANativeWaylandWindow) {
#ifndef QUINTREL_HAS_PLAY_COMMAND
  GTEST_SKIP() << "this build has no `quintrel --play`: the shortcuts' commands cannot play yet";
#else
  HelperRun probe(WAYLAND_PROBE, {});
  const auto ready = probe.nextLine(20s);
  ASSERT_TRUE(ready && ready->rfind("ready", 0) == 0) << ready.value_or("no answer");
  test::writeBytes(folder_ / "hotkey.txt", "1|Ctrl + F1|100|120|" + test::kLeftClick + "|\r\n" +
                                               "2|Shift + Alt + A|900|700|" + test::kRightClick +
                                               "|\r\n" + "3|Ctrl + F1|150|650|" + test::kLeftClick +
                                               "|\r\n");
  startProgram();
  ASSERT_TRUE(allowPointer());
  ASSERT_TRUE(applyUntilTold(kQuestion)) << log();
  ASSERT_TRUE(answerQuestion(true));
  const std::vector<Shortcut> shortcuts = ownShortcuts(2);
  ASSERT_EQ(shortcuts.size(), 2u) << log();
  // Clicks on the program's button before its window was there reached the probe beneath.
  while (probe.nextLine(300ms)) {
  }

  // gnome-settings-daemon runs a shortcut's command split as the shell splits it: as `sh -c`.
  const auto play = [&](const Shortcut& shortcut) {
    EXPECT_TRUE(run("sh -c " + shellQuoted(shortcut.command))) << shortcut.command << "\n" << log();
    std::vector<Played> played;
    while (const auto line = probe.nextLine(2s)) {
      Played press{};
      if (std::sscanf(line->c_str(), "press %d %d %d", &press.button, &press.x, &press.y) == 3) {
        played.push_back(press);
      }
    }
    return played;
  };
  EXPECT_EQ(play(shortcuts[0]), (std::vector<Played>{{1, 100, 120}, {1, 150, 650}}));
  EXPECT_EQ(play(shortcuts[1]), (std::vector<Played>{{3, 900, 700}}));
#endif
}

// The user says no, or the desktop has no GNOME settings to add shortcuts to: the settings stay
// as they are, and the apply's box tells each hotkey's command and where to bind it.
class GnomeUserBindsTest : public GnomeRigTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GnomeUserBindsTest, TheApplysBoxNamesTheCommandsAndTheSettingsStayAsTheyAre) {
  const bool schemas = GetParam();
  // Without GNOME's schemas (no gnome-settings-daemon) the program finds none to write to.
  if (!schemas) setenv("XDG_DATA_DIRS", "/nonexistent", 1);
  test::writeBytes(folder_ / "hotkey.txt", "1|Ctrl + F1|100|120|" + test::kLeftClick + "|\r\n");
  startProgram();
  unsetenv("XDG_DATA_DIRS");
  if (schemas) {
    ASSERT_TRUE(applyUntilTold(kQuestion)) << log();
    ASSERT_TRUE(answerQuestion(false));
    ASSERT_TRUE(logShows(kUserBinds)) << log();
  } else {
    ASSERT_TRUE(applyUntilTold(kUserBinds)) << log();
    EXPECT_EQ(log().find(kQuestion), std::string::npos) << log();
  }
  const std::string folder = std::filesystem::canonical(folder_.path()).string();
  EXPECT_NE(log().find("Ctrl + F1：\nsh -c 'cd \"" + folder + "\" && \"" +
                       std::string(QUINTREL_PROGRAM) + "\" --play \"Ctrl + F1\"'"),
            std::string::npos)
      << log();
  EXPECT_NE(log().find("设置 → 键盘 → 查看及自定义快捷键 → 自定义快捷键"), std::string::npos);
  EXPECT_EQ(shortcutPaths(), std::vector<std::string>{kUserShortcut});
}

INSTANTIATE_TEST_SUITE_P(NoOrNoSchemas, GnomeUserBindsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "TheUserSaysNo" : "GnomeSettingsAreNotInstalled";
                         });

}  // namespace
}  // namespace quintrel::e2e
