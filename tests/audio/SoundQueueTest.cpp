// The sound queue on the test device: effects of different levels, so the order in which they
// sound can be read off the mix; pause, removal and flushing; and a second thread rendering
// while the queue is edited, as the device's thread does.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "audio/SoundQueue.h"
#include "tests/audio/AudioTestSupport.h"

namespace {

using audiotest::Pull;

class SoundQueueTest : public audiotest::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // The device has to be open before the effects are loaded, since LoadWaveData refuses its data
    // without one.
    ASSERT_TRUE(platform::OpenAudio());
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(effects[i].LoadWaveData(audiotest::LevelWave(1000, kLevels[i])), 1);
    }
    // Room for three entries, so one of each effect fills the queue.
    queue.Init(3);
  }
  // The level heard frame by frame, runs of equal levels folded into (level, frames).
  static std::vector<std::pair<int, int>> Runs(int frames) {
    // Silence forms runs too, with level 0: the frames 1000, 1000, 0, 2000 give (1000, 2), (0, 1),
    // (2000, 1).
    std::vector<std::pair<int, int>> runs;
    for (int v : Pull(frames)) {
      if (runs.empty() || runs.back().first != v) runs.push_back({v, 0});
      ++runs.back().second;
    }
    return runs;
  }
  // Voices add up in the mix, so the first two effects sounding together would read as the third.
  // The tests therefore compare the length and order of the runs as well as the level.
  static constexpr std::int16_t kLevels[3] = {1000, 2000, 3000};
  SoundEffect effects[3];
  // Declared after the effects so that it is destroyed first, while the effects it was given still
  // exist.
  SoundQueue queue;
};

TEST_F(SoundQueueTest, EntriesPlayInOrderWithoutAGapLongerThanABlock) {
  for (SoundEffect& e : effects) ASSERT_EQ(queue.Enqueue(&e, 1), 1);
  const auto runs = Runs(5000);
  // Three sounds, each followed by silence. The last silence fills up the 5000 frames, so only the
  // first two gaps have a limit.
  ASSERT_EQ(runs.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(runs[2 * i], std::make_pair(static_cast<int>(kLevels[i]), 1000));
    EXPECT_EQ(runs[2 * i + 1].first, 0);
    if (i < 2) {
      EXPECT_LE(runs[2 * i + 1].second, 256);
    }
  }
  EXPECT_EQ(queue.Count(), 0);
}

TEST_F(SoundQueueTest, RepeatsPlayBeforeTheNextEntry) {
  queue.Enqueue(&effects[0], 3);
  queue.Enqueue(&effects[1], 1);
  const auto runs = Runs(5000);
  ASSERT_GE(runs.size(), 2u);
  // Three passes of 1000 frames fold into one run, which shows that no silence falls between
  // repeats.
  EXPECT_EQ(runs[0], std::make_pair(1000, 3000));
  EXPECT_EQ(runs[2], std::make_pair(2000, 1000));
}

TEST_F(SoundQueueTest, AFullQueueRefusesAndStaysAsItWas) {
  for (SoundEffect& e : effects) queue.Enqueue(&e, 1);
  EXPECT_EQ(queue.Enqueue(&effects[0], 1), 0);
  EXPECT_EQ(queue.Count(), 3);
  // Never given a size by Init, so it refuses entries and a pause alike.
  SoundQueue unstarted;
  EXPECT_EQ(unstarted.Enqueue(&effects[0], 1), 0);
  EXPECT_EQ(unstarted.Pause(), 0);
  SoundEffect empty;
  EXPECT_EQ(queue.Enqueue(&empty, 1), 0);
}

TEST_F(SoundQueueTest, FlushSilencesAndEmpties) {
  // A count of -1 repeats without end, so the silence below can only come from the flush.
  for (SoundEffect& e : effects) queue.Enqueue(&e, -1);
  Pull(500);
  EXPECT_EQ(queue.Flush(), 1);
  EXPECT_EQ(queue.Count(), 0);
  EXPECT_EQ(audiotest::CountLevel(Pull(3000), 0), 3000);
  EXPECT_EQ(queue.Enqueue(&effects[2], 1), 1);
  EXPECT_EQ(Pull(10)[0], 3000);
}

TEST_F(SoundQueueTest, APauseWithNothingPlayingHoldsNothingBack) {
  // The call succeeds, yet the queue does not count as paused, because there was no sound to hold.
  EXPECT_EQ(queue.Pause(), 1);
  EXPECT_FALSE(queue.Paused());
  queue.Enqueue(&effects[0], 1);
  EXPECT_EQ(queue.Playing(), &effects[0]) << "what is queued after it starts at once";
  EXPECT_EQ(Pull(10)[0], 1000);
}

TEST_F(SoundQueueTest, PauseHoldsTheSameSoundAndResumeGoesOn) {
  queue.Enqueue(&effects[0], 1);
  queue.Enqueue(&effects[1], 1);
  // 400 of the first effect's 1000 frames are heard here, which leaves the 600 expected after the
  // resume.
  Pull(400);
  queue.Pause();
  EXPECT_EQ(audiotest::CountLevel(Pull(3000), 0), 3000);
  EXPECT_EQ(queue.Playing(), &effects[0]);
  queue.Resume();
  const auto runs = Runs(3000);
  EXPECT_EQ(runs[0], std::make_pair(1000, 600)) << "the paused sound goes on, not the next";
  EXPECT_EQ(runs[2].first, 2000);
}

TEST_F(SoundQueueTest, RemovingEntriesNeverStallsTheRest) {
  for (SoundEffect& e : effects) queue.Enqueue(&e, 1);
  EXPECT_EQ(queue.Remove(&effects[1], 0), 1);
  auto runs = Runs(4000);
  // The first and third sounds with a silence after each; an entry left in the middle would make
  // six runs.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].first, 1000);
  EXPECT_EQ(runs[2].first, 3000) << "the third plays after the first";
  queue.Enqueue(&effects[0], -1);
  // The entry is endless and is the only one, so the removal itself has to end it and leave the
  // queue free for more.
  EXPECT_EQ(queue.Remove(&effects[0], 1), 1);
  EXPECT_EQ(queue.Count(), 0);
  EXPECT_EQ(queue.Remove(&effects[0], 1), 0);
  EXPECT_EQ(queue.Enqueue(&effects[1], 1), 1) << "the only entry removed, the queue takes more";
  EXPECT_EQ(Pull(10)[0], 2000);
}

TEST_F(SoundQueueTest, EditsWhileAnotherThreadRendersStayWhole) {
  std::atomic<bool> done{false};
  // Nothing between here and the join may leave the test early: destroying a thread that was not
  // joined ends the process.
  std::thread device([&] {
    while (!done) platform::test::RenderAudio(256);
  });
  for (int round = 0; round < 2000; ++round) {
    // The results are ignored, since whether there is room depends on how far the other thread has
    // rendered.
    queue.Enqueue(&effects[round % 3], round % 4 == 0 ? 2 : 1);
    // The steps of 7, 11, 13 and 97 share no factor, so the edits meet in changing combinations.
    // Round 7 removes effect 1 with argument 1, round 14 effect 2 with argument 0.
    if (round % 7 == 0) queue.Remove(&effects[(round / 7) % 3], round % 2);
    if (round % 11 == 0) queue.Pause();
    if (round % 13 == 0) queue.Resume();
    if (round % 97 == 0) queue.Flush();
  }
  // The last pause falls in round 1991 and the last resume in 1989, so the loop can end with the
  // queue paused.
  queue.Resume();
  queue.Flush();
  // Set before the join, which would otherwise wait for ever.
  done = true;
  device.join();
  EXPECT_EQ(queue.Count(), 0);
  EXPECT_EQ(queue.Playing(), nullptr);
}

}  // namespace
