// Audio CDs on libcdio: the table of contents, and the disc's audio read into the mixer as a
// stream from a position that moves in real time. The source is a drive ("" lets libcdio find
// the first one) or a BIN/CUE disc image (a ".cue" path), so everything runs without a drive.
// Positions and lengths are sectors: 75 a second, 2352 bytes of 16-bit stereo at 44.1 kHz each.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kCdSectorsPerSecond = 75;
inline constexpr int kCdSectorBytes = 2352;

struct CdTrack {
  int start = 0;   // first sector, counted from the disc's start
  int length = 0;  // sectors
  bool audio = true;
};

enum class CdOpenError { None, NoDrive, InUse, Failed };

class CdDrive {
 public:
  virtual ~CdDrive() = default;
  // Opens the drive or image (a second Open looks again); false with the reason's kind and text.
  virtual bool Open(CdOpenError* kind, std::string* error) = 0;
  virtual bool IsOpen() const = 0;
  // Stops the audio and lets go of the drive.
  virtual void Close() = 0;
  // A disc with a readable table of contents is in the drive (read anew on every call).
  virtual bool MediaPresent() = 0;
  virtual std::vector<CdTrack> Tracks() const = 0;
  // Sectors from the disc's start to its lead-out.
  virtual int DiscLength() const = 0;
  // The audio streams from the position into the mixer until the disc ends or a pause or stop.
  virtual bool Play(std::string* error) = 0;
  virtual bool Pause() = 0;
  virtual bool Stop() = 0;
  virtual bool Seek(int sector) = 0;
  // The sector the listener hears now.
  virtual int Position() const = 0;
  virtual bool IsPlaying() const = 0;
};

// The libcdio drive on the audio device's mixer.
std::unique_ptr<CdDrive> MakeCdDrive(const std::string& source = "");

}  // namespace platform
