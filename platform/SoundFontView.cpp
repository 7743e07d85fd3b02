/*
 * Trims a SoundFont's preset table to chosen presets without reading the sample data.
 * ReadSoundFontLayout steps from chunk to chunk to find where the table starts, ReadPresetTable
 * loads the bytes from there to the file's end, and CutPresetTable builds a smaller table from
 * them. PresetsForSong makes the list of presets to keep, in the same bank * 128 + program numbers
 * that the cutting compares. The functions share no state: each reader opens the file itself, and
 * the layout carries the position between them.
 */
#include "platform/SoundFontView.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/LittleEndian.h"

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A short read counts as failure, so on success all size bytes are filled.
bool ReadAt(std::FILE* file, std::uint64_t offset, void* out, std::size_t size) {
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 &&
         std::fread(out, 1, size, file) == size;
}

// The table's sub-chunks in the order every SoundFont keeps them, with their record sizes.
constexpr std::array<const char*, 9> kTableParts = {"phdr", "pbag", "pmod", "pgen", "inst",
                                                    "ibag", "imod", "igen", "shdr"};
constexpr std::array<std::size_t, 9> kRecordSizes = {38, 4, 10, 4, 22, 4, 10, 4, 46};

// No padding byte is added: every record size is even, so bodies made of whole records are too.
void AppendChunk(std::vector<std::uint8_t>* out, const char* id,
                 std::span<const std::uint8_t> body) {
  const std::size_t at = out->size();
  out->resize(at + 8);
  std::memcpy(out->data() + at, id, 4);
  PutU32(out->data() + at + 4, body.size());
  out->insert(out->end(), body.begin(), body.end());
}

}  // namespace

bool ReadSoundFontLayout(const std::string& path, SoundFontLayout* layout) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file || fseeko(file.get(), 0, SEEK_END) != 0) return false;
  const off_t end = ftello(file.get());
  // Also catches the -1 that ftello returns on failure.
  if (end < 12) return false;
  const auto size = static_cast<std::uint64_t>(end);
  std::uint8_t head[12];
  if (!ReadAt(file.get(), 0, head, sizeof head)) return false;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "sfbk", 4) != 0 ||
      ReadU32(head + 4) + std::uint64_t{8} != size) {
    return false;
  }
  std::uint64_t at = 12;
  while (at + 12 <= size) {
    std::uint8_t chunk[12];
    if (!ReadAt(file.get(), at, chunk, sizeof chunk)) return false;
    const std::uint32_t length = ReadU32(chunk + 4);
    const std::uint64_t next = at + 8 + length + (length & 1u);
    // A missing padding byte after an odd last chunk is tolerated. With length 5 at offset 12,
    // next is 26, and a file of 25 bytes still passes because 26 is not above 25 + 1.
    if (next > size + (length & 1u)) return false;
    if (std::memcmp(chunk, "LIST", 4) == 0 && std::memcmp(chunk + 8, "pdta", 4) == 0) {
      // The table must be the last chunk, since ReadPresetTable takes everything from its offset
      // to the file's end.
      if (std::min(next, size) != size || size - at > kMaxPresetTableBytes) return false;
      layout->fileSize = size;
      layout->tableOffset = at;
      return true;
    }
    at = next;
  }
  return false;
}

bool ReadPresetTable(const std::string& path, const SoundFontLayout& layout,
                     std::vector<std::uint8_t>* table) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file || fseeko(file.get(), 0, SEEK_END) != 0) return false;
  // The offset holds only for the file that was measured, so a file whose size has changed since
  // is refused.
  if (static_cast<std::uint64_t>(ftello(file.get())) != layout.fileSize) return false;
  table->resize(static_cast<std::size_t>(layout.fileSize - layout.tableOffset));
  return ReadAt(file.get(), layout.tableOffset, table->data(), table->size());
}

// An empty result means the table was refused; when no preset matches, the result is still a full
// table holding just the closing records.
std::vector<std::uint8_t> CutPresetTable(std::span<const std::uint8_t> table,
                                         std::span<const int> keep) {
  if (table.size() < 12 || std::memcmp(table.data(), "LIST", 4) != 0 ||
      std::memcmp(table.data() + 8, "pdta", 4) != 0 ||
      ReadU32(table.data() + 4) > table.size() - 8) {
    return {};
  }
  const std::size_t tableEnd = 8 + ReadU32(table.data() + 4);
  std::array<std::span<const std::uint8_t>, 9> parts;
  std::size_t at = 12;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (at + 8 > tableEnd || std::memcmp(table.data() + at, kTableParts[i], 4) != 0) return {};
    const std::uint32_t length = ReadU32(table.data() + at + 4);
    // Requiring at least one whole record keeps the "- 1" in the counts below from wrapping.
    if (length > tableEnd - at - 8 || length == 0 || length % kRecordSizes[i] != 0) return {};
    parts[i] = table.subspan(at + 8, length);
    at += 8 + length;
  }
  const auto& headers = parts[0];
  const auto& bags = parts[1];
  const auto& mods = parts[2];
  const auto& gens = parts[3];
  // The last record of each list only marks the end, so it is not counted, yet index presetCount
  // may still be read as the end of the last preset.
  const std::size_t presetCount = headers.size() / 38 - 1;
  const std::size_t bagCount = bags.size() / 4 - 1;
  const std::size_t modCount = mods.size() / 10 - 1;
  const std::size_t genCount = gens.size() / 4 - 1;
  auto bagOf = [&](std::size_t preset) { return ReadU16(headers.data() + preset * 38 + 24); };
  auto genOf = [&](std::size_t bag) { return ReadU16(bags.data() + bag * 4); };
  auto modOf = [&](std::size_t bag) { return ReadU16(bags.data() + bag * 4 + 2); };
  // Every preset's zones, and every zone's generators and modulators, follow on from the one
  // before and stay inside their lists.
  for (std::size_t p = 0; p < presetCount; ++p) {
    if (bagOf(p) > bagOf(p + 1)) return {};
  }
  if (bagOf(presetCount) > bagCount) return {};
  for (std::size_t b = 0; b < bagCount; ++b) {
    if (genOf(b) > genOf(b + 1) || modOf(b) > modOf(b + 1)) return {};
  }
  if (genOf(bagCount) > genCount || modOf(bagCount) > modCount) return {};

  std::vector<std::uint8_t> newHeaders, newBags, newMods, newGens;
  // Must run before the zone's own records are appended, because the current list lengths become
  // its start. Two kept zones of 3 generators each get 0 and 3, and the closing one 6. Dropping
  // records only lowers an index, so it still fits 16 bits.
  auto addBag = [&] {
    newBags.resize(newBags.size() + 4);
    PutU16(newBags.data() + newBags.size() - 4, newGens.size() / 4);
    PutU16(newBags.data() + newBags.size() - 2, newMods.size() / 10);
  };
  // Likewise runs before the preset's zones are added; only the zone index at byte 24 changes in
  // the copied header.
  auto addHeader = [&](std::size_t preset) {
    const std::uint8_t* from = headers.data() + preset * 38;
    newHeaders.insert(newHeaders.end(), from, from + 38);
    PutU16(newHeaders.data() + newHeaders.size() - 38 + 24, newBags.size() / 4);
  };
  for (std::size_t p = 0; p < presetCount; ++p) {
    const std::uint8_t* header = headers.data() + p * 38;
    const int key = ReadU16(header + 22) * 128 + ReadU16(header + 20);
    if (std::find(keep.begin(), keep.end(), key) == keep.end()) continue;
    addHeader(p);
    for (std::size_t b = bagOf(p); b < bagOf(p + 1); ++b) {
      addBag();
      newGens.insert(newGens.end(), gens.data() + genOf(b) * 4, gens.data() + genOf(b + 1) * 4);
      newMods.insert(newMods.end(), mods.data() + modOf(b) * 10, mods.data() + modOf(b + 1) * 10);
    }
  }
  // The closing records, as the file has them, pointing past the last kept ones.
  addHeader(presetCount);
  // Comes before the two closing records below, so that it points at them.
  addBag();
  newMods.insert(newMods.end(), mods.end() - 10, mods.end());
  newGens.insert(newGens.end(), gens.end() - 4, gens.end());

  std::vector<std::uint8_t> out = {'L', 'I', 'S', 'T', 0, 0, 0, 0, 'p', 'd', 't', 'a'};
  AppendChunk(&out, "phdr", newHeaders);
  AppendChunk(&out, "pbag", newBags);
  AppendChunk(&out, "pmod", newMods);
  AppendChunk(&out, "pgen", newGens);
  // Instruments and samples are copied whole, so the instrument numbers inside the kept generators
  // stay right.
  for (std::size_t i = 4; i < parts.size(); ++i) AppendChunk(&out, kTableParts[i], parts[i]);
  PutU32(out.data() + 4, out.size() - 8);
  return out;
}

std::vector<int> PresetsForSong(std::span<const int> instruments) {
  constexpr int kKits = 128 * 128;
  std::vector<int> presets = {0, kKits};
  for (const int instrument : instruments) {
    const int program = instrument % 128;
    presets.push_back(instrument);
    // Adds a fallback beside the exact preset: 1029 (bank 8, program 5) also brings 5 in bank 0,
    // while 16409 (bank 128, program 25) brings 16384, the first preset of bank 128.
    presets.push_back(instrument / 128 == 128 ? kKits : program);
  }
  std::sort(presets.begin(), presets.end());
  presets.erase(std::unique(presets.begin(), presets.end()), presets.end());
  return presets;
}

}  // namespace platform
