// The play-list player's ring and states against a sequencer that records its calls, fails on
// demand and ends songs when told; then one run on the real synthesiser.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "audio/MidiPlayer.h"
#include "platform/MessageBox.h"
#include "tests/audio/MidiTestSupport.h"
#include "tests/support/FakeSequencer.h"
#include "tests/support/TestFiles.h"

namespace {

using testsupport::ShortSong;

// Test songs "song000" to "song299" as MIDI resources 3000 and up.
int SongId(int n) {
  // The flags are static, so a song is built and added once per process, not once per test. n
  // indexes them directly and must stay within 0 to 299.
  static std::vector<bool> added(300);
  if (!added[static_cast<std::size_t>(n)]) {
    // Seven characters and the terminator fill the buffer exactly.
    char marker[8];
    std::snprintf(marker, sizeof marker, "song%03d", n);
    platform::test::AddResource("MIDI", 3000 + n, ShortSong(100, marker));
    added[static_cast<std::size_t>(n)] = true;
  }
  return 3000 + n;
}

std::string Opened(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "open song%03d", n);
  return text;
}

class MidiPlayerTest : public testing::Test {
 protected:
  // The list of shown message boxes is global, so it is emptied to let a test count only its own.
  // The window is set because without one the player makes no sequencer call.
  void SetUp() override {
    platform::test::ClearMessageBoxesShown();
    player.notifyWindow = miditest::NoticeWindow();
  }
  // Queues song n and plays it, as the music panel does.
  void PlaySong(int n) {
    player.AddResourceSong(SongId(n), 1);
    player.PlayNext();
  }
  // Declared before the player so that it is destroyed after it: the fake sequencer inside the
  // player writes here for as long as it lives.
  testsupport::SequencerLog log;
  MidiPlayer player{std::make_unique<testsupport::FakeSequencer>(log)};
};

TEST_F(MidiPlayerTest, TwoHundredFiftySongsOneAtATimeWrapTheRing) {
  for (int n = 0; n < 250; ++n) {
    PlaySong(n);
    // Plays are numbered from 1, so song 0 gives "play 1", and the open must come directly before
    // it.
    ASSERT_EQ(log.calls.back(), "play " + std::to_string(n + 1)) << "song " << n;
    ASSERT_EQ(log.calls[log.calls.size() - 2], Opened(n));
  }
  // The ring has 200 places: 250 songs leave both indices at 250 - 200 = 50. The first open has
  // nothing to close and the last song is still open, hence 249 closes for 250 opens.
  EXPECT_EQ(player.writeIndex, 50);
  EXPECT_EQ(player.playIndex, 50);
  EXPECT_EQ(log.Count("open"), 250);
  EXPECT_EQ(log.Count("close"), 249);
}

TEST_F(MidiPlayerTest, WithoutANotifyWindowNothingHappens) {
  player.notifyWindow = nullptr;
  PlaySong(0);
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(MidiPlayerTest, AFailedOpenTurnsThePlayerOffQuietly) {
  log.failing = "open";
  PlaySong(0);
  EXPECT_EQ(player.enabled, 0);
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty());
  // Emptied so that the last check sees only what is called after the player went off.
  log.calls.clear();
  PlaySong(1);
  player.Pause();
  player.Resume();
  player.Stop(0);
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(MidiPlayerTest, MissingSongIsAnOpenErrorWhenNotQuiet) {
  player.AddSong((testsupport::NewScratchFolder() / "gone.mid").c_str(), 1);
  // The argument 0 asks for the error to be shown; the failed PlayNext in the test above shows no
  // box.
  player.OpenNext(0);
  EXPECT_EQ(player.enabled, 0);
  ASSERT_EQ(platform::test::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(platform::test::MessageBoxesShown()[0].caption, "Open Error");
  EXPECT_TRUE(log.calls.empty()) << "nothing unreadable reaches the sequencer";
}

TEST_F(MidiPlayerTest, SongFileIsReadWholeAndHandedOver) {
  const auto path = testsupport::NewScratchFolder() / "mine.mid";
  const auto bytes = ShortSong(100, "song777");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  player.AddSong(path.c_str(), 1);
  player.PlayNext();
  // The fake names a song by the marker in its bytes, so this name shows that the file's content
  // arrived.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"open song777", "play 1"}));
}

TEST_F(MidiPlayerTest, PauseOnceResumeGoesOn) {
  PlaySong(0);
  EXPECT_EQ(player.Pause(), 1);
  EXPECT_EQ(player.Pause(), 0);
  EXPECT_EQ(log.Count("pause"), 1);
  player.Resume();
  // A resume is a new play with its own number, so the notice of the play before the pause no
  // longer counts.
  EXPECT_EQ(log.calls.back(), "play 2");
  EXPECT_EQ(player.paused, 0);
  EXPECT_EQ(log.Count("seek"), 0) << "a resume goes on where the song was";
}

TEST_F(MidiPlayerTest, FailedPauseStopsInstead) {
  PlaySong(0);
  log.failing = "pause";
  // Unlike a failed open, a failed pause leaves the player enabled; it only ends the current song.
  EXPECT_EQ(player.Pause(), 0);
  EXPECT_EQ(log.calls.back(), "stop");
  EXPECT_EQ(player.playing, 0);
  EXPECT_EQ(player.enabled, 1);
}

TEST_F(MidiPlayerTest, StopEndsThePauseSoTheNextSongPlays) {
  PlaySong(0);
  player.Pause();
  player.Stop(0);
  EXPECT_EQ(player.paused, 0);
  EXPECT_EQ(player.playing, 0);
  PlaySong(1);
  // Neither the pause nor the stop uses up a play number, so the second song gets 2.
  EXPECT_EQ(log.calls.back(), "play 2");
  EXPECT_EQ(player.playing, 1);
}

TEST_F(MidiPlayerTest, OnlyTheLatestPlaysNoticeCounts) {
  PlaySong(0);
  const platform::LParam first = log.generation;
  EXPECT_TRUE(player.IsCurrentNotice(first));
  PlaySong(1);
  EXPECT_FALSE(player.IsCurrentNotice(first));
  EXPECT_TRUE(player.IsCurrentNotice(log.generation));
  player.Pause();
  // The pause alone makes the notice stale, although no newer play has replaced it.
  EXPECT_FALSE(player.IsCurrentNotice(log.generation));
}

TEST_F(MidiPlayerTest, RepeatsPlayTheEntryAgainThenTheNextQueued) {
  player.AddResourceSong(SongId(0), 2);
  // A count of 0 still gets the entry opened once its turn comes.
  player.AddResourceSong(SongId(1), 0);
  player.PlayNext();
  log.calls.clear();
  player.OnNotify(platform::MciNotifySuccessful);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"seek", "play 2"}));
  // An aborted play is not an end of the song, so it must neither repeat nor advance.
  player.OnNotify(platform::MciNotifyAborted);
  EXPECT_EQ(log.calls.size(), 2u);
  player.OnNotify(platform::MciNotifySuccessful);
  EXPECT_EQ(log.calls[2], "stop");
  // The successful notice uses up the second of two plays. Index 3, between the stop and this
  // open, is not checked.
  EXPECT_EQ(log.calls[4], Opened(1));
}

TEST_F(MidiPlayerTest, StopWithRewindSendsBothIndicesHome) {
  PlaySong(0);
  PlaySong(1);
  player.Stop(1);
  EXPECT_EQ(player.writeIndex, 0);
  EXPECT_EQ(player.playIndex, 0);
}

TEST_F(MidiPlayerTest, ExtractSongOnlyLooksTheResourceUp) {
  EXPECT_EQ(player.ExtractSong(SongId(5)), 1);
  EXPECT_EQ(player.ExtractSong(2999), 0);
}

// The real synthesiser: a queued resource song plays, ends, and its notice reaches the queue.
class MidiPlayerSynthTest : public miditest::MusicTest {};

TEST_F(MidiPlayerSynthTest, ResourceSongPlaysToItsNoticeFromMemory) {
  platform::test::AddResource("MIDI", 2900, ShortSong(400));
  MidiPlayer player;
  player.notifyWindow = miditest::NoticeWindow();
  ASSERT_EQ(player.ExtractSong(2900), 1);
  player.AddResourceSong(2900, 1);
  player.PlayNext();
  ASSERT_EQ(player.playing, 1);
  EXPECT_GT(miditest::Measure(platform::test::RenderAudio(8820)).rms, 0.01);
  std::vector<miditest::Notice> notices;
  // The 200 ms rendered above are already gone from the 400 ms song, so this only asks that a
  // notice comes at all; -1 would mean none.
  EXPECT_GT(miditest::MsUntilNotice(2000, &notices), 0);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(player.IsCurrentNotice(notices[0].generation));
}

}  // namespace
