// Recording's capture surfaces, which serve the desktop-wide mouse hook in a Wayland session: they
// cover every screen while such a hook is installed, hand each button of a click to the hook at
// its screen position, leave the band's own clicks alone, and let Esc or the band's button ask to
// end recording, which removes them even from inside their own event.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <vector>

#include "platform/window_messages.h"
#include "ui/qt/qt_input_hooks.h"
#include "ui/qt/session/surface_desktop_hooks.h"

namespace quintrel::qt {
namespace {

struct Seen {
  std::uintptr_t message;
  int x, y;
  friend bool operator==(const Seen&, const Seen&) = default;
};

class CaptureOverlayTest : public ::testing::Test {
 protected:
  void install() {
    hook_ = hooks_.setHook(
        hook::kMouseLowLevel,
        [this](int, std::uintptr_t wParam, std::intptr_t lParam) -> std::intptr_t {
          const auto* record = reinterpret_cast<const hook::LowLevelMouseRecord*>(lParam);
          seen_.push_back({wParam, record->x, record->y});
          return 0;
        },
        0);
    ASSERT_NE(hook_, 0u);
    QApplication::processEvents();
  }
  static std::vector<QWidget*> surfaces() {
    std::vector<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QStringLiteral("记录覆盖层") && widget->isVisible()) {
        shown.push_back(widget);
      }
    }
    return shown;
  }

  HookHandle hook_ = 0;
  std::vector<Seen> seen_;
  std::vector<ScreenPoint> cursor_;
  int endRequests_ = 0;
  bool removeOnEnd_ = true;
  // Last: its surfaces call into the members above.
  QtInputHooks hooks_{[this](HookChains& chains) {
    return std::make_unique<SurfaceDesktopHooks>(
        chains, [this](ScreenPoint at) { cursor_.push_back(at); },
        [this] {
          ++endRequests_;
          if (removeOnEnd_) hooks_.unhook(hook_);
        });
  }};
};

TEST_F(CaptureOverlayTest, SurfacesCoverEveryScreenWhileTheHookIsInstalled) {
  EXPECT_TRUE(surfaces().empty());
  install();
  const std::vector<QWidget*> shown = surfaces();
  ASSERT_EQ(shown.size(), QGuiApplication::screens().size());
  EXPECT_EQ(shown[0]->geometry(), shown[0]->screen()->geometry());

  QTest::mouseClick(shown[0], Qt::LeftButton, {}, QPoint(30, 40));
  QTest::mouseClick(shown[0], Qt::RightButton, {}, QPoint(5, 6));
  QTest::mouseClick(shown[0], Qt::MiddleButton, {}, QPoint(7, 8));
  // A click on the band is the band's.
  const auto* band = shown[0]->findChild<QWidget*>(QStringLiteral("记录提示"));
  ASSERT_NE(band, nullptr);
  QTest::mouseClick(shown[0], Qt::LeftButton, {}, band->geometry().center());

  const QPoint origin = shown[0]->screen()->geometry().topLeft();
  const int x = origin.x(), y = origin.y();
  EXPECT_EQ(seen_, (std::vector<Seen>{{msg::kWmLButtonDown, x + 30, y + 40},
                                      {msg::kWmLButtonUp, x + 30, y + 40},
                                      {msg::kWmRButtonDown, x + 5, y + 6},
                                      {msg::kWmRButtonUp, x + 5, y + 6},
                                      {msg::kWmMButtonDown, x + 7, y + 8},
                                      {msg::kWmMButtonUp, x + 7, y + 8}}));
  ASSERT_FALSE(cursor_.empty());
  EXPECT_EQ(cursor_.front(), (ScreenPoint{x + 30, y + 40}));
  EXPECT_EQ(endRequests_, 0);

  EXPECT_TRUE(hooks_.unhook(hook_));
  EXPECT_TRUE(surfaces().empty());
}

TEST_F(CaptureOverlayTest, EscOrTheBandsButtonEndsRecordingFromInsideTheSurfacesEvent) {
  install();
  ASSERT_FALSE(surfaces().empty());
  QTest::keyClick(surfaces()[0], Qt::Key_Escape);
  EXPECT_EQ(endRequests_, 1);
  EXPECT_TRUE(surfaces().empty());
  QApplication::processEvents();  // the surfaces go once their events are over

  install();
  ASSERT_FALSE(surfaces().empty());
  auto* end = surfaces()[0]->findChild<QPushButton*>(QStringLiteral("结束记录"));
  ASSERT_NE(end, nullptr);
  QTest::mouseClick(end, Qt::LeftButton);
  EXPECT_EQ(endRequests_, 2);
  EXPECT_TRUE(surfaces().empty());
  EXPECT_TRUE(seen_.empty());  // neither ending was a recorded click
  QApplication::processEvents();
}

}  // namespace
}  // namespace quintrel::qt
