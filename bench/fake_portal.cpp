// A stand-in for the desktop portal, for the start-up benchmark: it owns
// org.freedesktop.portal.Desktop on the session bus it is given and answers every call after a
// delay, or never. Properties.Get says every interface is there (version 1); Register answers
// empty; any other method answers with a request path whose Response never comes.
//   fake_portal MILLISECONDS   (a negative delay: never answer)
// Prints "ready" once it owns the name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

QDBusMessage answerTo(const QDBusMessage& call) {
  if (call.member() == QLatin1String("Get")) {
    return call.createReply(QVariant::fromValue(QDBusVariant(1u)));
  }
  if (call.member() == QLatin1String("Register")) return call.createReply();
  return call.createReply(QVariant::fromValue(
      QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/fake/never"))));
}

class SlowPortal final : public QDBusVirtualObject {
 public:
  explicit SlowPortal(int delay) : delay_(delay) {}

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage || delay_ < 0) return true;
    QTimer::singleShot(delay_, this, [message, connection] {
      QDBusConnection(connection).send(answerTo(message));
    });
    return true;
  }
  QString introspect(const QString&) const override { return {}; }

 private:
  int delay_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: fake_portal MILLISECONDS\n");
    return 2;
  }
  SlowPortal portal(std::atoi(argv[1]));
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                 QDBusConnection::SubPath) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
    std::fprintf(stderr, "fake_portal: the name is taken, or there is no session bus\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return QCoreApplication::exec();
}
