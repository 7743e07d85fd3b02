// The synthesiser's work around a song's start, on the test backend's mixer: opening each of
// the program's twelve songs (the SoundFont's instruments of the song are read then, on the
// program's thread), and the longest block the rendering thread takes over the song's first
// seconds, where every instrument plays its first note; both as work of the thread. A block of
// 1024 frames lasts 23 ms on this 44.1 kHz mixer; a block far below that is no audible stall.
// Also the memory the process has allocated once the first song is open (the synthesiser's
// tables and the song's instruments). Argument 0: each song from its cut of the SoundFont, as
// the program plays it; 1: from the whole file, for comparison.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/MidiSequencer.h"
#include "platform/Resources.h"

namespace {

constexpr int kFirstSong = 237;
constexpr int kSongs = 12;
constexpr int kBlockFrames = 1024;
constexpr int kSecondsHeard = 4;

// The work of this thread in milliseconds: on a busy machine the wall clock would count the
// time other programs had the processor.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_SongStartsAndFirstNotes(benchmark::State& state) {
  platform::SelectBackend(platform::Backend::Test);
  if (!platform::OpenAudio() || platform::FindSoundFont().empty()) {
    state.SkipWithError("no audio device or no SoundFont");
    return;
  }
  platform::test::SetWholeSoundFont(state.range(0) == 1);
  auto sequencer = platform::MakeSynthSequencer();
  double longestOpen = 0, longestBlock = 0, blocks = 0, blockTotal = 0, firstSongMb = 0;
  for (auto _ : state) {
    for (int id = kFirstSong; id < kFirstSong + kSongs; ++id) {
      const auto song = platform::FindResource("MIDI", id);
      double start = ThreadMs();
      if (!sequencer->Open(song, nullptr) || !sequencer->Play(nullptr, 1, nullptr)) {
        state.SkipWithError("a song did not open");
        return;
      }
      longestOpen = std::max(longestOpen, ThreadMs() - start);
      if (id == kFirstSong) {
        malloc_trim(0);
        const struct mallinfo2 heap = mallinfo2();
        firstSongMb = static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
      }
      const int count = kSecondsHeard * platform::AudioRate() / kBlockFrames;
      for (int b = 0; b < count; ++b) {
        start = ThreadMs();
        benchmark::DoNotOptimize(platform::test::RenderAudio(kBlockFrames));
        const double ms = ThreadMs() - start;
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
  state.counters["first_song_heap_mb"] = firstSongMb;
  platform::test::SetWholeSoundFont(false);
}
BENCHMARK(BM_SongStartsAndFirstNotes)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(0)->Arg(1);

}  // namespace
