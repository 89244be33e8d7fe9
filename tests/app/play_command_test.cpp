// The command that plays a hotkey, run as a desktop runs a key's command (`sh -c COMMAND`): the
// program it names gets the folder and the hotkey text exactly, whatever characters they hold.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/desktop_shortcuts_message.h"
#include "test_support.h"

namespace quintrel {
namespace {

// What popen's `sh -c command` prints.
std::string outputOf(const std::string& command) {
  FILE* shell = popen(command.c_str(), "r");
  if (shell == nullptr) return "popen failed";
  std::string output;
  std::array<char, 256> buffer{};
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), shell)) {
    output.append(buffer.data(), got);
  }
  pclose(shell);
  return output;
}

TEST(PlayCommand, TheShellGivesTheProgramItsFolderAndHotkeyTextUnchanged) {
  const test::TempFolder temp;
  struct Case {
    const char* folder;
    const char* text;
  };
  for (const Case& c :
       {Case{"plain", "Ctrl + F1"}, Case{"it's \"quoted\" $HOME `id` \\ back", "Shift + `"},
        Case{"列表 folder", "Alt + \xE2\x86\x90"}, Case{"'", "Ctrl + '"}}) {
    SCOPED_TRACE(c.folder);
    const std::filesystem::path folder = temp.path() / c.folder;
    std::filesystem::create_directories(folder);
    // A program whose name needs quoting too, that tells where it runs and what it was given.
    const std::filesystem::path program = temp.path() / "my $program";
    test::writeBytes(program, "#!/bin/sh\nprintf '%s|' \"$(pwd -P)\" \"$@\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    const std::string command = playCommand(program.string(), folder.string(), c.text);
    EXPECT_EQ(outputOf(command),
              std::filesystem::canonical(folder).string() + "|--play|" + c.text + "|")
        << command;
  }
}

}  // namespace
}  // namespace quintrel
