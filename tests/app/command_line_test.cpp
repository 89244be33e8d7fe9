#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/play_answer.h"

namespace quintrel {
namespace {

using Mode = CommandLine::Mode;

// Qt's kind of options, which the Linux program leaves to its toolkit.
constexpr FrontEndOption kToolkitOptions[] = {{"-platform", true}, {"-reverse", false}};

struct CommandCase {
  std::vector<std::string> arguments;
  Mode mode;
  std::string playTextOrProblem;
};

TEST(CommandLine, ReadsModesTextsAndWhatIsWrong) {
  const CommandCase cases[] = {
      {{}, Mode::Window, ""},
      {{"-platform", "xcb"}, Mode::Window, ""},
      {{"--platform=xcb", "-reverse"}, Mode::Window, ""},
      {{"--play", "Ctrl + F1"}, Mode::Play, "Ctrl + F1"},
      {{"--play=ctrl+f1"}, Mode::Play, "ctrl+f1"},
      {{"--play", "-"}, Mode::Play, "-"},  // the minus key, not an option
      {{"--play", ""}, Mode::Play, ""},    // empty: the play itself says why not
      {{"-platform", "offscreen", "--play", "F5"}, Mode::Play, "F5"},
      {{"--help"}, Mode::Help, ""},
      {{"-h"}, Mode::Help, ""},
      {{"/?"}, Mode::Help, ""},
      {{"--version"}, Mode::Version, ""},
      {{"--play"}, Mode::Wrong, "--play needs a hotkey text, such as \"Ctrl + F1\""},
      {{"--play", "F1", "--play", "F2"}, Mode::Wrong, "--play is given twice"},
      {{"--play", "F1", "F2"}, Mode::Wrong, "unexpected argument \"F2\""},
      {{"--bogus"}, Mode::Wrong, "unknown option --bogus"},
      {{"-reverse=yes"}, Mode::Wrong, "unknown option -reverse=yes"},
      {{"-platform"}, Mode::Wrong, "-platform needs a value"},
      {{"hotkey.txt"}, Mode::Wrong, "unexpected argument \"hotkey.txt\""},
  };
  for (const CommandCase& c : cases) {
    std::string joined;
    for (const std::string& argument : c.arguments) joined += "[" + argument + "]";
    SCOPED_TRACE(joined);
    const CommandLine command = readCommandLine(c.arguments, kToolkitOptions);
    EXPECT_EQ(command.mode, c.mode);
    EXPECT_EQ(c.mode == Mode::Wrong ? command.problem : command.playText, c.playTextOrProblem);
  }
  // Without the toolkit's options, theirs are unknown.
  EXPECT_EQ(readCommandLine({"-platform", "xcb"}).mode, Mode::Wrong);
}

TEST(CommandLine, HelpNamesEveryModeAndTheSystemsFiles) {
  const std::string help = helpText("  /run/quintrel/       the lock\n");
  for (const char* part : {"--play TEXT", "--help", "--version", "hotkey.txt", "/run/quintrel/"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  EXPECT_NE(shortUsage().find("--play TEXT"), std::string::npos);
  EXPECT_EQ(versionLine("2.0"), "quintrel 2.0\n");
}

// The running program's answers cross between processes as words (Linux) and as message results
// (Windows); each must come back as itself, and the command's own findings never travel.
TEST(PlayAnswer, AnswersSurviveTheirWordsAndCodesAndOnlyPlayedSucceeds) {
  for (int value = 0; value <= static_cast<int>(PlayAnswer::NotUnderstood); ++value) {
    const auto answer = static_cast<PlayAnswer>(value);
    const bool travels = answer < PlayAnswer::NotRunning;
    SCOPED_TRACE(value);
    EXPECT_EQ(playAnswerFromWord(playAnswerWord(answer)),
              travels ? std::optional(answer) : std::nullopt);
    EXPECT_EQ(playAnswerFromCode(playAnswerCode(answer)),
              travels ? std::optional(answer) : std::nullopt);
    EXPECT_EQ(playExitStatus(answer), answer == PlayAnswer::Played ? 0 : 1);
    if (answer != PlayAnswer::Played && answer != PlayAnswer::Accepted) {
      const std::string line = playFailureLine(answer, "Ctrl + F9", "/home/u/hotkey.txt");
      EXPECT_EQ(line.rfind("quintrel: ", 0), 0u) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
  }
  EXPECT_EQ(playAnswerFromCode(0), std::nullopt);
  EXPECT_EQ(refusedPlayText(""), PlayAnswer::EmptyText);
  EXPECT_EQ(refusedPlayText("Ctrl + |"), PlayAnswer::SeparatorInText);
  EXPECT_EQ(refusedPlayText("F1\nF2"), PlayAnswer::SeparatorInText);
  EXPECT_EQ(refusedPlayText("Ctrl + F1"), std::nullopt);
}

}  // namespace
}  // namespace quintrel
