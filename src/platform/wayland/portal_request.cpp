/*
 * Talks to the desktop portal over one named session-bus connection, and keeps the program's
 * application id registered with whichever process owns the portal service, sending it again,
 * blocking, before the first call after that owner changes. callPortal sends a request-style call.
 * It listens on the predicted request path before calling, and its PortalCall hands the caller at
 * most one end: a Response, a D-Bus error, or Silent after kPortalAnswerBound. abandon drops the
 * call without answering. OrderedPortalCalls queues calls, pauses and holds, and sends each call
 * only once the answers to earlier ones are in; WithPrevious calls go out together with the call
 * before them. The file also closes sessions and marshals shortcut lists.
 */
#include "platform/wayland/portal_request.h"

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>
#include <utility>

#include "platform/wayland/portal_trace.h"

namespace quintrel::wayland {
namespace {

const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kSessionInterface = QStringLiteral("org.freedesktop.portal.Session");
// Bounds both the blocking Register sent after a restart and the asynchronous one sent at startup.
constexpr int kBlockingAnswerMilliseconds = 5000;

// What the portal knows of the program's application id.
struct Registration {
  QString applicationId;
  QString owner;     // the portal's unique name when the id was last sent
  bool due = false;  // the portal now running has not had it
};

// A function-local static, so every caller in the process shares one registration record.
Registration& registration() {
  static Registration state;
  return state;
}

// Empty when the bus has no interface or the service has no owner; a later owner change then never
// matches it.
QString portalOwner() {
  const QDBusConnectionInterface* bus = portalBus().interface();
  if (bus == nullptr) return {};
  const QDBusReply<QString> owner = bus->serviceOwner(kPortalService);
  return owner.isValid() ? owner.value() : QString();
}

QDBusMessage registerCall() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      kPortalService, kPortalPath, QStringLiteral("org.freedesktop.host.portal.Registry"),
      QStringLiteral("Register"));
  call << registration().applicationId << QVariantMap{};
  return call;
}

// Records the owner after each Register, whatever its outcome. Errors for which lacksRegistry
// holds are silent, and any other error is logged at most once per run.
void registered(const QDBusMessage& reply) {
  Registration& state = registration();
  // The call starts a portal that was not running yet: its name is known only now.
  state.owner = portalOwner();
  if (reply.type() != QDBusMessage::ErrorMessage) return;
  if (lacksRegistry(reply.errorName().toStdString())) return;
  static bool told = false;
  if (told) return;
  told = true;
  qWarning("quintrel: the desktop portal did not register the application id %s: %s: %s",
           qPrintable(state.applicationId), qPrintable(reply.errorName()),
           qPrintable(reply.errorMessage()));
}

// Again for a portal that has restarted, before the call that finds it: a call after a restart
// is rare, and is the user's own (an apply, a click).
void registerNow() {
  registration().due = false;
  // Blocks the event loop for up to 5 s. due is cleared first, so a failing Register is not
  // repeated before every later call.
  registered(portalBus().call(registerCall(), QDBus::Block, kBlockingAnswerMilliseconds));
}

// Before every call to the portal: nothing may reach a portal before the id does.
void registerWhenDue() {
  if (registration().due) registerNow();
}

// The path of a portal object of kind ("request", "session") that this connection names token.
QString objectPathFor(const QString& kind, const QString& token) {
  // Turns the unique name into a path element: ":1.42" becomes "1_42", so token quintrel_request3
  // gives /org/freedesktop/portal/desktop/request/1_42/quintrel_request3.
  QString sender = portalBus().baseService();
  sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return QStringLiteral("/org/freedesktop/portal/desktop/%1/%2/%3").arg(kind, sender, token);
}

void closeRequest(const QString& path) {
  // No path known yet means there is nothing to close at the desktop.
  if (path.isEmpty()) return;
  portalBus().send(QDBusMessage::createMethodCall(kPortalService, path, kRequestInterface,
                                                  QStringLiteral("Close")));
}

}  // namespace

// connectToBus with a fixed name returns the same named connection each time, so every call shares
// the one unique name that objectPathFor builds paths from.
QDBusConnection portalBus() {
  return QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                       QStringLiteral("quintrel-portals"));
}

void registerPortalApplication(const QString& applicationId, QObject* context,
                               std::function<void()> done) {
  registration().applicationId = applicationId;
  // This call registers the id itself, so no blocking Register is due. done runs after the answer,
  // whether it succeeded or failed.
  registration().due = false;
  auto* watcher = new QDBusPendingCallWatcher(
      portalBus().asyncCall(registerCall(), kBlockingAnswerMilliseconds), context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                   [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                     finished->deleteLater();
                     registered(finished->reply());
                     done();
                   });
}

void watchPortalRestarts(QObject* context, std::function<void()> restarted) {
  auto* watcher = new QDBusServiceWatcher(kPortalService, portalBus(),
                                          QDBusServiceWatcher::WatchForOwnerChange, context);
  QObject::connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, context,
                   [restarted = std::move(restarted)](const QString&, const QString& oldOwner,
                                                      const QString& newOwner) {
                     Registration& state = registration();
                     // A portal the program's own call has just started has had the id.
                     if (newOwner != state.owner) state.due = !state.applicationId.isEmpty();
                     // The portal's first appearance (no old owner) only marks the id due; the
                     // callback runs only for a portal that replaced another.
                     if (!oldOwner.isEmpty()) restarted();
                   });
}

PortalCall::PortalCall(QObject* context, std::function<void(const PortalReply&)> done)
    : QObject(context), done_(std::move(done)) {
  // Without an answer in time, the request is closed at the desktop and the call ends Silent. If
  // an answer came first, finish's guard turns this into a no-op.
  QTimer::singleShot(kPortalAnswerBound, this, [this] {
    closeRequest(path_);
    finish({{PortalEnd::Kind::Silent, 0, {}}, {}});
  });
}

bool PortalCall::listen(const QString& path) {
  // The same path keeps its subscription. A new path drops the old one first, so a call listens on
  // at most one request path.
  if (path == path_) return true;
  stopListening();
  path_ = path;
  return portalBus().connect(kPortalService, path_, kRequestInterface, QStringLiteral("Response"),
                             this, SLOT(response(uint, QVariantMap)));
}

void PortalCall::stopListening() {
  if (path_.isEmpty()) return;
  portalBus().disconnect(kPortalService, path_, kRequestInterface, QStringLiteral("Response"), this,
                         SLOT(response(uint, QVariantMap)));
}

void PortalCall::response(uint code, const QVariantMap& results) {
  finish({{PortalEnd::Kind::Response, code, {}}, results});
}

// done_ is emptied before the callback runs, so a later Response, error or timeout finds it gone:
// each call answers at most once.
void PortalCall::finish(PortalReply reply) {
  if (!done_) return;
  stopListening();
  // The answer may start the next call, or destroy the context: nothing of this object is used
  // after it.
  auto done = std::move(done_);
  done_ = nullptr;
  deleteLater();
  done(reply);
}

// Closes the request at the portal and drops the callback without calling it.
void PortalCall::abandon() {
  if (!done_) return;
  stopListening();
  closeRequest(path_);
  done_ = nullptr;
  deleteLater();
}

QString sessionPathFor(const QString& token) {
  return objectPathFor(QStringLiteral("session"), token);
}

QString portalToken(const QString& prefix) {
  // One counter serves every prefix, so tokens are unique within a run: quintrel_request1 may be
  // followed by quintrel_pointer2.
  static unsigned counter = 0;
  return prefix + QString::number(++counter);
}

PortalCall* callPortal(const QString& interface, const QString& method, QVariantList arguments,
                       QObject* context, std::function<void(const PortalReply&)> done) {
  registerWhenDue();
  const QString token = portalToken(QStringLiteral("quintrel_request"));
  // handle_token goes into the last argument, which must be the options map; a call without
  // arguments carries no token.
  if (!arguments.isEmpty()) {
    QVariantMap options = arguments.last().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.last() = options;
  }
  auto* wait = new PortalCall(context, std::move(done));
  // The portal sends Response there, possibly before the call's own answer arrives, so the
  // program listens there before it calls.
  wait->listen(objectPathFor(QStringLiteral("request"), token));

  QDBusMessage call =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, interface, method);
  call.setArguments(arguments);
  auto* watcher = new QDBusPendingCallWatcher(portalBus().asyncCall(call), wait);
  QObject::connect(
      watcher, &QDBusPendingCallWatcher::finished, wait, [wait](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError()) {
          qWarning("quintrel: the portal refused a call: %s: %s", qPrintable(reply.error().name()),
                   qPrintable(reply.error().message()));
          // A refused call ends as Error with code 2 and the D-Bus error name.
          wait->finish({{PortalEnd::Kind::Error, 2, reply.error().name().toStdString()}, {}});
          return;
        }
        // An older portal may choose the path itself.
        wait->listen(reply.value().path());
      });
  return wait;
}

void OrderedPortalCalls::call(const QString& interface, const QString& method,
                              const QVariantList& arguments, Sending sending) {
  QDBusMessage message =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, interface, method);
  message.setArguments(arguments);
  // Sent at once when the call it goes with is out and nothing is queued between them.
  if (sending == Sending::WithPrevious && answersPending_ > 0 && !pausing_ && waiting_.empty()) {
    return send(message);
  }
  waiting_.push_back({message, 0, sending});
  // With nothing outstanding and no pause, the queue starts moving now.
  if (answersPending_ == 0 && !pausing_) sendNext();
}

void OrderedPortalCalls::pause(int milliseconds) {
  waiting_.push_back({QDBusMessage(), milliseconds});
  if (answersPending_ == 0 && !pausing_) sendNext();
}

void OrderedPortalCalls::hold() {
  waiting_.push_back({QDBusMessage(), 0, Sending::AfterAnswers, true});
  if (answersPending_ == 0 && !pausing_) sendNext();
}

void OrderedPortalCalls::release() {
  // A release that comes before its hold is reached is counted; sendNext then skips the next hold
  // it takes from the queue.
  if (!holding_) {
    ++released_;
    return;
  }
  holding_ = pausing_ = false;
  sendNext();
}

bool OrderedPortalCalls::callAtHold(const QString& interface, const QString& method,
                                    const QVariantList& arguments) {
  // Sends only while stopped at a hold with every earlier call answered. false tells the caller
  // nothing was sent.
  if (!holding_ || answersPending_ > 0) return false;
  QDBusMessage message =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, interface, method);
  message.setArguments(arguments);
  send(message);
  return true;
}

// Answers still outstanding keep counting down answersPending_, so the queue restarts cleanly with
// the next call.
void OrderedPortalCalls::clear() {
  waiting_.clear();
  released_ = 0;
  if (holding_) holding_ = pausing_ = false;
}

void OrderedPortalCalls::sendNext() {
  // Queue entries come in three kinds: a hold (hold set), a pause (an invalid message carrying
  // milliseconds) and a call.
  if (waiting_.empty()) return;
  if (waiting_.front().hold) {
    waiting_.pop_front();
    if (released_ > 0) {
      --released_;
      return sendNext();
    }
    // Holding also sets pausing_, so incoming answers do not restart the queue; only release does.
    holding_ = pausing_ = true;
    return;
  }
  if (waiting_.front().message.type() == QDBusMessage::InvalidMessage) {
    const int milliseconds = waiting_.front().pauseMilliseconds;
    waiting_.pop_front();
    // pausing_ keeps answer callbacks from sending until the timer fires.
    pausing_ = true;
    QTimer::singleShot(milliseconds, this, [this] {
      pausing_ = false;
      sendNext();
    });
    return;
  }
  // Sends the front call and every WithPrevious call right behind it. The next AfterAnswers entry
  // waits until every answer is in.
  send(waiting_.front().message);
  waiting_.pop_front();
  while (!waiting_.empty() && waiting_.front().sending == Sending::WithPrevious &&
         waiting_.front().message.type() != QDBusMessage::InvalidMessage) {
    send(waiting_.front().message);
    waiting_.pop_front();
  }
}

void OrderedPortalCalls::send(const QDBusMessage& message) {
  tracePortalStep("call", qPrintable(message.member()));
  registerWhenDue();
  // Counts the calls awaiting answers; the queue waits on this number.
  ++answersPending_;
  auto* watcher = new QDBusPendingCallWatcher(portalBus().asyncCall(message), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            tracePortalStep("answer");
            if (finished->isError()) {
              qWarning("quintrel: the portal refused a pointer event: %s",
                       qPrintable(finished->error().message()));
            }
            // A refused call still counts as answered, so one failure does not stall the queue.
            if (--answersPending_ == 0 && !pausing_) sendNext();
          });
}

void closePortalSession(const QString& sessionHandle, bool wait) {
  if (sessionHandle.isEmpty()) return;
  registerWhenDue();
  const QDBusMessage close = QDBusMessage::createMethodCall(
      kPortalService, sessionHandle, kSessionInterface, QStringLiteral("Close"));
  // Waiting blocks for up to 2 s; otherwise the Close is sent without waiting for its answer.
  if (wait) {
    portalBus().call(close, QDBus::Block, 2000);
  } else {
    portalBus().send(close);
  }
}

// Marshals a shortcut as the D-Bus structure (id, properties).
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.properties;
  argument.endStructure();
  return argument;
}

void registerPortalTypes() {
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<PortalShortcuts>();
}

PortalShortcuts portalShortcutsOf(const QVariant& value) {
  PortalShortcuts shortcuts;
  // A value that is not a D-Bus argument yields an empty list.
  if (value.canConvert<QDBusArgument>()) value.value<QDBusArgument>() >> shortcuts;
  return shortcuts;
}

}  // namespace quintrel::wayland
