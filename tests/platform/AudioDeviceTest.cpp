// The audio device: the in-memory one of the test backend, a machine without sound, and SDL's
// real device path writing its output to a file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "tests/platform/AudioDeviceChecks.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WaveBuilder.h"

namespace {

using namespace audiochecks;

// `frames` frames of a constant level at `rate`.
Bytes Level(std::uint32_t rate, int frames, std::int16_t level) {
  return testsupport::Wave16(rate,
                             std::vector<std::int16_t>(static_cast<std::size_t>(frames), level));
}

class AudioDevice : public testing::Test {
 protected:
  void TearDown() override {
    platform::CloseAudio();
    platform::test::SetAudioDeviceMissing(false);
    platform::SelectBackend(platform::Backend::Test);
  }
};

TEST_F(AudioDevice, TestDevicePlaysWhenPulledAndWhileTheProgramSleeps) {
  ASSERT_TRUE(platform::OpenAudio());
  EXPECT_TRUE(platform::OpenAudio());
  EXPECT_EQ(platform::AudioRate(), platform::test::kTestAudioRate);
  platform::Voice voice(platform::LoadSound(Level(platform::test::kTestAudioRate, 441, 1000)));
  ASSERT_FALSE(voice.IsEmpty());
  EXPECT_EQ(voice.DurationMs(), 10u);

  voice.Play(2);
  std::vector<std::int16_t> out = platform::test::RenderAudio(882 + 10);
  EXPECT_EQ(std::count(out.begin(), out.end(), 1000), 2 * 882);
  EXPECT_FALSE(voice.IsPlaying());

  // Sleeping 15 ms of virtual time plays 15 ms of sound.
  voice.Play(2);
  platform::Sleep(15);
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_FALSE(voice.IsRepeating());
  platform::Sleep(5);
  EXPECT_FALSE(voice.IsPlaying());

  // A duplicate sounds on its own; closing the device silences both for good.
  platform::Voice copy = voice.Duplicate();
  copy.Play(-1);
  voice.Play(-1);
  platform::CloseAudio();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_FALSE(copy.IsPlaying());
  EXPECT_TRUE(platform::test::RenderAudio(10).empty());
  EXPECT_EQ(platform::LoadSound(Level(44100, 10, 1)), nullptr);
}

TEST_F(AudioDevice, SamplesMadeForAnotherRateMakeNoVoice) {
  ASSERT_TRUE(platform::OpenAudio());
  EXPECT_TRUE(platform::Voice(platform::DecodeWave(Level(8000, 100, 5), 8000)).IsEmpty());
  EXPECT_TRUE(platform::Voice(nullptr).IsEmpty());
  // A voice moved from keeps nothing; the one moved to plays.
  platform::Voice a(platform::LoadSound(Level(8000, 100, 5)));
  platform::Voice b = std::move(a);
  EXPECT_TRUE(a.IsEmpty());  // NOLINT(bugprone-use-after-move): the moved-from state is the point.
  b.Play(1);
  EXPECT_TRUE(b.IsPlaying());
}

// Every operation on a machine without sound succeeds and nothing ever plays.
void ExpectSilentEverywhere() {
  EXPECT_FALSE(platform::OpenAudio());
  EXPECT_FALSE(platform::AudioDeviceOpen());
  EXPECT_EQ(platform::AudioRate(), 0);
  EXPECT_EQ(platform::AudioMixer(), nullptr);
  EXPECT_EQ(platform::LoadSound(Level(44100, 100, 5)), nullptr);
  platform::Voice voice(platform::DecodeWave(Level(44100, 100, 5), 44100));
  EXPECT_TRUE(voice.IsEmpty());
  voice.Play(3);
  voice.Pause();
  voice.Resume();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_TRUE(voice.Duplicate().IsEmpty());
  voice.Stop();
  platform::CloseAudio();
}

TEST_F(AudioDevice, NoDeviceOnTheTestBackend) {
  platform::test::SetAudioDeviceMissing(true);
  ExpectSilentEverywhere();
}

TEST_F(AudioDevice, NoDeviceOnTheRealBackend) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  platform::SelectBackend(platform::Backend::Real);
  ExpectSilentEverywhere();
  unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioDevice, RealDeviceOutputHoldsEachPass) {
  // SDL's disk driver is a real device that writes what the callback mixed to a file.
  const auto output = testsupport::NewScratchFolder() / "device.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  platform::SelectBackend(platform::Backend::Real);
  ASSERT_TRUE(platform::OpenAudio());
  const int rate = platform::AudioRate();
  ASSERT_GT(rate, 0);
  PlayThreeClicks();
  platform::CloseAudio();
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");

  ExpectThreeClicks(ReadFile(output), rate);
}

TEST_F(AudioDevice, AQuietDeviceRestsAndASoundWakesIt) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::SelectBackend(platform::Backend::Real);
  ASSERT_TRUE(platform::OpenAudio());
  EXPECT_FALSE(platform::AudioDeviceResting());
  ASSERT_TRUE(SettlesTo(true)) << "nothing sounds: the device closes";
  EXPECT_TRUE(platform::AudioDeviceOpen()) << "for the program the device is still there";
  const int rate = platform::AudioRate();
  platform::Voice voice(
      platform::LoadSound(Level(static_cast<std::uint32_t>(rate), rate / 5, 900)));
  ASSERT_FALSE(voice.IsEmpty());
  voice.Play(1);
  EXPECT_FALSE(platform::AudioDeviceResting()) << "a sound wakes it at once";
  EXPECT_TRUE(voice.IsPlaying());
  // The sound plays to its end on the woken device, which then rests again.
  ASSERT_TRUE(SettlesTo(true));
  EXPECT_FALSE(voice.IsPlaying());
  // A looping sound keeps it awake; a paused one lets it rest.
  voice.Play(-1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  platform::detail::SettleAudioDevice();
  EXPECT_FALSE(platform::AudioDeviceResting());
  voice.Pause();
  ASSERT_TRUE(SettlesTo(true));
  voice.Resume();
  EXPECT_FALSE(platform::AudioDeviceResting());
  EXPECT_TRUE(voice.IsPlaying());
  platform::CloseAudio();
  EXPECT_FALSE(platform::AudioDeviceResting());
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
