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
// is the one the program set last, a move is made with the click that follows it, and no
// modifier is ever reported held.
//
// Where the desktop puts the cursor's position into its screen casts (the metadata cursor mode),
// the session reads it from them as a hotkey's group starts, before the group's first click is
// sent (waiting at most kCursorReadBound), and the group's last click is followed by a move back
// there. KWin sends a frame only for a change, so the read moves the cursor by a pixel and takes
// the pixel back from what the frame shows. Where the desktop offers no such mode or shows no
// cursor in time, the clicks go as they are and the pointer stays where it clicked last.
//
// The playback does not wait for the hotkey's modifiers. Instead, where the desktop allows it
// (KWin), the session releases their keys through its keyboard before the group's first click,
// so no click carries a Ctrl or Alt the user still holds. A release of a key already up changes
// nothing. A key released this way counts as up until the user presses it again (KWin keeps one
// state of the keys for all keyboards): the program cannot know whether the user still holds it
// when the group ends, and pressing it again for a user who has let go would leave it stuck down.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop_refusal.h"
#include "platform/pointer.h"
#include "platform/wayland/cursor_streams.h"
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

  PortalPointer(RestoreTokenFile tokens, ArrangeStreams arrange, Refused refused, DesktopWays ways);
  ~PortalPointer() override;

  ScreenPoint cursorPosition() override { return position_; }
  void setCursorPosition(ScreenPoint position) override { position_ = position; }
  void click(MouseButton button) override;
  unsigned heldModifiers() override { return 0; }
  // Their keys go up through the session's keyboard, with the move of the next click.
  void releaseHotkeyModifiers(unsigned modifiers) override { releaseBeforeClick_ |= modifiers; }
  void groupStarts() override;
  void groupEnded() override;

  // How long a group's first click waits for the cursor's position: connecting the streams and
  // the frame after the pixel's move take some 50 ms.
  static constexpr int kCursorReadBound = 150;
  // Reads in a row without a cursor after which a session reads no more.
  static constexpr int kUnseenReadsBeforeGivingUp = 3;
  // How long after the streams run the pixel's move is made again when no frame has come.
  static constexpr int kNudgeAgainAfter = 50;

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
  // Sends the move to position after the calls before, with the releases of the modifiers, if
  // any; false when there is no stream to move on.
  bool sendMove(ScreenPoint position);
  void askCursorModes();
  void openCursorStreams();
  void cursorRead(std::optional<ScreenPoint> home);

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
  // The cursor modes the desktop's screen casts offer, and whether the session asked for the
  // cursor's position in them.
  unsigned cursorModes_ = 0;
  bool cursorMetadata_ = false;
  std::unique_ptr<CursorStreams> cursor_;  // once PipeWire has taken the session's remote
  // The groups playing (one plays inside another's pause), and where the cursor was as the
  // outermost started, once read.
  int groupsPlaying_ = 0;
  std::optional<ScreenPoint> home_;
  // Reading: the streams are being connected, then their frames watched for the cursor.
  enum class Reading { None, Connecting, Watching } reading_ = Reading::None;
  bool homeWhenRead_ = false;  // the group ended while the cursor was still being read
  unsigned read_ = 0;          // which read is the current one; older answers go nowhere
  bool lastSeenOnRightHalf_ = false;
  int unseenReads_ = 0;  // the reads in a row that found no cursor
  double nudged_ = 0;    // how far the read has moved the cursor, in logical pixels
  // How long the read held the group's first click back, and the clicks of the group so far.
  QElapsedTimer readTime_;
  int readMs_ = 0;
  int clicksInGroup_ = 0;
};

}  // namespace quintrel::wayland
