// The mixer behind the one audio device: a voice per sound effect, each with its own position,
// pass count and pause state over shared samples, plus streams (the MIDI synthesiser, the CD)
// that render straight into the mix. It is a plain class: the device's callback calls Render,
// and tests call it themselves to pull frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/WaveData.h"

namespace platform {

using VoiceId = std::uint32_t;   // 0 is no voice.
using StreamId = std::uint32_t;  // 0 is no stream.

// A sound made while the mix plays, such as the MIDI synthesiser. Render is called on the
// rendering thread with interleaved stereo frames at the mixer's rate to fill (they start as
// silence); it must be quick and must not call back into the mixer.
class StreamSource {
 public:
  virtual ~StreamSource() = default;
  virtual void Render(float* stereo, int frames) = 0;
  // False while the source would only give silence, so that an idle device can rest.
  virtual bool Sounding() { return true; }
};

class Mixer {
 public:
  explicit Mixer(int rate);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int Rate() const { return rate; }

  // A new, stopped voice on `samples` (converted at this mixer's rate); 0 for null or empty
  // samples.
  VoiceId AddVoice(SoundBuffer samples);
  // A new, stopped voice on the same samples as `voice`; 0 when `voice` does not exist.
  VoiceId DuplicateVoice(VoiceId voice);
  // Removes the voice at once. When it returns, the voice is silent and its end hook neither
  // runs nor will run. May be called from an end hook.
  void RemoveVoice(VoiceId voice);

  // Plays from the first frame: passes < 0 loops until stopped, 0 or 1 plays once, N plays N
  // times in a row. A voice that is playing starts again; it never sounds twice at once.
  void Play(VoiceId voice, int passes);
  // Silences the voice at once and rewinds it.
  void Stop(VoiceId voice);
  // Holds the voice where it is; Resume goes on from there with the passes it had left. Resume
  // on a voice that is not paused plays it once from where it stands.
  void Pause(VoiceId voice);
  void Resume(VoiceId voice);
  // Stops every voice (used when the device closes, so nothing waits for a sound that cannot end).
  void StopAll();

  bool IsPlaying(VoiceId voice) const;
  // True while a loop plays or passes beyond the current one are still to come.
  bool IsRepeating(VoiceId voice) const;
  std::size_t FrameCount(VoiceId voice) const;

  // Called on the rendering thread once the voice ends by itself after its last pass (not on
  // Stop), after the block it ended in is mixed and with no mixer lock held; it may call any
  // operation of this mixer. An empty function removes the hook.
  void SetEndHook(VoiceId voice, std::function<void()> hook);

  StreamId AddStream(std::shared_ptr<StreamSource> source);
  // When it returns, the source is no longer called.
  void RemoveStream(StreamId stream);

  // True when nothing would sound: no voice playing and no stream sounding.
  bool Idle();

  // Mixes the next `frames` frames into `out` as interleaved stereo 16-bit samples. One thread
  // at a time renders (the device's, or a test's).
  void Render(std::int16_t* out, int frames);

 private:
  struct Voice {
    VoiceId id = 0;
    SoundBuffer samples;
    std::size_t position = 0;
    int passesLeft = 0;  // Including the current pass; -1 loops.
    bool active = false;
    bool paused = false;
    std::shared_ptr<const std::function<void()>> endHook;
  };
  struct Stream {
    StreamId id = 0;
    std::shared_ptr<StreamSource> source;
  };

  static constexpr int kBlockFrames = 256;

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  VoiceId AddVoiceLocked(SoundBuffer samples);
  void MixVoices(float* mix, int frames);
  void MixStreams(float* mix, int frames);
  void RunEndHooks();

  const int rate;
  // Lock order: hookMutex, then voiceMutex. streamMutex is never held with either.
  mutable std::mutex voiceMutex;
  std::recursive_mutex hookMutex;
  std::mutex streamMutex;
  std::vector<Voice> voices;
  // Voices that ended in the block being rendered; only the rendering thread touches it.
  std::vector<VoiceId> endedVoices;
  VoiceId nextVoiceId = 1;
  std::vector<Stream> streams;
  StreamId nextStreamId = 1;
  std::vector<float> mixBlock;
  std::vector<float> streamBlock;
};

}  // namespace platform
