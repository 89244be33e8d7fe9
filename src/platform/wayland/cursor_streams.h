// Where the desktop's cursor is, from the screen-cast streams of the remote-desktop session: the
// portal's metadata cursor mode puts the cursor's position into each frame of a stream, and the
// session's PipeWire remote gives the streams to this program alone.
//
// The streams are connected only to read the cursor, and disconnected once it is read: kept
// connected while a video plays elsewhere, they would wake the program for every frame. KWin sends
// no frame as a stream starts, only on a change of the screen or a move of the cursor: the
// pointer makes one with a move of a pixel once the streams run. The PipeWire loop runs on the Qt
// event loop (its descriptor behind a socket notifier), so no thread touches the pointer's state.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quintrel::wayland {

// The cursor as one frame of a stream shows it: in the frame's pixels from its top left.
struct CursorSeen {
  unsigned node = 0;  // the stream's PipeWire node
  double x = 0;
  double y = 0;
  int frameWidth = 0;  // the frame's size, the scale of x and y
  int frameHeight = 0;
};

class CursorStreams final : public QObject {
 public:
  using Streaming = std::function<void()>;
  using Seen = std::function<void(const CursorSeen&)>;

  // Takes pipeWireRemote (the portal's OpenPipeWireRemote descriptor); nothing when PipeWire is
  // not built in or does not take it.
  static std::unique_ptr<CursorStreams> open(int pipeWireRemote, std::vector<unsigned> nodes,
                                             QObject* parent);
  ~CursorStreams() override;

  // Connects the streams; streaming runs once, from the event loop, when they all run (at once
  // when they run already). Nothing runs it when PipeWire refuses them.
  void connect(Streaming streaming);
  // seen runs once, from the event loop, with the cursor as the first frame that shows it from
  // now on.
  void watch(Seen seen);
  // Disconnects the streams and forgets streaming and seen.
  void stop();

  struct Loop;

 private:
  explicit CursorStreams(QObject* parent);

  std::unique_ptr<Loop> loop_;
};

}  // namespace quintrel::wayland
