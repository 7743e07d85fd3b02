// Shared set-up of the sound tests: WAVE resources of known level and length, and a clean
// audio state around every test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/EffectTable.h"
#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Resources.h"
#include "tests/support/WaveBuilder.h"

namespace audiotest {

// A WAVE of `frames` frames at the test device's rate, every sample at `level`.
inline testsupport::Bytes LevelWave(int frames, std::int16_t level) {
  return testsupport::Wave16(platform::test::kTestAudioRate,
                             std::vector<std::int16_t>(static_cast<std::size_t>(frames), level));
}

inline void AddWave(int id, const testsupport::Bytes& bytes) {
  platform::test::AddResource("WAVE", id, bytes);
}

// The left channel of the next `frames` frames of the test device.
inline std::vector<int> Pull(int frames) {
  const std::vector<std::int16_t> out = platform::test::RenderAudio(frames);
  std::vector<int> left;
  for (std::size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
  return left;
}

inline int CountLevel(const std::vector<int>& samples, int level) {
  return static_cast<int>(std::count(samples.begin(), samples.end(), level));
}

class SoundTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    DeleteSoundEffects();
    CloseSoundDevice();
    platform::test::ClearAddedResources();
    platform::test::SetAudioDeviceMissing(false);
    platform::test::SetTickStepPerReading(1);
    platform::SelectBackend(platform::Backend::Test);
    std::fill(std::begin(gEffectEnabled), std::end(gEffectEnabled), 1);
  }
};

}  // namespace audiotest
