// Calls of the XDG desktop portals. A portal method answers at once with a request object and
// gives its real answer later, as the request's Response signal (0 success, 1 cancelled by the
// user, 2 anything else), on the Qt event loop like every other event of the program.
//
// All of the program's portal traffic goes over one D-Bus connection of its own. The portal ties
// a connection to an application id only when Registry.Register is that connection's first portal
// call; on the default session-bus connection Qt itself may have asked the portal something
// first. So Register is sent on the own connection before any other portal call, and again before
// the first call to a portal that has restarted (a new one has forgotten it).
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <chrono>
#include <deque>
#include <functional>

#include "platform/wayland/portal_end.h"

namespace quintrel::wayland {

inline const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// How long a request's Response is waited for. The answers that need no person come within
// milliseconds; the longest honest wait is a dialog the user reads (the shortcuts dialog of
// Plasma 6 or GNOME, a consent dialog), a few lines that take seconds. A minute leaves ample time
// for that, while clicks waiting for consent are not made long after their hotkey, and a hung
// portal is named while the user still remembers the apply. The dialog is then closed (a late
// "yes" would bind what the program no longer waits for), and the next apply or click asks again.
inline constexpr std::chrono::seconds kPortalAnswerBound{60};

// The program's own connection to the session bus, for every portal call and signal.
QDBusConnection portalBus();

// The application id (the desktop entry's name) to register with the portal, sent at once without
// waiting; done runs once the portal has answered (or not within a few seconds), and the caller
// asks the portal nothing before. A portal without the Registry is fine (the program goes on
// without an id); another error is printed on the standard error, once, and the program goes on.
void registerPortalApplication(const QString& applicationId, QObject* context,
                               std::function<void()> done);

// Calls restarted, in context, whenever another process takes over the portal's name or it goes
// away: the sessions the old one held are gone.
void watchPortalRestarts(QObject* context, std::function<void()> restarted);

// The end of a portal request and its results.
struct PortalReply {
  PortalEnd end;
  QVariantMap results;
};

// One request under way; gone once it has passed its answer on.
class PortalCall final : public QObject {
  Q_OBJECT

 public:
  PortalCall(QObject* context, std::function<void(const PortalReply&)> done);

  bool listen(const QString& path);
  void finish(PortalReply reply);
  // Gives the request up: its dialog, if any, is closed and its answer goes nowhere.
  void abandon();

 public slots:
  void response(uint code, const QVariantMap& results);

 private:
  void stopListening();

  std::function<void(const PortalReply&)> done_;
  QString path_;
};

// Calls method of the portal's interface with arguments, whose last one is the options map: it
// gets a handle token of its own here. done receives how the request ended and its results, at
// the latest kPortalAnswerBound later. context ends the wait when it is destroyed first; the call
// returned may be abandoned until done runs.
PortalCall* callPortal(const QString& interface, const QString& method, QVariantList arguments,
                       QObject* context, std::function<void(const PortalReply&)> done);

// Calls to the portal made one after another, each sent once the one before has been answered:
// the portal may handle calls that arrive together in any order (each in a thread of its own), and
// a button press must not overtake the move before it. Calls whose order does not matter among
// themselves go together (Sending::WithPrevious), and the next call waits for all their answers.
// The answers are not looked at.
class OrderedPortalCalls final : public QObject {
 public:
  enum class Sending { AfterAnswers, WithPrevious };

  explicit OrderedPortalCalls(QObject* parent) : QObject(parent) {}
  void call(const QString& interface, const QString& method, const QVariantList& arguments,
            Sending sending = Sending::AfterAnswers);
  // The next call waits milliseconds more after the answers to the ones before.
  void pause(int milliseconds);
  // The next call waits, after the answers to the ones before, until release(): for something
  // the program learns on its own time, which the calls after must not come before. Holds are
  // released in the order they were queued; one released before it is reached is passed.
  void hold();
  void release();
  // While waiting at a hold, with the calls before answered: sends the call at once, before the
  // ones after the hold, and returns true. Otherwise sends nothing.
  bool callAtHold(const QString& interface, const QString& method, const QVariantList& arguments);
  // Drops the calls not sent yet, and a hold.
  void clear();

 private:
  struct Waiting {
    QDBusMessage message;  // none for a pause or a hold
    int pauseMilliseconds = 0;
    Sending sending = Sending::AfterAnswers;
    bool hold = false;
  };
  void sendNext();
  void send(const QDBusMessage& message);

  std::deque<Waiting> waiting_;
  int answersPending_ = 0;
  bool pausing_ = false;
  bool holding_ = false;  // waiting at a hold
  int released_ = 0;      // holds released before they were reached
};

// Closes a portal session; with wait, returns once the portal has (so that a new session can take
// its name).
void closePortalSession(const QString& sessionHandle, bool wait = false);

// The path the portal gives a session of this connection made with session_handle_token token.
QString sessionPathFor(const QString& token);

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
