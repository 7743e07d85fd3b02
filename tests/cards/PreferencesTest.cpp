// The preference record: its stored layout, the first run on an empty settings store, values
// that are damaged, too large or out of range, and the sanitising of a record from a saved game.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/EffectTable.h"
#include "cards/Preferences.h"
#include "platform/SettingsStore.h"

namespace {

using namespace platform;

// Base for the tests that go through the settings store. The record gPrefs and the switches
// gEffectEnabled are globals that outlive a test, so SetUp puts both back along with the store. A
// test then plants raw values or changes gPrefs, calls LoadPreferences or SavePreferences, and
// checks the record as well as the bytes kept in the store.
class PreferencesStore : public testing::Test {
 protected:
  void SetUp() override {
    // The file goes before the store is reloaded; in the other order the store would still hold
    // the values of the test before.
    std::filesystem::remove(test::SettingsFilePath());
    test::ReloadSettingsStore();
    gPrefs = Preferences();
    // The sound switches are not part of the Preferences record, so assigning a fresh record does
    // not reset them.
    for (int& on : gEffectEnabled) on = 1;
  }
  // A new run of the program: the store is read again and the record starts afresh.
  static void Restart() {
    // Restart does not touch gEffectEnabled. A test that wants to see a switch come back from the
    // store has to overwrite the switches itself first.
    test::ReloadSettingsStore();
    gPrefs = Preferences();
    LoadPreferences();
  }
  // Creates the key where it does not exist yet, so a test can plant values before the first
  // LoadPreferences.
  static RegKey Key() {
    RegKey key = kNoKey;
    EXPECT_EQ(RegCreateKey(kLocalMachine, kPreferencesKeyPath, &key), RegOk);
    return key;
  }
  // Looks a value up by walking the key by index and comparing names exactly, so the raw bytes are
  // returned whatever their type and length. A missing name adds a failure without ending the
  // test, returns no bytes and leaves the caller's type as it was.
  static std::vector<std::uint8_t> Stored(const char* name, RegType* type = nullptr) {
    std::string found;
    std::vector<std::uint8_t> data;
    RegType t = RegNone;
    const RegKey key = Key();
    for (std::uint32_t i = 0; RegEnumValue(key, i, &found, &t, &data) == RegOk; ++i) {
      if (found == name) {
        if (type != nullptr) *type = t;
        return data;
      }
    }
    ADD_FAILURE() << name << " is not stored";
    return {};
  }
  // Names come in the order of enumeration, which lets the first-run test compare order and count
  // along with the spelling.
  static std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    std::string name;
    const RegKey key = Key();
    for (std::uint32_t i = 0; RegEnumValue(key, i, &name, nullptr, nullptr) == RegOk; ++i) {
      names.push_back(name);
    }
    return names;
  }
};

// The saved game carries this record as one block of 924 bytes, so a moved field would change the
// meaning of files already written. The sizes follow from neighbouring offsets: Variant and
// Tutorial are eleven words each (76 - 32 = 44 bytes), WinnerName has 256 bytes (400 - 144), and
// the two paths have 260 each (664 - 404 and 924 - 664).
TEST(PreferencesLayout, EveryFieldLiesAtItsStoredOffset) {
  EXPECT_EQ(sizeof(Preferences), 924u);
  EXPECT_EQ(offsetof(Preferences, Style), 0u);
  EXPECT_EQ(offsetof(Preferences, CardFaces), 4u);
  EXPECT_EQ(offsetof(Preferences, CardBack), 8u);
  EXPECT_EQ(offsetof(Preferences, Music), 12u);
  EXPECT_EQ(offsetof(Preferences, PlayMusic), 16u);
  EXPECT_EQ(offsetof(Preferences, PlayMode), 20u);
  EXPECT_EQ(offsetof(Preferences, Autothrow), 24u);
  EXPECT_EQ(offsetof(Preferences, Hints), 28u);
  EXPECT_EQ(offsetof(Preferences, Variant), 32u);
  EXPECT_EQ(offsetof(Preferences, KlondikeScoring), 76u);
  EXPECT_EQ(offsetof(Preferences, CanfieldScoring), 80u);
  EXPECT_EQ(offsetof(Preferences, EaglewingRedraw), 84u);
  EXPECT_EQ(offsetof(Preferences, EaglewingTalon), 88u);
  EXPECT_EQ(offsetof(Preferences, FrenchRedraw), 92u);
  EXPECT_EQ(offsetof(Preferences, Tutorial), 96u);
  EXPECT_EQ(offsetof(Preferences, Reserved), 140u);
  EXPECT_EQ(offsetof(Preferences, WinnerName), 144u);
  EXPECT_EQ(offsetof(Preferences, CurrentDeck), 400u);
  EXPECT_EQ(offsetof(Preferences, DeckPath), 404u);
  EXPECT_EQ(offsetof(Preferences, DeckStartPath), 664u);
}

// Bytes not set by hand below must be zero, so PlayMusic and CurrentDeck start at 0 and the texts
// start empty. The values 1, 1 and "Winner" seen after a first run come from LoadPreferences, not
// from the record's own start values.
TEST(PreferencesLayout, StartValuesMatchAHandWrittenRecord) {
  std::array<std::uint8_t, 924> expected{};
  // Writes the low byte first whatever the machine's own order. Going through the unsigned type
  // makes -1 come out as four bytes of FF.
  auto put = [&expected](std::size_t offset, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) expected[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
  };
  put(12, -1);         // Music: MIDI
  put(20, 1);          // PlayMode
  put(24, 1);          // Autothrow
  put(28, 1);          // Hints
  put(32 + 4 * 6, 1);  // Variant[6], Freecell's expert move
  put(84, 2);          // EaglewingRedraw
  put(88, 13);         // EaglewingTalon
  put(92, 2);          // FrenchRedraw
  Preferences prefs;
  EXPECT_EQ(PreferencesToBytes(prefs), expected);

  // A record read back keeps every byte, including the reserved word and the texts.
  prefs.Reserved = 0x01020304;
  std::strcpy(prefs.WinnerName, "Ann");
  std::strcpy(prefs.DeckStartPath, "c:\\decks");
  prefs.CurrentDeck = 0;
  EXPECT_EQ(PreferencesToBytes(PreferencesFromBytes(PreferencesToBytes(prefs))),
            PreferencesToBytes(prefs));
}

// One comparison fixes names, order and count. "DeckPath" is absent because the first run ends
// with CurrentDeck 1; it appears in the store when the deck is 0, as the test of the texts shows.
TEST_F(PreferencesStore, FirstRunWritesTheTwentyOneValuesWithTheirDefaults) {
  LoadPreferences();
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Autothrow",
                                                     "Style",
                                                     "Music",
                                                     "PlayMusic",
                                                     "Hints",
                                                     "Klondike Draw",
                                                     "Canfield Draw",
                                                     "Yukon Normal",
                                                     "Freecell Expert",
                                                     "Spiderette Baby",
                                                     "Klondike Scoring",
                                                     "Canfield Scoring",
                                                     "Eaglewing Redraw",
                                                     "Eaglewing Talon",
                                                     "French Redraw",
                                                     "Sound Flags",
                                                     "CardFaces",
                                                     "CardBack",
                                                     "WinnerName",
                                                     "CurrentDeck",
                                                     "DeckStartPath"}));
  RegType type = RegNone;
  // Each effect switch is one bit, the lowest bit for switch 0. Fourteen switches on give 0x3FFF,
  // stored low byte first as FF 3F 00 00.
  EXPECT_EQ(Stored("Sound Flags", &type), (std::vector<std::uint8_t>{0xFF, 0x3F, 0, 0}));
  EXPECT_EQ(type, RegBinary);
  EXPECT_EQ(Stored("Music"), (std::vector<std::uint8_t>{'M', 'i', 'd', 'i', 0}));
  EXPECT_EQ(Stored("Style"), (std::vector<std::uint8_t>{'W', 'O', 'O', 'D', 0}));
  // Yes/no values and small choices take one byte, while CurrentDeck below is a four-byte number.
  // A value of another length is treated as damaged.
  EXPECT_EQ(Stored("PlayMusic"), (std::vector<std::uint8_t>{1}));
  EXPECT_EQ(Stored("Eaglewing Talon"), (std::vector<std::uint8_t>{13}));
  EXPECT_EQ(Stored("CurrentDeck", &type), (std::vector<std::uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(type, RegDword);
  EXPECT_EQ(Stored("WinnerName", &type),
            (std::vector<std::uint8_t>{'W', 'i', 'n', 'n', 'e', 'r', 0}));
  EXPECT_EQ(type, RegSz);
  EXPECT_EQ(gPrefs.PlayMusic, 1);
  EXPECT_EQ(gPrefs.CurrentDeck, 1);
  EXPECT_STREQ(gPrefs.WinnerName, "Winner");

  // The next run reads them all back and writes nothing new.
  Restart();
  // A count still at 21 shows that the second load found each value under the name the first one
  // wrote.
  EXPECT_EQ(StoredNames().size(), 21u);
  EXPECT_EQ(gPrefs.Autothrow, 1);
  EXPECT_EQ(gPrefs.Variant[6], 1);
}

// Changes fields that have a stored value and fields that have none, then restarts. The first
// group must come back as changed and the second must return to its start values.
TEST_F(PreferencesStore, SaveAndLoadKeepTheStoredValuesAndForgetTheOthers) {
  LoadPreferences();
  gPrefs.Autothrow = 0;
  gPrefs.Variant[1] = 1;
  gPrefs.KlondikeScoring = 1;
  gPrefs.EaglewingTalon = 19;
  gPrefs.Music = MusicCd;
  gPrefs.CardBack = 3;
  // Deck 0 stands for a deck read from a file, the case in which DeckPath matters and is expected
  // back after the restart.
  gPrefs.CurrentDeck = 0;
  std::strcpy(gPrefs.DeckPath, "/home/ann/decks/sea.tc");
  std::strcpy(gPrefs.WinnerName, "Ann");
  gPrefs.PlayMode = 0;
  gPrefs.Tutorial[1] = 1;
  gPrefs.Variant[5] = 1;
  // Switch 3 is bit value 8, so the first byte of "Sound Flags" falls from FF to F7.
  gEffectEnabled[3] = 0;
  SavePreferences();
  EXPECT_EQ(Stored("Music"), (std::vector<std::uint8_t>{'C', 'D', 0}));
  EXPECT_EQ(Stored("Sound Flags"), (std::vector<std::uint8_t>{0xF7, 0x3F, 0, 0}));

  // Without this the 0 in switch 3 would simply be left over in memory, and the check after the
  // restart would prove nothing about the store.
  for (int& on : gEffectEnabled) on = 1;
  Restart();
  EXPECT_EQ(gPrefs.Autothrow, 0);
  EXPECT_EQ(gPrefs.Variant[1], 1);
  EXPECT_EQ(gPrefs.KlondikeScoring, 1);
  EXPECT_EQ(gPrefs.EaglewingTalon, 19);
  EXPECT_EQ(gPrefs.Music, MusicCd);
  EXPECT_EQ(gPrefs.CardBack, 3);
  EXPECT_EQ(gPrefs.CurrentDeck, 0);
  EXPECT_STREQ(gPrefs.DeckPath, "/home/ann/decks/sea.tc");
  EXPECT_STREQ(gPrefs.WinnerName, "Ann");
  EXPECT_EQ(gEffectEnabled[3], 0);
  EXPECT_EQ(gEffectEnabled[4], 1);
  // Never stored: back to their start values.
  EXPECT_EQ(gPrefs.PlayMode, 1);
  EXPECT_EQ(gPrefs.Tutorial[1], 0);
  // Variant[1] and Variant[6] have stored values but Variant[5] has none, so a change to it lasts
  // for one run.
  EXPECT_EQ(gPrefs.Variant[5], 0);
}

// Plants the values before the first load, then checks both sides: the record must hold the
// default, and the store must have been corrected where the table says so.
TEST_F(PreferencesStore, DamagedAndOutOfRangeValuesBecomeTheirDefaults) {
  const RegKey key = Key();
  struct Case {
    const char* name;
    RegType type;
    std::vector<std::uint8_t> stored;
    std::vector<std::uint8_t> after;  // what the store holds after loading
  };
  // Two kinds of value behave differently here. An unknown text in Style or Music counts as the
  // default in memory but stays in the store as it was. A number with the wrong length, type or
  // range is replaced in the store by its default during the load, so 200 for CardBack becomes 0.
  const std::vector<Case> cases = {
      {"Style", RegBinary, {'A', 'B', 'C', 0}, {'A', 'B', 'C', 0}},  // read as style 0
      {"Music", RegBinary, {'c', 'd', 0}, {'c', 'd', 0}},            // lower case: MIDI
      {"Autothrow", RegBinary, {0, 0, 0, 0}, {1}},                   // 4 bytes where 1 is read
      {"Hints", RegDword, {0, 0, 0, 0}, {1}},                        // another type
      {"CardBack", RegBinary, {200}, {0}},                           // out of range
      {"Eaglewing Talon", RegBinary, {14}, {13}},                    // not one of 13, 15 ... 21
      {"French Redraw", RegBinary, {3}, {2}},
      {"Klondike Draw", RegBinary, {1}, {1}},  // a good value stays
  };
  for (const Case& c : cases) {
    RegSetValue(key, c.name, c.type, c.stored.data(), static_cast<std::uint32_t>(c.stored.size()));
  }
  RegSetDword(key, "CurrentDeck", 40);
  LoadPreferences();
  for (const Case& c : cases) EXPECT_EQ(Stored(c.name), c.after) << c.name;
  EXPECT_EQ(gPrefs.Style, 0);
  EXPECT_EQ(gPrefs.Music, MusicMidi);
  EXPECT_EQ(gPrefs.Autothrow, 1);
  EXPECT_EQ(gPrefs.Hints, 1);
  EXPECT_EQ(gPrefs.CardBack, 0);
  EXPECT_EQ(gPrefs.EaglewingTalon, 13);
  EXPECT_EQ(gPrefs.FrenchRedraw, 2);
  EXPECT_EQ(gPrefs.Variant[1], 1);
  EXPECT_EQ(gPrefs.CurrentDeck, 1);
  EXPECT_EQ(Stored("CurrentDeck"), (std::vector<std::uint8_t>{1, 0, 0, 0}));

  // The Style is saved back as "WOOD" whatever it held.
  SavePreferences();
  EXPECT_EQ(Stored("Style"), (std::vector<std::uint8_t>{'W', 'O', 'O', 'D', 0}));
}

TEST_F(PreferencesStore, TextsAreAlwaysEndedInsideTheirFields) {
  const RegKey key = Key();
  // 256 bytes without a zero: fits the field, and is cut to 255 characters.
  const std::string full(256, 'n');
  // The size given is exactly that of the field and no zero is among the bytes. The last character
  // has to make way for the terminator.
  RegSetValue(key, "WinnerName", RegSz, full.data(), 256);
  // 261 bytes: larger than the field, so it is refused and replaced.
  const std::string tooLong(261, 'p');
  // One byte more than the 260 of DeckStartPath. Here the value is not cut but dropped for an
  // empty text, which is stored as a single zero byte.
  RegSetValue(key, "DeckStartPath", RegSz, tooLong.data(), 261);
  RegSetDword(key, "CurrentDeck", 0);  // a deck file without a "DeckPath" value
  LoadPreferences();
  EXPECT_EQ(std::string(gPrefs.WinnerName), std::string(255, 'n'));
  EXPECT_STREQ(gPrefs.DeckStartPath, "");
  EXPECT_EQ(Stored("DeckStartPath"), (std::vector<std::uint8_t>{0}));
  EXPECT_EQ(gPrefs.CurrentDeck, 0);
  EXPECT_STREQ(gPrefs.DeckPath, "");
  // With deck 0 a missing "DeckPath" is written with its empty default, and the deck number itself
  // stays 0.
  EXPECT_EQ(Stored("DeckPath"), (std::vector<std::uint8_t>{0}));
}

// SanitizePreferences works on the record alone, without the store, and returns how many fields it
// had to change.
TEST(PreferencesSanitise, ARecordFromOutsideComesBackInRange) {
  Preferences prefs;
  prefs.CardBack = 200;
  prefs.CurrentDeck = 40;
  prefs.Style = 7;
  prefs.Music = 5;
  prefs.PlayMode = -3;
  prefs.Variant[1] = 9;
  prefs.EaglewingRedraw = -1;
  prefs.EaglewingTalon = 1000;
  prefs.Tutorial[4] = 2;
  prefs.Reserved = 77;  // carried, not checked
  // Fills the text to its last byte so that no terminator is left; the repair gives up the last
  // character, leaving 255 of 256 and 259 of 260.
  std::memset(prefs.WinnerName, 'w', sizeof prefs.WinnerName);
  std::memset(prefs.DeckPath, 'd', sizeof prefs.DeckPath);
  // Nine numbers from CardBack to Tutorial[4] plus the two unterminated texts make 11. Reserved is
  // not counted, since it keeps its 77.
  EXPECT_EQ(SanitizePreferences(prefs), 11);
  const Preferences start;
  EXPECT_EQ(prefs.CardBack, 0);
  EXPECT_EQ(prefs.CurrentDeck, 1);
  EXPECT_EQ(prefs.Style, 0);
  EXPECT_EQ(prefs.Music, MusicMidi);
  EXPECT_EQ(prefs.PlayMode, start.PlayMode);
  EXPECT_EQ(prefs.Variant[1], 0);
  EXPECT_EQ(prefs.EaglewingRedraw, 2);
  EXPECT_EQ(prefs.EaglewingTalon, 13);
  EXPECT_EQ(prefs.Tutorial[4], 0);
  EXPECT_EQ(prefs.Reserved, 77);
  EXPECT_EQ(std::strlen(prefs.WinnerName), 255u);
  EXPECT_EQ(std::strlen(prefs.DeckPath), 259u);
  // A sound record needs no change.
  EXPECT_EQ(SanitizePreferences(prefs), 0);
}

}  // namespace
