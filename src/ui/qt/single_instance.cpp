#include "ui/qt/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QtGlobal>
#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "app/app_texts.h"
#include "platform/list_file_identity.h"
#include "ui/qt/cp936_qstring.h"
#include "ui/qt/qt_dialogs.h"
#include "ui/qt/window_activation.h"

namespace quintrel::qt {
namespace {

// How long a later start waits for the running program: it may still be starting, or busy with
// a playback; beyond this it counts as hung.
constexpr int kAnswerTimeMs = 5000;
constexpr int kRetryPauseMs = 100;
constexpr char kShownReply[] = "shown\n";

// The user's folder of locks and sockets; empty when the session has no runtime folder.
QString privateFolderPath() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/quintrel");
}

// The name a list file's lock and socket share: a hash of the file's identity (not of the path
// it is reached by, so that starts through a symlinked folder, a bind mount or a hard link meet),
// 128 bits of it, which keep the socket's path well inside the 108 bytes a socket address holds.
QString channelName(std::string_view listFileName) {
  const QByteArray identity =
      QByteArray::fromStdString(listFileIdentity(std::filesystem::path(listFileName)));
  return QString::fromLatin1(
      QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32));
}

int remainingMs(const QDeadlineTimer& deadline) {
  return deadline.isForever() ? -1 : static_cast<int>(deadline.remainingTime());
}

// The running program's next answer to a play; NoAnswer when none has come by deadline, Lost when
// the connection ended first, NotUnderstood for a line that is no answer.
PlayAnswer nextPlayAnswer(QLocalSocket& socket, const QDeadlineTimer& deadline) {
  while (!socket.canReadLine()) {
    if (socket.state() != QLocalSocket::ConnectedState) return PlayAnswer::Lost;
    if (!socket.waitForReadyRead(remainingMs(deadline)) && deadline.hasExpired() &&
        socket.state() == QLocalSocket::ConnectedState) {
      return PlayAnswer::NoAnswer;
    }
  }
  QByteArray line = socket.readLine();
  line.chop(1);
  return playAnswerFromWord(
             std::string_view(line.constData(), static_cast<std::size_t>(line.size())))
      .value_or(PlayAnswer::NotUnderstood);
}

// Whether the command that sent request still waits for the answer. One that has given up (this
// program did not answer in time, and the user was told so) must not find its hotkey played
// later.
bool stillWaiting(QLocalSocket& request) {
  request.waitForReadyRead(0);  // reads the end of a connection that the other side has closed
  return request.state() == QLocalSocket::ConnectedState;
}

void sendPlayAnswer(QLocalSocket& socket, PlayAnswer answer) {
  const std::string_view word = playAnswerWord(answer);
  socket.write(word.data(), static_cast<qint64>(word.size()));
  socket.write("\n");
}

}  // namespace

PlayAnswer askRunningProgramToPlay(std::string_view listFileName, const QString& text) {
  const QString folder = privateFolderPath();
  if (folder.isEmpty()) return PlayAnswer::NotRunning;
  const QDeadlineTimer deadline(kPlayAnswerTimeMs);
  QLocalSocket socket;
  socket.connectToServer(folder + QStringLiteral("/") + channelName(listFileName) +
                         QStringLiteral(".socket"));
  // No socket, or one nobody listens on (a crashed program's): no program runs for the file.
  if (!socket.waitForConnected(remainingMs(deadline))) return PlayAnswer::NotRunning;
  socket.write(QByteArray::fromStdString(playRequestLine(text.toStdString())) + '\n');
  const PlayAnswer first = nextPlayAnswer(socket, deadline);
  if (first != PlayAnswer::Accepted) return first;
  // Found: the group plays now, for as long as it takes; a program that ends meanwhile ends the
  // connection.
  const PlayAnswer last = nextPlayAnswer(socket, QDeadlineTimer(QDeadlineTimer::Forever));
  return last != PlayAnswer::Accepted ? last : PlayAnswer::NotUnderstood;
}

SingleInstance::SingleInstance(std::string_view listFileName, LaunchActivation activation) {
  if (!preparePrivateFolder()) return;  // without the folder the program runs as before, unguarded
  const QString key = channelName(listFileName);
  lockPath_ = folder_ + QStringLiteral("/") + key + QStringLiteral(".lock");
  socketPath_ = folder_ + QStringLiteral("/") + key + QStringLiteral(".socket");

  const QDeadlineTimer deadline(kAnswerTimeMs);
  std::string request = showRequestLine(activation);
  const std::string plainRequest = showRequestLine({});
  for (;;) {
    const Lock lock = tryLock();
    if (lock != Lock::HeldByOther) {
      if (lock == Lock::Taken) listen();
      return;
    }
    const Answer answer = askRunningProgram(request, deadline);
    if (answer == Answer::Shown) {
      outcome_ = Outcome::OtherShown;
      return;
    }
    if (deadline.hasExpired()) {
      outcome_ = Outcome::OtherSilent;
      return;
    }
    // A running program of an earlier version refuses a show with an activation: it still comes
    // forward, as far as its desktop lets it, for the request it knows.
    if (answer == Answer::Refused && request != plainRequest) {
      request = plainRequest;
      continue;
    }
    // Not reached or refused: the running program is still starting, or it is ending and the lock
    // is about to be free. Either way the next round tells.
    if (answer != Answer::Silent) QThread::msleep(kRetryPauseMs);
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

void SingleInstance::answerRequests(QWidget& window, PlayRequestHandler play) {
  window_ = &window;
  play_ = std::move(play);
  if (server_ == nullptr) return;
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::takeRequests);
  takeRequests();  // any that came while the program was starting
}

bool SingleInstance::preparePrivateFolder() {
  folder_ = privateFolderPath();
  if (folder_.isEmpty()) {
    qWarning("quintrel: no runtime folder; another quintrel may open the same hotkey.txt");
    return false;
  }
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

SingleInstance::Answer SingleInstance::askRunningProgram(const std::string& request,
                                                         const QDeadlineTimer& deadline) const {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
    return Answer::NotReached;
  }
  // The running program answers once its window is in front.
  socket.write(QByteArray::fromStdString(request) + '\n');
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
      return socket.state() == QLocalSocket::ConnectedState ? Answer::Silent : Answer::Refused;
    }
  }
  return socket.readLine() == kShownReply ? Answer::Shown : Answer::Refused;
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

void SingleInstance::takeRequests() {
  while (QLocalSocket* request = server_->nextPendingConnection()) {
    connect(request, &QLocalSocket::disconnected, request, &QObject::deleteLater);
    connect(request, &QLocalSocket::readyRead, this, [this, request] { answer(request); });
    answer(request);  // a request that came before its connection was taken
  }
}

void SingleInstance::answer(QLocalSocket* request) {
  if (!request->canReadLine()) return;
  // One request per connection.
  disconnect(request, &QLocalSocket::readyRead, this, nullptr);
  QByteArray line = request->readLine();
  line.chop(1);
  const InstanceRequest parsed = parseInstanceRequest(
      std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
  switch (parsed.kind) {
    case InstanceRequest::Kind::Play:
      play(request, QString::fromStdString(parsed.playText));
      return;
    case InstanceRequest::Kind::Show:
      show(request, parsed.activation);
      return;
    case InstanceRequest::Kind::Malformed:
      break;
  }
  request->abort();
  request->deleteLater();
}

void SingleInstance::show(QLocalSocket* request, const LaunchActivation& activation) {
  // A window that is gone or closing shows nothing; the later start tries again and finds the
  // list file free once this program has ended.
  if (window_ == nullptr || window_->isHidden()) {
    request->abort();
    request->deleteLater();
    return;
  }
  bringForward(*window_, activation);
  request->write(kShownReply);
  request->disconnectFromServer();
}

void SingleInstance::play(QLocalSocket* request, const QString& text) {
  // The command may end (and its connection go) while the group plays.
  const QPointer<QLocalSocket> client(request);
  const QByteArray utf8 = text.toUtf8();
  const std::string cp936 = toCp936(text);
  PlayAnswer answer = PlayAnswer::Ended;
  if (const auto refused = refusedPlayText(
          std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))) {
    answer = *refused;
  } else if (window_ == nullptr || window_->isHidden() || !play_) {
    answer = PlayAnswer::Ended;  // the program is closing
  } else if (fromCp936(cp936) != text) {
    answer = PlayAnswer::NotApplied;  // no table holds a character that code page 936 lacks
  } else if (!stillWaiting(*request)) {
    return;
  } else {
    answer = play_(cp936, [&client] {
      if (client == nullptr) return;
      sendPlayAnswer(*client, PlayAnswer::Accepted);
      client->flush();
    });
  }
  if (client == nullptr) return;
  sendPlayAnswer(*client, answer);
  client->disconnectFromServer();
}

}  // namespace quintrel::qt
