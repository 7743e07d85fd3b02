// WAVE parsing and conversion to the mixer's format.
#include "platform/WaveData.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/LittleEndian.h"

namespace platform {
namespace {

// Turns the bytes of a WAVE file into stereo float samples at the rate asked for. ParseWave walks
// the chunks and leaves in WaveData the format and a view of the sample bytes, without copying
// them. ConvertWave then widens those to float pairs and, when the rates differ, runs them through
// an SDL audio stream. DecodeWave chains the two, and a null buffer reports failure at either
// step.
bool IsTag(const std::uint8_t* p, const char (&tag)[5]) { return std::memcmp(p, tag, 4) == 0; }

bool FormatIsPlayable(const WaveFormat& f) {
  if (f.formatTag != kWaveFormatPcm) return false;
  if (f.channels < 1 || f.channels > 2) return false;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
  if (f.samplesPerSec < kWaveMinRate || f.samplesPerSec > kWaveMaxRate) return false;
  // Requiring the exact frame size, such as 2 * 16 / 8 = 4 for 16-bit stereo, also keeps the
  // divisor in ParseWave from being zero.
  return f.blockAlign == f.channels * f.bitsPerSample / 8;
}

// One sample of the file as a float in -1..1.
float SampleAt(const WaveData& wave, std::size_t index) {
  if (wave.format.bitsPerSample == 8) {
    // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 about 0.992.
    return (static_cast<float>(wave.samples[index]) - 128.0f) / 128.0f;
  }
  const std::uint8_t* p = wave.samples.data() + 2 * index;
  // The cast to int16_t brings back the sign: 0x8000 becomes -32768, hence -1.
  return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
}

}  // namespace

// On success out.samples points into bytes, which must outlive it. After a failure out may be
// partly filled.
bool ParseWave(std::span<const std::uint8_t> bytes, WaveData& out) {
  out = WaveData{};
  if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE")) {
    return false;
  }
  // The RIFF size is ignored, as many writers get it wrong; the chunks must fit the bytes.
  bool haveFormat = false;
  bool haveData = false;
  std::size_t at = 12;
  // at never passes the end, so the unsigned subtraction cannot wrap.
  while (bytes.size() - at >= 8) {
    const std::uint8_t* header = bytes.data() + at;
    const std::uint64_t size = ReadU32(header + 4);
    const std::size_t bodyAt = at + 8;
    if (size > bytes.size() - bodyAt) return false;
    const std::uint8_t* body = bytes.data() + bodyAt;
    // Only the first chunk of each kind counts; repeats and unknown chunks are stepped over.
    if (IsTag(header, "fmt ") && !haveFormat) {
      if (size < 16) return false;
      WaveFormat& f = out.format;
      f.formatTag = ReadU16(body);
      f.channels = ReadU16(body + 2);
      f.samplesPerSec = ReadU32(body + 4);
      f.avgBytesPerSec = ReadU32(body + 8);
      f.blockAlign = ReadU16(body + 12);
      f.bitsPerSample = ReadU16(body + 14);
      // A 16-byte format chunk ends before this field.
      f.cbSize = size >= 18 ? ReadU16(body + 16) : 0;
      haveFormat = true;
    } else if (IsTag(header, "data") && !haveData) {
      out.samples = bytes.subspan(bodyAt, static_cast<std::size_t>(size));
      haveData = true;
    }
    at = bodyAt + static_cast<std::size_t>(size);
    // A chunk of odd size is followed by a pad byte, which a writer may leave off at the end.
    if ((size & 1) != 0 && at < bytes.size()) ++at;
  }
  if (!haveFormat || !haveData || !FormatIsPlayable(out.format)) return false;
  // An incomplete last frame is dropped: 10 bytes at 4 per frame leave 2 frames, 8 bytes.
  const std::size_t frames = out.samples.size() / out.format.blockAlign;
  if (frames == 0 || frames > std::size_t{kWaveMaxSeconds} * out.format.samplesPerSec) return false;
  out.samples = out.samples.first(frames * out.format.blockAlign);
  return true;
}

SoundBuffer ConvertWave(const WaveData& wave, int rate) {
  if (rate < static_cast<int>(kWaveMinRate) || rate > static_cast<int>(kWaveMaxRate))
    return nullptr;
  if (!FormatIsPlayable(wave.format) || wave.FrameCount() == 0) return nullptr;
  const std::size_t frames = wave.FrameCount();
  const int channels = wave.format.channels;
  std::vector<float> stereo(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    // SampleAt counts single samples, so frame i starts at i * channels; mono goes to both sides.
    const float left = SampleAt(wave, i * channels);
    stereo[2 * i] = left;
    stereo[2 * i + 1] = channels == 2 ? SampleAt(wave, i * channels + 1) : left;
  }
  auto sound = std::make_shared<SoundSamples>();
  sound->rate = rate;
  const int sourceRate = static_cast<int>(wave.format.samplesPerSec);
  if (sourceRate == rate) {
    sound->frames = std::move(stereo);
    return sound;
  }

  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 2, sourceRate, AUDIO_F32SYS, 2, rate);
  if (stream == nullptr) return nullptr;
  // SDL's resampler keeps back the last few hundred input frames even when flushed, so the
  // sound is followed by silence and the result cut to the sound's own length.
  const std::size_t wanted = std::max<std::size_t>(
      1, static_cast<std::size_t>(
             (static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(rate) +
              static_cast<std::uint64_t>(sourceRate / 2)) /
             static_cast<std::uint64_t>(sourceRate)));
  // At 22050 Hz this adds 1024 + 1102 silent frames.
  stereo.resize(2 * (frames + 1024 + static_cast<std::size_t>(sourceRate) / 20), 0.0f);
  bool ok = SDL_AudioStreamPut(stream, stereo.data(),
                               static_cast<int>(stereo.size() * sizeof(float))) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  // The length is rounded to the nearest frame: 100 frames from 11025 to 8000 Hz are 72.56, so 73.
  // Whatever the stream does not fill stays silent.
  sound->frames.assign(2 * wanted, 0.0f);
  std::size_t filled = 0;
  while (ok && filled < sound->frames.size()) {
    // Both counts are in floats, two per frame; the cap keeps the byte count well within int.
    const std::size_t room = std::min<std::size_t>(sound->frames.size() - filled, 1 << 16);
    const int got = SDL_AudioStreamGet(stream, sound->frames.data() + filled,
                                       static_cast<int>(room * sizeof(float)));
    if (got < 0) ok = false;
    // Zero means the stream has run dry, which still counts as success.
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got) / sizeof(float);
  }
  SDL_FreeAudioStream(stream);
  if (!ok) return nullptr;
  return sound;
}

// The result owns its samples, so bytes need only last for the call.
SoundBuffer DecodeWave(std::span<const std::uint8_t> bytes, int rate) {
  WaveData wave;
  if (!ParseWave(bytes, wave)) return nullptr;
  return ConvertWave(wave, rate);
}

}  // namespace platform
