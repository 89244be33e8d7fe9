// The Linux program as a user meets it: started in a folder, closed as a window manager closes
// it, judged by the list file it leaves behind. $QUINTREL_PROGRAM names another program to test
// than the one of this build: the test command runs one of them on the installed package. Its
// command-line modes (--play without a running program, --help, --version) run without a display.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "test_support.h"
#include "x11_session.h"

namespace quintrel::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kMainTitle = "Quintrel V2.0 作者:Morvane";
const std::string kMessageTitle = "信息：";

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.connected()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
    const char* chosen = std::getenv("QUINTREL_PROGRAM");
    program_ = chosen != nullptr && *chosen != '\0' ? chosen : QUINTREL_PROGRAM;
  }
  fs::path listFile() const { return folder_ / "hotkey.txt"; }

  X11Session x_;
  test::TempFolder folder_;
  fs::path program_;
};

TEST_F(ProgramTest, LoadsTheListAndWritesItBackWhenClosed) {
  const std::string leftClick = test::kLeftClick, rightClick = test::kRightClick;
  const std::string original = "1|Ctrl + F1|640|480|" + leftClick + "|\r\n" +  //
                               "\r\n" +                                        // a blank line
                               "3|Shift + Alt + Num +|-5|7|" + rightClick +
                               "|extra|more|\r\n" +                     // dropped fields
                               "4|||||\n" +                             // LF alone
                               "5|Ctrl + \xA1\xFB|10|20|" + leftClick;  // no line end
  test::writeBytes(listFile(), original);
  ProgramRun program(program_, folder_.path());
  const auto window = x_.waitForWindow(program.pid(), kMainTitle);
  ASSERT_TRUE(window) << "the main window did not appear";
  // The dropped fields are told once; the original is kept beside the list.
  const auto message = x_.waitForWindow(program.pid(), kMessageTitle);
  ASSERT_TRUE(message) << "no message about the dropped fields";
  x_.closeWindow(*message);
  for (int tries = 0; tries < 100 && x_.hasWindow(program.pid(), kMessageTitle); ++tries) {
    std::this_thread::sleep_for(50ms);  // the box is modal: the window closes only after it
  }
  x_.closeWindow(*window);
  EXPECT_EQ(program.waitForExit(), 0);
  EXPECT_EQ(test::readBytes(listFile()), "1|Ctrl + F1|640|480|" + leftClick + "|\r\n" +
                                             "2|||||\r\n" + "3|Shift + Alt + Num +|-5|7|" +
                                             rightClick + "|\r\n" + "4|||||\r\n" +
                                             "5|Ctrl + \xA1\xFB|10|20|" + leftClick + "|\r\n");
  EXPECT_EQ(test::readBytes(folder_ / "hotkey.original.txt"), original);
}

TEST_F(ProgramTest, FirstStartWithoutFileShowsNoMessageAndLeavesAnEmptyFile) {
  ProgramRun program(program_, folder_.path());
  const auto window = x_.waitForWindow(program.pid(), kMainTitle);
  ASSERT_TRUE(window);
  EXPECT_FALSE(x_.waitForWindow(program.pid(), kMessageTitle, 500ms));
  x_.closeWindow(*window);
  EXPECT_EQ(program.waitForExit(), 0);
  ASSERT_TRUE(fs::is_regular_file(listFile()));
  EXPECT_EQ(fs::file_size(listFile()), 0u);
}

TEST_F(ProgramTest, FailedSaveIsReportedAndTheWindowStaysUntilTheSaveWorks) {
  ProgramRun program(program_, folder_.path());
  const auto window = x_.waitForWindow(program.pid(), kMainTitle);
  ASSERT_TRUE(window);
  fs::create_directory(listFile());  // the file's name is taken while the program runs

  x_.closeWindow(*window);
  const auto message = x_.waitForWindow(program.pid(), kMessageTitle);
  ASSERT_TRUE(message) << "no message about the failed save";
  x_.closeWindow(*message);  // closing the box is the safe answer: back to the window
  EXPECT_FALSE(program.waitForExit(1s)) << "the program ended although the save failed";
  EXPECT_TRUE(x_.hasWindow(program.pid(), kMainTitle));

  fs::remove(listFile());
  x_.closeWindow(*window);
  EXPECT_EQ(program.waitForExit(), 0);
  EXPECT_TRUE(fs::is_regular_file(listFile()));
}

TEST_F(ProgramTest, TerminationSignalClosesTheWindowAndSaves) {
  test::writeBytes(listFile(), "7|F7|1|2|x");
  ProgramRun program(program_, folder_.path());
  ASSERT_TRUE(x_.waitForWindow(program.pid(), kMainTitle));
  program.signal(SIGTERM);
  EXPECT_EQ(program.waitForExit(), 0);
  EXPECT_EQ(test::readBytes(listFile()), "7|F7|1|2|x|\r\n");  // rewritten, so the save ran
}

// The command-line modes start no window and need no display: they run here without one.
class CommandLineTest : public ::testing::Test {
 protected:
  FinishedRun runWithoutDisplay(const std::vector<std::string>& arguments) {
    const char* chosen = std::getenv("QUINTREL_PROGRAM");
    const fs::path program = chosen != nullptr && *chosen != '\0' ? chosen : QUINTREL_PROGRAM;
    return runToEnd(program, folder_.path(), arguments,
                    {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
  }

  test::TempFolder folder_;
};

TEST_F(CommandLineTest, PlayWithoutARunningProgramSaysSoAndOpensNothing) {
  const FinishedRun run = runWithoutDisplay({"--play", "Ctrl + F1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quintrel: no quintrel runs for " +
                         (fs::canonical(folder_.path()) / "hotkey.txt").string() +
                         " (start quintrel in that folder first)\n");
  EXPECT_EQ(run.out, "");
  // It did not take the list file for itself: nothing was read or written there.
  EXPECT_TRUE(folder_.entries().empty());
}

TEST_F(CommandLineTest, HelpVersionAndWrongOptionsAnswerOnTheirOwnStreams) {
  const FinishedRun help = runWithoutDisplay({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* part : {"--play TEXT", "--version", "hotkey.txt", "XDG_RUNTIME_DIR"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(help.err, "");

  const FinishedRun version = runWithoutDisplay({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quintrel 2.0\n");

  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--play"}}) {
    SCOPED_TRACE(wrong[0]);
    const FinishedRun run = runWithoutDisplay(wrong);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("quintrel: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("Usage: quintrel"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace quintrel::e2e
