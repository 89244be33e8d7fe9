#include "ui/qt/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QtGlobal>
#include <cerrno>

#include "app/app_texts.h"
#include "ui/qt/qt_dialogs.h"

namespace quintrel::qt {
namespace {

// How long a later start waits for the running program: it may still be starting, or busy with
// a playback; beyond this it counts as hung.
constexpr int kAnswerTimeMs = 5000;
constexpr int kRetryPauseMs = 100;
constexpr char kShownReply[] = "shown\n";

void bringToFront(QWidget& window) {
  if (window.isMinimized()) window.showNormal();
  window.raise();
  window.activateWindow();
}

}  // namespace

SingleInstance::SingleInstance(std::string_view listFileName) {
  const QString listFile = QDir::current().absoluteFilePath(
      QString::fromUtf8(listFileName.data(), static_cast<qsizetype>(listFileName.size())));
  if (!preparePrivateFolder()) return;  // without the folder the program runs as before, unguarded
  // 128 bits of the hash keep the socket's path well inside the 108 bytes a socket address holds.
  const QString key = QString::fromLatin1(
      QCryptographicHash::hash(listFile.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
  lockPath_ = folder_ + QStringLiteral("/") + key + QStringLiteral(".lock");
  socketPath_ = folder_ + QStringLiteral("/") + key + QStringLiteral(".socket");

  const QDeadlineTimer deadline(kAnswerTimeMs);
  for (;;) {
    const Lock lock = tryLock();
    if (lock != Lock::HeldByOther) {
      if (lock == Lock::Taken) listen();
      return;
    }
    const Answer answer = askRunningProgram(deadline);
    if (answer == Answer::Shown) {
      outcome_ = Outcome::OtherShown;
      return;
    }
    if (deadline.hasExpired()) {
      outcome_ = Outcome::OtherSilent;
      return;
    }
    // Not reached: the running program is still starting, or it is ending and the lock is about
    // to be free. Either way the next round tells.
    if (answer == Answer::NotReached) QThread::msleep(kRetryPauseMs);
  }
}

SingleInstance::~SingleInstance() {
  if (server_ != nullptr) server_->close();  // the socket file goes before the lock does
  if (lockFd_ >= 0) close(lockFd_);
}

int SingleInstance::endLaterStart() const {
  if (outcome_ == Outcome::OtherShown) return 0;
  QtDialogs().showMessage(texts::kListFileHeldByHungProgram, texts::kMessageTitle,
                          MessageIcon::None);
  return 1;
}

void SingleInstance::showOnRequest(QWidget& window) {
  window_ = &window;
  if (server_ == nullptr) return;
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answerRequests);
  answerRequests();  // any that came while the program was starting
}

bool SingleInstance::preparePrivateFolder() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) {
    qWarning("quintrel: no runtime folder; another quintrel may open the same hotkey.txt");
    return false;
  }
  folder_ = runtime + QStringLiteral("/quintrel");
  const QByteArray path = QFile::encodeName(folder_);
  if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
    qWarning("quintrel: cannot create %s", path.constData());
    return false;
  }
  // Only a folder of the user's own, and only the user's: someone else's folder or a link to one
  // would let others see or take the lock.
  struct stat status {};
  if (lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != geteuid() ||
      ((status.st_mode & 0777) != 0700 && chmod(path.constData(), 0700) != 0)) {
    qWarning("quintrel: %s is not a private folder of this user", path.constData());
    return false;
  }
  return true;
}

SingleInstance::Lock SingleInstance::tryLock() {
  const QByteArray path = QFile::encodeName(lockPath_);
  const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    qWarning("quintrel: cannot open the lock %s", path.constData());
    return Lock::Unavailable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    if (!held) qWarning("quintrel: cannot lock %s", path.constData());
    return held ? Lock::HeldByOther : Lock::Unavailable;
  }
  lockFd_ = fd;
  return Lock::Taken;
}

SingleInstance::Answer SingleInstance::askRunningProgram(const QDeadlineTimer& deadline) const {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
    return Answer::NotReached;
  }
  // The connection is the request; the running program answers once its window is in front.
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
      return socket.state() == QLocalSocket::ConnectedState ? Answer::Silent : Answer::NotReached;
    }
  }
  return socket.readLine() == kShownReply ? Answer::Shown : Answer::NotReached;
}

void SingleInstance::listen() {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // The lock is ours, so a socket file left there is a crashed program's.
  QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_)) {
    qWarning("quintrel: cannot listen on %s: %s", qPrintable(socketPath_),
             qPrintable(server_->errorString()));
  }
}

void SingleInstance::answerRequests() {
  while (QLocalSocket* request = server_->nextPendingConnection()) {
    connect(request, &QLocalSocket::disconnected, request, &QObject::deleteLater);
    // A window that is gone or closing shows nothing; the later start tries again and finds the
    // list file free once this program has ended.
    if (window_ == nullptr || window_->isHidden()) {
      request->abort();
      request->deleteLater();
      continue;
    }
    bringToFront(*window_);
    request->write(kShownReply);
    request->disconnectFromServer();
  }
}

}  // namespace quintrel::qt
