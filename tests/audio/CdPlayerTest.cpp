// The CD player on a BIN/CUE disc image the test writes: three tracks whose every sample holds
// a known value, so what reaches the mixer can be traced to its sector. cd-info, from Debian's
// libcdio-utils, reads the same image as an outside check of the table of contents.
#include "audio/CdPlayer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "platform/MessageBox.h"
#include "tests/audio/MidiTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

// Track lengths in sectors: 10 s, 4 s and 125.4 s.
constexpr int kLengths[3] = {750, 300, 9405};

// Every sample of sector s (counted from the disc's start) is this value, left and right apart.
std::int16_t SampleOf(int sector, int channel) {
  return static_cast<std::int16_t>((sector % 1000) * 16 + channel * 8 + 100);
}

std::string WriteImage() {
  const auto folder = testsupport::NewScratchFolder();
  std::ofstream bin(folder / "disc.bin", std::ios::binary);
  int sector = 0;
  std::string cue = "FILE \"disc.bin\" BINARY\n";
  for (int t = 0; t < 3; ++t) {
    char entry[96];
    std::snprintf(entry, sizeof entry, "  TRACK %02d AUDIO\n    INDEX 01 %02d:%02d:%02d\n", t + 1,
                  sector / 4500, sector / 75 % 60, sector % 75);
    cue += entry;
    for (int k = 0; k < kLengths[t]; ++k, ++sector) {
      std::array<char, platform::kCdSectorBytes> bytes;
      for (int f = 0; f < platform::kCdSectorBytes / 4; ++f) {
        for (int c = 0; c < 2; ++c) {
          const auto v = static_cast<std::uint16_t>(SampleOf(sector, c));
          bytes[static_cast<std::size_t>(4 * f + 2 * c)] = static_cast<char>(v & 0xFF);
          bytes[static_cast<std::size_t>(4 * f + 2 * c + 1)] = static_cast<char>(v >> 8);
        }
      }
      bin.write(bytes.data(), bytes.size());
    }
  }
  std::ofstream(folder / "disc.cue") << cue;
  return (folder / "disc.cue").string();
}

const std::string& Image() {
  static const std::string path = WriteImage();
  return path;
}

class CdPlayerTest : public miditest::MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    platform::test::ClearMessageBoxesShown();
    cd = std::make_unique<CdPlayer>(1, platform::MakeCdDrive(Image()));
  }
  // The disc sector whose sound the next rendered frame carries (-1 for silence).
  static int HeardSector() {
    const std::vector<std::int16_t> out = platform::test::RenderAudio(1);
    if (out[0] == 0) return -1;
    return (out[0] - 100) / 16;
  }
  std::unique_ptr<CdPlayer> cd;
};

TEST_F(CdPlayerTest, OpensTheImageWithItsTracksAndLengths) {
  EXPECT_EQ(cd->device, 1);
  EXPECT_EQ(cd->usable, 1);
  EXPECT_EQ(cd->trackCount, 3);
  EXPECT_EQ(cd->CurrentTrack(), 1);
  EXPECT_EQ(cd->TrackLength(), 10'000);
  cd->SeekTrack(3, 0);
  EXPECT_EQ(cd->TrackLength(), 125'000) << "frames are left out of lengths";
  EXPECT_EQ(cd->DiscLength(), 139'000);
}

TEST_F(CdPlayerTest, TableOfContentsAgreesWithCdInfo) {
  const std::string command = "cd-info --no-header --no-device-info --no-cddb --no-analyze --cue-file '" +
                              Image() + "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  pclose(pipe);
  // cd-info lists each track's start as MSF with the two-second lead-in and its LSN.
  EXPECT_NE(text.find("  1: 00:02:00  000000 audio"), std::string::npos) << text;
  EXPECT_NE(text.find("  2: 00:12:00  000750 audio"), std::string::npos) << text;
  EXPECT_NE(text.find("  3: 00:16:00  001050 audio"), std::string::npos) << text;
  EXPECT_NE(text.find("170: 02:21:30  010455 leadout"), std::string::npos) << text;
}

TEST_F(CdPlayerTest, PlayedSamplesAreTheImagesAndThePositionMovesInRealTime) {
  ASSERT_EQ(cd->SeekTrack(2, 2000), 1);
  cd->Play();
  EXPECT_EQ(cd->playing, 1);
  EXPECT_EQ(HeardSector(), 750 + 150);
  const std::vector<std::int16_t> out = platform::test::RenderAudio(588 * 75 - 1);
  EXPECT_EQ(out[0], SampleOf(900, 0));
  EXPECT_EQ(out[1], SampleOf(900, 1));
  EXPECT_EQ(out[2 * 588 * 10], SampleOf(910, 0));
  EXPECT_EQ(cd->TrackPosition(), 3000);
  EXPECT_EQ(cd->CurrentTrack(), 2);
}

TEST_F(CdPlayerTest, PlayingOnIntoTheNextTrackMovesTheCurrentTrack) {
  ASSERT_EQ(cd->SeekTrack(2, 3000), 1);
  cd->Play();
  platform::test::RenderAudio(588 * 80);
  EXPECT_EQ(cd->TrackPosition(), 66);  // 5 sectors into track 3: 5 x 1000 / 75, rounded down
  EXPECT_EQ(cd->CurrentTrack(), 3);
  EXPECT_EQ(cd->TrackLength(), 125'000);
}

TEST_F(CdPlayerTest, PauseHoldsResumeGoesOnStopGoesHome) {
  cd->Play();
  platform::test::RenderAudio(588 * 30);
  cd->Pause();
  EXPECT_EQ(cd->paused, 1);
  EXPECT_EQ(HeardSector(), -1);
  platform::test::RenderAudio(44100);
  cd->Resume();
  EXPECT_EQ(HeardSector(), 30);
  cd->Stop();
  EXPECT_EQ(cd->playing, 0);
  EXPECT_EQ(cd->paused, 0);
  EXPECT_EQ(cd->CurrentTrack(), 1);
  EXPECT_EQ(cd->TrackPosition(), 0);
  EXPECT_EQ(HeardSector(), -1);
}

TEST_F(CdPlayerTest, TrackStepsWrapAndKeepTheDiscPlayingOrStopped) {
  cd->PreviousTrack();
  EXPECT_EQ(cd->CurrentTrack(), 3);
  EXPECT_EQ(cd->playing, 0);
  EXPECT_EQ(HeardSector(), -1) << "a stopped disc stays stopped";
  cd->NextTrack();
  EXPECT_EQ(cd->CurrentTrack(), 1);
  cd->Play();
  cd->NextTrack();
  EXPECT_EQ(cd->CurrentTrack(), 2);
  EXPECT_EQ(cd->playing, 1);
  EXPECT_EQ(HeardSector(), 750);
  cd->NextTrack();
  cd->NextTrack();
  EXPECT_EQ(cd->CurrentTrack(), 1);
  EXPECT_EQ(HeardSector(), 0);
}

TEST_F(CdPlayerTest, SeekChecksItsTime) {
  EXPECT_EQ(cd->SeekTrack(3, 3'600'000), 0);
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty()) << "an hour or more is simply refused";
  ASSERT_EQ(cd->SeekTrack(3, 125'000), 1);
  EXPECT_EQ(cd->TrackPosition(), 125'000);
  EXPECT_EQ(cd->SeekTrack(2, 4000), 0);
  ASSERT_EQ(platform::test::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(platform::test::MessageBoxesShown()[0].caption, "MCI Error");
}

TEST_F(CdPlayerTest, NoDiscThenADiscLetsTheSamePlayerPlay) {
  const auto folder = testsupport::NewScratchFolder();
  const std::string cue = (folder / "disc.cue").string();
  CdPlayer later(1, platform::MakeCdDrive(cue));
  EXPECT_EQ(later.usable, 0);
  EXPECT_EQ(later.device, 0);
  EXPECT_EQ(later.IsReady(), 0);
  EXPECT_EQ(later.Open(1), 0);
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty());
  std::filesystem::copy_file(std::filesystem::path(Image()).parent_path() / "disc.bin",
                             folder / "disc.bin");
  std::filesystem::copy_file(Image(), cue);
  EXPECT_EQ(later.Open(1), 1);
  EXPECT_EQ(later.usable, 1);
  EXPECT_EQ(later.trackCount, 3);
  later.Play();
  EXPECT_EQ(HeardSector(), 0);
}

TEST_F(CdPlayerTest, DamagedCueSheetsAreRefusedQuietly) {
  const auto folder = testsupport::NewScratchFolder();
  const std::string sheets[] = {
      "FILE \"none.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
      "TRACK 01 AUDIO\nINDEX 01 99:99:99\n",
      "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:10:00\n  TRACK 02 AUDIO\n"
      "    INDEX 01 00:05:00\n",
      std::string(5000, 'x'),
  };
  std::filesystem::copy_file(std::filesystem::path(Image()).parent_path() / "disc.bin",
                             folder / "disc.bin");
  int n = 0;
  for (const std::string& sheet : sheets) {
    const std::string cue = (folder / ("bad" + std::to_string(n++) + ".cue")).string();
    std::ofstream(cue) << sheet;
    CdPlayer bad(0, platform::MakeCdDrive(cue));
    EXPECT_EQ(bad.usable, 0) << sheet;
    bad.Play();
    EXPECT_EQ(HeardSector(), -1);
  }
}

TEST_F(CdPlayerTest, PackingsFollowTheRedBook) {
  EXPECT_EQ(TmsfToMs(PackTmsf(1, 1, 30, 37)), 90'493);
  EXPECT_EQ(TmsfToMs(PackTmsf(1, 0, 0, 74)), 986);
  EXPECT_EQ(MsfToMs(PackMsf(2, 5, 74)), 125'000);
  EXPECT_EQ(SectorsToMsf(9405), PackMsf(2, 5, 30));
  EXPECT_EQ(PackTmsf(3, 2, 5, 0), 0x00050203u);
}

}  // namespace
