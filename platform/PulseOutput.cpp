// The PulseAudio stream on libpulse's threaded main loop: the server asks for data, the loop's
// thread fills it through the given function and writes it.
#include "platform/PulseOutput.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <vector>

namespace platform {

struct PulseOutput::Parts {
  pa_threaded_mainloop* loop = nullptr;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  Fill fill = nullptr;
  void* userdata = nullptr;
  std::vector<std::uint8_t> block;  // one filling, written by the server's copy

  ~Parts() {
    if (loop == nullptr) return;
    // With the loop's lock held no callback runs, and none can run once they are taken off.
    pa_threaded_mainloop_lock(loop);
    if (stream != nullptr) {
      pa_stream_set_write_callback(stream, nullptr, nullptr);
      pa_stream_set_state_callback(stream, nullptr, nullptr);
      pa_stream_disconnect(stream);
      pa_stream_unref(stream);
    }
    if (context != nullptr) {
      pa_context_set_state_callback(context, nullptr, nullptr);
      pa_context_disconnect(context);
      pa_context_unref(context);
    }
    pa_threaded_mainloop_unlock(loop);
    pa_threaded_mainloop_stop(loop);
    pa_threaded_mainloop_free(loop);
  }
};

namespace {

constexpr int kFrameBytes = 4;  // 16-bit stereo

void Signal(void* loop) {
  pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

void ContextChanged(pa_context*, void* loop) { Signal(loop); }
void StreamChanged(pa_stream*, void* loop) { Signal(loop); }

// The server's request: filled in pieces of at most a block, whole frames only.
void Write(pa_stream* stream, std::size_t bytes, void* self) {
  auto& parts = *static_cast<PulseOutput::Parts*>(self);
  while (bytes >= kFrameBytes) {
    const std::size_t n = std::min(bytes, parts.block.size()) / kFrameBytes * kFrameBytes;
    parts.fill(parts.userdata, parts.block.data(), static_cast<int>(n));
    if (pa_stream_write(stream, parts.block.data(), n, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
    bytes -= n;
  }
}

}  // namespace

PulseOutput::PulseOutput(std::unique_ptr<Parts> parts_) : parts(std::move(parts_)) {}

PulseOutput::~PulseOutput() = default;

std::unique_ptr<PulseOutput> PulseOutput::Open(int rate, int bufferFrames, Fill fill,
                                               void* userdata) {
  auto parts = std::make_unique<Parts>();
  parts->fill = fill;
  parts->userdata = userdata;
  parts->block.resize(static_cast<std::size_t>(bufferFrames) * kFrameBytes);
  parts->loop = pa_threaded_mainloop_new();
  if (parts->loop == nullptr) return nullptr;
  pa_proplist* properties = pa_proplist_new();
  pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Tarnek's Vellora");
  pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "vellora");
  pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
  parts->context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(parts->loop),
                                                "Tarnek's Vellora", properties);
  pa_proplist_free(properties);
  if (parts->context == nullptr) return nullptr;
  pa_context_set_state_callback(parts->context, ContextChanged, parts->loop);
  // No server is started for the program: without one, the sound goes another way.
  if (pa_context_connect(parts->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return nullptr;
  }
  pa_threaded_mainloop_lock(parts->loop);
  if (pa_threaded_mainloop_start(parts->loop) < 0) {
    pa_threaded_mainloop_unlock(parts->loop);
    return nullptr;
  }
  // The state callbacks wake the waits below.
  for (pa_context_state_t state;
       (state = pa_context_get_state(parts->context)) != PA_CONTEXT_READY;) {
    if (!PA_CONTEXT_IS_GOOD(state)) {
      pa_threaded_mainloop_unlock(parts->loop);
      return nullptr;
    }
    pa_threaded_mainloop_wait(parts->loop);
  }
  const pa_sample_spec format{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(rate), 2};
  parts->stream = pa_stream_new(parts->context, "Sound", &format, nullptr);
  if (parts->stream == nullptr) {
    pa_threaded_mainloop_unlock(parts->loop);
    return nullptr;
  }
  pa_stream_set_state_callback(parts->stream, StreamChanged, parts->loop);
  pa_stream_set_write_callback(parts->stream, Write, parts.get());
  // The whole buffer is the longest a sound waits before it is heard. The server keeps about
  // half of what is left of it after twice a request in the sink, and wakes (and asks this
  // stream for data) about as often as that part drains; so small requests mean a large sink
  // part and few wake-ups: a sixteenth of the buffer, 20 ms of sink at 1024 frames.
  const auto bytes = static_cast<std::uint32_t>(bufferFrames * kFrameBytes);
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.tlength = bytes;
  attributes.prebuf = static_cast<std::uint32_t>(-1);
  attributes.minreq = bytes / 16 / kFrameBytes * kFrameBytes;
  attributes.fragsize = static_cast<std::uint32_t>(-1);
  bool started = pa_stream_connect_playback(parts->stream, nullptr, &attributes,
                                            PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) == 0;
  for (pa_stream_state_t state;
       started && (state = pa_stream_get_state(parts->stream)) != PA_STREAM_READY;) {
    started = PA_STREAM_IS_GOOD(state);
    if (started) pa_threaded_mainloop_wait(parts->loop);
  }
  if (!started) {
    pa_threaded_mainloop_unlock(parts->loop);
    return nullptr;
  }
  pa_threaded_mainloop_unlock(parts->loop);
  return std::unique_ptr<PulseOutput>(new PulseOutput(std::move(parts)));
}

}  // namespace platform
