// The CD player of the music panel: one audio disc, played from its current position, paused,
// stopped back to track 1, stepped from track to track with wrap-around, sought to a track and
// time, and asked for the current track, the position within it and the lengths to show. Times
// are milliseconds; the drive's positions are read in the track-minute-second-frame packing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/CdAudio.h"

// Track, minute, second and frame, lowest byte first; and minute, second, frame.
constexpr std::uint32_t PackTmsf(int track, int minutes, int seconds, int frames) {
  return static_cast<std::uint32_t>(track & 0xFF) |
         static_cast<std::uint32_t>(minutes & 0xFF) << 8 |
         static_cast<std::uint32_t>(seconds & 0xFF) << 16 |
         static_cast<std::uint32_t>(frames & 0xFF) << 24;
}
constexpr std::uint32_t PackMsf(int minutes, int seconds, int frames) {
  return static_cast<std::uint32_t>(minutes & 0xFF) |
         static_cast<std::uint32_t>(seconds & 0xFF) << 8 |
         static_cast<std::uint32_t>(frames & 0xFF) << 16;
}
// Milliseconds within the track of a TMSF position (frames count, rounded down).
constexpr int TmsfToMs(std::uint32_t tmsf) {
  return static_cast<int>((tmsf >> 8) & 0xFF) * 60000 +
         static_cast<int>((tmsf >> 16) & 0xFF) * 1000 +
         static_cast<int>((tmsf >> 24) & 0xFF) * 1000 / 75;
}
// Milliseconds of an MSF length, frames left out.
constexpr int MsfToMs(std::uint32_t msf) {
  return (static_cast<int>(msf & 0xFF) * 60 + static_cast<int>((msf >> 8) & 0xFF)) * 1000;
}
// The MSF of a number of sectors.
constexpr std::uint32_t SectorsToMsf(int sectors) {
  return PackMsf(sectors / 4500, sectors / 75 % 60, sectors % 75);
}

class CdPlayer {
 public:
  // With no drive, the libcdio one on the default drive. Opens at once, as quiet says.
  explicit CdPlayer(int quiet, std::unique_ptr<platform::CdDrive> drive = nullptr);
  ~CdPlayer();
  CdPlayer(const CdPlayer&) = delete;
  CdPlayer& operator=(const CdPlayer&) = delete;

  // 1 when the drive opened with a disc in it; on an open drive it looks at the disc again.
  int Open(int quiet);
  void Play();
  void Resume() { Play(); }
  void Pause();
  // Stops and goes back to track 1 at 0:00.
  void Stop();
  void NextTrack();
  void PreviousTrack();
  // Seeks to a time within a track (below an hour): 1 on success.
  int SeekTrack(int track, int milliseconds);
  int IsReady();
  void RefreshStatus();
  int QueryTrackCount();
  int CurrentTrack() const { return currentTrack; }
  // Milliseconds within the current track, which follows the disc as it plays on.
  int TrackPosition();
  // Lengths in milliseconds with the frames left out; -1 when they cannot be known.
  int DiscLength();
  int TrackLength();
  void ShowError(const std::string& error);

  int device = 0;  // 1 while the drive is open
  int usable = 1;
  int playing = 0;
  int paused = 0;
  int trackCount = 0;
  int currentTrack = 1;

 private:
  void CloseDevice();
  // The drive's position as TMSF, and the track it lies in.
  std::uint32_t PositionTmsf(int* track) const;

  std::unique_ptr<platform::CdDrive> drive;
};

// The program's one CD player, made quiet at start-up.
extern std::unique_ptr<CdPlayer> gCdPlayer;
