/*
 * Converts between the program's physical-pixel positions and Qt's global positions through a list
 * of placed screens with one primary. A process-wide Placement holds the session's placing
 * function and caches its result. ofApplication fills the cache on first use, and a watcher object
 * tied to Qt's screen signals empties it whenever a screen is added, removed or resized, or the
 * primary changes. Without a placing function, or without a QGuiApplication, the screens are read
 * from Qt by X11's rule on every call. toGlobal and toScreen find the screen that holds a point
 * and apply its origins and scale, falling back to the primary.
 */
#include "ui/qt/session/screen_coordinates.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <cmath>
#include <optional>
#include <utility>

namespace quintrel::qt {
namespace {

// Half-open, as pixels are: a point on the right or bottom edge belongs to the next screen.
bool within(QPointF point, QPointF origin, QSizeF size) {
  return point.x() >= origin.x() && point.y() >= origin.y() &&
         point.x() < origin.x() + size.width() && point.y() < origin.y() + size.height();
}

// Qt's screen list and signals exist only on a QGuiApplication; a plain QCoreApplication, or no
// application at all, counts as none.
bool hasGuiApplication() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The session's placement, kept until Qt's screens change.
struct Placement {
  std::function<ScreenCoordinates()> place;
  std::optional<ScreenCoordinates> placed;
  QPointer<QObject> watcher;  // holds the connections to Qt's screen signals
};

Placement& placement() {
  static Placement instance;
  return instance;
}

void watchScreens(QObject& watcher) {
  // Only the cache is cleared; the next ofApplication call asks place again.
  const auto changed = [] { placement().placed.reset(); };
  const auto watch = [&watcher, changed](QScreen* screen) {
    // The watcher is the context of every connection, so deleting it drops them all.
    QObject::connect(screen, &QScreen::geometryChanged, &watcher, changed);
  };
  for (QScreen* screen : QGuiApplication::screens()) watch(screen);
  auto* application = static_cast<QGuiApplication*>(QCoreApplication::instance());
  // A newly added screen also gets its own geometry watch before the cache is cleared.
  QObject::connect(application, &QGuiApplication::screenAdded, &watcher,
                   [watch, changed](QScreen* screen) {
                     watch(screen);
                     changed();
                   });
  QObject::connect(application, &QGuiApplication::screenRemoved, &watcher, changed);
  QObject::connect(application, &QGuiApplication::primaryScreenChanged, &watcher, changed);
}

}  // namespace

// An out-of-range primary falls back to 0. A screen's physical origin is its root position minus
// the primary's: with the primary at (1920,0), a screen at (0,0) gets origin (-1920,0) and keeps
// qtOrigin (0,0).
ScreenCoordinates::ScreenCoordinates(const std::vector<Screen>& screens, std::size_t primary)
    : primary_(primary < screens.size() ? primary : 0) {
  const QPoint primaryOrigin = screens.empty() ? QPoint() : screens[primary_].origin;
  for (const Screen& screen : screens) {
    screens_.push_back(
        {QPointF(screen.origin), screen.origin - primaryOrigin, screen.pixels, screen.scale});
  }
}

ScreenCoordinates ScreenCoordinates::placed(std::vector<PlacedScreen> screens,
                                            std::size_t primary) {
  ScreenCoordinates coordinates;
  coordinates.primary_ = primary < screens.size() ? primary : 0;
  coordinates.screens_ = std::move(screens);
  return coordinates;
}

ScreenCoordinates ScreenCoordinates::ofQtScreens() {
  std::vector<Screen> screens;
  std::size_t primary = 0;
  // Without a GUI application there are no screens, so both conversions hand positions back
  // unchanged.
  if (!hasGuiApplication()) return {{}, 0};
  const QScreen* primaryScreen = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen == primaryScreen) primary = screens.size();
    const QRect geometry = screen->geometry();
    const qreal scale = screen->devicePixelRatio();
    // A 1280x800 screen at scale 1.5 counts 1920x1200 physical pixels.
    const QSize pixels(qRound(geometry.width() * scale), qRound(geometry.height() * scale));
    screens.push_back({geometry.topLeft(), pixels, scale});
  }
  return {screens, primary};
}

ScreenCoordinates ScreenCoordinates::ofApplication() {
  Placement& session = placement();
  if (!session.place || !hasGuiApplication()) return ofQtScreens();
  if (!session.placed) session.placed = session.place();
  return *session.placed;
}

void ScreenCoordinates::placeScreensBy(std::function<ScreenCoordinates()> place) {
  Placement& session = placement();
  // The QPointer is null if the application already destroyed the watcher, and deleting null does
  // nothing; otherwise the old connections go before the new function takes over.
  delete session.watcher;
  session.placed.reset();
  session.place = std::move(place);
  // An empty function, as the session's destructor passes, leaves no watcher.
  if (!session.place || !hasGuiApplication()) return;
  // A child of the application, so that it goes with it.
  session.watcher = new QObject(QCoreApplication::instance());
  watchScreens(*session.watcher);
}

const ScreenCoordinates::PlacedScreen* ScreenCoordinates::screenAtPixel(QPointF pixel) const {
  for (const PlacedScreen& screen : screens_) {
    if (within(pixel, screen.origin, screen.pixels)) return &screen;
  }
  // A point beyond every screen is converted by the primary's origin and scale.
  return screens_.empty() ? nullptr : &screens_[primary_];
}

const ScreenCoordinates::PlacedScreen* ScreenCoordinates::screenAtGlobal(QPointF global) const {
  for (const PlacedScreen& screen : screens_) {
    // The Qt size is the physical size over the scale: 1920 pixels at scale 2 span 960 Qt units.
    if (within(global, screen.qtOrigin, QSizeF(screen.pixels) / screen.scale)) return &screen;
  }
  return screens_.empty() ? nullptr : &screens_[primary_];
}

QPointF ScreenCoordinates::toGlobal(ScreenPoint screen) const {
  const QPointF pixel(screen.x, screen.y);
  const PlacedScreen* on = screenAtPixel(pixel);
  if (on == nullptr) return pixel;
  // With qtOrigin (1920,0), origin (2880,0) and scale 1.5, pixel (3030,150) becomes (1920+150/1.5,
  // 150/1.5) = (2020,100).
  return on->qtOrigin + (pixel - QPointF(on->origin)) / on->scale;
}

ScreenPoint ScreenCoordinates::toScreen(const QPointF& global) const {
  const PlacedScreen* on = screenAtGlobal(global);
  QPointF pixel = global;
  // The inverse of toGlobal; lround takes halves away from zero.
  if (on != nullptr) pixel = QPointF(on->origin) + (global - on->qtOrigin) * on->scale;
  return {static_cast<int>(std::lround(pixel.x())), static_cast<int>(std::lround(pixel.y()))};
}

}  // namespace quintrel::qt
