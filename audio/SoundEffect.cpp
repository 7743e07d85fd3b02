// Sound effects on the voices of the audio device.
#include "audio/SoundEffect.h"

#include "platform/Resources.h"

// Turns WAVE data into a voice of the audio device and passes the playback calls on to it.
// LoadFromResource finds the bytes, and LoadWaveData decodes them and replaces the voice. The
// playback calls return 1 whether or not a sound is loaded.
int SoundEffect::LoadFromResource(int resourceId) {
  const std::span<const std::uint8_t> bytes = platform::FindResource("WAVE", resourceId);
  if (bytes.empty()) return 0;
  LoadWaveData(bytes);
  return 1;
}

int SoundEffect::LoadWaveData(std::span<const std::uint8_t> bytes) {
  if (!platform::AudioDeviceOpen()) return 0;
  // Dropped before the new data is decoded, so refused data leaves the effect empty and not with
  // its former sound.
  Release();
  platform::SoundBuffer samples = platform::LoadSound(bytes);
  if (!samples) return 0;
  voice = platform::Voice(std::move(samples));
  return voice.IsEmpty() ? 0 : 1;
}

int SoundEffect::Play(int count) {
  voice.Play(count);
  return 1;
}

int SoundEffect::Stop() {
  voice.Stop();
  return 1;
}

int SoundEffect::Pause() {
  voice.Pause();
  return 1;
}

int SoundEffect::Resume() {
  voice.Resume();
  return 1;
}

int SoundEffect::IsPlaying() const { return voice.IsPlaying() ? 1 : 0; }

int SoundEffect::IsRepeating() const { return voice.IsRepeating() ? 1 : 0; }

int SoundEffect::Release() {
  voice = platform::Voice();
  return 1;
}

std::unique_ptr<SoundEffect> SoundEffect::Duplicate() const {
  auto copy = std::make_unique<SoundEffect>();
  copy->voice = voice.Duplicate();
  return copy;
}
