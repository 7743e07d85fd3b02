// The mixer, pumped by hand: counted, looped and restarted plays, stop and pause, duplicates,
// the end hook, streams, and rendering on another thread while the program plays and stops.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/AudioMixer.h"

namespace {

using platform::Mixer;
using platform::SoundBuffer;
using platform::VoiceId;

constexpr int kRate = 8000;
constexpr int kLength = 100;

// A ramp whose frame i renders as (i + 1) × 32 on both channels, so the output tells which
// frame of the sound is sounding.
SoundBuffer Ramp(int length = kLength) {
  auto sound = std::make_shared<platform::SoundSamples>();
  sound->rate = kRate;
  for (int i = 0; i < length; ++i) {
    const float v = static_cast<float>(i + 1) / 1024.0f;
    sound->frames.push_back(v);
    sound->frames.push_back(v);
  }
  return sound;
}

// Renders `frames` frames in blocks of `block` and returns the left channel.
std::vector<int> Pull(Mixer& mixer, int frames, int block = 64) {
  std::vector<int> left;
  std::vector<std::int16_t> out(2 * static_cast<std::size_t>(block));
  while (frames > 0) {
    const int n = std::min(frames, block);
    mixer.Render(out.data(), n);
    for (int i = 0; i < n; ++i) {
      left.push_back(out[2 * static_cast<std::size_t>(i)]);
      EXPECT_EQ(out[2 * static_cast<std::size_t>(i)], out[2 * static_cast<std::size_t>(i) + 1]);
    }
    frames -= n;
  }
  return left;
}

// What `passes` passes of the ramp from frame `from` of the first pass sound like.
std::vector<int> RampPasses(int passes, int from = 0) {
  std::vector<int> expected;
  for (int p = 0; p < passes; ++p) {
    for (int i = p == 0 ? from : 0; i < kLength; ++i) expected.push_back((i + 1) * 32);
  }
  return expected;
}

std::vector<int> Silence(int frames) {
  return std::vector<int>(static_cast<std::size_t>(frames), 0);
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<int> Head(std::vector<int> v, std::size_t n) {
  v.resize(n);
  return v;
}

TEST(AudioMixer, CountedPlaySoundsExactlyThatManyTimes) {
  Mixer mixer(kRate);
  const VoiceId voice = mixer.AddVoice(Ramp());
  mixer.Play(voice, 3);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_TRUE(mixer.IsRepeating(voice));
  EXPECT_EQ(Pull(mixer, 2 * kLength + 10), Join(RampPasses(2), Head(RampPasses(1), 10)));
  // The last pass is under way: nothing more is to come.
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_FALSE(mixer.IsRepeating(voice));
  EXPECT_EQ(Pull(mixer, kLength - 10 + 300), Join(RampPasses(1, 10), Silence(300)));
  EXPECT_FALSE(mixer.IsPlaying(voice));

  // Counts 0 and 1 both play once; a play without a rewind after a natural end starts at 0.
  for (int count : {0, 1}) {
    mixer.Play(voice, count);
    EXPECT_FALSE(mixer.IsRepeating(voice));
    EXPECT_EQ(Pull(mixer, kLength + 50, 37), Join(RampPasses(1), Silence(50))) << count;
  }
  mixer.Resume(voice);
  EXPECT_EQ(Pull(mixer, kLength + 5), Join(RampPasses(1), Silence(5)));
}

TEST(AudioMixer, StopSilencesAtOnceAndForGood) {
  Mixer mixer(kRate);
  const VoiceId voice = mixer.AddVoice(Ramp());
  mixer.Play(voice, 3);
  EXPECT_EQ(Pull(mixer, kLength + 50), Join(RampPasses(1), Head(RampPasses(1), 50)));
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_FALSE(mixer.IsRepeating(voice));
  EXPECT_EQ(Pull(mixer, 4 * kLength), Silence(4 * kLength));
}

TEST(AudioMixer, LoopRunsUntilStoppedAndPlayOnceBreaksIt) {
  Mixer mixer(kRate);
  const VoiceId voice = mixer.AddVoice(Ramp());
  mixer.Play(voice, -1);
  EXPECT_EQ(Pull(mixer, 6 * kLength), RampPasses(6));
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_TRUE(mixer.IsRepeating(voice));
  // A single play during the loop starts again from the first frame and ends after one pass.
  Pull(mixer, 30);
  mixer.Play(voice, 1);
  EXPECT_EQ(Pull(mixer, 2 * kLength), Join(RampPasses(1), Silence(kLength)));
  EXPECT_FALSE(mixer.IsPlaying(voice));

  mixer.Play(voice, -1);
  EXPECT_EQ(Pull(mixer, 3 * kLength, 1000), RampPasses(3));
  mixer.Stop(voice);
  EXPECT_EQ(Pull(mixer, kLength), Silence(kLength));
}

TEST(AudioMixer, PauseKeepsThePositionAndThePassesLeft) {
  Mixer mixer(kRate);
  const VoiceId voice = mixer.AddVoice(Ramp());
  mixer.Play(voice, 2);
  EXPECT_EQ(Pull(mixer, 40), Head(RampPasses(1), 40));
  mixer.Pause(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(Pull(mixer, 500), Silence(500));
  mixer.Resume(voice);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // Two passes in all, not a loop: the count survives the pause.
  EXPECT_EQ(Pull(mixer, 2 * kLength), Join(RampPasses(2, 40), Silence(40)));

  // A paused loop resumes as a loop.
  mixer.Play(voice, -1);
  Pull(mixer, 10);
  mixer.Pause(voice);
  mixer.Resume(voice);
  EXPECT_EQ(Pull(mixer, 3 * kLength), Join(RampPasses(3, 10), Head(RampPasses(1), 10)));
}

TEST(AudioMixer, DuplicatesShareSamplesButNotTheirState) {
  Mixer mixer(kRate);
  const VoiceId first = mixer.AddVoice(Ramp());
  const VoiceId second = mixer.DuplicateVoice(first);
  ASSERT_NE(second, 0u);
  EXPECT_NE(second, first);
  EXPECT_EQ(mixer.DuplicateVoice(999), 0u);
  EXPECT_EQ(mixer.FrameCount(second), static_cast<std::size_t>(kLength));

  mixer.Play(first, 1);
  Pull(mixer, 50);
  mixer.Play(second, 1);
  std::vector<int> expected;
  for (int i = 0; i < 50; ++i) expected.push_back((51 + i) * 32 + (i + 1) * 32);
  for (int i = 50; i < 100; ++i) expected.push_back((i + 1) * 32);
  EXPECT_EQ(Pull(mixer, 100), expected);

  // Removing the original leaves the duplicate playing on the shared samples.
  mixer.Play(second, 1);
  mixer.Play(first, 1);
  mixer.RemoveVoice(first);
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_EQ(Pull(mixer, kLength), RampPasses(1));
}

TEST(AudioMixer, EndHookRunsAtTheNaturalEndOnly) {
  Mixer mixer(kRate);
  const VoiceId voice = mixer.AddVoice(Ramp());
  const VoiceId next = mixer.AddVoice(Ramp());
  int ends = 0;
  // Like a queue: the end of one sound starts the next one.
  mixer.SetEndHook(voice, [&] {
    ++ends;
    EXPECT_FALSE(mixer.IsPlaying(voice));
    mixer.Play(next, 1);
  });
  mixer.Play(voice, 2);
  EXPECT_EQ(Pull(mixer, 2 * kLength), RampPasses(2));
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(mixer.IsPlaying(next));
  EXPECT_EQ(Pull(mixer, kLength + 20), Join(RampPasses(1), Silence(20)));

  mixer.Play(voice, -1);
  Pull(mixer, 5 * kLength);
  mixer.Stop(voice);
  Pull(mixer, kLength);
  EXPECT_EQ(ends, 1);

  // A hook may remove its own voice; a removed hook never runs.
  mixer.SetEndHook(next, [&] { mixer.RemoveVoice(next); });
  mixer.Play(next, 1);
  Pull(mixer, 2 * kLength);
  EXPECT_EQ(mixer.FrameCount(next), 0u);
  mixer.SetEndHook(voice, {});
  mixer.Play(voice, 1);
  Pull(mixer, 2 * kLength);
  EXPECT_EQ(ends, 1);
}

class ConstantStream : public platform::StreamSource {
 public:
  void Render(float* stereo, int frames) override {
    calls.fetch_add(1);
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = 0.25f;
  }
  std::atomic<int> calls{0};
};

TEST(AudioMixer, StreamsAreMixedInAndClipped) {
  Mixer mixer(kRate);
  auto stream = std::make_shared<ConstantStream>();
  const platform::StreamId id = mixer.AddStream(stream);
  const VoiceId voice = mixer.AddVoice(Ramp());
  mixer.Play(voice, 1);
  std::vector<int> expected;
  for (int i = 0; i < kLength; ++i) expected.push_back((i + 1) * 32 + 8192);
  EXPECT_EQ(Pull(mixer, kLength), expected);

  // Four full-scale sounds together clip instead of wrapping round.
  auto loud = std::make_shared<platform::SoundSamples>();
  loud->rate = kRate;
  loud->frames.assign(2 * 10, 0.9f);
  std::vector<VoiceId> voices;
  for (int i = 0; i < 4; ++i) {
    voices.push_back(mixer.AddVoice(loud));
    mixer.Play(voices.back(), 1);
  }
  EXPECT_EQ(Pull(mixer, 10), std::vector<int>(10, 32767));

  mixer.RemoveStream(id);
  const int calls = stream->calls.load();
  EXPECT_EQ(Pull(mixer, 100), Silence(100));
  EXPECT_EQ(stream->calls.load(), calls);
  EXPECT_EQ(mixer.AddStream(nullptr), 0u);
  EXPECT_EQ(mixer.AddVoice(nullptr), 0u);
  EXPECT_EQ(mixer.AddVoice(std::make_shared<platform::SoundSamples>()), 0u);
}

TEST(AudioMixer, RendersOnItsOwnThreadWhileTheProgramPlays) {
  // The device's thread renders while the user-interface thread plays, stops, queries, adds
  // and removes voices; this runs clean under ThreadSanitizer and AddressSanitizer.
  Mixer mixer(kRate);
  std::atomic<bool> done{false};
  std::atomic<int> ends{0};
  std::thread device([&] {
    std::vector<std::int16_t> out(2 * 128);
    while (!done.load()) mixer.Render(out.data(), 128);
  });
  auto stream = std::make_shared<ConstantStream>();
  const VoiceId keeper = mixer.AddVoice(Ramp(20));
  mixer.SetEndHook(keeper, [&] { ends.fetch_add(1); });
  for (int round = 0; round < 300; ++round) {
    const VoiceId voice = mixer.AddVoice(Ramp(10 + round % 7));
    mixer.SetEndHook(voice, [&mixer, voice] { mixer.Play(voice, 1); });
    mixer.Play(voice, round % 3 == 0 ? -1 : 2);
    mixer.Play(keeper, 1);
    const platform::StreamId s = mixer.AddStream(stream);
    const VoiceId copy = mixer.DuplicateVoice(voice);
    mixer.Play(copy, 3);
    std::this_thread::yield();
    (void)mixer.IsPlaying(voice);
    (void)mixer.IsRepeating(copy);
    mixer.Pause(copy);
    mixer.Resume(copy);
    mixer.Stop(voice);
    mixer.RemoveStream(s);
    mixer.RemoveVoice(voice);
    mixer.RemoveVoice(copy);
  }
  // Let the last pass of the keeper end.
  while (mixer.IsPlaying(keeper)) std::this_thread::yield();
  done.store(true);
  device.join();
  EXPECT_GE(ends.load(), 1);
}

}  // namespace
