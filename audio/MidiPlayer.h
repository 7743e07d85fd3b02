// The background-music player: a ring of 200 queued songs (the player's MIDI files, or the
// program's own "MIDI" resources), each opened and played in turn on the MIDI sequencer, with
// an end-of-song notice to the notify window. The music panel decides what comes next: it adds
// one song and calls PlayNext when music starts and at the end of every song.
//
// Songs play from memory: a resource is handed to the sequencer as it is, a file is read whole
// and checked first. Any failure of the sequencer turns the player off for the rest of the run.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Messages.h"
#include "platform/MidiSequencer.h"

class MidiPlayer {
 public:
  static constexpr int kRingSize = 200;

  // With no sequencer, the FluidSynth one is made when the first song opens.
  explicit MidiPlayer(std::unique_ptr<platform::MidiSequencer> sequencer = nullptr);
  // Stops and closes the open song.
  ~MidiPlayer();
  MidiPlayer(const MidiPlayer&) = delete;
  MidiPlayer& operator=(const MidiPlayer&) = delete;

  // Queues a song file (repeats: extra plays at its end, -1 endless) at the write index; the
  // index wraps from 200 to 0, so the 201st song takes the first one's place.
  void AddSong(const char* path, int repeats);
  // 1 when the program has "MIDI" resource `resourceId`. Nothing is written anywhere: the song
  // plays straight from the resource.
  int ExtractSong(int resourceId);
  void AddResourceSong(int resourceId, int repeats);
  // Opens the entry at the play index when no song is open, and advances the index.
  void OpenNext(int quietOpen);
  // Closes the open song, opens the next and plays it with the end notice. Needs a notify window.
  void PlayNext();
  // Plays the open song again from its start.
  void Repeat();
  // Acts on a notice code: at a successful end, repeats the entry or plays the next queued one.
  void OnNotify(int notifyCode);
  // Pauses a playing song: 1 when this call paused it (so the caller knows to resume it).
  int Pause();
  void Resume();
  // Stops a playing song (a pause ends with it); with rewind both indices go back to 0.
  void Stop(int rewind);
  void Close();
  // Whether an end notice (its lParam) is of the play that sounds now; an older one is stale.
  bool IsCurrentNotice(platform::LParam lParam) const;
  bool SongOpen() const { return songOpen; }

  int enabled = 1;
  int quiet = 1;
  int playing = 0;
  int paused = 0;
  int writeIndex = 0;
  int playIndex = 0;
  platform::Window* notifyWindow = nullptr;

 private:
  struct Entry {
    std::string path;
    int resourceId = 0;  // non-zero: the program's "MIDI" resource
    int repeats = 0;
  };

  platform::MidiSequencer& Sequencer();
  // Reports a failed call (unless quiet) and turns the player off.
  void Failed(const char* caption, const std::string& error);
  bool StartPlay(std::string* error);

  std::unique_ptr<platform::MidiSequencer> sequencer;
  std::array<Entry, kRingSize> songs;
  bool songOpen = false;
  std::uint32_t generation = 0;
};

// The program's one player, made at start-up and ended at shutdown.
extern std::unique_ptr<MidiPlayer> gMidiPlayer;
