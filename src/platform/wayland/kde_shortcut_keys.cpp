/*
 * Finds which shortcuts the KDE global-shortcut daemon left without a key. It tries each candidate
 * component name in turn on the portal's bus with blocking calls. For a name it first asks for the
 * component's object path, then for that component's shortcut infos. The first component that
 * answers both calls decides the result, even when its set is empty. A component whose call fails
 * or returns no arguments is skipped.
 */
#include "platform/wayland/kde_shortcut_keys.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QList>

#include "platform/wayland/portal_request.h"

namespace quintrel::wayland {
namespace {

const QString kDaemon = QStringLiteral("org.kde.kglobalaccel");
// Each call blocks for at most this long, and a component can take two calls, so a run over
// several components can block for several times this bound.
constexpr int kAnswerMilliseconds = 2000;

QDBusMessage askDaemon(const QString& path, const QString& interface, const QString& method,
                       const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(kDaemon, path, interface, method);
  call.setArguments(arguments);
  return portalBus().call(call, QDBus::Block, kAnswerMilliseconds);
}

// The shortcuts without a key among the component's shortcut infos, a(ssssssaiai): unique name,
// friendly name, component and context names, then the keys bound now and the default keys.
QSet<QString> withoutKeys(const QDBusArgument& infos) {
  QSet<QString> found;
  infos.beginArray();
  while (!infos.atEnd()) {
    QString names[6];
    QList<int> keys, defaultKeys;
    infos.beginStructure();
    // The six strings are read in the signature's order to keep the stream aligned; only names[0],
    // the unique name, is kept.
    for (QString& name : names) infos >> name;
    infos >> keys >> defaultKeys;
    infos.endStructure();
    bool anyKey = false;
    // A key of 0 counts as no key, and so does an empty list: keys [] and [0] both mark the
    // shortcut, while [0, 5] does not.
    for (const int key : keys) anyKey = anyKey || key != 0;
    if (!anyKey) found.insert(names[0]);
  }
  infos.endArray();
  return found;
}

}  // namespace

std::optional<QSet<QString>> kdeShortcutsWithoutKeys(const QStringList& components) {
  const QDBusConnectionInterface* bus = portalBus().interface();
  // Without the daemon on the bus there is no answer to give, which is different from an empty
  // set.
  if (bus == nullptr || !bus->isServiceRegistered(kDaemon).value()) return std::nullopt;
  for (const QString& component : components) {
    const QDBusMessage path =
        askDaemon(QStringLiteral("/kglobalaccel"), QStringLiteral("org.kde.KGlobalAccel"),
                  QStringLiteral("getComponent"), {component});
    if (path.type() != QDBusMessage::ReplyMessage || path.arguments().isEmpty()) continue;
    const QDBusMessage infos = askDaemon(path.arguments().first().value<QDBusObjectPath>().path(),
                                         QStringLiteral("org.kde.kglobalaccel.Component"),
                                         QStringLiteral("allShortcutInfos"), {});
    if (infos.type() != QDBusMessage::ReplyMessage || infos.arguments().isEmpty()) continue;
    // Returns inside the loop, so later components are never asked once one has answered.
    return withoutKeys(infos.arguments().first().value<QDBusArgument>());
  }
  return std::nullopt;
}

}  // namespace quintrel::wayland
