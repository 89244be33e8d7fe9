// Presses keys and clicks on a mutter desktop as a user's keyboard and mouse would, through
// mutter's own remote-desktop interface (org.gnome.Mutter.RemoteDesktop on the session bus): the
// GNOME tests use it where the KWin tests use KWin's fake input. The events go to whatever window
// has the focus or lies under the pointer, and to mutter's own key bindings.
//
//   mutter_input keys CODE...            presses the keys in order, releases them backwards
//   mutter_input click X Y left|right    moves the pointer to X Y and clicks there
//
// CODE is a Linux evdev key code (29 left Ctrl, 56 left Alt, 15 Tab, 28 Enter, 57 Space, 59 F1,
// ...); X Y are pixels of the monitor "Meta-0" (mutter's virtual monitor), on which a pointer
// position is named. Exits 0 once mutter has taken the events, 1 when it does not, 2 on wrong
// arguments.
#include <linux/input-event-codes.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QThread>
#include <QVariantMap>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kScreenCastService = QStringLiteral("org.gnome.Mutter.ScreenCast");

int usage() {
  std::fprintf(stderr,
               "usage: mutter_input keys CODE...\n"
               "       mutter_input click X Y left|right\n");
  return 2;
}

bool parseNumber(const char* text, long& number) {
  char* end = nullptr;
  number = std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

bool failed(const QDBusError& error, const char* what) {
  if (!error.isValid()) return false;
  std::fprintf(stderr, "mutter_input: %s: %s\n", what, qPrintable(error.message()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  std::vector<unsigned> keys;
  long x = 0, y = 0;
  int button = BTN_LEFT;
  if (command == "keys") {
    for (int index = 2; index < argc; ++index) {
      long code = 0;
      if (!parseNumber(argv[index], code) || code <= 0 || code > KEY_MAX) return usage();
      keys.push_back(static_cast<unsigned>(code));
    }
  } else if (command == "click" && argc == 5) {
    if (!parseNumber(argv[2], x) || !parseNumber(argv[3], y)) return usage();
    if (std::strcmp(argv[4], "right") == 0) {
      button = BTN_RIGHT;
    } else if (std::strcmp(argv[4], "left") != 0) {
      return usage();
    }
  } else {
    return usage();
  }

  QCoreApplication app(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  QDBusInterface remoteDesktop(kService, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                               kService, bus);
  const QDBusReply<QDBusObjectPath> created = remoteDesktop.call(QStringLiteral("CreateSession"));
  if (failed(created.error(), "CreateSession")) return 1;
  QDBusInterface session(kService, created.value().path(), kService + QStringLiteral(".Session"),
                         bus);

  // A position is named on a stream of the monitor, so a pointer session records it.
  QString stream;
  if (command == "click") {
    QDBusInterface screenCast(kScreenCastService, QStringLiteral("/org/gnome/Mutter/ScreenCast"),
                              kScreenCastService, bus);
    const QVariantMap castOptions{
        {QStringLiteral("remote-desktop-session-id"), session.property("SessionId")}};
    const QDBusReply<QDBusObjectPath> cast =
        screenCast.call(QStringLiteral("CreateSession"), castOptions);
    if (failed(cast.error(), "ScreenCast.CreateSession")) return 1;
    QDBusInterface castSession(kScreenCastService, cast.value().path(),
                               kScreenCastService + QStringLiteral(".Session"), bus);
    const QDBusReply<QDBusObjectPath> recorded =
        castSession.call(QStringLiteral("RecordMonitor"), QStringLiteral("Meta-0"), QVariantMap());
    if (failed(recorded.error(), "RecordMonitor")) return 1;
    stream = recorded.value().path();
  }
  const QDBusMessage started = session.call(QStringLiteral("Start"));
  if (started.type() == QDBusMessage::ErrorMessage) {
    std::fprintf(stderr, "mutter_input: Start: %s\n", qPrintable(started.errorMessage()));
    return 1;
  }

  bool ok = true;
  const auto send = [&](const QDBusMessage& reply, const char* what) {
    if (reply.type() == QDBusMessage::ErrorMessage) {
      std::fprintf(stderr, "mutter_input: %s: %s\n", what, qPrintable(reply.errorMessage()));
      ok = false;
    }
  };
  if (command == "keys") {
    for (const unsigned key : keys) {
      send(session.call(QStringLiteral("NotifyKeyboardKeycode"), key, true), "key press");
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
      send(session.call(QStringLiteral("NotifyKeyboardKeycode"), *key, false), "key release");
    }
  } else {
    send(session.call(QStringLiteral("NotifyPointerMotionAbsolute"), stream, static_cast<double>(x),
                      static_cast<double>(y)),
         "motion");
    // A toolkit takes a press on a widget only once it has seen the pointer enter it, and a
    // click only from a press and a release apart in time.
    QThread::msleep(100);
    send(session.call(QStringLiteral("NotifyPointerButton"), button, true), "button press");
    QThread::msleep(50);
    send(session.call(QStringLiteral("NotifyPointerButton"), button, false), "button release");
  }
  // The events are mutter's once it has answered them; the session then ends.
  session.call(QStringLiteral("Stop"));
  return ok ? 0 : 1;
}
