// A playback stream on the PulseAudio server (or PipeWire's server for PulseAudio programs), for
// the audio device. It sets the server's buffer sizes itself, so that for the same longest delay
// of a sound its thread wakes about a third as often as with SDL's own PulseAudio output, which
// waits for each whole buffer to drain.
#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class PulseOutput {
 public:
  // Fills `bytes` bytes of interleaved 16-bit stereo; called on the stream's own thread.
  using Fill = void (*)(void* userdata, std::uint8_t* stream, int bytes);

  // A stream at `rate` with a buffer of `bufferFrames` frames, started at once; null when no
  // server answers (none is started for it) or the stream cannot be made. `fill` may be called
  // before this returns.
  static std::unique_ptr<PulseOutput> Open(int rate, int bufferFrames, Fill fill, void* userdata);
  // Stops the stream; `fill` is not called any more once this returns.
  ~PulseOutput();
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  struct Parts;

 private:
  explicit PulseOutput(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts;
};

}  // namespace platform
