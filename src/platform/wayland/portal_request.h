// Calls of the XDG desktop portals. A portal method answers at once with a request object and
// gives its real answer later, as the request's Response signal (0 success, 1 cancelled by the
// user, 2 anything else), on the Qt event loop like every other event of the program.
#pragma once

#include <QDBusArgument>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <deque>
#include <functional>

namespace quintrel::wayland {

inline const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// The interface's version on the session bus's portal; 0 when there is no portal or it does not
// offer the interface. Blocks for the answer: for the start-up only.
unsigned portalVersion(const QString& interface);

// Tells the portal which application this is, where the portal asks programs outside a sandbox
// to (GNOME's shortcuts need it); before any other portal call. Older portals know no such call.
void registerHostApplication(const QString& applicationId);

// Calls method of the portal's interface with arguments, whose last one is the options map: it
// gets a handle token of its own here. done receives the response code and the results; 2 and
// no results when the call itself failed. context ends the wait when it is destroyed first.
void callPortal(const QString& interface, const QString& method, QVariantList arguments,
                QObject* context, std::function<void(unsigned, const QVariantMap&)> done);

// Calls to the portal made one after another, each sent once the one before has been answered:
// the portal may handle calls that arrive together in any order (each in a thread of its own), and
// a button press must not overtake the move before it. Their answers are not looked at.
class OrderedPortalCalls final : public QObject {
 public:
  explicit OrderedPortalCalls(QObject* parent) : QObject(parent) {}
  void call(const QString& interface, const QString& method, const QVariantList& arguments);
  // Drops the calls not sent yet.
  void clear() { waiting_.clear(); }

 private:
  void sendNext();

  std::deque<QDBusMessage> waiting_;
  bool answerPending_ = false;
};

// Closes a portal session.
void closePortalSession(const QString& sessionHandle);

// A token for a portal object path, unique in this process: prefix and a counter.
QString portalToken(const QString& prefix);

// One shortcut of the global-shortcuts portal: its id and its properties.
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};
using PortalShortcuts = QList<PortalShortcut>;

// Makes PortalShortcuts known to Qt's D-Bus marshalling (a(sa{sv})); once before the first use.
void registerPortalTypes();
// The shortcuts of a results entry, as the portal sends them.
PortalShortcuts portalShortcutsOf(const QVariant& value);

}  // namespace quintrel::wayland

Q_DECLARE_METATYPE(quintrel::wayland::PortalShortcut)
