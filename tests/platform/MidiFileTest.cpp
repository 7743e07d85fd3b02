// The check every song passes: a table of damaged files, each refused with its reason, around
// a sound one that passes with its tracks and length.
#include <gtest/gtest.h>

#include <thread>

#include "platform/Messages.h"
#include "platform/MidiFile.h"
#include "tests/support/MidiBuilder.h"

namespace {

using testsupport::MidiBytes;

// Songs are put together byte by byte: Header makes the 14-byte file header, Track closes a list
// of events with the end event, and WithTrack appends the list as a chunk with its length.
// CheckMidiFile then either accepts the bytes and fills in the song's figures or refuses them with
// a reason. Format and track count each go into a single byte, so they must stay below 256. The
// last test is about the message queue instead: posts from a second thread to a window that is
// later destroyed.
MidiBytes Header(int format, int tracks, int division) {
  return {'M',
          'T',
          'h',
          'd',
          0,
          0,
          0,
          6,
          0,
          static_cast<std::uint8_t>(format),
          0,
          static_cast<std::uint8_t>(tracks),
          static_cast<std::uint8_t>(division >> 8),
          static_cast<std::uint8_t>(division)};
}

// The file is taken by value, so the caller's bytes stay as they were and calls can be nested to
// add several tracks. The end event is not added here, which lets a test build a track without
// one.
MidiBytes WithTrack(MidiBytes file, const MidiBytes& events) {
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  testsupport::PutMidiBig(file, static_cast<std::uint32_t>(events.size()), 4);
  file.insert(file.end(), events.begin(), events.end());
  return file;
}

// A time of zero, then the end-of-track meta event with no data.
const MidiBytes kEnd = {0x00, 0xFF, 0x2F, 0x00};

MidiBytes Track(MidiBytes events) {
  events.insert(events.end(), kEnd.begin(), kEnd.end());
  return events;
}

TEST(MidiFileTest, SoundSongPassesWithItsFigures) {
  const MidiBytes song = testsupport::MidiSong({{0, 250, 60, 90}, {250, 250, 64, 90}});
  platform::MidiFileInfo info;
  std::string why;
  ASSERT_TRUE(platform::CheckMidiFile(song, &info, &why)) << why;
  EXPECT_EQ(info.format, 0);
  EXPECT_EQ(info.trackCount, 1);
  EXPECT_EQ(info.division, 480);
  EXPECT_EQ(info.lastTick, 500u);
  // Running status, a system exclusive event and an unknown chunk before the track all pass.
  const MidiBytes running = Track({0x00, 0x90, 60, 100, 0x60, 62, 100, 0x00, 0xF0, 0x02, 0x7E, 0xF7,
                                   0x10, 0x80, 60, 0, 0x00, 62, 0});
  // The header announces one track, so the unknown chunk must be skipped by its length of 2 and
  // not counted as a track.
  MidiBytes withAlien = Header(1, 1, 96);
  withAlien.insert(withAlien.end(), {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2});
  EXPECT_TRUE(platform::CheckMidiFile(WithTrack(withAlien, running), &info, &why)) << why;
  // The event times add up to the last tick: 0x60 + 0x10 = 0x70, with all other times zero.
  EXPECT_EQ(info.lastTick, 0x70u);
}

TEST(MidiFileTest, TheInstrumentsASongSelectsAreListedOnce) {
  // Channel 1: a program change, then again the same; channel 2: a bank select then a program
  // (running status); channel 10: a drum kit; channel 4 plays before its program change, and
  // channel 5 plays without one.
  const MidiBytes events =
      Track({0x00, 0xC0, 24,   0x00, 0xC0, 24,   0x00, 0xB1, 0,    8,    0x00, 0xC1, 48,
             0x00, 0xC9, 16,   0x00, 0x93, 60,   100,  0x00, 0xC3, 40,   0x00, 0x94, 64,
             100,  0x10, 0x84, 64,   0,    0x00, 0x83, 60,   0,    0x00, 0xC0, 24});
  platform::MidiFileInfo info;
  std::string why;
  ASSERT_TRUE(platform::CheckMidiFile(WithTrack(Header(0, 1, 96), events), &info, &why)) << why;
  // An instrument is bank * 128 + program, in the order first selected: bank 8 with program 48
  // gives 1072. The drum kit on channel 10 counts as bank 128, giving 16400. Program 24 is
  // selected three times but listed once.
  EXPECT_EQ(info.instruments, (std::vector<int>{24, 8 * 128 + 48, 128 * 128 + 16, 40}));
  // Bits count channels from zero, so channels 4 and 5 are bits 3 and 4. Channel 4 stays marked
  // although it selects program 40 later, because its first note came before that.
  EXPECT_EQ(info.defaultChannels, (1u << 3) | (1u << 4));
  // A song's own program changes leave no channel on its default.
  const MidiBytes song = testsupport::MidiSong({{0, 250, 60, 90}}, 73);
  ASSERT_TRUE(platform::CheckMidiFile(song, &info, &why)) << why;
  EXPECT_EQ(info.instruments, std::vector<int>{73});
  EXPECT_EQ(info.defaultChannels, 0u);
}

TEST(MidiFileTest, DamagedFilesAreRefusedWithTheirReason) {
  const MidiBytes good = Track({0x00, 0x90, 60, 100, 0x10, 0x80, 60, 0});
  struct Case {
    const char* what;
    MidiBytes bytes;
    const char* reason;
  };
  MidiBytes longHeader = Header(0, 1, 96);
  // Byte 7 is the low byte of the header length, which now claims 200 bytes in a file of 14.
  longHeader[7] = 200;
  MidiBytes shortChunk = WithTrack(Header(0, 1, 96), good);
  // Byte 21 is the low byte of the track length: 14 bytes of header, 4 of chunk name, then the
  // length in bytes 18 to 21. The track has 12 bytes and now claims 13.
  shortChunk[21] += 1;
  // Each case breaks one rule in otherwise plausible bytes, so the reason shows which check
  // refused it. Where the damage is a missing end or an event running past the track, the events
  // go in without Track, as an added end event would change the case. Track(kEnd) holds two end
  // events, the second being the one too many.
  const Case cases[] = {
      {"nothing", {}, "Not a MIDI song (no MThd header)"},
      {"a WAVE file", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, "Not a MIDI song (no MThd header)"},
      {"a header cut short", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0}, "A damaged MIDI header"},
      {"a header longer than the file", longHeader, "A damaged MIDI header"},
      {"format 3", WithTrack(Header(3, 1, 96), good), "An unknown MIDI file format"},
      {"no tracks", Header(1, 0, 96), "A MIDI file without its tracks"},
      {"format 0 with two tracks", WithTrack(WithTrack(Header(0, 2, 96), good), good),
       "A MIDI file without its tracks"},
      {"no division", WithTrack(Header(0, 1, 0), good), "A MIDI file without a time division"},
      {"a track missing", WithTrack(Header(1, 2, 96), good),
       "A MIDI file that ends inside a chunk"},
      {"a track longer than the file", shortChunk, "A MIDI file that ends inside a chunk"},
      {"no end of track", WithTrack(Header(0, 1, 96), {0x00, 0x90, 60, 100}),
       "A track without its end"},
      {"events after the end", WithTrack(Header(0, 1, 96), Track(kEnd)),
       "Events after the end of a track"},
      {"a data byte first", WithTrack(Header(0, 1, 96), Track({0x00, 60, 100})),
       "A data byte without a status"},
      {"a time of five bytes", WithTrack(Header(0, 1, 96), Track({0x81, 0x81, 0x81, 0x81, 0x01})),
       "A damaged event time"},
      {"a meta event past the track", WithTrack(Header(0, 1, 96), {0x00, 0xFF, 0x01, 0x40, 'a'}),
       "A damaged meta event"},
      {"a system exclusive past the track", WithTrack(Header(0, 1, 96), {0x00, 0xF0, 0x7F, 0x01}),
       "A damaged system exclusive event"},
      {"a system message", WithTrack(Header(0, 1, 96), Track({0x00, 0xF2, 0x00, 0x00})),
       "A system message inside a track"},
      {"a note cut short", WithTrack(Header(0, 1, 96), {0x00, 0x90, 60}),
       "A damaged channel event"},
      {"a status where data belongs", WithTrack(Header(0, 1, 96), Track({0x00, 0x90, 0x90, 100})),
       "A damaged channel event"},
  };
  for (const Case& c : cases) {
    std::string why;
    // The figures are not wanted here, so the info pointer is null.
    EXPECT_FALSE(platform::CheckMidiFile(c.bytes, nullptr, &why)) << c.what;
    EXPECT_EQ(why, c.reason) << c.what;
  }
  EXPECT_FALSE(
      platform::CheckMidiFile(MidiBytes(platform::kMaxMidiFileBytes + 1), nullptr, nullptr));
}

// Posts from another thread reach the queue in order, none lost, and only for live windows.
TEST(ThreadPostTest, PostsFromOtherThreadsArriveInTheQueue) {
  platform::RegisterWindowClass("thread post", platform::DefWindowProc);
  platform::Window* window = platform::CreateWindow("thread post", "", 0, 0, 10, 10);
  // Emptied after the window is made, so the queue holds only what the test posts.
  platform::test::ResetMessages();
  std::thread poster([window] {
    for (int i = 0; i < 500; ++i)
      platform::PostMessageFromAnyThread(window, platform::WmUser + 7, i, 0);
  });
  // Joining first makes the count final: a post still under way could otherwise be missed by the
  // loop.
  poster.join();
  platform::Msg msg;
  int next = 0;
  while (platform::PeekMessage(&msg, platform::PmRemove)) {
    if (msg.message == platform::WmUser + 7) {
      EXPECT_EQ(msg.wParam, static_cast<platform::WParam>(next++));
    }
  }
  EXPECT_EQ(next, 500);
  // Posted while the window still exists and left unread, so destroying the window has to take the
  // waiting message with it.
  platform::PostMessageFromAnyThread(window, platform::WmUser + 7, 0, 0);
  platform::DestroyWindow(window);
  EXPECT_FALSE(platform::PeekMessage(&msg, platform::PmRemove)) << "a gone window gets nothing";
}

}  // namespace
