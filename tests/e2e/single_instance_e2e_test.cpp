// One program per list file: a later start in the same folder, or through any other path to the
// same hotkey.txt, brings the running program's window to the front and ends without touching the
// file; other files and crashed programs do not stand in the way.
#include <gtest/gtest.h>

#include <csignal>

#include "test_support.h"
#include "x11_session.h"

namespace quintrel::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kMainTitle = "Quintrel V2.0 作者:Morvane";
const std::string kMessageTitle = "信息：";
// Not as the program writes it, so any save shows in the file.
const std::string kUnsavedList = "7|F7|1|2|x";
const std::string kSavedList = "7|F7|1|2|x|\r\n";

class OneProgramPerListFile : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.connected()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
    test::writeBytes(listFile(), kUnsavedList);
  }
  fs::path listFile() const { return folder_ / "hotkey.txt"; }

  X11Session x_;
  test::TempFolder folder_;
};

TEST_F(OneProgramPerListFile, LaterStartShowsTheRunningWindowAndEndsWithoutTouchingTheFile) {
  ProgramRun first(QUINTREL_PROGRAM, folder_.path());
  const auto window = x_.waitForWindow(first.pid(), kMainTitle);
  ASSERT_TRUE(window);
  x_.iconify(*window);
  x_.coverScreen();
  ASSERT_FALSE(x_.isMappedOnTop(*window));

  ProgramRun later(QUINTREL_PROGRAM, folder_.path());
  EXPECT_EQ(later.waitForExit(), 0);
  EXPECT_EQ(test::readBytes(listFile()), kUnsavedList);
  EXPECT_TRUE(waitUntil([&] { return x_.isMappedOnTop(*window); }))
      << "the running program's window was not restored and raised";

  test::TempFolder otherFolder;
  ProgramRun elsewhere(QUINTREL_PROGRAM, otherFolder.path());
  const auto otherWindow = x_.waitForWindow(elsewhere.pid(), kMainTitle);
  ASSERT_TRUE(otherWindow) << "a program in another folder did not start";
  x_.closeWindow(*otherWindow);
  EXPECT_EQ(elsewhere.waitForExit(), 0);

  x_.closeWindow(*window);
  EXPECT_EQ(first.waitForExit(), 0);
  EXPECT_EQ(test::readBytes(listFile()), kSavedList);
}

// What counts is the file, not the path to it: a start through a symlinked folder, and starts in
// other folders whose hotkey.txt is a hard link or a symlink to the running program's, all find
// that program.
TEST_F(OneProgramPerListFile, LaterStartsThroughOtherPathsToTheFileShowTheRunningWindow) {
  ProgramRun first(QUINTREL_PROGRAM, folder_.path());
  const auto window = x_.waitForWindow(first.pid(), kMainTitle);
  ASSERT_TRUE(window);

  test::TempFolder elsewhere;
  fs::create_directory_symlink(folder_.path(), elsewhere / "linked-folder");
  fs::create_directory(elsewhere / "hard-link");
  fs::create_hard_link(listFile(), elsewhere / "hard-link" / "hotkey.txt");
  fs::create_directory(elsewhere / "linked-file");
  fs::create_symlink(listFile(), elsewhere / "linked-file" / "hotkey.txt");

  for (const char* way : {"linked-folder", "hard-link", "linked-file"}) {
    SCOPED_TRACE(way);
    x_.coverScreen();
    ASSERT_FALSE(x_.isMappedOnTop(*window));
    ProgramRun later(QUINTREL_PROGRAM, elsewhere / way);
    EXPECT_EQ(later.waitForExit(), 0) << "the later start opened the file a second time";
    EXPECT_TRUE(waitUntil([&] { return x_.isMappedOnTop(*window); }))
        << "the running program's window was not raised";
    EXPECT_EQ(test::readBytes(listFile()), kUnsavedList);
  }

  x_.closeWindow(*window);
  EXPECT_EQ(first.waitForExit(), 0);
  EXPECT_EQ(test::readBytes(listFile()), kSavedList);
}

TEST_F(OneProgramPerListFile, KilledProgramDoesNotBlockTheNextStart) {
  ProgramRun killed(QUINTREL_PROGRAM, folder_.path());
  ASSERT_TRUE(x_.waitForWindow(killed.pid(), kMainTitle));
  killed.signal(SIGKILL);
  ASSERT_TRUE(killed.waitForExit());

  ProgramRun next(QUINTREL_PROGRAM, folder_.path());
  const auto window = x_.waitForWindow(next.pid(), kMainTitle);
  ASSERT_TRUE(window) << "the killed program's leftovers kept the next one from starting";
  // The new program took over the socket the killed one left behind.
  ProgramRun later(QUINTREL_PROGRAM, folder_.path());
  EXPECT_EQ(later.waitForExit(), 0);
  x_.closeWindow(*window);
  EXPECT_EQ(next.waitForExit(), 0);
}

TEST_F(OneProgramPerListFile, HungProgramKeepsItsFileAndTheLaterStartSaysSo) {
  ProgramRun hung(QUINTREL_PROGRAM, folder_.path());
  const auto window = x_.waitForWindow(hung.pid(), kMainTitle);
  ASSERT_TRUE(window);
  hung.signal(SIGSTOP);

  ProgramRun later(QUINTREL_PROGRAM, folder_.path());
  const auto message = x_.waitForWindow(later.pid(), kMessageTitle, 30s);
  ASSERT_TRUE(message) << "the later start did not say why it does not open";
  EXPECT_FALSE(x_.hasWindow(later.pid(), kMainTitle));
  x_.closeWindow(*message);
  EXPECT_EQ(later.waitForExit(), 1);
  EXPECT_EQ(test::readBytes(listFile()), kUnsavedList);

  hung.signal(SIGCONT);
  x_.closeWindow(*window);
  EXPECT_EQ(hung.waitForExit(), 0);
  EXPECT_EQ(test::readBytes(listFile()), kSavedList);
}

}  // namespace
}  // namespace quintrel::e2e
