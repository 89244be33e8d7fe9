// One quintrel per list file. Two programs on the same hotkey.txt would each save their own table
// on close, and the one closed last would write its stale table over the other's edits. So the
// first program of a list file holds a lock on it for its whole life, and a later start in the
// same folder asks that program to show its window and ends before anything reads the file.
//
// The lock is a kernel file lock (flock), so it ends with the process however that ends: a crash
// leaves a file behind, never a lock. Lock and socket live in the user's runtime folder, in a
// folder "quintrel" that only the user may enter (0700); their names are a hash of the list file's
// absolute path, so programs in different folders never meet.
#pragma once

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string_view>

namespace quintrel::qt {

class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  // Claims the list file of this name in the current folder for this program or, when a running
  // quintrel has it, asks that program to show its window. Returns when one of them has happened or
  // when the running program has not answered in time.
  explicit SingleInstance(std::string_view listFileName);
  ~SingleInstance() override;

  // Whether this program may use the list file.
  bool isFirst() const { return outcome_ == Outcome::First; }
  // A later start ends with this status: 0 when the running program showed itself; otherwise the
  // user is told why nothing opens, and it is 1.
  int endLaterStart() const;
  // From now on a later start brings window to the front (restored when minimized).
  void showOnRequest(QWidget& window);

 private:
  enum class Outcome { First, OtherShown, OtherSilent };
  enum class Lock { Taken, HeldByOther, Unavailable };
  enum class Answer { Shown, NotReached, Silent };

  bool preparePrivateFolder();
  Lock tryLock();
  Answer askRunningProgram(const QDeadlineTimer& deadline) const;
  void listen();
  void answerRequests();

  Outcome outcome_ = Outcome::First;
  QString folder_;
  QString lockPath_;
  QString socketPath_;
  int lockFd_ = -1;
  QLocalServer* server_ = nullptr;
  QPointer<QWidget> window_;
};

}  // namespace quintrel::qt
