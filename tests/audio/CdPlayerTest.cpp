// The CD player on a BIN/CUE disc image the test writes, whose samples name their sectors, so
// what reaches the mixer can be traced to the disc. cd-info, from Debian's
// libcdio-utils, reads the same image as an outside check of the table of contents.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "audio/CdPlayer.h"
#include "platform/MessageBox.h"
#include "tests/audio/MidiTestSupport.h"
#include "tests/support/CdImage.h"
#include "tests/support/TestFiles.h"

namespace {

using testsupport::CdImage;
using testsupport::CdSampleOf;

// Tests the CD player by what it reports and by what is heard. The fixture opens a player on a
// generated image, and rendering audio moves the disc on, so the tests use frame counts as their
// clock: 588 frames make a sector and 75 sectors a second. HeardSector turns a rendered sample
// back into its sector, which ties seeks, pauses and track steps to exact places on the disc.
// Faults come from damaged cue sheets and from FailingDrive, which is set up before a player takes
// it over.
class CdPlayerTest : public miditest::MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    platform::test::ClearMessageBoxesShown();
    // The 1 asks for a quiet open. It does not silence everything: a refused seek on this same
    // player still shows a box.
    cd = std::make_unique<CdPlayer>(1, platform::MakeCdDrive(CdImage()));
  }
  // The disc sector whose sound the next rendered frame carries (-1 for silence).
  static int HeardSector() {
    // Each call renders one frame, so it also moves a playing disc on by that frame; later frame
    // counts must allow for it.
    return testsupport::CdSectorOfSample(platform::test::RenderAudio(1)[0]);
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
  // Track 3 runs from sector 1050 to the lead-out at 10455, which is 9405 sectors or 125 seconds
  // and 30 frames. The 30 frames are dropped, as they are from the disc's 139 seconds and 30
  // frames.
  EXPECT_EQ(cd->TrackLength(), 125'000) << "frames are left out of lengths";
  EXPECT_EQ(cd->DiscLength(), 139'000);
}

TEST_F(CdPlayerTest, TableOfContentsAgreesWithCdInfo) {
  const std::string command =
      "cd-info --no-header --no-device-info --no-cddb --no-analyze --cue-file '" + CdImage() +
      "' 2>/dev/null";
  // popen succeeds once the shell starts, even if cd-info is not installed; in that case the text
  // stays empty and the expectations below fail.
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  pclose(pipe);
  // cd-info lists each track's start as MSF with the two-second lead-in and its LSN.
  EXPECT_NE(text.find("  1: 00:02:00  000000 audio"), std::string::npos) << text;
  // The lead-in is 150 sectors, so 00:12:00 is 12 x 75 = 900, less 150, which gives sector 750.
  EXPECT_NE(text.find("  2: 00:12:00  000750 audio"), std::string::npos) << text;
  EXPECT_NE(text.find("  3: 00:16:00  001050 audio"), std::string::npos) << text;
  EXPECT_NE(text.find("170: 02:21:30  010455 leadout"), std::string::npos) << text;
}

TEST_F(CdPlayerTest, PlayedSamplesAreTheImagesAndThePositionMovesInRealTime) {
  ASSERT_EQ(cd->SeekTrack(2, 2000), 1);
  cd->Play();
  EXPECT_EQ(cd->playing, 1);
  // Track 2 starts at sector 750, and 2000 ms is 150 sectors more.
  EXPECT_EQ(HeardSector(), 750 + 150);
  // One frame less than a second, because HeardSector has already taken one; together they move
  // the position from 2000 to exactly 3000 ms.
  const std::vector<std::int16_t> out = platform::test::RenderAudio(588 * 75 - 1);
  EXPECT_EQ(out[0], CdSampleOf(900, 0));
  EXPECT_EQ(out[1], CdSampleOf(900, 1));
  EXPECT_EQ(out[2 * 588 * 10], CdSampleOf(910, 0));
  EXPECT_EQ(cd->TrackPosition(), 3000);
  EXPECT_EQ(cd->CurrentTrack(), 2);
}

TEST_F(CdPlayerTest, PlayingOnIntoTheNextTrackMovesTheCurrentTrack) {
  // 3000 ms is 225 of the track's 300 sectors, so 75 remain and the 80 rendered below run 5 past
  // its end.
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
  // A whole second passes while paused, and the disc must still go on from sector 30, the first
  // one not yet heard.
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
  // From track 2 the first step reaches track 3 and the second wraps to track 1, whose sound
  // starts at sector 0.
  cd->NextTrack();
  cd->NextTrack();
  EXPECT_EQ(cd->CurrentTrack(), 1);
  EXPECT_EQ(HeardSector(), 0);
}

TEST_F(CdPlayerTest, SeekChecksItsTime) {
  EXPECT_EQ(cd->SeekTrack(3, 3'600'000), 0);
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty()) << "an hour or more is simply refused";
  // The length is rounded down from 125.4 seconds, so a seek to exactly 125,000 ms still falls
  // inside the track.
  ASSERT_EQ(cd->SeekTrack(3, 125'000), 1);
  EXPECT_EQ(cd->TrackPosition(), 125'000);
  // 4000 ms is all 300 sectors of track 2, so the time lies at its end and is refused, this time
  // with a box.
  EXPECT_EQ(cd->SeekTrack(2, 4000), 0);
  ASSERT_EQ(platform::test::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(platform::test::MessageBoxesShown()[0].caption, "MCI Error");
}

TEST_F(CdPlayerTest, NoDiscThenADiscLetsTheSamePlayerPlay) {
  const auto folder = testsupport::NewScratchFolder();
  const std::string cue = (folder / "disc.cue").string();
  // The cue file does not exist yet. The drive is given only its path, so the same player can find
  // the disc once the files are copied there.
  CdPlayer later(1, platform::MakeCdDrive(cue));
  EXPECT_EQ(later.usable, 0);
  EXPECT_EQ(later.device, 0);
  EXPECT_EQ(later.IsReady(), 0);
  EXPECT_EQ(later.Open(1), 0);
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty());
  std::filesystem::copy_file(std::filesystem::path(CdImage()).parent_path() / "disc.bin",
                             folder / "disc.bin");
  std::filesystem::copy_file(CdImage(), cue);
  EXPECT_EQ(later.Open(1), 1);
  EXPECT_EQ(later.usable, 1);
  EXPECT_EQ(later.trackCount, 3);
  later.Play();
  EXPECT_EQ(HeardSector(), 0);
}

TEST_F(CdPlayerTest, DamagedCueSheetsAreRefusedQuietly) {
  const auto folder = testsupport::NewScratchFolder();
  // In turn: a sheet naming a missing BIN file, one with no FILE line and an impossible time, one
  // whose second track starts before its first, and plain junk.
  const std::string sheets[] = {
      "FILE \"none.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
      "TRACK 01 AUDIO\nINDEX 01 99:99:99\n",
      "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:10:00\n  TRACK 02 AUDIO\n"
      "    INDEX 01 00:05:00\n",
      std::string(5000, 'x'),
  };
  // With the BIN file in place, the third sheet can fail only for its track order.
  std::filesystem::copy_file(std::filesystem::path(CdImage()).parent_path() / "disc.bin",
                             folder / "disc.bin");
  int n = 0;
  for (const std::string& sheet : sheets) {
    const std::string cue = (folder / ("bad" + std::to_string(n++) + ".cue")).string();
    // The temporary stream closes at the end of this statement, so the sheet is fully written
    // before the drive opens it.
    std::ofstream(cue) << sheet;
    CdPlayer bad(0, platform::MakeCdDrive(cue));
    EXPECT_EQ(bad.usable, 0) << sheet;
    bad.Play();
    EXPECT_EQ(HeardSector(), -1);
  }
}

// A drive that fails on demand, for the player's answers to failures.
class FailingDrive : public platform::CdDrive {
 public:
  platform::CdOpenError openError = platform::CdOpenError::None;
  bool pauseFails = false;
  bool Open(platform::CdOpenError* kind, std::string* error) override {
    *kind = openError;
    *error = "The drive is busy";
    // The error text is filled in even on success; only the kind decides whether the drive opens.
    open = openError == platform::CdOpenError::None;
    return open;
  }
  bool IsOpen() const override { return open; }
  void Close() override { open = false; }
  bool MediaPresent() override { return open; }
  std::vector<platform::CdTrack> Tracks() const override {
    return {{0, 750, true}, {750, 300, true}};
  }
  int DiscLength() const override { return 1050; }
  bool Play(std::string*) override { return true; }
  bool Pause() override { return !pauseFails; }
  bool Stop() override { return true; }
  bool Seek(int) override { return true; }
  int Position() const override { return 0; }
  bool IsPlaying() const override { return false; }
  bool open = false;
};

TEST_F(CdPlayerTest, ADriveInUseHasItsOwnBoxUnlessQuiet) {
  // One box is expected after both rounds, so the quiet player must have shown none.
  for (int quiet : {1, 0}) {
    auto drive = std::make_unique<FailingDrive>();
    // Set before the move, since the player opens the drive in its constructor.
    drive->openError = platform::CdOpenError::InUse;
    CdPlayer busy(quiet, std::move(drive));
    EXPECT_EQ(busy.usable, 0);
  }
  ASSERT_EQ(platform::test::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(platform::test::MessageBoxesShown()[0].caption, "CD Sharing violation");
  EXPECT_EQ(platform::test::MessageBoxesShown()[0].text,
            "Another program is using the CD, please close it and retry");
}

TEST_F(CdPlayerTest, NoDriveOrAFailedOpenIsToldUnlessQuiet) {
  for (const platform::CdOpenError kind :
       {platform::CdOpenError::NoDrive, platform::CdOpenError::Failed}) {
    // Cleared for each kind, so that the count of one below belongs to that kind alone.
    platform::test::ClearMessageBoxesShown();
    for (int quiet : {1, 0}) {
      auto drive = std::make_unique<FailingDrive>();
      drive->openError = kind;
      CdPlayer none(quiet, std::move(drive));
      EXPECT_EQ(none.usable, 0);
    }
    ASSERT_EQ(platform::test::MessageBoxesShown().size(), 1u);
    EXPECT_EQ(platform::test::MessageBoxesShown()[0].caption, "MCI Error");
    EXPECT_EQ(platform::test::MessageBoxesShown()[0].text, "The drive is busy");
  }
}

TEST_F(CdPlayerTest, AFailedPauseLeavesThePlayerPausedAndUnusableWithoutABox) {
  auto drive = std::make_unique<FailingDrive>();
  drive->pauseFails = true;
  CdPlayer player(0, std::move(drive));
  ASSERT_EQ(player.usable, 1);
  player.Play();
  player.Pause();
  EXPECT_EQ(player.paused, 1);
  EXPECT_EQ(player.usable, 0);
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty());
  // An unusable player answers 0 here, although the drive still lists its tracks.
  EXPECT_EQ(player.TrackLength(), 0);
  EXPECT_EQ(player.Open(1), 1) << "a good open makes it usable again";
  EXPECT_EQ(player.usable, 1);
}

TEST_F(CdPlayerTest, PackingsFollowTheRedBook) {
  // 90 seconds plus 37 x 1000 / 75 = 493, rounded down. The MSF conversion below drops its 74
  // frames instead.
  EXPECT_EQ(TmsfToMs(PackTmsf(1, 1, 30, 37)), 90'493);
  EXPECT_EQ(TmsfToMs(PackTmsf(1, 0, 0, 74)), 986);
  EXPECT_EQ(MsfToMs(PackMsf(2, 5, 74)), 125'000);
  EXPECT_EQ(SectorsToMsf(9405), PackMsf(2, 5, 30));
  // The track is in the lowest byte, followed upwards by minutes, seconds and frames.
  EXPECT_EQ(PackTmsf(3, 2, 5, 0), 0x00050203u);
}

}  // namespace
