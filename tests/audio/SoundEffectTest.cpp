// SoundEffect on the test device: loading from resources, counted plays, pause and resume,
// duplicates, and effects that are deleted or have no device.
#include "audio/SoundEffect.h"
#include "tests/audio/AudioTestSupport.h"

namespace {

using audiotest::CountLevel;
using audiotest::LevelWave;
using audiotest::Pull;

class SoundEffects : public audiotest::SoundTest {};

constexpr int kFrames = 441;  // 10 ms at the test device's rate.

TEST_F(SoundEffects, LoadsFromResources) {
  ASSERT_TRUE(platform::OpenAudio());
  audiotest::AddWave(9001, LevelWave(kFrames, 700));
  testsupport::Bytes damaged = LevelWave(kFrames, 700);
  damaged[20] = 3;  // Float samples: not PCM.
  audiotest::AddWave(9002, damaged);

  SoundEffect good;
  EXPECT_EQ(good.LoadFromResource(9001), 1);
  EXPECT_TRUE(good.IsLoaded());
  EXPECT_EQ(good.DurationMs(), 10u);

  // A damaged resource loads as an empty effect; a missing one reports 0.
  SoundEffect bad;
  EXPECT_EQ(bad.LoadFromResource(9002), 1);
  EXPECT_FALSE(bad.IsLoaded());
  SoundEffect missing;
  EXPECT_EQ(missing.LoadFromResource(9003), 0);
  for (SoundEffect* empty : {&bad, &missing}) {
    EXPECT_EQ(empty->Play(3), 1);
    EXPECT_EQ(empty->IsPlaying(), 0);
    EXPECT_EQ(empty->Stop(), 1);
    EXPECT_EQ(empty->DurationMs(), 0u);
    ASSERT_NE(empty->Duplicate(), nullptr);
    EXPECT_FALSE(empty->Duplicate()->IsLoaded());
  }

  // Reloading with refused data leaves the effect empty rather than with its old sound.
  EXPECT_EQ(good.LoadWaveData(damaged), 0);
  EXPECT_FALSE(good.IsLoaded());
}

TEST_F(SoundEffects, CountedPlayThenSilence) {
  ASSERT_TRUE(platform::OpenAudio());
  SoundEffect effect;
  ASSERT_EQ(effect.LoadWaveData(LevelWave(kFrames, 700)), 1);
  EXPECT_EQ(effect.Play(3), 1);
  EXPECT_EQ(effect.IsRepeating(), 1);
  const std::vector<int> out = Pull(4 * kFrames);
  EXPECT_EQ(CountLevel(out, 700), 3 * kFrames);
  EXPECT_EQ(CountLevel(std::vector<int>(out.begin(), out.begin() + 3 * kFrames), 700), 3 * kFrames);
  EXPECT_EQ(effect.IsPlaying(), 0);
  EXPECT_EQ(effect.IsRepeating(), 0);

  // Stop during the second pass: silence from the next block on, and no restart.
  effect.Play(3);
  Pull(kFrames + kFrames / 2);
  EXPECT_EQ(effect.Stop(), 1);
  EXPECT_EQ(CountLevel(Pull(3 * kFrames), 700), 0);
  EXPECT_EQ(effect.IsPlaying(), 0);
}

TEST_F(SoundEffects, ResumeGoesOnWithTheCountedPlay) {
  ASSERT_TRUE(platform::OpenAudio());
  SoundEffect effect;
  ASSERT_EQ(effect.LoadWaveData(LevelWave(kFrames, 700)), 1);
  effect.Play(2);
  Pull(100);
  EXPECT_EQ(effect.Pause(), 1);
  EXPECT_EQ(effect.IsPlaying(), 0);
  EXPECT_EQ(CountLevel(Pull(kFrames), 700), 0);
  EXPECT_EQ(effect.Resume(), 1);
  // The rest of the two passes, and no endless loop.
  EXPECT_EQ(CountLevel(Pull(10 * kFrames), 700), 2 * kFrames - 100);
  EXPECT_EQ(effect.IsPlaying(), 0);
}

TEST_F(SoundEffects, DuplicatesAndDeletedEffects) {
  ASSERT_TRUE(platform::OpenAudio());
  auto effect = std::make_unique<SoundEffect>();
  ASSERT_EQ(effect->LoadWaveData(LevelWave(kFrames, 700)), 1);
  std::unique_ptr<SoundEffect> copy = effect->Duplicate();
  ASSERT_TRUE(copy->IsLoaded());
  effect->Play(-1);
  copy->Play(1);
  EXPECT_EQ(CountLevel(Pull(kFrames), 1400), kFrames);
  EXPECT_EQ(copy->IsPlaying(), 0);
  EXPECT_EQ(effect->IsPlaying(), 1);

  // Deleting a looping effect takes its voice out of the mix; the duplicate keeps the samples.
  effect.reset();
  EXPECT_EQ(CountLevel(Pull(kFrames), 0), kFrames);
  copy->Play(1);
  EXPECT_EQ(CountLevel(Pull(kFrames), 700), kFrames);
  EXPECT_EQ(copy->Release(), 1);
  EXPECT_FALSE(copy->IsLoaded());
}

TEST_F(SoundEffects, NoDeviceLoadsNothingAndPlaysSilently) {
  platform::test::SetAudioDeviceMissing(true);
  EXPECT_FALSE(platform::OpenAudio());
  audiotest::AddWave(9001, LevelWave(kFrames, 700));
  SoundEffect effect;
  EXPECT_EQ(effect.LoadFromResource(9001), 1);
  EXPECT_EQ(effect.LoadWaveData(LevelWave(kFrames, 700)), 0);
  EXPECT_FALSE(effect.IsLoaded());
  EXPECT_EQ(effect.Play(-1), 1);
  EXPECT_EQ(effect.IsPlaying(), 0);
}

}  // namespace
