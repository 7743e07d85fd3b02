// A MIDI sequencer for tests: it writes every call into a log ("open <song's first name>",
// "play <generation>", "pause", "stop", "seek", "close"), fails the next call of a kind on demand
// and keeps the window and generation of the last play, so a test can post the song's end.
#pragma once

#include <string>
#include <vector>

#include "platform/MidiSequencer.h"

namespace testsupport {

struct SequencerLog {
  std::vector<std::string> calls;
  std::string failing;  // the kind of call that fails next ("open", "pause", ...)
  platform::Window* window = nullptr;
  std::uint32_t generation = 0;
  int Count(const std::string& kind) const {
    int n = 0;
    for (const std::string& c : calls) n += c.rfind(kind, 0) == 0 ? 1 : 0;
    return n;
  }
};

// The text of the first name (meta event 3) in a song, "?" when it has none.
inline std::string FirstSongName(std::span<const std::uint8_t> song) {
  for (std::size_t i = 0; i + 3 < song.size(); ++i) {
    if (song[i] == 0xFF && song[i + 1] == 0x03 && song[i + 2] < 0x80 &&
        i + 3 + song[i + 2] <= song.size()) {
      return std::string(song.begin() + static_cast<long>(i) + 3,
                         song.begin() + static_cast<long>(i) + 3 + song[i + 2]);
    }
  }
  return "?";
}

class FakeSequencer : public platform::MidiSequencer {
 public:
  explicit FakeSequencer(SequencerLog& log_) : log(log_) {}

  bool Open(std::span<const std::uint8_t> song, std::string* error) override {
    return Call("open " + FirstSongName(song), error);
  }
  bool Play(platform::Window* notify, std::uint32_t generation, std::string* error) override {
    log.window = notify;
    log.generation = generation;
    return Call("play " + std::to_string(generation), error);
  }
  bool Pause(std::string* error) override { return Call("pause", error); }
  bool Stop(std::string* error) override { return Call("stop", error); }
  bool SeekToStart(std::string* error) override { return Call("seek", error); }
  bool Close(std::string* error) override { return Call("close", error); }

 private:
  bool Call(const std::string& call, std::string* error) {
    log.calls.push_back(call);
    if (log.failing.empty() || call.rfind(log.failing, 0) != 0) return true;
    log.failing.clear();
    *error = "The device said no";
    return false;
  }
  SequencerLog& log;
};

}  // namespace testsupport
