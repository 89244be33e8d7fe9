// A native Wayland window that tells which keys reach it and where clicks land: the Wayland tests
// show it on the rig's compositor, press keys and click, or let quintrel click, and read its log.
// A Wayland client cannot learn where its window lies on the screen, so the probe covers the whole
// output: its own positions are then the output's.
//
//   QT_QPA_PLATFORM=wayland wayland_probe [--times] [--modifiers] [--moves] [--output NAME]
//
// Prints "ready WIDTH HEIGHT" once it covers the output and has the keyboard focus, then a line per
// press. With --output it covers the output of that name (kscreen-doctor names them) and is ready
// without the focus: probes on several outputs take clicks side by side, while only one can have
// the keyboard.
//   press BUTTON X Y    BUTTON 1 left, 2 middle, 3 right (as on X11)
//   key CODE            CODE the Linux evdev key code
// With --times each press line goes on with the moment the probe got it: microseconds of the
// system's monotonic clock, which every process reads alike. With --modifiers a button press or
// key line ends with the modifier keys it came with: "none" or their names joined by "+" (ctrl,
// alt, shift, meta). With --moves every move of the pointer over it is a line too:
//   move X Y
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
#include <string>
#include <utility>

namespace {

// X11 and XKB key codes are the evdev ones plus 8.
constexpr quint32 kXkbOffset = 8;

class ProbeWindow : public QRasterWindow {
 public:
  ProbeWindow(bool times, bool modifiers, bool moves, bool needsFocus)
      : times_(times), modifiers_(modifiers), moves_(moves), needsFocus_(needsFocus) {}

 protected:
  bool event(QEvent* event) override {
    const bool handled = QRasterWindow::event(event);
    if (!ready_ && isExposed() && (isActive() || !needsFocus_) && screen() != nullptr &&
        size() == screen()->size()) {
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
    std::string line = "press " + std::to_string(buttonNumber(event->button())) + " " +
                       std::to_string(at.x()) + " " + std::to_string(at.y());
    if (times_) {
      const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now().time_since_epoch());
      line += " " + std::to_string(now.count());
    }
    if (modifiers_) line += " " + modifierNames(event->modifiers());
    say("%s\n", line.c_str());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!moves_) return;
    const QPoint at = event->position().toPoint();
    say("move %d %d\n", at.x(), at.y());
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->isAutoRepeat()) return;
    std::string line = "key " + std::to_string(event->nativeScanCode() - kXkbOffset);
    if (modifiers_) line += " " + modifierNames(event->modifiers());
    say("%s\n", line.c_str());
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
  static std::string modifierNames(Qt::KeyboardModifiers modifiers) {
    std::string names;
    const std::pair<Qt::KeyboardModifier, const char*> known[] = {{Qt::ControlModifier, "ctrl"},
                                                                  {Qt::AltModifier, "alt"},
                                                                  {Qt::ShiftModifier, "shift"},
                                                                  {Qt::MetaModifier, "meta"}};
    for (const auto& [modifier, name] : known) {
      if (!modifiers.testFlag(modifier)) continue;
      if (!names.empty()) names += "+";
      names += name;
    }
    return names.empty() ? "none" : names;
  }
  template <typename... Values>
  static void say(const char* format, Values... values) {
    std::printf(format, values...);
    std::fflush(stdout);
  }

  bool times_;
  bool modifiers_;
  bool moves_;
  bool needsFocus_;
  bool ready_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  bool times = false;
  bool modifiers = false;
  bool moves = false;
  const char* output = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--times") == 0) {
      times = true;
    } else if (std::strcmp(argv[i], "--modifiers") == 0) {
      modifiers = true;
    } else if (std::strcmp(argv[i], "--moves") == 0) {
      moves = true;
    } else if (std::strcmp(argv[i], "--output") == 0 && i + 1 < argc) {
      output = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: wayland_probe [--times] [--modifiers] [--moves] [--output NAME]\n");
      return 2;
    }
  }
  ProbeWindow window(times, modifiers, moves, output == nullptr);
  window.setTitle(QStringLiteral("wayland probe"));
  if (output != nullptr) {
    QScreen* chosen = nullptr;
    for (QScreen* candidate : QGuiApplication::screens()) {
      if (candidate->name() == QString::fromLocal8Bit(output)) chosen = candidate;
    }
    if (chosen == nullptr) {
      std::fprintf(stderr, "wayland_probe: no output %s\n", output);
      return 1;
    }
    window.setScreen(chosen);
    window.setGeometry(chosen->geometry());
  }
  window.showFullScreen();
  return QGuiApplication::exec();
}
