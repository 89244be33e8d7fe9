#include "ui/qt/session/screen_coordinates.h"

#include <QGuiApplication>
#include <QRectF>
#include <QScreen>
#include <cmath>
#include <utility>

namespace quintrel::qt {
namespace {

// Half-open, as pixels are: a point on the right or bottom edge belongs to the next screen.
bool within(QPointF point, QPointF origin, QSizeF size) {
  return point.x() >= origin.x() && point.y() >= origin.y() &&
         point.x() < origin.x() + size.width() && point.y() < origin.y() + size.height();
}

}  // namespace

ScreenCoordinates::ScreenCoordinates(std::vector<Screen> screens, std::size_t primary)
    : screens_(std::move(screens)), primary_(primary < screens_.size() ? primary : 0) {}

ScreenCoordinates ScreenCoordinates::ofApplication() {
  std::vector<Screen> screens;
  std::size_t primary = 0;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return {{}, 0};
  const QScreen* primaryScreen = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen == primaryScreen) primary = screens.size();
    const QRect geometry = screen->geometry();
    const qreal scale = screen->devicePixelRatio();
    const QSize pixels(qRound(geometry.width() * scale), qRound(geometry.height() * scale));
    screens.push_back({geometry.topLeft(), pixels, scale});
  }
  return {std::move(screens), primary};
}

QPointF ScreenCoordinates::primaryOrigin() const {
  return screens_.empty() ? QPointF() : QPointF(screens_[primary_].origin);
}

const ScreenCoordinates::Screen* ScreenCoordinates::screenAtPixel(QPointF root) const {
  for (const Screen& screen : screens_) {
    if (within(root, screen.origin, screen.pixels)) return &screen;
  }
  return screens_.empty() ? nullptr : &screens_[primary_];
}

const ScreenCoordinates::Screen* ScreenCoordinates::screenAtGlobal(QPointF global) const {
  for (const Screen& screen : screens_) {
    if (within(global, screen.origin, QSizeF(screen.pixels) / screen.scale)) return &screen;
  }
  return screens_.empty() ? nullptr : &screens_[primary_];
}

QPointF ScreenCoordinates::toGlobal(ScreenPoint screen) const {
  const QPointF root = QPointF(screen.x, screen.y) + primaryOrigin();
  const Screen* on = screenAtPixel(root);
  if (on == nullptr) return root;
  const QPointF origin(on->origin);
  return origin + (root - origin) / on->scale;
}

ScreenPoint ScreenCoordinates::toScreen(const QPointF& global) const {
  const Screen* on = screenAtGlobal(global);
  QPointF root = global;
  if (on != nullptr) {
    const QPointF origin(on->origin);
    root = origin + (global - origin) * on->scale;
  }
  const QPointF pixels = root - primaryOrigin();
  return {static_cast<int>(std::lround(pixels.x())), static_cast<int>(std::lround(pixels.y()))};
}

}  // namespace quintrel::qt
