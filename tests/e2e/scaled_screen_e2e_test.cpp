// The cursor and the widgets agree on every desktop: on a screen Qt scales (QT_SCALE_FACTOR, as a
// 4K monitor at 200 %), and with the primary monitor right of another one, so that its top left
// is not the root window's. A double-click edits the cell under the cursor, the row menu opens
// 3 screen pixels right of and below the cursor, and a stored position is counted from the primary
// monitor's top left when the hotkey plays it. Each case runs on an X server of its own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <thread>

#include "main_window_layout.h"
#include "test_support.h"
#include "virtual_screen.h"
#include "x11_session.h"

namespace quintrel::e2e {
namespace {

struct Desktop {
  const char* name;
  const char* scale;  // QT_SCALE_FACTOR
  int width, height;
  std::vector<VirtualScreen::Monitor> monitors;  // none: the server's one monitor
  int primaryX = 0, primaryY = 0;                // the primary monitor's top left
};

void PrintTo(const Desktop& desktop, std::ostream* out) { *out << desktop.name; }

// The primary monitor right of a smaller one; both big enough for the window at scale 2.
const std::vector<VirtualScreen::Monitor> kPrimaryOnTheRight = {
    {"RIGHT", 1280, 0, 1600, 1200, true}, {"LEFT", 0, 0, 1280, 1024, false}};

// Sets an environment variable for the test's run, and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class ScaledScreenTest : public ::testing::TestWithParam<Desktop> {
 protected:
  void SetUp() override {
    const Desktop& desktop = GetParam();
    scale_ = std::stod(desktop.scale);
    screen_ = std::make_unique<VirtualScreen>(desktop.width, desktop.height, desktop.monitors);
    if (!screen_->ready()) GTEST_SKIP() << "no Xvfb with RandR monitors";
    display_ = std::make_unique<ScopedVariable>("DISPLAY", screen_->name());
    scaleFactor_ = std::make_unique<ScopedVariable>("QT_SCALE_FACTOR", desktop.scale);
    x_ = std::make_unique<X11Session>();
    ASSERT_TRUE(x_->connected());
  }
  void TearDown() override {
    program_.reset();
    x_.reset();
    scaleFactor_.reset();
    display_.reset();
  }

  void start(const std::string& listFile) {
    test::writeBytes(folder_ / "hotkey.txt", listFile);
    program_ = std::make_unique<ProgramRun>(QUINTREL_PROGRAM, folder_.path());
    const auto window = x_->waitForWindow(program_->pid(), kMainTitle);
    ASSERT_TRUE(window);
    window_ = *window;
  }
  // An xdotool mouse action at a point of the list, in Qt's pixels of the window: the X window
  // counts screen pixels, scale of them to each of Qt's.
  void atCell(int row, int column, const std::string& action) {
    const auto [rootX, rootY] =
        x_->toRoot(window_, static_cast<int>(std::lround(kColumnMiddle[column] * scale_)),
                   static_cast<int>(std::lround((kFirstRowMiddle + row * kRowHeight) * scale_)));
    ASSERT_TRUE(run("xdotool mousemove " + std::to_string(rootX) + " " + std::to_string(rootY) +
                    " " + action));
    std::this_thread::sleep_for(300ms);
  }
  void keys(const std::string& keys) {
    ASSERT_TRUE(run("xdotool " + keys));
    std::this_thread::sleep_for(300ms);
  }
  // The program's mapped top-level window that is not the main window (the pop-up menu), waiting
  // up to two seconds for it.
  std::optional<Window> popUp() {
    for (int tries = 0; tries < 40; ++tries) {
      for (const X11Session::TopLevel& shown : x_->topLevelWindows()) {
        if (shown.pid == program_->pid() && shown.window != window_) return shown.window;
      }
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }
  std::string closeAndRead() {
    x_->closeWindow(window_);
    EXPECT_EQ(program_->waitForExit(), 0);
    return test::readBytes(folder_ / "hotkey.txt");
  }

  double scale_ = 1;
  std::unique_ptr<VirtualScreen> screen_;
  std::unique_ptr<ScopedVariable> display_;
  std::unique_ptr<ScopedVariable> scaleFactor_;
  std::unique_ptr<X11Session> x_;
  test::TempFolder folder_;
  std::unique_ptr<ProgramRun> program_;
  Window window_ = 0;
};

const std::string kLeft = test::kLeftClick;

TEST_P(ScaledScreenTest, DoubleClickEditsTheCellUnderTheCursorAndTheMenuOpensBesideIt) {
  const Desktop& desktop = GetParam();
  HelperRun probe(CLICK_PROBE, {std::to_string(desktop.primaryX), std::to_string(desktop.primaryY),
                                "300", "160"});
  ASSERT_EQ(probe.nextLine(5s), "ready");
  start("1|F1|10|20|" + kLeft + "|\r\n2|F2|1|2|" + kLeft + "|\r\n");
  atCell(0, 2, "click --repeat 2 --delay 80 1");
  keys("key ctrl+a type 77");
  keys("key Return");
  atCell(0, 3, "click --repeat 2 --delay 80 1");
  keys("key ctrl+a type 33");
  keys("key Return");
  atCell(0, 1, "click --repeat 2 --delay 80 1");
  keys("key ctrl+F9");
  atCell(3, 1, "click 1");  // below the rows: the list takes the focus and the edit is stored

  atCell(1, 3, "click 3");
  const auto menu = popUp();
  ASSERT_TRUE(menu) << "no row menu";
  const auto [cursorX, cursorY] = x_->pointer();
  const auto [menuX, menuY] = x_->toRoot(*menu, 0, 0);
  // Qt places a menu in its own pixels: on a scaled screen that rounds by up to a screen pixel.
  EXPECT_NEAR(menuX, cursorX + 3, 1.5);
  EXPECT_NEAR(menuY, cursorY + 3, 1.5);
  keys("key Escape");

  // The hotkey edit applied the list again: the edited row plays at its new position.
  keys("key ctrl+F9");
  const auto line = probe.nextLine(3s);
  ASSERT_TRUE(line) << "the edited row did not play into the probe";
  int button = 0, x = 0, y = 0;
  ASSERT_EQ(std::sscanf(line->c_str(), "press %d %d %d", &button, &x, &y), 3) << *line;
  EXPECT_EQ((std::array{button, x, y}),
            (std::array{1, desktop.primaryX + 77, desktop.primaryY + 33}));

  EXPECT_EQ(closeAndRead(), "1|Ctrl + F9|77|33|" + kLeft + "|\r\n2|F2|1|2|" + kLeft + "|\r\n");
}

INSTANTIATE_TEST_SUITE_P(Desktops, ScaledScreenTest,
                         ::testing::Values(Desktop{"ScaledBy2", "2", 1600, 1200, {}},
                                           Desktop{"PrimaryRightOfAnother", "1", 2880, 1200,
                                                   kPrimaryOnTheRight, 1280, 0},
                                           Desktop{"ScaledBy1_5PrimaryRightOfAnother", "1.5", 2880,
                                                   1200, kPrimaryOnTheRight, 1280, 0}),
                         [](const ::testing::TestParamInfo<Desktop>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace quintrel::e2e
