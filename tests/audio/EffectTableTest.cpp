// The effect table and PlayEffect: which resource each id plays, the switches, the deal loop,
// the bounded wait, and a machine without sound.
#include <chrono>
#include <cstdlib>

#include "audio/EffectTable.h"
#include "tests/audio/AudioTestSupport.h"

namespace {

using audiotest::CountLevel;
using audiotest::LevelWave;
using audiotest::Pull;

constexpr int kFrames = 441;  // 10 ms at the test device's rate.

// Each WAVE resource sounds at a level of its own: ten times its id.
std::int16_t LevelOf(int waveId) { return static_cast<std::int16_t>(10 * waveId); }

// Registers every WAVE the program loads, each 10 ms long, except those in `leaveOut`.
void AddProgramWaves(std::initializer_list<int> leaveOut = {}) {
  for (int id : {136, 212, 213, 211, 140, 138, 143, 150, 151, 152, 158, 173, 160, 161, 205, 220}) {
    if (std::find(leaveOut.begin(), leaveOut.end(), id) == leaveOut.end()) {
      audiotest::AddWave(id, LevelWave(kFrames, LevelOf(id)));
    }
  }
}

// The WAVE resource that sounded in `samples`, or 0 for silence.
int WaveHeard(const std::vector<int>& samples) {
  for (int s : samples) {
    if (s != 0) return s / 10;
  }
  return 0;
}

class EffectTable : public audiotest::SoundTest {};

TEST_F(EffectTable, EachIdPlaysItsResource) {
  AddProgramWaves();
  LoadSoundEffects();
  EXPECT_EQ(gSoundReady, 1);
  const int expected[kSoundEffectCount] = {212, 211, 213, 143, 140, 151, 152,
                                           205, 158, 160, 161, 173, 150, 220};
  for (int id = 0; id < kSoundEffectCount; ++id) {
    ASSERT_NE(gEffectTable[id], nullptr) << id;
    PlayEffect(id, 1, 0);
    EXPECT_EQ(WaveHeard(Pull(2 * kFrames)), expected[id]) << id;
  }
  // An id outside the table plays nothing.
  for (int id : {-1, 14, 1000}) {
    PlayEffect(id, 1, 0);
    EXPECT_EQ(WaveHeard(Pull(kFrames)), 0) << id;
  }
}

TEST_F(EffectTable, Switches) {
  AddProgramWaves();
  LoadSoundEffects();
  struct Case {
    int id;
    int selectGameSwitch;  // Entry 7.
    int ownSwitch;
    bool heard;
  };
  const Case cases[] = {
      {GameMenu, 0, 1, true},  {GameMenu, 1, 0, true},    {GameMenu, 0, 0, false},
      {GameMenu, 1, 1, true},  {SelectGame, 0, 0, false}, {SelectGame, 1, 1, true},
      {DropCard, 1, 0, false}, {DropCard, 0, 1, true},    {TickTock, 1, 0, false},
  };
  for (const Case& c : cases) {
    std::fill(std::begin(gEffectEnabled), std::end(gEffectEnabled), 1);
    gEffectEnabled[SelectGame] = c.selectGameSwitch;
    if (c.id != SelectGame) gEffectEnabled[c.id] = c.ownSwitch;
    PlayEffect(c.id, 1, 0);
    EXPECT_EQ(WaveHeard(Pull(2 * kFrames)) != 0, c.heard)
        << "id " << c.id << " switches " << c.selectGameSwitch << "/" << c.ownSwitch;
  }
}

TEST_F(EffectTable, NothingPlaysBeforeLoadingOrAfterDeleting) {
  AddProgramWaves();
  ASSERT_TRUE(platform::OpenAudio());
  PlayEffect(DealCard, -1, 0);
  PlayEffect(WinGame, 1, 1);
  EXPECT_EQ(WaveHeard(Pull(4 * kFrames)), 0);

  LoadSoundEffects();
  PlayEffect(DealCard, -1, 0);
  DeleteSoundEffects();
  EXPECT_EQ(gSoundReady, 0);
  EXPECT_EQ(gEffectTable[DealCard], nullptr);
  EXPECT_EQ(WaveHeard(Pull(kFrames)), 0);
  PlayEffect(DealCard, 1, 0);
  EXPECT_EQ(WaveHeard(Pull(kFrames)), 0);

  LoadSoundEffects();
  PlayEffect(DealCard, 1, 0);
  EXPECT_EQ(WaveHeard(Pull(kFrames)), 212);
}

TEST_F(EffectTable, MissingResourcesLeaveTheirEffectsSilent) {
  AddProgramWaves({220, 136, 138, 152});
  LoadSoundEffects();
  ASSERT_NE(gEffectTable[GameMenu], nullptr);
  EXPECT_FALSE(gEffectTable[GameMenu]->IsLoaded());
  const std::uint32_t start = platform::GetTickCount();
  PlayEffect(WinGame, 1, 1);
  EXPECT_LT(platform::GetTickCount() - start, 10u);
  PlayEffect(GameMenu, 1, 0);
  EXPECT_EQ(WaveHeard(Pull(kFrames)), 0);
  gEffectTable[GameMenu]->Stop();
  PlayEffect(FlipCard, 1, 0);
  EXPECT_EQ(WaveHeard(Pull(kFrames)), 211);
}

TEST_F(EffectTable, DealLoopStopsAtOnce) {
  AddProgramWaves();
  LoadSoundEffects();
  PlayEffect(DealCard, -1, 0);
  EXPECT_EQ(CountLevel(Pull(10 * kFrames), LevelOf(212)), 10 * kFrames);
  gEffectTable[DealCard]->Stop();
  EXPECT_EQ(CountLevel(Pull(kFrames), 0), kFrames);
}

TEST_F(EffectTable, WaitReturnsWhenTheSoundHasEnded) {
  audiotest::AddWave(152, LevelWave(30 * kFrames, 500));  // WinGame, 300 ms.
  audiotest::AddWave(161, LevelWave(kFrames, 400));       // GolfWin, 10 ms.
  LoadSoundEffects();
  platform::test::SetTickStepPerReading(0);
  std::uint32_t start = platform::GetTickCount();
  PlayEffect(WinGame, 1, 1);
  std::uint32_t waited = platform::GetTickCount() - start;
  EXPECT_GE(waited, 300u);
  EXPECT_LE(waited, 310u);
  EXPECT_EQ(gEffectTable[WinGame]->IsPlaying(), 0);

  // A sound that never ends (a loop here) holds the wait for its length and a second at most.
  start = platform::GetTickCount();
  PlayEffect(GolfWin, -1, 1);
  waited = platform::GetTickCount() - start;
  EXPECT_GE(waited, 1010u);
  EXPECT_LE(waited, 1015u);
  EXPECT_EQ(gEffectTable[GolfWin]->IsPlaying(), 1);
  gEffectTable[GolfWin]->Stop();
}

TEST_F(EffectTable, NoDeviceIsSilentAndDoesNotWait) {
  platform::test::SetAudioDeviceMissing(true);
  AddProgramWaves();
  LoadSoundEffects();
  EXPECT_EQ(gSoundReady, 1);
  EXPECT_EQ(InitDirectSound(), 0);
  const std::uint32_t start = platform::GetTickCount();
  for (int id = 0; id < kSoundEffectCount; ++id) PlayEffect(id, id == DealCard ? -1 : 1, 1);
  EXPECT_LT(platform::GetTickCount() - start, 50u);
  for (SoundEffect* effect : gEffectTable) EXPECT_EQ(effect->IsPlaying(), 0);
}

TEST_F(EffectTable, WaitOnARealDevice) {
  // SDL's dummy driver consumes the mix in real time, as a sound card does.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::SelectBackend(platform::Backend::Real);
  audiotest::AddWave(152, testsupport::Wave16(22050, std::vector<std::int16_t>(22050 / 4, 500)));
  LoadSoundEffects();
  ASSERT_TRUE(platform::AudioDeviceOpen());
  ASSERT_EQ(gEffectTable[WinGame]->DurationMs(), 250u);
  const auto start = std::chrono::steady_clock::now();
  PlayEffect(WinGame, 1, 1);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(gEffectTable[WinGame]->IsPlaying(), 0);
  // The device takes its buffers ahead of time, so the sound may end a buffer or two early.
  EXPECT_GE(waited, std::chrono::milliseconds(250 - 60));
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
