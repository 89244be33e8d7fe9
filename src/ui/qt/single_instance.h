// One quintrel per list file. Two programs on the same hotkey.txt would each save their own table
// on close, and the one closed last would write its stale table over the other's edits. So the
// first program of a list file holds a lock on it for its whole life, and a later start in the
// same folder asks that program to show its window and ends before anything reads the file.
//
// The lock is a kernel file lock (flock), so it ends with the process however that ends: a crash
// leaves a file behind, never a lock. Lock and socket live in the user's runtime folder, in a
// folder "quintrel" that only the user may enter (0700); their names are a hash of the list file's
// identity (platform/list_file_identity.h): programs on different files never meet, and starts
// that reach the same file by different paths (a symlinked folder, a bind mount, a hard link) do.
//
// Each connection to the socket carries one request, a line (app/instance_request.h): "show" from
// a later start, with the activation its launcher gave it, or "play" and a hotkey text (UTF-8)
// from `quintrel --play`, which never takes the lock: without a running program nothing answers
// it, and it ends. The answer to a play is a line with a PlayAnswer's word,
// or two: "accepted" once the hotkey is found, then the playback's outcome.
#pragma once

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>

#include "app/instance_request.h"
#include "app/play_answer.h"

namespace quintrel::qt {

// Plays a hotkey text (code page 936) for a request, running accepted once the hotkey is found.
using PlayRequestHandler =
    std::function<PlayAnswer(std::string_view text, const std::function<void()>& accepted)>;

// `quintrel --play TEXT`: asks the quintrel that runs for the list file of this name in the
// current folder to play the hotkey text; its last answer, or why there was none.
PlayAnswer askRunningProgramToPlay(std::string_view listFileName, const QString& text);

class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  // Claims the list file of this name in the current folder for this program or, when a running
  // quintrel has it, asks that program to show its window. Returns when one of them has happened or
  // when the running program has not answered in time. activation: what this start's launcher gave
  // it, for the running program's window.
  SingleInstance(std::string_view listFileName, LaunchActivation activation);
  ~SingleInstance() override;

  // Whether this program may use the list file.
  bool isFirst() const { return outcome_ == Outcome::First; }
  // A later start ends with this status: 0 when the running program showed itself; otherwise the
  // user is told why nothing opens, and it is 1.
  int endLaterStart() const;
  // From now on a later start brings window to the front (restored when minimized), and a later
  // `quintrel --play` plays through play.
  void answerRequests(QWidget& window, PlayRequestHandler play);

 private:
  enum class Outcome { First, OtherShown, OtherSilent };
  enum class Lock { Taken, HeldByOther, Unavailable };
  // Refused: the running program ended the connection without an answer.
  enum class Answer { Shown, NotReached, Refused, Silent };

  bool preparePrivateFolder();
  Lock tryLock();
  Answer askRunningProgram(const std::string& request, const QDeadlineTimer& deadline) const;
  void listen();
  void takeRequests();
  void answer(QLocalSocket* request);
  void play(QLocalSocket* request, const QString& text);
  void show(QLocalSocket* request, const LaunchActivation& activation);

  Outcome outcome_ = Outcome::First;
  QString folder_;
  QString lockPath_;
  QString socketPath_;
  int lockFd_ = -1;
  QLocalServer* server_ = nullptr;
  QPointer<QWidget> window_;
  PlayRequestHandler play_;
};

}  // namespace quintrel::qt
