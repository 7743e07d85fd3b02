// The CD player's states over the drive: the checks before each call, track stepping, and the
// times the music panel shows.
#include "audio/CdPlayer.h"

#include <string>

#include "platform/MessageBox.h"

// Keeps the play state of one audio CD over platform::CdDrive and turns sector positions into
// milliseconds. Play, Pause and SeekTrack do nothing until Open has found a disc, set device and
// usable, and read the tracks through RefreshStatus. A failed open, play, pause or stop clears
// usable, which blocks playback until a later Open succeeds. Track positions go from sectors
// through the packed TMSF form to milliseconds.
std::unique_ptr<CdPlayer> gCdPlayer;

namespace {

constexpr int kHourMs = 3'600'000;

}  // namespace

CdPlayer::CdPlayer(int quiet, std::unique_ptr<platform::CdDrive> drive_)
    : drive(std::move(drive_)) {
  if (!drive) drive = platform::MakeCdDrive();
  if (Open(quiet) == 0) CloseDevice();
}

CdPlayer::~CdPlayer() { CloseDevice(); }

void CdPlayer::CloseDevice() {
  // Every close forgets the device, so a later Open can find a disc that has come since.
  if (drive) drive->Close();
  device = 0;
  playing = 0;
  paused = 0;
}

int CdPlayer::Open(int quiet) {
  if (device == 0) {
    platform::CdOpenError kind = platform::CdOpenError::None;
    std::string error;
    if (!drive->Open(&kind, &error)) {
      usable = 0;
      if (quiet == 0 && kind == platform::CdOpenError::InUse) {
        platform::MessageBox(nullptr, "Another program is using the CD, please close it and retry",
                             "CD Sharing violation", platform::MbOk | platform::MbIconExclamation);
      } else if (quiet == 0) {
        // No drive at all is an error like any other when the caller wants to be told.
        ShowError(error);
      }
      return 0;
    }
    device = 1;
  }
  if (!drive->MediaPresent()) {
    usable = 0;
    CloseDevice();
    return 0;
  }
  // Has to come before RefreshStatus: its QueryTrackCount returns 0 while usable is 0, which would
  // leave trackCount at 0 and stop track stepping.
  usable = 1;
  RefreshStatus();
  return 1;
}

// The drive is asked about the disc on each call once it is open, so a disc taken out is noticed
// without another Open.
int CdPlayer::IsReady() { return device != 0 && drive->MediaPresent() ? 1 : 0; }

void CdPlayer::Play() {
  if (IsReady() == 0 || usable == 0) return;
  std::string error;
  if (drive->Play(&error)) {
    playing = 1;
    paused = 0;
    return;
  }
  usable = 0;
  ShowError(error);
}

void CdPlayer::Pause() {
  if (IsReady() == 0 || usable == 0) return;
  if (!drive->Pause()) usable = 0;
  // playing is left as it was, so a paused disc has both flags set until Play or Stop clears
  // paused.
  paused = 1;
}

void CdPlayer::Stop() {
  if (usable == 0) return;
  if (!drive->Stop()) usable = 0;
  // If the stop above failed, usable is now 0 and SeekTrack returns without a message; the fields
  // below are reset either way.
  SeekTrack(1, 0);
  currentTrack = 1;
  playing = 0;
  paused = 0;
}

void CdPlayer::NextTrack() {
  if (trackCount < 1) return;
  // A paused disc counts too, so stepping from a pause starts the new track, while a stopped disc
  // only moves.
  const bool resume = playing != 0 || paused != 0;
  if (playing != 0) Pause();
  // Wraps at the end: with 12 tracks, 11 goes to 12 and 12 goes to 1.
  currentTrack = currentTrack >= trackCount ? 1 : currentTrack + 1;
  SeekTrack(currentTrack, 0);
  if (resume) Play();
}

void CdPlayer::PreviousTrack() {
  if (trackCount < 1) return;
  const bool resume = playing != 0 || paused != 0;
  if (playing != 0) Pause();
  currentTrack = currentTrack <= 1 ? trackCount : currentTrack - 1;
  SeekTrack(currentTrack, 0);
  if (resume) Play();
}

int CdPlayer::SeekTrack(int track, int milliseconds) {
  if (IsReady() == 0 || usable == 0 || milliseconds < 0 || milliseconds >= kHourMs) return 0;
  const std::vector<platform::CdTrack> tracks = drive->Tracks();
  if (track < 1 || track > static_cast<int>(tracks.size())) {
    ShowError("There is no track " + std::to_string(track) + " on the disc");
    return 0;
  }
  const platform::CdTrack& t = tracks[static_cast<std::size_t>(track - 1)];
  const int minutes = milliseconds / 60000;
  const int seconds = milliseconds % 60000 / 1000;
  // Whole seconds only: 65500 ms gives 1 minute and 5 seconds, so 65 seconds' worth of sectors,
  // and the 500 ms are dropped.
  const int offset = (minutes * 60 + seconds) * platform::kCdSectorsPerSecond;
  // An offset equal to the length is already the first sector after the track, hence >=.
  if (offset >= t.length || !drive->Seek(t.start + offset)) {
    ShowError("The position is outside the track");
    return 0;
  }
  currentTrack = track;
  return 1;
}

void CdPlayer::RefreshStatus() {
  if (IsReady() == 0) return;
  playing = drive->IsPlaying() ? 1 : 0;
  trackCount = QueryTrackCount();
  int track = 1;
  PositionTmsf(&track);
  currentTrack = track > trackCount || track < 1 ? 1 : track;
}

int CdPlayer::QueryTrackCount() {
  if (IsReady() == 0 || usable == 0) return 0;
  return static_cast<int>(drive->Tracks().size());
}

std::uint32_t CdPlayer::PositionTmsf(int* track) const {
  const std::vector<platform::CdTrack> tracks = drive->Tracks();
  const int position = drive->Position();
  *track = 1;
  int into = position;
  // The last track starting at or before the position wins, which relies on ascending starts. With
  // starts 0 and 15000, position 15160 gives track 2 and 160 sectors into it, packed as 0:02 and
  // 10 frames; TmsfToMs makes 2133 ms of that.
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (position >= tracks[i].start) {
      *track = static_cast<int>(i) + 1;
      into = position - tracks[i].start;
    }
  }
  const std::uint32_t msf = SectorsToMsf(into < 0 ? 0 : into);
  return PackTmsf(*track, static_cast<int>(msf & 0xFF), static_cast<int>((msf >> 8) & 0xFF),
                  static_cast<int>((msf >> 16) & 0xFF));
}

int CdPlayer::TrackPosition() {
  if (IsReady() == 0 || usable == 0) return 0;
  int track = 1;
  const std::uint32_t tmsf = PositionTmsf(&track);
  // The disc plays on from track to track; the current track follows it.
  currentTrack = track;
  return TmsfToMs(tmsf);
}

int CdPlayer::DiscLength() {
  if (usable == 0 || trackCount == 0 || IsReady() == 0) return 0;
  const std::vector<platform::CdTrack> tracks = drive->Tracks();
  if (tracks.empty()) return -1;
  // Counted from the first track's start, so sectors before it are not part of the length shown.
  return MsfToMs(SectorsToMsf(drive->DiscLength() - tracks.front().start));
}

int CdPlayer::TrackLength() {
  if (usable == 0 || trackCount == 0) return 0;
  if (IsReady() == 0) return -1;
  const std::vector<platform::CdTrack> tracks = drive->Tracks();
  if (currentTrack < 1 || currentTrack > static_cast<int>(tracks.size())) return -1;
  // 15160 sectors become 3:22 and 10 frames, and MsfToMs drops the frames: 202000 ms.
  return MsfToMs(SectorsToMsf(tracks[static_cast<std::size_t>(currentTrack - 1)].length));
}

void CdPlayer::ShowError(const std::string& error) {
  platform::MessageBox(nullptr, error.empty() ? "Unknown error" : error.substr(0, 256), "MCI Error",
                       platform::MbOk);
}
