// The capture surfaces of recording in a Wayland session, where the desktop shows no program the
// clicks made on other programs' windows: while recording is on, a see-through window covers each
// screen, so that every left or right click lands on the program, which notes where it was and
// passes it on to nowhere. A band at the top of each screen says so and how to end: Esc (in any
// window of the program), or the band's own button.
//
// Each surface is a full-screen window on its screen, where the window manager honours the screen
// a window asks for. sway (and other wlroots compositors) put every X11 window on the output that
// has the focus, whatever screen it asks for, and one full-screen window per output: there, under
// Xwayland, the surfaces bypass the window manager and lie at their screens' places, above every
// window, as X11 menus do.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <vector>

class QScreen;

namespace quintrel::qt {

class CaptureSurface;

class CaptureOverlay final : public QObject {
  Q_OBJECT

 public:
  // A button going down or up, at a Qt global position.
  using Clicked = std::function<void(QPointF global, Qt::MouseButton button, bool pressed)>;
  using EndRequested = std::function<void()>;
  // Asked as the surfaces show: whether the window manager would not place them on their screens
  // (a wlroots compositor), so that under Xwayland they place themselves.
  using PlacedByThemselves = std::function<bool()>;

  CaptureOverlay(Clicked clicked, EndRequested endRequested,
                 PlacedByThemselves placedByThemselves = {});
  ~CaptureOverlay() override;

  // Covers every screen there is now, and every screen added while shown.
  void show();
  void hide();
  bool shown() const { return shown_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class CaptureSurface;
  void cover(QScreen* screen);

  Clicked clicked_;
  EndRequested endRequested_;
  PlacedByThemselves placedByThemselves_;
  bool bypassWindowManager_ = false;  // for the surfaces shown now
  std::vector<QPointer<CaptureSurface>> surfaces_;
  bool shown_ = false;
};

}  // namespace quintrel::qt
