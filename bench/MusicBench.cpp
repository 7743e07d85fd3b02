// The synthesiser's work around a song's start, on the test backend's mixer: opening each of
// the program's twelve songs (the SoundFont's instruments of the song are read then, on the
// program's thread), and the longest block the rendering thread takes over the song's first
// seconds, where every instrument plays its first note. A block of 1024 frames lasts about
// 46 ms at the real device's rate; a block far below that is no audible stall.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/MidiSequencer.h"
#include "platform/Resources.h"

namespace {

constexpr int kFirstSong = 237;
constexpr int kSongs = 12;
constexpr int kBlockFrames = 1024;
constexpr int kSecondsHeard = 4;

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void BM_SongStartsAndFirstNotes(benchmark::State& state) {
  platform::SelectBackend(platform::Backend::Test);
  if (!platform::OpenAudio() || platform::FindSoundFont().empty()) {
    state.SkipWithError("no audio device or no SoundFont");
    return;
  }
  auto sequencer = platform::MakeSynthSequencer();
  double longestOpen = 0, longestBlock = 0, blocks = 0, blockTotal = 0;
  for (auto _ : state) {
    for (int id = kFirstSong; id < kFirstSong + kSongs; ++id) {
      const auto song = platform::FindResource("MIDI", id);
      auto start = std::chrono::steady_clock::now();
      if (!sequencer->Open(song, nullptr) || !sequencer->Play(nullptr, 1, nullptr)) {
        state.SkipWithError("a song did not open");
        return;
      }
      longestOpen = std::max(longestOpen, MsSince(start));
      const int count = kSecondsHeard * platform::AudioRate() / kBlockFrames;
      for (int b = 0; b < count; ++b) {
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(platform::test::RenderAudio(kBlockFrames));
        const double ms = MsSince(start);
        longestBlock = std::max(longestBlock, ms);
        blockTotal += ms;
        ++blocks;
      }
      sequencer->Close(nullptr);
    }
  }
  state.counters["longest_open_ms"] = longestOpen;
  state.counters["longest_block_ms"] = longestBlock;
  state.counters["mean_block_ms"] = blockTotal / blocks;
}
BENCHMARK(BM_SongStartsAndFirstNotes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
