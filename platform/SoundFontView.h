// A General MIDI SoundFont seen with only some of its presets: the same file, byte for byte,
// except that its preset table lists only the presets asked for. The synthesiser then builds its
// tables for those presets alone, a small part of what the whole table takes in memory, and
// reads the samples from the file as before.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct SoundFontLayout {
  std::uint64_t fileSize = 0;
  // Where the preset table's chunk begins; it runs to the end of the file.
  std::uint64_t tableOffset = 0;
};

// The most bytes a preset table may have (the General MIDI sets have a few hundred kilobytes).
inline constexpr std::uint64_t kMaxPresetTableBytes = 16u << 20;

// Reads the chunk layout of the SoundFont at `path`. False when it is not a SoundFont whose
// table can be cut: the RIFF form must cover the file exactly, every chunk must lie inside it
// and the preset table must be the last chunk.
bool ReadSoundFontLayout(const std::string& path, SoundFontLayout* layout);

// The preset table's chunk as the file at `path` holds it (header included); false when it
// cannot be read whole or the file is no longer the size `layout` says.
bool ReadPresetTable(const std::string& path, const SoundFontLayout& layout,
                     std::vector<std::uint8_t>* table);

// The preset table's chunk (`table`, header included, as the file holds it) listing only the
// presets in `keep` (bank * 128 + program), in the file's order, all else unchanged. Empty when
// the table is damaged.
std::vector<std::uint8_t> CutPresetTable(std::span<const std::uint8_t> table,
                                         std::span<const int> keep);

// The presets a song needs to sound as it would with the whole SoundFont: each instrument it
// selects (bank * 128 + program, the percussion kits as bank 128), the ones the synthesiser falls
// back on when a bank lacks one (the same program in bank 0, the standard kit), and the piano
// and the standard kit a reset gives every channel. Sorted, each once.
std::vector<int> PresetsForSong(std::span<const int> instruments);

}  // namespace platform
