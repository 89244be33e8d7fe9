// A native Wayland window that tells which keys reach it and where clicks land: the Wayland tests
// show it on the rig's compositor, press keys and click, or let quintrel click, and read its log.
// A Wayland client cannot learn where its window lies on the screen, so the probe covers the whole
// output: its own positions are then the output's.
//
//   QT_QPA_PLATFORM=wayland wayland_probe [--times]
//
// Prints "ready WIDTH HEIGHT" once it covers the output and has the keyboard focus, then a line per
// press:
//   press BUTTON X Y    BUTTON 1 left, 2 middle, 3 right (as on X11)
//   key CODE            CODE the Linux evdev key code
// With --times each press line ends with the moment the probe got it: microseconds of the
// system's monotonic clock, which every process reads alike.
// It runs until it is killed.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// X11 and XKB key codes are the evdev ones plus 8.
constexpr quint32 kXkbOffset = 8;

class ProbeWindow : public QRasterWindow {
 public:
  explicit ProbeWindow(bool times) : times_(times) {}

 protected:
  bool event(QEvent* event) override {
    const bool handled = QRasterWindow::event(event);
    if (!ready_ && isExposed() && isActive() && screen() != nullptr && size() == screen()->size()) {
      ready_ = true;
      say("ready %d %d\n", width(), height());
    }
    return handled;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(QRect(QPoint(), size()), Qt::white);
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (times_) {
      const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now().time_since_epoch());
      say("press %d %d %d %lld\n", buttonNumber(event->button()), at.x(), at.y(),
          static_cast<long long>(now.count()));
    } else {
      say("press %d %d %d\n", buttonNumber(event->button()), at.x(), at.y());
    }
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->isAutoRepeat()) return;
    say("key %u\n", event->nativeScanCode() - kXkbOffset);
  }

 private:
  static int buttonNumber(Qt::MouseButton button) {
    switch (button) {
      case Qt::LeftButton:
        return 1;
      case Qt::MiddleButton:
        return 2;
      case Qt::RightButton:
        return 3;
      default:
        return 0;
    }
  }
  template <typename... Values>
  static void say(const char* format, Values... values) {
    std::printf(format, values...);
    std::fflush(stdout);
  }

  bool times_;
  bool ready_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  ProbeWindow window(argc > 1 && std::strcmp(argv[1], "--times") == 0);
  window.setTitle(QStringLiteral("wayland probe"));
  window.showFullScreen();
  return QGuiApplication::exec();
}
