/*
 * Watches the mouse cursor through PipeWire screen-cast streams, one per node, driven from the Qt
 * event loop. open builds the connection and the streams, connect starts them and reports once
 * through a callback when they stream, and watch asks for one cursor position read from buffer
 * metadata. PipeWire runs on its own loop, whose file descriptor a QSocketNotifier watches to
 * iterate it without blocking. Callbacks are deferred to a zero-delay timer so they may call stop
 * from outside a PipeWire iteration.
 */
#include "platform/wayland/cursor_streams.h"

#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <array>
#include <utility>

#include "platform/wayland/portal_trace.h"

namespace quintrel::wayland {
namespace {

// Room for the cursor's bitmap too, which the desktop may put in the same meta: a pointer of
// up to side x side pixels of four bytes each.
constexpr int cursorMetaSize(int side) {
  // Example: cursorMetaSize(64) is the two structures plus 64 * 64 * 4 = 16384 bytes of bitmap.
  return int(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap)) + side * side * 4;
}

}  // namespace

// Holds every PipeWire object; CursorStreams reaches it through loop_.
struct CursorStreams::Loop {
  // Each stream's listener gets the Stream's address as its data, so streams are held by
  // unique_ptr to keep those addresses fixed as the vector grows.
  struct Stream {
    Loop* loop = nullptr;
    unsigned node = 0;
    pw_stream* stream = nullptr;
    spa_hook listener{};
    // While width is 0, process ignores cursor metadata.
    int width = 0, height = 0;  // of the frames, once the format is agreed
    // True once pw_stream_connect succeeded, and cleared on an error state, so that
    // tellWhenStreaming stops waiting for a failed stream.
    bool connected = false;
    bool streaming = false;
  };

  pw_loop* loop = nullptr;
  pw_context* context = nullptr;
  pw_core* core = nullptr;
  spa_hook coreListener{};
  QSocketNotifier* notifier = nullptr;
  std::vector<std::unique_ptr<Stream>> streams;
  // Both callbacks are one-shot: each is exchanged for null when it is called.
  Streaming streaming;
  Seen seen;

  // Teardown runs in reverse order of building. The notifier goes first so no iteration runs
  // meanwhile, and the streams go before the core they were made on.
  ~Loop() {
    delete notifier;
    for (auto& stream : streams) {
      if (stream->stream) pw_stream_destroy(stream->stream);
    }
    if (core) pw_core_disconnect(core);
    if (context) pw_context_destroy(context);
    if (loop) {
      pw_loop_leave(loop);
      pw_loop_destroy(loop);
    }
  }

  // Runs what is due without waiting: the notifier says when something is.
  void iterate() { pw_loop_iterate(loop, 0); }

  // Calls back after this iteration of the PipeWire loop: the callback may stop the streams.
  void later(std::function<void()> call) { QTimer::singleShot(0, notifier, std::move(call)); }

  // Fires only when every connected stream is streaming and at least one is. Example: with two
  // streams, one failed and one streaming, it fires; with none connected it does not.
  void tellWhenStreaming() {
    if (!streaming) return;
    const bool all = std::all_of(streams.begin(), streams.end(), [](const auto& stream) {
      return stream->streaming || !stream->connected;
    });
    const bool any = std::any_of(streams.begin(), streams.end(),
                                 [](const auto& stream) { return stream->streaming; });
    if (all && any) later(std::exchange(streaming, nullptr));
  }

  // Only logs; a refused stream also reaches stateChanged as an error.
  static void coreError(void*, uint32_t id, int, int, const char* message) {
    qWarning("quintrel: PipeWire refused the cursor's streams (%u): %s", id, message);
  }

  // The streaming flag tracks every state change, so a stream that pauses stops counting as
  // streaming.
  static void stateChanged(void* data, pw_stream_state, pw_stream_state state, const char* error) {
    auto* stream = static_cast<Stream*>(data);
    tracePortalStep("cursor-stream", pw_stream_state_as_string(state));
    stream->streaming = state == PW_STREAM_STATE_STREAMING;
    if (state == PW_STREAM_STATE_ERROR) {
      qWarning("quintrel: the cursor's stream failed: %s", error ? error : "");
      stream->connected = false;
    }
    stream->loop->tellWhenStreaming();
  }

  // Only a negotiated format matters. Its size is recorded, and the reply asks for cursor metadata
  // and mappable buffers.
  static void paramChanged(void* data, uint32_t id, const spa_pod* param) {
    auto* stream = static_cast<Stream*>(data);
    if (param == nullptr || id != SPA_PARAM_Format) return;
    spa_video_info_raw format{};
    if (spa_format_video_raw_parse(param, &format) < 0) return;
    stream->width = int(format.size.width);
    stream->height = int(format.size.height);
    // The cursor's meta on every buffer, and buffers the program can map (no pixel is read).
    std::array<uint8_t, 1024> room{};
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(room.data(), uint32_t(room.size()));
    const spa_pod* params[2];
    // Metadata size defaults to a 64-pixel cursor and ranges from 1 to 256 pixels.
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
        SPA_POD_Id(SPA_META_Cursor), SPA_PARAM_META_size,
        SPA_POD_CHOICE_RANGE_Int(cursorMetaSize(64), cursorMetaSize(1), cursorMetaSize(256))));
    params[1] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
        SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemFd) | (1 << SPA_DATA_MemPtr))));
    pw_stream_update_params(stream->stream, params, 2);
  }

  // Each dequeued buffer is queued back at once so the stream keeps delivering; a later buffer's
  // cursor overrides an earlier one's.
  static void process(void* data) {
    auto* stream = static_cast<Stream*>(data);
    Loop* self = stream->loop;
    std::optional<CursorSeen> cursor;
    // Every buffer waiting goes back; the newest one tells where the cursor is now.
    while (pw_buffer* buffer = pw_stream_dequeue_buffer(stream->stream)) {
      const auto* meta = static_cast<const spa_meta_cursor*>(
          spa_buffer_find_meta_data(buffer->buffer, SPA_META_Cursor, sizeof(spa_meta_cursor)));
      // id 0: the cursor is not on this stream's monitor (or hidden).
      if (meta != nullptr && spa_meta_cursor_is_valid(meta) && stream->width > 0) {
        cursor = CursorSeen{stream->node, double(meta->position.x), double(meta->position.y),
                            stream->width, stream->height};
      }
      pw_stream_queue_buffer(stream->stream, buffer);
    }
    tracePortalStep("cursor-frame", cursor ? "cursor" : "no-cursor");
    // Without a watch pending, a seen position is dropped; the exchange means one watch gets one
    // position.
    if (!cursor || !self->seen) return;
    self->later([seen = std::exchange(self->seen, nullptr), at = *cursor] { seen(at); });
  }
};

namespace {

// Built once with only the error event set; the other fields stay null.
const pw_core_events kCoreEvents = [] {
  pw_core_events events{};
  events.version = PW_VERSION_CORE_EVENTS;
  events.error = &CursorStreams::Loop::coreError;
  return events;
}();

// Shared by every stream; each listener carries its own Stream as data.
const pw_stream_events kStreamEvents = [] {
  pw_stream_events events{};
  events.version = PW_VERSION_STREAM_EVENTS;
  events.state_changed = &CursorStreams::Loop::stateChanged;
  events.param_changed = &CursorStreams::Loop::paramChanged;
  events.process = &CursorStreams::Loop::process;
  return events;
}();

}  // namespace

CursorStreams::CursorStreams(QObject* parent) : QObject(parent), loop_(new Loop) {}

CursorStreams::~CursorStreams() = default;

// Returns null on any failure, and the partly built Loop is torn down with it. pipeWireRemote is
// closed here only until the core has taken it.
std::unique_ptr<CursorStreams> CursorStreams::open(int pipeWireRemote, std::vector<unsigned> nodes,
                                                   QObject* parent) {
  // pw_init runs once per process, on the first open.
  static const bool initialised = [] {
    pw_init(nullptr, nullptr);
    return true;
  }();
  (void)initialised;
  std::unique_ptr<CursorStreams> streams(new CursorStreams(parent));
  Loop& loop = *streams->loop_;
  loop.loop = pw_loop_new(nullptr);
  if (loop.loop == nullptr) {
    close(pipeWireRemote);
    return nullptr;
  }
  // Matched by pw_loop_leave in Loop's destructor.
  pw_loop_enter(loop.loop);
  loop.context = pw_context_new(loop.loop, nullptr, 0);
  if (loop.context == nullptr) {
    close(pipeWireRemote);
    return nullptr;
  }
  // The core takes the descriptor, also when it fails.
  loop.core = pw_context_connect_fd(loop.context, pipeWireRemote, nullptr, 0);
  // The descriptor is not closed here, because the core took it even on failure.
  if (loop.core == nullptr) return nullptr;
  pw_core_add_listener(loop.core, &loop.coreListener, &kCoreEvents, &loop);
  for (const unsigned node : nodes) {
    auto stream = std::make_unique<Loop::Stream>();
    stream->loop = &loop;
    stream->node = node;
    stream->stream =
        pw_stream_new(loop.core, "quintrel-cursor",
                      pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY,
                                        "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    if (stream->stream == nullptr) return nullptr;
    pw_stream_add_listener(stream->stream, &stream->listener, &kStreamEvents, stream.get());
    loop.streams.push_back(std::move(stream));
  }
  // The notifier fires when the loop's descriptor is readable, and iterate then runs what is due
  // with a zero timeout.
  loop.notifier = new QSocketNotifier(pw_loop_get_fd(loop.loop), QSocketNotifier::Read);
  Loop* raw = &loop;
  // The connection is tied to streams.get(), so it ends when the CursorStreams is destroyed.
  QObject::connect(loop.notifier, &QSocketNotifier::activated, streams.get(),
                   [raw] { raw->iterate(); });
  return streams;
}

// Streams already connected are skipped, so calling again retries only those that failed or were
// stopped; the streaming callback is replaced each time.
void CursorStreams::connect(Streaming streaming) {
  Loop& loop = *loop_;
  loop.streaming = std::move(streaming);
  // Any video format the desktop sends: only the frames' size and the cursor's meta are read.
  const spa_rectangle smallest{1, 1}, largest{16384, 16384}, usual{1920, 1080};
  const spa_fraction none{0, 1}, most{1000, 1};
  for (auto& stream : loop.streams) {
    if (stream->connected) continue;
    std::array<uint8_t, 1024> room{};
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(room.data(), uint32_t(room.size()));
    const spa_pod* format = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
        SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
        SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx,
                               SPA_VIDEO_FORMAT_BGRA, SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&usual, &smallest, &largest),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&none, &none, &most)));
    // AUTOCONNECT links the stream to its node, and MAP_BUFFERS maps buffer memory so metadata can
    // be read.
    stream->connected =
        pw_stream_connect(stream->stream, PW_DIRECTION_INPUT, stream->node,
                          pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS),
                          &format, 1) == 0;
  }
  // Covers the case where every stream that could connect is already streaming.
  loop.tellWhenStreaming();
  // What connecting sent may already be answered.
  loop.iterate();
}

// One-shot: a new watch is needed for each further position.
void CursorStreams::watch(Seen seen) { loop_->seen = std::move(seen); }

// Clears both callbacks so no new report starts, and resets the flags. The pw_streams are kept, so
// connect can start them again.
void CursorStreams::stop() {
  Loop& loop = *loop_;
  loop.streaming = nullptr;
  loop.seen = nullptr;
  for (auto& stream : loop.streams) {
    if (stream->connected) pw_stream_disconnect(stream->stream);
    stream->connected = stream->streaming = false;
  }
}

}  // namespace quintrel::wayland
