#include "platform/wayland/portal_request.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <utility>

namespace quintrel::wayland {
namespace {

const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kSessionInterface = QStringLiteral("org.freedesktop.portal.Session");

// The path a request of this connection with token will have. The portal sends Response there,
// possibly before the call's own answer arrives, so the program listens there before it calls.
QString requestPathFor(const QString& token) {
  QString sender = QDBusConnection::sessionBus().baseService();
  sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

}  // namespace

// Waits for the Response of one request; gone once it has passed the answer on.
class PortalResponseWait final : public QObject {
  Q_OBJECT

 public:
  PortalResponseWait(QObject* context, std::function<void(unsigned, const QVariantMap&)> done)
      : QObject(context), done_(std::move(done)) {}

  bool listen(const QString& path) {
    if (path == path_) return true;
    if (!path_.isEmpty()) {
      QDBusConnection::sessionBus().disconnect(kPortalService, path_, kRequestInterface,
                                               QStringLiteral("Response"), this,
                                               SLOT(response(uint, QVariantMap)));
    }
    path_ = path;
    return QDBusConnection::sessionBus().connect(kPortalService, path_, kRequestInterface,
                                                 QStringLiteral("Response"), this,
                                                 SLOT(response(uint, QVariantMap)));
  }

  void fail() { finish(2, {}); }

 public slots:
  void response(uint code, const QVariantMap& results) { finish(code, results); }

 private:
  void finish(unsigned code, const QVariantMap& results) {
    if (!done_) return;
    QDBusConnection::sessionBus().disconnect(kPortalService, path_, kRequestInterface,
                                             QStringLiteral("Response"), this,
                                             SLOT(response(uint, QVariantMap)));
    // The answer may start the next call, or destroy the context: nothing of this object is
    // used after it.
    auto done = std::move(done_);
    done_ = nullptr;
    deleteLater();
    done(code, results);
  }

  std::function<void(unsigned, const QVariantMap&)> done_;
  QString path_;
};

unsigned portalVersion(const QString& interface) {
  QDBusMessage get = QDBusMessage::createMethodCall(
      kPortalService, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("Get"));
  get << interface << QStringLiteral("version");
  const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 5000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return 0;
  return reply.arguments().first().value<QDBusVariant>().variant().toUInt();
}

void registerHostApplication(const QString& applicationId) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      kPortalService, kPortalPath, QStringLiteral("org.freedesktop.host.portal.Registry"),
      QStringLiteral("Register"));
  call << applicationId << QVariantMap{};
  QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
}

QString portalToken(const QString& prefix) {
  static unsigned counter = 0;
  return prefix + QString::number(++counter);
}

void callPortal(const QString& interface, const QString& method, QVariantList arguments,
                QObject* context, std::function<void(unsigned, const QVariantMap&)> done) {
  const QString token = portalToken(QStringLiteral("quintrel_request"));
  if (!arguments.isEmpty()) {
    QVariantMap options = arguments.last().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.last() = options;
  }
  auto* wait = new PortalResponseWait(context, std::move(done));
  wait->listen(requestPathFor(token));

  QDBusMessage call =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, interface, method);
  call.setArguments(arguments);
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), wait);
  QObject::connect(
      watcher, &QDBusPendingCallWatcher::finished, wait, [wait](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError()) {
          qWarning("quintrel: the portal refused a call: %s", qPrintable(reply.error().message()));
          wait->fail();
          return;
        }
        // An older portal may choose the path itself.
        wait->listen(reply.value().path());
      });
}

void OrderedPortalCalls::call(const QString& interface, const QString& method,
                              const QVariantList& arguments) {
  QDBusMessage message =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, interface, method);
  message.setArguments(arguments);
  waiting_.push_back(message);
  if (!answerPending_) sendNext();
}

void OrderedPortalCalls::sendNext() {
  if (waiting_.empty()) return;
  answerPending_ = true;
  auto* watcher =
      new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(waiting_.front()), this);
  waiting_.pop_front();
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            if (finished->isError()) {
              qWarning("quintrel: the portal refused a pointer event: %s",
                       qPrintable(finished->error().message()));
            }
            answerPending_ = false;
            sendNext();
          });
}

void closePortalSession(const QString& sessionHandle) {
  if (sessionHandle.isEmpty()) return;
  QDBusConnection::sessionBus().send(QDBusMessage::createMethodCall(
      kPortalService, sessionHandle, kSessionInterface, QStringLiteral("Close")));
}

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
  if (value.canConvert<QDBusArgument>()) value.value<QDBusArgument>() >> shortcuts;
  return shortcuts;
}

}  // namespace quintrel::wayland

#include "portal_request.moc"
