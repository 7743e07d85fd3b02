// One short sound held whole in memory: loaded once from a "WAVE" resource and played once, a
// counted number of times or in a loop until stopped, on its own voice of the audio device.
// Counted repeats are kept by the mixer, which starts the next pass the moment one ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/Audio.h"

class SoundEffect {
 public:
  SoundEffect() = default;
  // Removes the voice from the mixer, so nothing reads its samples afterwards.
  virtual ~SoundEffect() = default;
  SoundEffect(const SoundEffect&) = delete;
  SoundEffect& operator=(const SoundEffect&) = delete;

  // Loads "WAVE" resource `resourceId`: 0 when the program has no such resource, else 1, also
  // when its data cannot be played (the effect then stays empty and plays nothing).
  int LoadFromResource(int resourceId);
  // Replaces the sound with the WAVE in `bytes`: 1 on success; 0 without an audio device or
  // for data that is refused, leaving the effect empty.
  int LoadWaveData(std::span<const std::uint8_t> bytes);

  // count -1 loops until stopped, 0 or 1 plays once, N > 1 plays N times in a row; every play
  // starts from the beginning. Returns 1 (an empty effect plays nothing).
  int Play(int count);
  // Silences the effect at once and rewinds it. Returns 1.
  int Stop();
  // Holds the effect where it is; Resume goes on from there, with the passes it had left.
  int Pause();
  int Resume();
  int IsPlaying() const;
  // 1 while a loop plays or passes beyond the current one are still to come.
  int IsRepeating() const;
  // Drops the sound; the effect is empty afterwards. Returns 1.
  int Release();
  // A new effect sharing this one's samples with a voice of its own (empty when this one is).
  std::unique_ptr<SoundEffect> Duplicate() const;

  bool IsLoaded() const { return !voice.IsEmpty(); }
  // Called on the rendering thread when the effect ends by itself after its last pass (not on
  // Stop), as the mixer's end hook is; an empty function removes it.
  void SetEndHook(std::function<void()> hook) { voice.SetEndHook(std::move(hook)); }
  // The length of one pass in milliseconds; 0 when empty.
  std::uint32_t DurationMs() const { return voice.DurationMs(); }

 private:
  platform::Voice voice;
};
