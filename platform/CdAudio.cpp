// The libcdio drive: the table of contents read and checked, and the disc's sectors streamed
// into the mixer. A disc image is read on the mixer's own thread as it plays (it is a local
// file); a real drive is read ahead by a thread of its own, so a slow drive never holds up the
// sound effects.
#include "platform/CdAudio.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/Audio.h"

namespace platform {
namespace {

constexpr int kFramesPerSector = kCdSectorBytes / 4;  // 588 stereo frames
constexpr int kCdRate = 44100;
constexpr std::size_t kAheadSectors = 75;  // one second
constexpr int kReadChunk = 15;
constexpr int kMaxTracks = 99;

void IgnoreLibcdioLog(cdio_log_level_t, const char*) {}

struct Sector {
  int lsn = 0;
  std::array<std::int16_t, 2 * kFramesPerSector> samples{};
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// Reads the table of contents; false for a disc without a sound one (no tracks, positions out
// of order or past the lead-out, more tracks than a disc can hold).
bool ReadToc(CdIo_t* cdio, std::vector<CdTrack>* tracks, int* leadOut) {
  const track_t first = cdio_get_first_track_num(cdio);
  const track_t count = cdio_get_num_tracks(cdio);
  if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0 ||
      count > kMaxTracks || first + count - 1 > kMaxTracks) {
    return false;
  }
  const lsn_t end = cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
  if (end == CDIO_INVALID_LSN || end <= 0) return false;
  std::vector<CdTrack> found;
  for (int i = first; i < first + count; ++i) {
    const lsn_t start = cdio_get_track_lsn(cdio, static_cast<track_t>(i));
    if (start == CDIO_INVALID_LSN || start < 0 || start >= end ||
        (!found.empty() && start <= found.back().start)) {
      return false;
    }
    if (!found.empty()) found.back().length = start - found.back().start;
    found.push_back(CdTrack{
        start, 0, cdio_get_track_format(cdio, static_cast<track_t>(i)) == TRACK_FORMAT_AUDIO});
  }
  found.back().length = end - found.back().start;
  *tracks = std::move(found);
  *leadOut = end;
  return true;
}

// The disc's sound on its way to the mixer.
class DiscStream : public StreamSource {
 public:
  DiscStream(CdIo_t* cdio_, std::mutex* cdioMutex_, int end_, int rate_, bool threaded_)
      : cdio(cdio_),
        cdioMutex(cdioMutex_),
        end(end_),
        step(static_cast<double>(kCdRate) / rate_),
        threaded(threaded_) {
    if (threaded) reader = std::thread([this] { ReadAhead(); });
  }
  ~DiscStream() override {
    {
      std::lock_guard lock(mutex);
      quit = true;
    }
    wake.notify_all();
    if (reader.joinable()) reader.join();
  }

  void Render(float* stereo, int frames) override {
    std::unique_lock lock(mutex);
    if (!playing || paused) return;
    if (!threaded) FillLocked(lock);
    for (int i = 0; i < frames; ++i) {
      if (queue.empty()) {
        if (readPos >= end) playing = false;  // the disc has played to its end
        break;
      }
      const Sector& s = queue.front();
      const std::size_t at = 2 * static_cast<std::size_t>(offset);
      // Linear steps between the disc's frames when the device runs at another rate.
      const Sector* nextSector =
          offset + 1 < kFramesPerSector ? &s : (queue.size() > 1 ? &queue[1] : &s);
      const std::size_t nextAt =
          offset + 1 < kFramesPerSector ? at + 2 : (queue.size() > 1 ? 0 : at);
      const float f = static_cast<float>(frac);
      for (int c = 0; c < 2; ++c) {
        const float a = s.samples[at + static_cast<std::size_t>(c)] / 32768.0f;
        const float b = nextSector->samples[nextAt + static_cast<std::size_t>(c)] / 32768.0f;
        stereo[2 * i + c] = a + (b - a) * f;
      }
      frac += step;
      while (frac >= 1.0 && !queue.empty()) {
        frac -= 1.0;
        if (++offset == kFramesPerSector) {
          offset = 0;
          queue.pop_front();
        }
      }
    }
    if (threaded) wake.notify_all();
  }

  bool Play() {
    std::lock_guard lock(mutex);
    if (PositionLocked() >= end) return false;
    playing = true;
    paused = false;
    wake.notify_all();
    return true;
  }
  void Pause() {
    std::lock_guard lock(mutex);
    if (playing) paused = true;
  }
  void Stop() {
    std::lock_guard lock(mutex);
    const int at = PositionLocked();
    playing = paused = false;
    MoveLocked(at);
  }
  bool Seek(int sector) {
    std::lock_guard lock(mutex);
    if (sector < 0 || sector >= end) return false;
    playing = paused = false;
    MoveLocked(sector);
    return true;
  }
  int Position() const {
    std::lock_guard lock(mutex);
    return PositionLocked();
  }
  bool Sounding() override { return IsPlaying(); }
  bool IsPlaying() const {
    std::lock_guard lock(mutex);
    return playing && !paused;
  }

 private:
  int PositionLocked() const { return queue.empty() ? readPos : queue.front().lsn; }
  void MoveLocked(int sector) {
    queue.clear();
    offset = 0;
    frac = 0;
    readPos = sector;
    ++generation;
  }

  // Reads the next chunk ahead of the listener. The drive is read with the buffer unlocked, so
  // the mixer never waits for it; a seek meanwhile makes the chunk stale.
  void FillLocked(std::unique_lock<std::mutex>& lock) {
    while (queue.size() < kAheadSectors && readPos < end) {
      const int from = readPos;
      const int count =
          std::min({kReadChunk, end - from, static_cast<int>(kAheadSectors - queue.size())});
      const std::uint64_t seen = generation;
      std::vector<Sector> read(static_cast<std::size_t>(count));
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * kCdSectorBytes);
      if (threaded) lock.unlock();
      bool ok = false;
      {
        std::lock_guard drive(*cdioMutex);
        ok = cdio_read_audio_sectors(cdio, bytes.data(), from, static_cast<std::uint32_t>(count)) ==
             DRIVER_OP_SUCCESS;
      }
      if (threaded) lock.lock();
      if (seen != generation) continue;
      if (!ok) {
        playing = false;  // an unreadable disc stops, as a drive would
        return;
      }
      for (int k = 0; k < count; ++k) {
        Sector& s = read[static_cast<std::size_t>(k)];
        s.lsn = from + k;
        const std::uint8_t* b = bytes.data() + static_cast<std::size_t>(k) * kCdSectorBytes;
        for (std::size_t j = 0; j < s.samples.size(); ++j) {
          s.samples[j] = static_cast<std::int16_t>(b[2 * j] | b[2 * j + 1] << 8);
        }
        queue.push_back(s);
      }
      readPos = from + count;
    }
  }

  void ReadAhead() {
    std::unique_lock lock(mutex);
    while (!quit) {
      wake.wait(lock, [this] {
        return quit || (playing && !paused && queue.size() < kAheadSectors && readPos < end);
      });
      if (!quit) FillLocked(lock);
    }
  }

  CdIo_t* cdio;
  std::mutex* cdioMutex;
  const int end;
  const double step;
  const bool threaded;
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<Sector> queue;
  int readPos = 0;
  int offset = 0;  // frame within the front sector
  double frac = 0;
  std::uint64_t generation = 0;
  bool playing = false, paused = false, quit = false;
  std::thread reader;
};

class LibcdioDrive : public CdDrive {
 public:
  explicit LibcdioDrive(std::string source_) : source(std::move(source_)) {}
  ~LibcdioDrive() override { Close(); }

  bool Open(CdOpenError* kind, std::string* error) override {
    if (cdio != nullptr) return true;
    // libcdio's own handler prints, and ends the process on an error such as a damaged CUE
    // sheet; its answers are all this program needs.
    cdio_log_set_handler(IgnoreLibcdioLog);
    if (source.empty()) {
      cdio = cdio_open(nullptr, DRIVER_DEVICE);
    } else if (EndsWith(source, ".cue")) {
      cdio = cdio_open_cue(source.c_str());
    } else {
      cdio = cdio_open(source.c_str(), DRIVER_UNKNOWN);
    }
    if (cdio == nullptr) {
      *kind = source.empty() ? CdOpenError::NoDrive : CdOpenError::Failed;
      *error = source.empty() ? "No CD drive" : "The CD " + source + " could not be opened";
      return false;
    }
    return true;
  }

  bool IsOpen() const override { return cdio != nullptr; }

  void Close() override {
    DropStream();
    if (cdio != nullptr) cdio_destroy(cdio);
    cdio = nullptr;
    tracks.clear();
    leadOut = 0;
  }

  bool MediaPresent() override {
    if (cdio == nullptr) return false;
    if (!tracks.empty()) {
      std::lock_guard lock(cdioMutex);
      if (cdio_get_media_changed(cdio) != 1) return true;
    }
    // A new disc (or none before): its table is read afresh and the old stream goes.
    DropStream();
    std::vector<CdTrack> read;
    int end = 0;
    {
      std::lock_guard lock(cdioMutex);
      if (!ReadToc(cdio, &read, &end)) {
        tracks.clear();
        return false;
      }
    }
    tracks = std::move(read);
    leadOut = end;
    return true;
  }

  std::vector<CdTrack> Tracks() const override { return tracks; }
  int DiscLength() const override { return leadOut; }

  bool Play(std::string* error) override {
    DiscStream* s = Stream();
    if (s == nullptr) {
      *error = "The CD cannot be played";
      return false;
    }
    if (!s->Play()) {
      *error = "The CD has played to its end";
      return false;
    }
    WakeAudioDevice();
    return true;
  }
  bool Pause() override {
    if (DiscStream* s = Stream()) s->Pause();
    return true;
  }
  bool Stop() override {
    if (DiscStream* s = Stream()) s->Stop();
    return true;
  }
  bool Seek(int sector) override {
    DiscStream* s = Stream();
    return s != nullptr && s->Seek(sector);
  }
  int Position() const override { return stream ? stream->Position() : position; }
  bool IsPlaying() const override { return stream && stream->IsPlaying(); }

 private:
  // The stream on the device's mixer, made on first use for the disc in the drive.
  DiscStream* Stream() {
    if (stream) return stream.get();
    if (cdio == nullptr || tracks.empty()) return nullptr;
    mixer = AudioMixer();
    if (!mixer) return nullptr;
    stream = std::make_shared<DiscStream>(cdio, &cdioMutex, leadOut, mixer->Rate(),
                                          source.empty() || !EndsWith(source, ".cue"));
    stream->Seek(position);
    streamId = mixer->AddStream(stream);
    return stream.get();
  }
  void DropStream() {
    if (!stream) return;
    position = stream->Position();
    if (mixer) mixer->RemoveStream(streamId);
    stream.reset();
    mixer.reset();
  }

  std::string source;
  CdIo_t* cdio = nullptr;
  std::mutex cdioMutex;
  std::vector<CdTrack> tracks;
  int leadOut = 0;
  int position = 0;  // kept while there is no stream
  std::shared_ptr<Mixer> mixer;
  std::shared_ptr<DiscStream> stream;
  StreamId streamId = 0;
};

}  // namespace

std::unique_ptr<CdDrive> MakeCdDrive(const std::string& source) {
  return std::make_unique<LibcdioDrive>(source);
}

}  // namespace platform
