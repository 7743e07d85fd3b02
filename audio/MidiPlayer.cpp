// The play-list player's ring and its use of the sequencer.
#include "audio/MidiPlayer.h"

#include <vector>

#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/MidiFile.h"
#include "platform/Paths.h"
#include "platform/Resources.h"

// Plays queued songs in turn from a ring with a write index and a play index. OpenNext takes the
// entry at playIndex and moves past it, StartPlay starts it under a new generation number, and
// OnNotify repeats that entry or goes on to the next. Failed clears enabled, which the calls that
// play, pause, stop or close check first, so one reported failure silences the player.
std::unique_ptr<MidiPlayer> gMidiPlayer;

namespace {

int NextIndex(int index) { return (index + 1) % MidiPlayer::kRingSize; }

}  // namespace

MidiPlayer::MidiPlayer(std::unique_ptr<platform::MidiSequencer> sequencer_)
    : sequencer(std::move(sequencer_)) {}

MidiPlayer::~MidiPlayer() {
  if (songOpen) {
    Stop(0);
    Close();
  }
}

platform::MidiSequencer& MidiPlayer::Sequencer() {
  if (!sequencer) sequencer = platform::MakeSynthSequencer();
  return *sequencer;
}

void MidiPlayer::Failed(const char* caption, const std::string& error) {
  if (quiet == 0) platform::MessageBox(nullptr, error.substr(0, 128), caption, platform::MbOk);
  enabled = 0;
}

// An entry with resourceId 0 is read as a file. The slot is overwritten without a look at
// playIndex, so fewer than 200 songs may wait: a full ring has equal indices, which OnNotify takes
// for an empty one.
void MidiPlayer::AddSong(const char* path, int repeats) {
  songs[static_cast<std::size_t>(writeIndex)] = Entry{path != nullptr ? path : "", 0, repeats};
  writeIndex = NextIndex(writeIndex);
}

int MidiPlayer::ExtractSong(int resourceId) {
  return platform::FindResource("MIDI", resourceId).empty() ? 0 : 1;
}

void MidiPlayer::AddResourceSong(int resourceId, int repeats) {
  songs[static_cast<std::size_t>(writeIndex)] = Entry{"", resourceId, repeats};
  writeIndex = NextIndex(writeIndex);
}

void MidiPlayer::OpenNext(int quietOpen) {
  quiet = quietOpen;
  if (songOpen) return;
  const Entry& entry = songs[static_cast<std::size_t>(playIndex)];
  // Moves on before the open is tried, so an entry that fails is used up, and the open song is
  // from here on the one just before playIndex.
  playIndex = NextIndex(playIndex);
  // Holds a file's bytes only until this call returns, so the sequencer must be done with them
  // when Open returns.
  std::vector<std::uint8_t> fileBytes;
  std::span<const std::uint8_t> bytes;
  std::string error;
  if (entry.resourceId != 0) {
    bytes = platform::FindResource("MIDI", entry.resourceId);
    if (bytes.empty()) error = "The program has no song " + std::to_string(entry.resourceId);
  } else {
    const auto path = platform::MapProgramPath(entry.path).string();
    switch (platform::ReadWholeFile(path, fileBytes, platform::kMaxMidiFileBytes)) {
      case platform::ReadResult::Ok:
        bytes = fileBytes;
        break;
      case platform::ReadResult::TooLarge:
        error = "The song file is too large: " + entry.path;
        break;
      default:
        error = "The song file could not be opened: " + entry.path;
        break;
    }
  }
  if (error.empty() && Sequencer().Open(bytes, &error)) {
    songOpen = true;
    return;
  }
  Failed("Open Error", error);
}

bool MidiPlayer::StartPlay(std::string* error) {
  // The number counts up only when the play succeeds. After play 4, the next one is sent with 5,
  // and a late notice carrying 4 no longer matches in IsCurrentNotice.
  if (!Sequencer().Play(notifyWindow, generation + 1, error)) return false;
  ++generation;
  playing = 1;
  paused = 0;
  return true;
}

void MidiPlayer::PlayNext() {
  if (enabled == 0 || notifyWindow == nullptr) return;
  if (songOpen) {
    Stop(0);
    Close();
  }
  OpenNext(1);
  // Also catches a Stop or Close above that failed: the old song is then still open, but enabled
  // is 0.
  if (!songOpen || enabled == 0) return;
  // Callers add one song before each PlayNext, so the two indices move in step (and wrap
  // together); an opened entry past the write index was never added.
  if (playIndex > writeIndex) return;
  std::string error;
  if (!StartPlay(&error)) Failed("Play Error", error);
}

void MidiPlayer::Repeat() {
  if (enabled == 0 || notifyWindow == nullptr || !songOpen) return;
  std::string error;
  if (!Sequencer().SeekToStart(&error)) {
    Failed("Seek Error during Repeat()", error);
    return;
  }
  if (!StartPlay(&error)) Failed("Play Error", error);
}

void MidiPlayer::OnNotify(int notifyCode) {
  if (notifyCode != platform::MciNotifySuccessful && notifyCode != platform::MciNotifySuperseded) {
    return;
  }
  // playIndex is already past the song that ended. Adding kRingSize first keeps the result from
  // going negative: for playIndex 0 this is entry 199.
  Entry& entry = songs[static_cast<std::size_t>((playIndex + kRingSize - 1) % kRingSize)];
  if (entry.repeats != 0) {
    // With repeats 3, the first two ends leave 2 and 1 and play again, and the third leaves 0 and
    // moves on. A negative count is not lowered, so it repeats without end.
    if (entry.repeats > 0) --entry.repeats;
    if (entry.repeats != 0) {
      Repeat();
      return;
    }
  }
  if (playIndex != writeIndex) PlayNext();
}

int MidiPlayer::Pause() {
  if (paused != 0 || !songOpen || enabled == 0 || playing == 0) return 0;
  std::string error;
  if (Sequencer().Pause(&error)) {
    paused = 1;
    return 1;
  }
  if (quiet == 0)
    platform::MessageBox(nullptr, error.substr(0, 128), "Pause Error", platform::MbOk);
  // A song that cannot be paused is stopped instead; the player is turned off only when that fails
  // as well.
  if (Sequencer().Stop(&error)) {
    playing = 0;
  } else {
    Failed("Pause 2nd Try Error", error);
  }
  return 0;
}

void MidiPlayer::Resume() {
  if (paused == 0 || playing == 0 || !songOpen || enabled == 0) return;
  std::string error;
  // Unlike Repeat, there is no SeekToStart before this play, so the song is not sent back to its
  // beginning. The play gets a new generation number.
  if (!StartPlay(&error)) Failed("Resume 2nd Try Error", error);
  paused = 0;
}

void MidiPlayer::Stop(int rewind) {
  if (!songOpen || enabled == 0 || playing == 0) return;
  std::string error;
  if (!Sequencer().Stop(&error)) {
    Failed("Stop Error", error);
    return;
  }
  // A stopped song is no longer paused either, so the next play starts afresh.
  playing = 0;
  paused = 0;
  // Old entries stay in the ring, but the next song added goes into entry 0 and is the next one
  // opened. With nothing playing, the return at the top leaves both indices alone.
  if (rewind != 0) writeIndex = playIndex = 0;
}

void MidiPlayer::Close() {
  if (!songOpen || enabled == 0) return;
  std::string error;
  if (!Sequencer().Close(&error)) {
    Failed("Close Error", error);
    return;
  }
  songOpen = false;
  playing = 0;
  paused = 0;
}

bool MidiPlayer::IsCurrentNotice(platform::LParam lParam) const {
  return songOpen && playing != 0 && paused == 0 &&
         static_cast<std::uint32_t>(lParam) == generation;
}
