// Checks shared by the audio device's tests: a click played three times over on the real
// device, the device's output holding it, and the device's rest.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WaveBuilder.h"

namespace audiochecks {

using testsupport::Bytes;

inline Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A click: 5 ms of sound and 25 ms of silence, made at a rate other than the device's.
inline platform::SoundBuffer Click() {
  std::vector<std::int16_t> click(240, 0);
  std::fill_n(click.begin(), 40, std::int16_t{12000});
  return platform::LoadSound(testsupport::Wave16(8000, click));
}

// Plays the click three times over and waits (real time) for its end.
inline void PlayThreeClicks() {
  platform::Voice voice(Click());
  ASSERT_FALSE(voice.IsEmpty());
  voice.Play(3);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (voice.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(voice.IsPlaying());
}

// The device's output (16-bit stereo at `rate`) holds the three clicks, one every 30 ms of its
// time: the passes follow each other without a gap.
inline void ExpectThreeClicks(const Bytes& raw, int rate) {
  std::vector<int> onsets;
  bool loud = false;
  for (std::size_t frame = 0; 4 * frame + 1 < raw.size(); ++frame) {
    const auto left = static_cast<std::int16_t>(raw[4 * frame] | (raw[4 * frame + 1] << 8));
    const bool now = left > 6000;
    if (now && !loud) onsets.push_back(static_cast<int>(frame));
    loud = now;
  }
  std::string found;
  for (const int onset : onsets) found += " " + std::to_string(onset);
  ASSERT_EQ(onsets.size(), 3u) << "clicks begin at frames" << found << " of " << raw.size() / 4;
  EXPECT_NEAR(onsets[1] - onsets[0], rate * 30 / 1000, 2);
  EXPECT_NEAR(onsets[2] - onsets[1], rate * 30 / 1000, 2);
}

// Waits (real time) until the device's rest is `resting`, doing the program thread's part.
inline bool SettlesTo(bool resting) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    platform::detail::SettleAudioDevice();
    if (platform::AudioDeviceResting() == resting) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace audiochecks
