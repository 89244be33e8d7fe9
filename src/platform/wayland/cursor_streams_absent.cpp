// Without PipeWire the desktop's cursor is never read: the pointer stays where it clicked last.
#include <unistd.h>

#include "platform/wayland/cursor_streams.h"

namespace quintrel::wayland {

struct CursorStreams::Loop {};

CursorStreams::CursorStreams(QObject* parent) : QObject(parent) {}

CursorStreams::~CursorStreams() = default;

std::unique_ptr<CursorStreams> CursorStreams::open(int pipeWireRemote, std::vector<unsigned>,
                                                   QObject*) {
  close(pipeWireRemote);
  return nullptr;
}

void CursorStreams::connect(Streaming) {}

void CursorStreams::watch(Seen) {}

void CursorStreams::stop() {}

}  // namespace quintrel::wayland
