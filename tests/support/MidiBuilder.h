// Builds small Standard MIDI Files in memory for tests: one track whose ticks are milliseconds
// (a tempo of 480 000 microseconds a quarter at 480 ticks a quarter).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

using MidiBytes = std::vector<std::uint8_t>;

struct TestNote {
  std::uint32_t startMs = 0;
  std::uint32_t lengthMs = 100;
  int pitch = 60;
  int velocity = 100;
};

inline void PutMidiVlq(MidiBytes& out, std::uint32_t value) {
  std::uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (n-- > 0) out.push_back(static_cast<std::uint8_t>(groups[n] | (n > 0 ? 0x80 : 0)));
}

inline void PutMidiBig(MidiBytes& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The whole file: header, then the track with `marker` as its name, `program` on channel 0 and
// the notes in order of their start.
inline MidiBytes MidiSong(const std::vector<TestNote>& notes, int program = 0,
                          const std::string& marker = "test") {
  MidiBytes track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0x53, 0x00};  // 480 000 us a quarter
  track.insert(track.end(), {0x00, 0xFF, 0x03});
  PutMidiVlq(track, static_cast<std::uint32_t>(marker.size()));
  track.insert(track.end(), marker.begin(), marker.end());
  track.insert(track.end(), {0x00, 0xC0, static_cast<std::uint8_t>(program)});
  struct Event {
    std::uint32_t at;
    std::uint8_t status, key, velocity;
  };
  std::vector<Event> events;
  for (const TestNote& n : notes) {
    events.push_back({n.startMs, 0x90, static_cast<std::uint8_t>(n.pitch),
                      static_cast<std::uint8_t>(n.velocity)});
    events.push_back({n.startMs + n.lengthMs, 0x80, static_cast<std::uint8_t>(n.pitch), 0});
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.at != b.at ? a.at < b.at : a.status < b.status;
  });
  std::uint32_t now = 0;
  for (const Event& e : events) {
    PutMidiVlq(track, e.at - now);
    now = e.at;
    track.insert(track.end(), {e.status, e.key, e.velocity});
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  MidiBytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
  PutMidiBig(file, static_cast<std::uint32_t>(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

// One note of `lengthMs` at the start: a song that lasts just that long.
inline MidiBytes ShortSong(std::uint32_t lengthMs, const std::string& marker = "test") {
  return MidiSong({TestNote{0, lengthMs, 64, 110}}, 0, marker);
}

}  // namespace testsupport
