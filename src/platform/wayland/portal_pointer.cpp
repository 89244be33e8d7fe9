#include "platform/wayland/portal_pointer.h"

#include <fcntl.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QPoint>
#include <QTimer>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/wayland/modifier_key_codes.h"
#include "platform/wayland/portal_request.h"
#include "platform/wayland/portal_trace.h"

namespace quintrel::wayland {
namespace {

const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kScreenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
constexpr unsigned kKeyboardDevice = 1;
constexpr unsigned kPointerDevice = 2;
constexpr unsigned kMonitorSource = 1;
constexpr unsigned kMetadataCursor = 4;
constexpr unsigned kPersistUntilRevoked = 2;
constexpr int kLeftButtonCode = 0x110;  // BTN_LEFT of the Linux input codes
constexpr int kRightButtonCode = 0x111;
// More clicks than any group makes before a consent dialog is answered; the oldest go first.
constexpr std::size_t kMostPendingClicks = 256;

QPoint pairOf(const QVariant& value) {
  int first = 0, second = 0;
  if (value.canConvert<QDBusArgument>()) {
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginStructure();
    argument >> first >> second;
    argument.endStructure();
  }
  return {first, second};
}

std::vector<StreamArea> streamsOf(const QVariant& value) {
  std::vector<StreamArea> streams;
  if (!value.canConvert<QDBusArgument>()) return streams;
  const QDBusArgument argument = value.value<QDBusArgument>();
  argument.beginArray();
  while (!argument.atEnd()) {
    uint node = 0;
    QVariantMap properties;
    argument.beginStructure();
    argument >> node >> properties;
    argument.endStructure();
    const QVariant position = properties.value(QStringLiteral("position"));
    const QPoint topLeft = pairOf(position);
    const QPoint size = pairOf(properties.value(QStringLiteral("size")));
    streams.push_back({node, topLeft.x(), topLeft.y(), size.x(), size.y(), 1, position.isValid()});
  }
  argument.endArray();
  return streams;
}

QVariant sessionArgument(const QString& session) {
  return QVariant::fromValue(QDBusObjectPath(session));
}

}  // namespace

PortalPointer::PortalPointer(RestoreTokenFile tokens, ArrangeStreams arrange, Refused refused,
                             DesktopWays ways)
    : events_(new OrderedPortalCalls(this)),
      tokens_(std::move(tokens)),
      arrange_(std::move(arrange)),
      refused_(std::move(refused)),
      ways_(ways) {
  watchPortalRestarts(this, [this] { portalRestarted(); });
  // The session starts as soon as the program runs, not at the first click: a consent dialog
  // then never comes in the middle of a hotkey's playback, and the first group's clicks keep
  // their pauses instead of waiting together for the session.
  QTimer::singleShot(0, this, [this] {
    if (state_ == State::Idle) start();
  });
}

PortalPointer::~PortalPointer() {
  if (pending_) pending_->abandon();
  closePortalSession(session_);
}

void PortalPointer::click(MouseButton button) {
  const PendingClick click{position_, button};
  // The group's first click waited for the cursor's read; the later ones wait as long, so that
  // each keeps its pause after the one before.
  if (state_ == State::Ready && groupsPlaying_ > 0 && clicksInGroup_++ > 0 && readMs_ > 0) {
    events_->pause(readMs_);
  }
  if (state_ == State::Ready) return send(click);
  if (clicks_.size() == kMostPendingClicks) clicks_.pop_front();
  clicks_.push_back(click);
  if (state_ == State::Idle) start();
}

void PortalPointer::step(const QString& interface, const QString& method, QVariantList arguments,
                         void (PortalPointer::*next)(const QVariantMap&)) {
  pending_ = callPortal(interface, method, std::move(arguments), this,
                        [this, next](const PortalReply& reply) {
                          pending_ = nullptr;
                          if (!reply.end.succeeded()) {
                            qWarning("quintrel: the desktop refused remote control");
                            return fail(refusalOf(reply.end));
                          }
                          (this->*next)(reply.results);
                        });
}

void PortalPointer::start() {
  state_ = State::Starting;
  // Answered long before the session's sources are chosen, two requests later.
  askCursorModes();
  const QVariantMap options{
      {QStringLiteral("session_handle_token"), portalToken(QStringLiteral("quintrel_pointer"))}};
  step(kRemoteDesktop, QStringLiteral("CreateSession"), {options}, &PortalPointer::selectDevices);
}

void PortalPointer::selectDevices(const QVariantMap& results) {
  const QVariant handle = results.value(QStringLiteral("session_handle"));
  session_ = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                  : handle.toString();
  if (session_.isEmpty()) return fail({DesktopRefusal::Why::Failed, {}});
  portalBus().connect(kPortalService, session_, QStringLiteral("org.freedesktop.portal.Session"),
                      QStringLiteral("Closed"), this, SLOT(sessionClosed()));
  // The keyboard only to release the modifiers of a hotkey the user still holds.
  const unsigned devices =
      ways_.releasesKeysOfAllKeyboards ? kKeyboardDevice | kPointerDevice : kPointerDevice;
  QVariantMap options{{QStringLiteral("types"), devices},
                      {QStringLiteral("persist_mode"), kPersistUntilRevoked}};
  const std::string token = tokens_.read();
  if (!token.empty())
    options.insert(QStringLiteral("restore_token"), QString::fromStdString(token));
  step(kRemoteDesktop, QStringLiteral("SelectDevices"), {sessionArgument(session_), options},
       &PortalPointer::selectSources);
}

void PortalPointer::selectSources(const QVariantMap&) {
  QVariantMap options{{QStringLiteral("types"), kMonitorSource},
                      {QStringLiteral("multiple"), true}};
  // The cursor's position in the frames' metadata, not drawn into them.
  cursorMetadata_ = (cursorModes_ & kMetadataCursor) != 0;
  if (cursorMetadata_) options.insert(QStringLiteral("cursor_mode"), kMetadataCursor);
  step(kScreenCast, QStringLiteral("SelectSources"), {sessionArgument(session_), options},
       &PortalPointer::startSession);
}

void PortalPointer::startSession(const QVariantMap&) {
  step(kRemoteDesktop, QStringLiteral("Start"),
       {sessionArgument(session_), QString(), QVariantMap{}}, &PortalPointer::started);
}

void PortalPointer::started(const QVariantMap& results) {
  const QString token = results.value(QStringLiteral("restore_token")).toString();
  if (!token.isEmpty() && !tokens_.write(token.toStdString())) {
    qWarning("quintrel: cannot keep the remote-desktop consent; the desktop will ask again");
  }
  const unsigned devices = results.value(QStringLiteral("devices"), kPointerDevice).toUInt();
  keyboard_ = (devices & kKeyboardDevice) != 0;
  streams_ = streamsOf(results.value(QStringLiteral("streams")));
  if ((devices & kPointerDevice) == 0 || streams_.empty()) {
    qWarning("quintrel: the desktop gave no pointer or no monitor to click on");
    return fail({DesktopRefusal::Why::Failed, {}});
  }
  positionsOnLastStream_ = std::none_of(streams_.begin(), streams_.end(),
                                        [](const StreamArea& area) { return area.positioned; });
  primary_ = arrange_ ? arrange_(streams_) : primaryStreamOf(streams_, 0, 0);
  state_ = State::Ready;
  for (const PendingClick& click : clicks_) send(click);
  clicks_.clear();
  if (cursorMetadata_) openCursorStreams();
}

void PortalPointer::forgetSession() {
  if (pending_) pending_->abandon();
  pending_ = nullptr;
  events_->clear();
  session_.clear();
  streams_.clear();
  state_ = State::Idle;
  cursor_.reset();
  unseenReads_ = 0;
  ++read_;
  reading_ = Reading::None;
  homeWhenRead_ = false;
  home_.reset();
}

void PortalPointer::fail(const DesktopRefusal& refusal) {
  closePortalSession(session_);
  forgetSession();
  const bool clicksLost = !clicks_.empty();
  clicks_.clear();
  // Without a click waiting, only the session asked for at the start is told of: the user then
  // knows before pressing a hotkey, and is not told again of each later try.
  if (!clicksLost && refusalToldAtStart_) return;
  refusalToldAtStart_ = true;
  if (refused_) refused_(refusal, clicksLost);
}

void PortalPointer::sessionClosed() {
  // The desktop ended the session (the user revoked it): the next click makes a new one.
  forgetSession();
}

void PortalPointer::portalRestarted() {
  // The new portal knows no session of the program: clicks waiting ask it at once, the others at
  // the next click.
  forgetSession();
  if (!clicks_.empty()) start();
}

void PortalPointer::send(const PendingClick& click) {
  if (!sendMove(click.position)) return;
  // Where the desktop takes a button right after a move to the window that was under the pointer
  // before it (mutter), the press and release would reach that window, not the one clicked.
  if (ways_.pressAfterMoveMs > 0) events_->pause(ways_.pressAfterMoveMs);
  const int button = click.button == MouseButton::Left ? kLeftButtonCode : kRightButtonCode;
  for (const uint state : {1u, 0u}) {
    events_->call(kRemoteDesktop, QStringLiteral("NotifyPointerButton"),
                  {sessionArgument(session_), QVariantMap{}, button, state});
  }
}

bool PortalPointer::sendMove(ScreenPoint position) {
  const std::optional<StreamPosition> at = streamPositionOf(position, streams_, primary_);
  if (!at) return false;
  const PointerMove move =
      positionsOnLastStream_ ? moveOnLastStream(*at, streams_) : PointerMove{*at};
  const QVariant session = sessionArgument(session_);
  // The releases and the move go together: only the button must come after all of them.
  using Sending = OrderedPortalCalls::Sending;
  Sending sending = Sending::AfterAnswers;
  if (keyboard_) {
    for (const int code : modifierKeyCodes(std::exchange(releaseBeforeClick_, 0u))) {
      events_->call(kRemoteDesktop, QStringLiteral("NotifyKeyboardKeycode"),
                    {session, QVariantMap{}, code, 0u}, sending);
      sending = Sending::WithPrevious;
    }
  }
  events_->call(kRemoteDesktop, QStringLiteral("NotifyPointerMotionAbsolute"),
                {session, QVariantMap{}, move.absolute.node, move.absolute.x, move.absolute.y},
                sending);
  if (move.dx != 0 || move.dy != 0) {
    events_->call(kRemoteDesktop, QStringLiteral("NotifyPointerMotion"),
                  {session, QVariantMap{}, move.dx, move.dy});
  }
  return true;
}

void PortalPointer::groupStarts() {
  if (groupsPlaying_++ > 0) return;
  home_.reset();
  homeWhenRead_ = false;
  clicksInGroup_ = 0;
  readMs_ = 0;
  if (!cursor_ || state_ != State::Ready || unseenReads_ >= kUnseenReadsBeforeGivingUp) return;
  // The group's first move must not come before the frame that shows the cursor: the read would
  // find it where the group clicked. KWin sends a frame for a move of the cursor once the streams
  // run: a move of a pixel, away from the nearer side of the monitor where it was last seen (on
  // the edge it would not move), and taken back from the position that frame shows.
  tracePortalStep("cursor", "read");
  readTime_.start();
  reading_ = Reading::Connecting;
  const unsigned read = ++read_;
  const double nudge = lastSeenOnRightHalf_ ? -1 : 1;
  nudged_ = 0;
  events_->hold();
  events_->call(kRemoteDesktop, QStringLiteral("NotifyPointerMotion"),
                {sessionArgument(session_), QVariantMap{}, nudge, 0.0});
  events_->hold();
  cursor_->connect([this, read, nudge] {
    if (read != read_ || reading_ != Reading::Connecting) return;
    reading_ = Reading::Watching;
    cursor_->watch([this, read](const CursorSeen& seen) {
      if (read != read_ || reading_ != Reading::Watching) return;
      lastSeenOnRightHalf_ = seen.x * 2 > seen.frameWidth;
      const auto on = std::find_if(streams_.begin(), streams_.end(),
                                   [&](const StreamArea& area) { return area.node == seen.node; });
      std::optional<ScreenPoint> home;
      if (on != streams_.end() && seen.frameWidth > 0 && seen.frameHeight > 0) {
        // Frames may come in the monitor's physical pixels (Plasma 5.27) or its logical ones.
        const StreamPosition at{on->node, seen.x * on->width / seen.frameWidth - nudged_,
                                seen.y * on->height / seen.frameHeight};
        home = screenPointOf(at, streams_, primary_);
      }
      cursorRead(home);
    });
    events_->release();  // the nudge goes
    nudged_ = nudge;
    // KWin may take the move before its own end of the stream runs, and then sends no frame for
    // it: a move back makes another. A frame for the first move comes within a millisecond or
    // two of its answer; one that comes later than the move back would be a pixel off.
    QTimer::singleShot(kNudgeAgainAfter, this, [this, read, nudge] {
      if (read != read_ || reading_ != Reading::Watching) return;
      if (events_->callAtHold(kRemoteDesktop, QStringLiteral("NotifyPointerMotion"),
                              {sessionArgument(session_), QVariantMap{}, -nudge, 0.0})) {
        tracePortalStep("cursor", "nudge-again");
        nudged_ = 0;
      }
    });
  });
  QTimer::singleShot(kCursorReadBound, this, [this, read] {
    if (read != read_ || reading_ == Reading::None) return;
    qWarning("quintrel: the desktop showed no cursor in time; the pointer stays where it clicks");
    cursorRead(std::nullopt);
  });
}

void PortalPointer::cursorRead(std::optional<ScreenPoint> home) {
  tracePortalStep("cursor", home ? "seen" : "unseen");
  // The clicks go first; then the streams are disconnected, as a connected stream would wake the
  // program for every frame of a video playing elsewhere.
  if (reading_ == Reading::Connecting) events_->release();
  events_->release();
  readMs_ = int(readTime_.elapsed());
  if (cursor_) cursor_->stop();
  reading_ = Reading::None;
  home_ = home;
  if (std::exchange(homeWhenRead_, false) && home_) sendMove(*home_);
  // A desktop whose casts show no cursor (headless mutter sends frames without one) would hold
  // every group's clicks back for nothing: after a few reads in a row without it, the session
  // stops reading.
  unseenReads_ = home ? 0 : unseenReads_ + 1;
  if (unseenReads_ == kUnseenReadsBeforeGivingUp) {
    qWarning(
        "quintrel: the desktop's screen casts show no cursor; the pointer stays where it "
        "clicks");
  }
}

void PortalPointer::groupEnded() {
  if (groupsPlaying_ == 0 || --groupsPlaying_ > 0) return;
  if (reading_ != Reading::None) {
    homeWhenRead_ = true;
    return;
  }
  if (home_ && state_ == State::Ready) sendMove(*home_);
}

void PortalPointer::askCursorModes() {
  QDBusMessage get = QDBusMessage::createMethodCall(
      kPortalService, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("Get"));
  get << kScreenCast << QStringLiteral("AvailableCursorModes");
  auto* watcher = new QDBusPendingCallWatcher(portalBus().asyncCall(get), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *finished;
            cursorModes_ = reply.isError() ? 0u : reply.value().variant().toUInt();
            tracePortalStep("cursor-modes", std::to_string(cursorModes_).c_str());
          });
}

void PortalPointer::openCursorStreams() {
  QDBusMessage open = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kScreenCast,
                                                     QStringLiteral("OpenPipeWireRemote"));
  open.setArguments({sessionArgument(session_), QVariantMap{}});
  auto* watcher = new QDBusPendingCallWatcher(portalBus().asyncCall(open), this);
  const QString session = session_;
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, session](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *finished;
            if (reply.isError()) {
              qWarning(
                  "quintrel: the desktop gave no PipeWire remote: %s; the pointer stays "
                  "where it clicks",
                  qPrintable(reply.error().message()));
              return;
            }
            if (session != session_ || state_ != State::Ready) return;
            // The reply's descriptor closes with it; PipeWire keeps a copy of its own.
            const int remote = fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 3);
            if (remote < 0) return;
            std::vector<unsigned> nodes;
            for (const StreamArea& stream : streams_) nodes.push_back(stream.node);
            cursor_ = CursorStreams::open(remote, std::move(nodes), this);
            tracePortalStep("cursor", cursor_ ? "streams" : "no-streams");
            // The first connection of a session takes longest (the formats are agreed, the
            // desktop's buffers made): made once now, it does not hold back the first group.
            if (cursor_ && reading_ == Reading::None) {
              cursor_->connect([this] {
                if (reading_ == Reading::None) cursor_->stop();
              });
            }
          });
}

}  // namespace quintrel::wayland
