// Reads an X connection of the program's own on the Qt event loop, with no thread: whenever its
// socket is readable, and before the loop sleeps, since Xlib may have read events into its queue
// while answering a request, and those would otherwise wait for the next byte on the socket.
#pragma once

#include <QObject>
#include <functional>

namespace quintrel::qt {

class X11EventPump final : public QObject {
  Q_OBJECT

 public:
  // fd: the connection's socket, -1 for none (then nothing is read); dispatch handles every event
  // the connection holds.
  X11EventPump(int fd, std::function<void()> dispatch);
};

}  // namespace quintrel::qt
