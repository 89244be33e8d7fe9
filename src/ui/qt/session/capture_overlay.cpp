#include "ui/qt/session/capture_overlay.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <utility>

#include "ui/qt/fonts.h"

namespace quintrel::qt {

// One screen's surface: nearly clear, so that the user sees what to click through it, and tinted
// just enough to show that recording is on.
class CaptureSurface final : public QWidget {
 public:
  CaptureSurface(QScreen* screen, CaptureOverlay& overlay, bool bypassWindowManager)
      : QWidget(nullptr,
                Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                    (bypassWindowManager ? Qt::X11BypassWindowManagerHint : Qt::WindowFlags())),
        overlay_(overlay),
        screen_(screen) {
    setObjectName(QStringLiteral("记录覆盖层"));
    setWindowTitle(QStringLiteral("quintrel：正在记录鼠标点击"));
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    buildBand();
    setScreen(screen);
    setGeometry(screen->geometry());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 40));
    // A desktop gives the focus only to a window it shows: asked before, it may keep it where
    // it was. The first paint comes once the surface is on the screen.
    if (takeFocus_) {
      takeFocus_ = false;
      activateWindow();
      setFocus();
      // No window manager gives a surface that bypasses it the keys for good: the window it took
      // them from last may lose them later, and take them from the surface. Holding the keyboard
      // keeps Esc with the program however the keys move between its windows.
      if (windowFlags().testFlag(Qt::X11BypassWindowManagerHint)) grabKeyboard();
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    // A surface that bypasses the window manager takes the keys itself when clicked, so that Esc
    // reaches the program: no window manager gives them to it, and sway takes the X11 keys from
    // the window it last gave them to when that window loses its focus, which may come after the
    // surface was given them, unseen by the toolkit. A window manager gives the others the keys.
    if (windowFlags().testFlag(Qt::X11BypassWindowManagerHint)) activateWindow();
    pass(*event, true);
  }
  void mouseReleaseEvent(QMouseEvent* event) override { pass(*event, false); }
  void resizeEvent(QResizeEvent*) override { placeBand(); }

 public:
  void takeFocusWhenShown() { takeFocus_ = true; }

 private:
  void buildBand() {
    band_ = new QWidget(this);
    band_->setObjectName(QStringLiteral("记录提示"));
    band_->setAutoFillBackground(true);
    QPalette colours = band_->palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 225));
    colours.setColor(QPalette::WindowText, Qt::black);
    band_->setPalette(colours);
    band_->setCursor(Qt::ArrowCursor);
    auto* layout = new QHBoxLayout(band_);
    auto* text = new QLabel(
        QStringLiteral("正在记录鼠标点击：在任意位置单击左键或右键，即记下该处的坐标"
                       "（这次点击不会传给下面的窗口）。按 Esc 键或点击“结束记录”结束。"),
        band_);
    text->setFont(uiFont(15));
    text->setWordWrap(true);
    auto* end = new QPushButton(QStringLiteral("结束记录"), band_);
    end->setObjectName(QStringLiteral("结束记录"));
    end->setFont(uiFont(15));
    end->setFocusPolicy(Qt::NoFocus);  // Esc keeps reaching the surface
    connect(end, &QPushButton::clicked, this, [this] { overlay_.endRequested_(); });
    layout->addWidget(text, 1);
    layout->addWidget(end);
  }

  void placeBand() {
    const int width = qMin(720, qMax(200, this->width() - 40));
    band_->resize(width, band_->heightForWidth(width) > 0 ? band_->heightForWidth(width)
                                                          : band_->sizeHint().height());
    band_->move((this->width() - width) / 2, 12);
  }

  // A click on the band is the band's: it is no position to record.
  void pass(const QMouseEvent& event, bool pressed) {
    if (!overlay_.shown_) return;
    if (band_->geometry().contains(event.position().toPoint())) return;
    // The surface covers its screen exactly: its own position may be unknown to the program (on
    // Wayland no window learns where it is), its screen's is not.
    const QRect screenArea = screen_ != nullptr ? screen_->geometry() : geometry();
    overlay_.clicked_(QPointF(screenArea.topLeft()) + event.position(), event.button(), pressed);
  }

  CaptureOverlay& overlay_;
  QPointer<QScreen> screen_;
  QWidget* band_ = nullptr;
  bool takeFocus_ = false;
};

CaptureOverlay::CaptureOverlay(Clicked clicked, EndRequested endRequested,
                               PlacedByThemselves placedByThemselves)
    : clicked_(std::move(clicked)),
      endRequested_(std::move(endRequested)),
      placedByThemselves_(std::move(placedByThemselves)) {
  connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
    if (shown_) cover(screen);
  });
}

// Esc ends recording in whichever window of the program has the keys: the surface under the
// cursor should have them, but the desktop decides.
bool CaptureOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (shown_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    endRequested_();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

CaptureOverlay::~CaptureOverlay() {
  for (const QPointer<CaptureSurface>& surface : surfaces_) delete surface.data();
}

void CaptureOverlay::show() {
  if (shown_) return;
  shown_ = true;
  bypassWindowManager_ = QGuiApplication::platformName() == QLatin1String("xcb") &&
                         placedByThemselves_ && placedByThemselves_();
  qApp->installEventFilter(this);
  const QScreen* underCursor = QGuiApplication::screenAt(QCursor::pos());
  for (QScreen* screen : QGuiApplication::screens()) {
    cover(screen);
    // Surfaces that bypass the window manager take the keys themselves, and one must hold them.
    const bool first = surfaces_.size() == 1;
    if (screen == underCursor || ((underCursor == nullptr || bypassWindowManager_) && first)) {
      surfaces_.back()->takeFocusWhenShown();
    }
  }
}

void CaptureOverlay::cover(QScreen* screen) {
  auto* surface = new CaptureSurface(screen, *this, bypassWindowManager_);
  // A screen that goes takes its surface with it.
  connect(screen, &QObject::destroyed, surface, &QObject::deleteLater);
  if (bypassWindowManager_) {
    surface->show();  // at its screen's geometry, which no window manager changes
  } else {
    surface->showFullScreen();
  }
  surfaces_.emplace_back(surface);
}

// The surfaces may be in the middle of their own event (Esc, the band's button): they go once it
// is over.
void CaptureOverlay::hide() {
  if (!shown_) return;
  shown_ = false;
  qApp->removeEventFilter(this);
  for (const QPointer<CaptureSurface>& surface : surfaces_) {
    if (!surface) continue;
    // Held keys go at once: the message that ends recording must take Enter before the surface is
    // gone.
    surface->releaseKeyboard();
    surface->hide();
    surface->deleteLater();
  }
  surfaces_.clear();
}

}  // namespace quintrel::qt
