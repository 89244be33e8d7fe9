// The mouse pointer in a Wayland session, through the desktop's remote-desktop portal with a
// screen-cast stream per monitor: the portal moves the pointer to absolute positions only on a
// stream. The session is made when the program's event loop starts; the desktop may ask the user
// for consent then, once, since the portal's restore token is kept for the next runs. Clicks made
// before the session is ready wait for it and are made when it starts; when the desktop refuses
// (the user says no, the desktop fails, or it does not answer in time), they are dropped, the
// refused callback tells the user why, and the next click asks again. A refusal of the session
// made at the start, with no click waiting, is told too, once in a run. A portal that restarts has
// dropped the session: the next click makes a new one.
//
// Wayland tells no program where the pointer is, nor which keys are down. So the cursor position
// is the one the program set last, a move is made with the click that follows it (putting the
// pointer back after a click moves nothing: it stays where it clicked), and no modifier is ever
// reported held: the playback does not wait for the hotkey's modifiers. Instead, where the desktop
// allows it (KWin), the session releases their keys through its keyboard before the group's first
// click, so no click carries a Ctrl or Alt the user still holds. A release of a key already up
// changes nothing. A key released this way counts as up until the user presses it again (KWin
// keeps one state of the keys for all keyboards): the program cannot know whether the user still
// holds it when the group ends, and pressing it again for a user who has let go would leave it
// stuck down.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <vector>

#include "platform/desktop_refusal.h"
#include "platform/pointer.h"
#include "platform/wayland/portal_request.h"
#include "platform/wayland/restore_token_file.h"
#include "platform/wayland/stream_mapping.h"

namespace quintrel::wayland {

class PortalPointer final : public QObject, public Pointer {
  Q_OBJECT

 public:
  // Completes the streams' places and scales from the desktop's monitors and returns the
  // primary's position among them.
  using ArrangeStreams = std::function<std::size_t(std::vector<StreamArea>&)>;
  // Why the desktop gave no pointer; clicksLost: clicks were waiting for it and are dropped.
  using Refused = std::function<void(const DesktopRefusal& refusal, bool clicksLost)>;

  // How the desktop takes the session's input.
  struct DesktopWays {
    // How long a button waits after its move (mutter takes a button right after a move to the
    // window that was under the pointer before it; KWin needs no wait).
    int pressAfterMoveMs = 0;
    // Whether a key released through the session goes up for every keyboard, as KWin keeps one
    // state of the keys for all of them. mutter counts each keyboard's own presses and drops the
    // release of a key the session did not press: there the session asks for no keyboard.
    bool releasesKeysOfAllKeyboards = true;
  };

  PortalPointer(RestoreTokenFile tokens, ArrangeStreams arrange, Refused refused,
                DesktopWays ways);
  ~PortalPointer() override;

  ScreenPoint cursorPosition() override { return position_; }
  void setCursorPosition(ScreenPoint position) override { position_ = position; }
  void click(MouseButton button) override;
  unsigned heldModifiers() override { return 0; }
  // Their keys go up through the session's keyboard, with the move of the next click.
  void releaseHotkeyModifiers(unsigned modifiers) override { releaseBeforeClick_ |= modifiers; }

 public slots:
  void sessionClosed();

 private:
  struct PendingClick {
    ScreenPoint position;
    MouseButton button;
  };

  void start();
  void step(const QString& interface, const QString& method, QVariantList arguments,
            void (PortalPointer::*next)(const QVariantMap&));
  void selectDevices(const QVariantMap& results);
  void selectSources(const QVariantMap& results);
  void startSession(const QVariantMap& results);
  void started(const QVariantMap& results);
  void forgetSession();
  void fail(const DesktopRefusal& refusal);
  void portalRestarted();
  void send(const PendingClick& click);

  OrderedPortalCalls* events_;  // owned as a child
  RestoreTokenFile tokens_;
  ArrangeStreams arrange_;
  Refused refused_;
  ScreenPoint position_;
  std::deque<PendingClick> clicks_;  // waiting for the session
  enum class State { Idle, Starting, Ready } state_ = State::Idle;
  QString session_;
  QPointer<PortalCall> pending_;  // the step under way, if any
  bool refusalToldAtStart_ = false;
  // Whether the portal gave its streams no position, and so takes positions relative to the
  // stream it started last (Plasma before 6).
  bool positionsOnLastStream_ = false;
  DesktopWays ways_;
  // Whether the session took the keyboard too, and the modifiers whose keys go up before a click.
  bool keyboard_ = false;
  unsigned releaseBeforeClick_ = 0;
  std::vector<StreamArea> streams_;
  std::size_t primary_ = 0;
};

}  // namespace quintrel::wayland
