// The program's one audio device and the voices played on it. The real backend opens SDL's
// default output and mixes in its callback; the test backend mixes in memory, and its sound
// moves on only when a test pulls frames or while the program sleeps on the virtual clock.
// Without a device every operation succeeds and nothing sounds: voices are empty and never
// report playing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/WaveData.h"

namespace platform {

// Opens the device (once; later calls report the same answer). True when there is one.
bool OpenAudio();
// Stops every voice and closes the device. Voices made before stay valid and silent.
void CloseAudio();
bool AudioDeviceOpen();
// The device's mixer, for streams such as the MIDI synthesiser; null without a device.
std::shared_ptr<Mixer> AudioMixer();
// The device's sample rate; 0 without a device.
int AudioRate();
// The real device rests (is closed, so no thread wakes for it) once nothing has sounded for a
// moment; whatever starts a sound wakes it again first. Voices do so themselves; streams call
// this when they start. Harmless without a device or when it is awake.
void WakeAudioDevice();
bool AudioDeviceResting();

namespace detail {
// Run by the program's thread when its event wait wakes: rests the device when its mixer asked.
void SettleAudioDevice();
}  // namespace detail

// Decodes WAVE bytes at the device's rate; null without a device or for refused data.
SoundBuffer LoadSound(std::span<const std::uint8_t> wave);

// One voice on the device's mixer, removed from it when destroyed. The operations are those of
// the Mixer; on an empty voice they do nothing and IsPlaying reports false.
class Voice {
 public:
  Voice() = default;
  // A voice on `samples`; empty without a device or without samples.
  explicit Voice(SoundBuffer samples);
  ~Voice();
  Voice(Voice&& other) noexcept;
  Voice& operator=(Voice&& other) noexcept;
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  bool IsEmpty() const { return id == 0; }
  void Play(int passes);
  void Stop();
  void Pause();
  void Resume();
  bool IsPlaying() const;
  bool IsRepeating() const;
  // A new voice sharing this one's samples, with its own position and state.
  Voice Duplicate() const;
  void SetEndHook(std::function<void()> hook);
  // The length of one pass in milliseconds, rounded up.
  std::uint32_t DurationMs() const;

 private:
  Voice(std::shared_ptr<Mixer> mixer, VoiceId id);
  void Reset();

  std::shared_ptr<Mixer> mixer;
  VoiceId id = 0;
};

namespace test {

// Test backend: the next OpenAudio finds no device (until set back).
void SetAudioDeviceMissing(bool missing);
// Test backend: renders the next `frames` frames of the mix, interleaved stereo; empty without
// a device.
std::vector<std::int16_t> RenderAudio(int frames);
// The test device's rate.
inline constexpr int kTestAudioRate = 44100;

}  // namespace test
}  // namespace platform
