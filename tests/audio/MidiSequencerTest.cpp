// The FluidSynth sequencer on the test device: the notice comes once, at the natural end only,
// through the window's queue; a pause holds the song and sounds nothing; the songs sound.
#include <gtest/gtest.h>

#include "audio/MidiPlayer.h"
#include "platform/MidiFile.h"
#include "platform/MidiSequencer.h"
#include "tests/audio/MidiTestSupport.h"

namespace {

using miditest::MsUntilNotice;
using miditest::Notice;
using testsupport::ShortSong;

class SequencerTest : public miditest::MusicTest {
 protected:
  // Built with the fixture, before SetUp opens the audio device, and destroyed after TearDown has
  // closed it. The sequencer therefore has to bear both without a device.
  std::unique_ptr<platform::MidiSequencer> seq = platform::MakeSynthSequencer();
  std::string error;
};

TEST_F(SequencerTest, NaturalEndPostsOneSuccessAtTheSongsEnd) {
  ASSERT_TRUE(seq->Open(ShortSong(500), &error)) << error;
  ASSERT_TRUE(seq->Play(miditest::NoticeWindow(), 7, &error)) << error;
  std::vector<Notice> notices;
  // The mix is pulled in 10 ms steps, so the result is a multiple of 10 and the limits below leave
  // some room around the song's 500 ms.
  const int ms = MsUntilNotice(3000, &notices);
  EXPECT_GE(ms, 480);
  EXPECT_LE(ms, 600);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].code, platform::MciNotifySuccessful);
  // The number given to Play comes back with the notice, which is how a receiver tells one play
  // from another.
  EXPECT_EQ(notices[0].generation, 7);
  EXPECT_EQ(MsUntilNotice(1000, nullptr), -1) << "only one notice per play";
}

TEST_F(SequencerTest, PausedSongIsSilentAndEndsLaterByThePause) {
  ASSERT_TRUE(seq->Open(ShortSong(500), &error)) << error;
  ASSERT_TRUE(seq->Play(miditest::NoticeWindow(), 1, &error));
  EXPECT_EQ(MsUntilNotice(200, nullptr), -1);
  ASSERT_TRUE(seq->Pause(&error));
  // One second is rendered, far more than the 300 ms left, so a song that went on behind the
  // silence would have queued its notice by now.
  const auto paused = platform::test::RenderAudio(platform::test::kTestAudioRate);
  EXPECT_EQ(miditest::Measure(paused).peak, 0);
  EXPECT_TRUE(miditest::TakeNotices().empty());
  // Without SeekToStart the play goes on from the pause. A restart would need about 500 ms and
  // break the upper limit of 400.
  ASSERT_TRUE(seq->Play(miditest::NoticeWindow(), 2, &error));
  const int ms = MsUntilNotice(3000, nullptr);
  // The 200 ms before the pause count: 300 ms of the song are left.
  EXPECT_GE(ms, 280);
  EXPECT_LE(ms, 400);
}

TEST_F(SequencerTest, StopAndCloseNeverGiveANotice) {
  ASSERT_TRUE(seq->Open(ShortSong(500), &error));
  ASSERT_TRUE(seq->Play(miditest::NoticeWindow(), 1, &error));
  // Only moves the song 200 ms on, so that the stop falls in its middle; the result does not
  // matter.
  MsUntilNotice(200, nullptr);
  ASSERT_TRUE(seq->Stop(&error));
  EXPECT_EQ(MsUntilNotice(2000, nullptr), -1);
  EXPECT_EQ(miditest::Measure(platform::test::RenderAudio(4410)).peak, 0);
  // Rewinds so that the close below also meets a song with most of its length ahead.
  ASSERT_TRUE(seq->SeekToStart(&error));
  ASSERT_TRUE(seq->Play(miditest::NoticeWindow(), 2, &error));
  MsUntilNotice(200, nullptr);
  ASSERT_TRUE(seq->Close(&error));
  EXPECT_EQ(MsUntilNotice(2000, nullptr), -1);
}

TEST_F(SequencerTest, EndedSongPlaysAgainFromItsStart) {
  ASSERT_TRUE(seq->Open(ShortSong(300), &error));
  ASSERT_TRUE(seq->Play(miditest::NoticeWindow(), 1, &error));
  ASSERT_GT(MsUntilNotice(3000, nullptr), 0);
  ASSERT_TRUE(seq->SeekToStart(&error));
  ASSERT_TRUE(seq->Play(miditest::NoticeWindow(), 2, &error));
  const int ms = MsUntilNotice(3000, nullptr);
  // The same limits as for a fresh 300 ms song: after the seek the whole length is played, not a
  // remainder.
  EXPECT_GE(ms, 280);
  EXPECT_LE(ms, 400);
}

TEST_F(SequencerTest, RefusesWhatIsNotASongWithAReason) {
  const std::vector<std::uint8_t> wave = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  EXPECT_FALSE(seq->Open(wave, &error));
  EXPECT_EQ(error, "Not a MIDI song (no MThd header)");
  // The refused open leaves no song behind, so Play fails with a reason of its own, which replaces
  // the text in error.
  EXPECT_FALSE(seq->Play(miditest::NoticeWindow(), 1, &error));
  EXPECT_EQ(error, "No song is open");
}

TEST_F(SequencerTest, WithoutAnAudioDeviceOpeningFails) {
  // SetUp has already opened the device, so it is closed first; only then can the next OpenAudio
  // meet the missing one.
  platform::CloseAudio();
  platform::test::SetAudioDeviceMissing(true);
  ASSERT_FALSE(platform::OpenAudio());
  EXPECT_FALSE(seq->Open(ShortSong(300), &error));
  EXPECT_EQ(error, "No audio device");
  platform::test::SetAudioDeviceMissing(false);
}

TEST_F(SequencerTest, WithoutASoundFontThePlayerFallsSilentAndSaysWhyOnce) {
  platform::test::SetSoundFontMissing(true);
  EXPECT_FALSE(seq->Open(ShortSong(300), &error));
  EXPECT_EQ(error, "No General MIDI SoundFont (install fluid-soundfont-gm)");
  platform::test::AddResource("MIDI", 2901, ShortSong(300));
  testing::internal::CaptureStderr();
  // This player makes its own synthesiser, so the missing SoundFont is met through the path a real
  // song takes.
  MidiPlayer player;
  player.notifyWindow = miditest::NoticeWindow();
  player.AddResourceSong(2901, 1);
  player.PlayNext();
  // The first failure has turned the player off, so this second try must not reach the sequencer
  // or tell the reason again.
  player.AddResourceSong(2901, 1);
  player.PlayNext();
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(player.enabled, 0);
  EXPECT_EQ(player.playing, 0);
  EXPECT_EQ(miditest::Measure(platform::test::RenderAudio(4410)).peak, 0);
  // The reason text has 54 characters. Told twice it would come to at least 108 and pass the
  // limit, while silence is accepted.
  EXPECT_LE(told.size(), 80u) << "at most one line: " << told;
  // Neither SetUp nor TearDown resets this global flag, so it is put back here. The open after it
  // shows that an earlier failure does not stick to the sequencer.
  platform::test::SetSoundFontMissing(false);
  EXPECT_TRUE(seq->Open(ShortSong(300), &error)) << error;
}

TEST_F(SequencerTest, ANoteSoundsOnTheSharedMixer) {
  ASSERT_TRUE(seq->Open(ShortSong(1000), &error));
  ASSERT_TRUE(seq->Play(miditest::NoticeWindow(), 1, &error));
  const miditest::Level level = miditest::Measure(platform::test::RenderAudio(22050));
  EXPECT_GT(level.rms, 0.01);
  // A peak of 32767 or more would mean that the mix has reached the end of the 16-bit range and
  // may be clipped.
  EXPECT_LT(level.peak, 32767);
}

}  // namespace
