// The cut of a SoundFont's preset table: a small table made here, cut to some of its presets,
// keeps those presets with their own zones, generators and modulators renumbered from the
// start, and everything from the instruments on exactly as it was; a damaged table gives no
// cut. The presets a song needs include the synthesiser's fall-backs.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/MidiSequencer.h"
#include "platform/SoundFontView.h"
#include "tests/support/TestFiles.h"

namespace {

using platform::CutPresetTable;
using platform::PresetsForSong;
using Bytes = std::vector<std::uint8_t>;

void Add16(Bytes* out, int value) {
  out->push_back(static_cast<std::uint8_t>(value));
  out->push_back(static_cast<std::uint8_t>(value >> 8));
}
void Add32(Bytes* out, std::size_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
int Get16(const Bytes& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

struct Preset {
  std::string name;
  int program = 0, bank = 0;
  // Per zone: its generators (operator, amount) and how many modulators.
  std::vector<std::vector<std::pair<int, int>>> zones;
  std::vector<int> mods;
};

// A table with the given presets, one instrument and one sample.
Bytes Table(const std::vector<Preset>& presets) {
  Bytes phdr, pbag, pmod, pgen;
  int bags = 0, gens = 0, mods = 0;
  auto header = [&](const std::string& name, int program, int bank) {
    char text[20] = {};
    std::strncpy(text, name.c_str(), 19);
    phdr.insert(phdr.end(), text, text + 20);
    Add16(&phdr, program);
    Add16(&phdr, bank);
    Add16(&phdr, bags);
    for (int i = 0; i < 12; ++i) phdr.push_back(0);
  };
  for (const Preset& preset : presets) {
    header(preset.name, preset.program, preset.bank);
    for (std::size_t z = 0; z < preset.zones.size(); ++z) {
      Add16(&pbag, gens);
      Add16(&pbag, mods);
      ++bags;
      for (const auto& [op, amount] : preset.zones[z]) {
        Add16(&pgen, op);
        Add16(&pgen, amount);
        ++gens;
      }
      for (int m = 0; m < preset.mods[z]; ++m) {
        for (int i = 0; i < 5; ++i) Add16(&pmod, 100 * (bags) + m);
        ++mods;
      }
    }
  }
  header("EOP", 255, 255);
  Add16(&pbag, gens);
  Add16(&pbag, mods);
  for (int i = 0; i < 5; ++i) Add16(&pmod, 0);
  Add32(&pgen, 0);
  Bytes inst(44, 0), ibag(8, 0), imod(10, 0), igen(8, 0), shdr(92, 0);
  std::memcpy(inst.data(), "Instrument", 10);
  igen[0] = 53;  // the instrument's one zone plays sample 0
  std::memcpy(shdr.data(), "Sample", 6);
  Bytes out = {'L', 'I', 'S', 'T', 0, 0, 0, 0, 'p', 'd', 't', 'a'};
  auto chunk = [&](const char* id, const Bytes& body) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
    Add32(&out, body.size());
    out.insert(out.end(), body.begin(), body.end());
  };
  chunk("phdr", phdr);
  chunk("pbag", pbag);
  chunk("pmod", pmod);
  chunk("pgen", pgen);
  chunk("inst", inst);
  chunk("ibag", ibag);
  chunk("imod", imod);
  chunk("igen", igen);
  chunk("shdr", shdr);
  const std::size_t length = out.size() - 8;
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return out;
}

// Where a sub-chunk's body begins and how long it is.
std::pair<std::size_t, std::size_t> Part(const Bytes& table, const char* id) {
  for (std::size_t at = 12; at + 8 <= table.size();) {
    const std::size_t length = table[at + 4] | table[at + 5] << 8 | table[at + 6] << 16;
    if (std::memcmp(table.data() + at, id, 4) == 0) return {at + 8, length};
    at += 8 + length;
  }
  return {0, 0};
}

const std::vector<Preset> kPresets = {
    {"Piano", 0, 0, {{{48, 1}, {41, 0}}}, {1}},
    {"Organ", 19, 0, {{{17, 5}}, {{48, 2}, {41, 0}}, {{41, 0}}}, {0, 2, 1}},
    {"Standard", 0, 128, {{{41, 0}}}, {0}},
    {"Room", 8, 128, {{{43, 9}, {41, 0}}}, {3}},
};

TEST(SoundFontCut, KeepsTheChosenPresetsWithTheirOwnZonesAndLeavesTheRestAsItWas) {
  const Bytes table = Table(kPresets);
  // The organ and the room kit, asked for out of order and with presets the table lacks.
  const std::vector<int> keep = {128 * 128 + 8, 5, 19, 7 * 128};
  const Bytes cut = CutPresetTable(table, keep);
  ASSERT_FALSE(cut.empty());
  EXPECT_EQ(Get16(cut, 4) | Get16(cut, 6) << 16, static_cast<int>(cut.size() - 8));

  const auto [phdr, phdrLength] = Part(cut, "phdr");
  ASSERT_EQ(phdrLength, 3u * 38);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(cut.data() + phdr)), "Organ");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(cut.data() + phdr + 38)), "Room");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(cut.data() + phdr + 76)), "EOP");
  // Each header's first zone, the closing one past the last zone.
  EXPECT_EQ(Get16(cut, phdr + 24), 0);
  EXPECT_EQ(Get16(cut, phdr + 38 + 24), 3);
  EXPECT_EQ(Get16(cut, phdr + 76 + 24), 4);
  EXPECT_EQ(Get16(cut, phdr + 38 + 20), 8);
  EXPECT_EQ(Get16(cut, phdr + 38 + 22), 128);

  // Zones: the organ's three, the room kit's one, the closing one; first generator, first
  // modulator of each.
  const auto [pbag, pbagLength] = Part(cut, "pbag");
  ASSERT_EQ(pbagLength, 5u * 4);
  const int expected[5][2] = {{0, 0}, {1, 0}, {3, 2}, {4, 3}, {6, 6}};
  for (int z = 0; z < 5; ++z) {
    EXPECT_EQ(Get16(cut, pbag + 4 * z), expected[z][0]) << z;
    EXPECT_EQ(Get16(cut, pbag + 4 * z + 2), expected[z][1]) << z;
  }
  const auto [pgen, pgenLength] = Part(cut, "pgen");
  ASSERT_EQ(pgenLength, 7u * 4);
  const int generators[7][2] = {{17, 5}, {48, 2}, {41, 0}, {41, 0}, {43, 9}, {41, 0}, {0, 0}};
  for (int g = 0; g < 7; ++g) {
    EXPECT_EQ(Get16(cut, pgen + 4 * g), generators[g][0]) << g;
    EXPECT_EQ(Get16(cut, pgen + 4 * g + 2), generators[g][1]) << g;
  }
  const auto [pmod, pmodLength] = Part(cut, "pmod");
  ASSERT_EQ(pmodLength, 7u * 10);
  // The organ's second zone's two modulators come first, as the table made them.
  EXPECT_EQ(Get16(cut, pmod), 300);
  EXPECT_EQ(Get16(cut, pmod + 10), 301);
  EXPECT_EQ(Get16(cut, pmod + 60), 0);

  // From the instruments on, byte for byte the original's.
  const std::size_t from = Part(table, "inst").first - 8, cutFrom = Part(cut, "inst").first - 8;
  EXPECT_TRUE(std::equal(table.begin() + static_cast<long>(from), table.end(),
                         cut.begin() + static_cast<long>(cutFrom), cut.end()));

  // Nothing kept still gives a table, with only the closing records.
  const Bytes none = CutPresetTable(table, std::vector<int>{});
  ASSERT_FALSE(none.empty());
  EXPECT_EQ(Part(none, "phdr").second, 38u);
  EXPECT_EQ(Part(none, "pbag").second, 4u);
}

TEST(SoundFontCut, ADamagedTableGivesNoCut) {
  const Bytes good = Table(kPresets);
  const std::size_t phdr = Part(good, "phdr").first, pbag = Part(good, "pbag").first;
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  };
  const Case cases[] = {
      {"not a LIST", 0, 'X'},
      {"not the preset table", 8, 'X'},
      {"a length past the end", 6, 0x7f},
      {"the parts out of order", phdr - 8, 'i'},
      {"headers not whole records", phdr - 4, 37},
      {"a preset's zones before the last one's", phdr + 38 + 24, 0},
      {"the closing zone past the zones", phdr + 4 * 38 + 24, 200},
      {"a zone's generators past the generators", pbag + 4 * 2, 250},
  };
  for (const Case& c : cases) {
    Bytes bad = good;
    bad[c.at] = c.value;
    if (c.at == phdr + 38 + 24) bad[phdr + 24] = 1;  // the piano's zones now after the organ's
    EXPECT_TRUE(CutPresetTable(bad, std::vector<int>{0, 19}).empty()) << c.what;
  }
  EXPECT_TRUE(CutPresetTable(Bytes(good.begin(), good.begin() + 40), std::vector<int>{0}).empty());
  EXPECT_TRUE(CutPresetTable(Bytes{}, std::vector<int>{0}).empty());
}

TEST(SoundFontCut, ASongNeedsItsInstrumentsAndWhatTheSynthesiserFallsBackOn) {
  constexpr int kKits = 128 * 128;
  struct Case {
    std::vector<int> instruments;
    std::vector<int> presets;
  };
  const Case cases[] = {
      {{}, {0, kKits}},
      {{24, 24, 33}, {0, 24, 33, kKits}},
      {{5 * 128 + 3}, {0, 3, 5 * 128 + 3, kKits}},
      {{kKits + 25, kKits}, {0, kKits, kKits + 25}},
  };
  for (const Case& c : cases) EXPECT_EQ(PresetsForSong(c.instruments), c.presets);
}

// The layout: the installed General MIDI SoundFont's table starts where a reading of its chunks
// by hand found it; a file the cut cannot be made of is refused (the program plays it whole).
TEST(SoundFontLayout, FindsTheTableAtTheEndAndRefusesFilesItCannotCut) {
  const std::string installed = platform::FindSoundFont();
  ASSERT_FALSE(installed.empty());
  platform::SoundFontLayout layout;
  ASSERT_TRUE(platform::ReadSoundFontLayout(installed, &layout));
  if (std::filesystem::file_size(installed) == 148398306) {  // Debian's FluidR3_GM.sf2
    EXPECT_EQ(layout.tableOffset, 148196388u);
  }
  std::vector<std::uint8_t> table;
  ASSERT_TRUE(platform::ReadPresetTable(installed, layout, &table));
  EXPECT_FALSE(CutPresetTable(table, std::vector<int>{0}).empty());

  auto riff = [](const Bytes& body, std::size_t extra) {
    Bytes out = {'R', 'I', 'F', 'F'};
    Add32(&out, body.size() + 4 + extra);
    out.insert(out.end(), {'s', 'f', 'b', 'k'});
    out.insert(out.end(), body.begin(), body.end());
    return out;
  };
  Bytes samples = {'L', 'I', 'S', 'T'};
  Add32(&samples, 8);
  samples.insert(samples.end(), {'s', 'd', 't', 'a', 0, 0, 0, 0});
  Bytes both = samples;
  const Bytes presets = Table(kPresets);
  both.insert(both.end(), presets.begin(), presets.end());
  Bytes tableFirst = presets;
  tableFirst.insert(tableFirst.end(), samples.begin(), samples.end());
  Bytes notSoundFont = riff(both, 0);
  notSoundFont[11] = 'X';
  const auto folder = testsupport::NewScratchFolder();
  struct Case {
    const char* what;
    Bytes file;
    bool usable;
  };
  const Case cases[] = {
      {"samples, then the table", riff(both, 0), true},
      {"the table before the samples", riff(tableFirst, 0), false},
      {"a form longer than the file", riff(both, 2), false},
      {"not a SoundFont", notSoundFont, false},
      {"no table", riff(samples, 0), false},
      {"too short", Bytes{'R', 'I', 'F', 'F'}, false},
  };
  for (const Case& c : cases) {
    const std::string path = (folder / "font.sf2").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(c.file.data()),
               static_cast<std::streamsize>(c.file.size()));
    platform::SoundFontLayout found;
    EXPECT_EQ(platform::ReadSoundFontLayout(path, &found), c.usable) << c.what;
    if (c.usable) {
      EXPECT_EQ(found.tableOffset, 12u + samples.size()) << c.what;
    }
  }
}

}  // namespace
