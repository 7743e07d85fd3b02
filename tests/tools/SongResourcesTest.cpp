// The twelve songs as the program embeds them, checked from outside: each is a sound MIDI file
// that FluidSynth's own renderer (the fluidsynth command with Debian's General MIDI SoundFont)
// turns into a WAVE file, whose length, level, peaks and quietest stretch sox measures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/MidiFile.h"
#include "platform/MidiSequencer.h"
#include "platform/Resources.h"
#include "tests/audio/MidiTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

std::string Output(const std::string& command) {
  std::string out;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  return out;
}

// The first number after `label` in sox's report, for the whole file.
double Figure(const std::string& report, const std::string& label) {
  const std::size_t at = report.find(label);
  return at == std::string::npos ? -999.0 : std::stod(report.substr(at + label.size()));
}

class SongTest : public testing::TestWithParam<int> {};

TEST_P(SongTest, RendersToOneToThreeMinutesOfCleanMusic) {
  const int id = GetParam();
  const std::span<const std::uint8_t> song = platform::FindResource("MIDI", id);
  ASSERT_FALSE(song.empty());
  platform::MidiFileInfo info;
  std::string why;
  ASSERT_TRUE(platform::CheckMidiFile(song, &info, &why)) << why;
  EXPECT_EQ(info.format, 1);
  EXPECT_GE(info.trackCount, 5) << "a band, not a line";

  const auto folder = testsupport::NewScratchFolder();
  const std::string mid = (folder / "song.mid").string(), wav = (folder / "song.wav").string();
  std::ofstream(mid, std::ios::binary)
      .write(reinterpret_cast<const char*>(song.data()), static_cast<std::streamsize>(song.size()));
  const std::string font = platform::FindSoundFont();
  ASSERT_FALSE(font.empty());
  Output("fluidsynth -ni -g 0.4 -r 44100 -F '" + wav + "' '" + font + "' '" + mid + "' 2>&1");
  const double seconds = std::stod(Output("soxi -D '" + wav + "'"));
  EXPECT_GE(seconds, 60.0);
  EXPECT_LE(seconds, 180.0);
  // Levels over the song without its last three seconds, where the final chord dies away.
  const std::string stats =
      Output("sox '" + wav + "' -n trim 0 =" + std::to_string(seconds - 3) + " stats -w 2 2>&1");
  EXPECT_GT(Figure(stats, "RMS lev dB"), -36.0) << stats;  // clearly audible
  EXPECT_LT(Figure(stats, "Pk lev dB"), -1.0) << stats;    // never near clipping
  EXPECT_GT(Figure(stats, "RMS Tr dB"), -50.0) << "no two quiet seconds in a row\n" << stats;
}

INSTANTIATE_TEST_SUITE_P(EverySong, SongTest, testing::Range(237, 249));

TEST(SongSetTest, TwelveDifferentSongsMadeTheSameEveryTime) {
  std::set<std::vector<std::uint8_t>> distinct;
  for (int id = 237; id <= 248; ++id) {
    const auto song = platform::FindResource("MIDI", id);
    distinct.insert(std::vector<std::uint8_t>(song.begin(), song.end()));
  }
  EXPECT_EQ(distinct.size(), 12u);
  const auto folder = testsupport::NewScratchFolder();
  Output(std::string("'") + VELLORA_SONGGEN + "' '" + folder.string() + "'");
  for (int id = 237; id <= 248; ++id) {
    std::ifstream in(folder / ("song-" + std::to_string(id) + ".mid"), std::ios::binary);
    const std::vector<std::uint8_t> again((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const auto song = platform::FindResource("MIDI", id);
    EXPECT_EQ(again, std::vector<std::uint8_t>(song.begin(), song.end())) << "song " << id;
  }
}

// The program plays each song from a cut of the SoundFont that lists only the presets the song
// needs, which keeps the synthesiser's tables small. Sample for sample, every song sounds as it
// does from the whole file: the cut is made for one song after another on one synthesiser, as
// the play list goes, and then the whole file plays them all again. The cut of the song before
// goes at once, leaving no thread behind to free it later.
class SongSoundFontTest : public miditest::MusicTest {};

std::size_t ThreadsOfThisProcess() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    ++count;
  }
  return count;
}

TEST_F(SongSoundFontTest, EverySongSoundsFromItsCutOfTheSoundFontAsFromTheWholeFile) {
  std::vector<std::vector<std::int16_t>> renders[2];
  for (const bool whole : {false, true}) {
    platform::test::SetWholeSoundFont(whole);
    const auto sequencer = platform::MakeSynthSequencer();
    std::string error;
    std::size_t threads = 0;
    for (int id = 237; id <= 248; ++id) {
      ASSERT_TRUE(sequencer->Open(platform::FindResource("MIDI", id), &error)) << error;
      EXPECT_EQ(platform::test::SoundFontIsCut(), !whole) << "song " << id;
      if (id == 237) threads = ThreadsOfThisProcess();
      EXPECT_EQ(ThreadsOfThisProcess(), threads) << "song " << id;
      ASSERT_TRUE(sequencer->Play(miditest::NoticeWindow(), 1, &error)) << error;
      renders[whole].push_back(platform::test::RenderAudio(platform::test::kTestAudioRate * 6));
    }
    sequencer->Close(nullptr);
  }
  platform::test::SetWholeSoundFont(false);
  for (std::size_t i = 0; i < renders[0].size(); ++i) {
    EXPECT_GT(miditest::Measure(renders[0][i]).rms, 0.005) << "song " << 237 + i;
    EXPECT_TRUE(renders[0][i] == renders[1][i]) << "song " << 237 + i;
  }
}

}  // namespace
