// The check every song passes before it reaches the synthesiser: a Standard MIDI File (format 0,
// 1 or 2) whose every chunk, event and length lies inside the bytes. Songs come from the player's
// own files as well as from the program, so nothing is trusted.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct MidiFileInfo {
  int format = 0;
  int trackCount = 0;
  int division = 0;            // ticks per quarter note (or the SMPTE form as stored)
  std::uint64_t lastTick = 0;  // the latest event's tick over all tracks
  // Every instrument the song selects, once each, as bank * 128 + program; the percussion
  // channel (10) counts as bank 128, the General MIDI drum kits.
  std::vector<int> instruments;
  // Channels (bit n for channel n + 1) that play a note before any program change, on the
  // instrument a reset gives them.
  std::uint16_t defaultChannels = 0;
};

// True when `bytes` is a sound Standard MIDI File; otherwise false with the reason in `why`.
bool CheckMidiFile(std::span<const std::uint8_t> bytes, MidiFileInfo* info, std::string* why);

// The most bytes a song file may have.
inline constexpr std::size_t kMaxMidiFileBytes = 4u << 20;

}  // namespace platform
