/*
 * Sends one asynchronous Properties.Get of "version" per interface on the portal's own connection.
 * Every reply handler shares one record of the answers and a count of those still waiting, and the
 * last handler to finish hands the whole map to done.
 */
#include "platform/wayland/portal_versions.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <memory>
#include <utility>

#include "platform/wayland/portal_request.h"

namespace quintrel::wayland {

void askPortalVersions(const QStringList& interfaces, int timeoutMs, QObject* context,
                       std::function<void(const PortalVersions&)> done) {
  struct Answers {
    PortalVersions versions;
    qsizetype waiting = 0;
    std::function<void(const PortalVersions&)> done;
  };
  // Shared, so the record outlives this function until the last reply handler has run.
  auto answers = std::make_shared<Answers>();
  answers->waiting = interfaces.size();
  answers->done = std::move(done);
  // With no interfaces no reply would ever come, so done runs at once with the empty map.
  if (interfaces.isEmpty()) {
    answers->done(answers->versions);
    return;
  }
  for (const QString& interface : interfaces) {
    // Preset to 0, so an error or a timeout leaves that interface at 0.
    answers->versions.insert(interface, 0);
    QDBusMessage get = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << interface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(portalBus().asyncCall(get, timeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [answers, interface](QDBusPendingCallWatcher* finished) {
                       finished->deleteLater();
                       const QDBusPendingReply<QDBusVariant> reply = *finished;
                       if (!reply.isError()) {
                         answers->versions[interface] = reply.value().variant().toUInt();
                       }
                       // Errors and timeouts count down too, so done runs once, after the last
                       // reply.
                       if (--answers->waiting == 0) answers->done(answers->versions);
                     });
  }
}

}  // namespace quintrel::wayland
