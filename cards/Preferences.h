// The player's settings: one fixed-layout record, gPrefs, loaded from the settings store once at
// start-up and written back at an orderly shutdown. The record is copied byte for byte into
// saved games, so its layout (924 bytes, little-endian, no gaps) is a file format.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// The music source, as the "Music" preference holds it.
enum MusicMode : std::int32_t { MusicMidi = -1, MusicCd = -2 };

struct Preferences {
  std::int32_t Style = 0;      // row of the effect table; always 0 after loading
  std::int32_t CardFaces = 0;  // loaded and saved only
  std::int32_t CardBack = 0;   // 0 to 3
  std::int32_t Music = MusicMidi;
  std::int32_t PlayMusic = 0;
  std::int32_t PlayMode = 1;  // end of a song: 0 the same again, 1 the next, 2 stop; not stored
  std::int32_t Autothrow = 1;
  std::int32_t Hints = 1;
  std::int32_t Variant[11] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};  // indexed by game id
  std::int32_t KlondikeScoring = 0;                              // 0 standard, 1 Vegas
  std::int32_t CanfieldScoring = 0;
  std::int32_t EaglewingRedraw = 2;  // 0 to 2
  std::int32_t EaglewingTalon = 13;  // 13 to 21, odd
  std::int32_t FrenchRedraw = 2;     // 0 to 2
  std::int32_t Tutorial[11] = {};    // indexed by game id; not stored
  std::int32_t Reserved = 0;         // carried in saved games unchanged
  char WinnerName[256] = {};
  std::int32_t CurrentDeck = 0;  // 0 the deck file, 1 to 8 the built-in decks
  char DeckPath[260] = {};
  char DeckStartPath[260] = {};
};

static_assert(std::endian::native == std::endian::little,
              "the record is stored as it lies in memory, which must be little-endian");
static_assert(sizeof(Preferences) == 924);
inline constexpr std::size_t kPreferencesSize = sizeof(Preferences);

extern Preferences gPrefs;

// The settings-store key that holds the preferences (local-machine hive).
inline constexpr const char* kPreferencesKeyPath = "Software\\Tarnek\\Vellora\\Preferences";

// Reads every stored value into gPrefs. A value that is missing, larger than its field, of
// another type or outside its range is replaced by its default, and the default is written
// back. The sound switches are read from "Sound Flags" beside them.
void LoadPreferences();
// Writes every stored value of gPrefs (and the sound switches) in the documented order.
void SavePreferences();

// Brings every field of a record that came from outside (a saved game) into its range: values
// outside become their start values, and the texts are cut to end inside their arrays.
// Returns the number of fields that had to be corrected.
int SanitizePreferences(Preferences& prefs);

// The record as stored in saved games, and back; FromBytes sanitises what it reads.
std::array<std::uint8_t, kPreferencesSize> PreferencesToBytes(const Preferences& prefs);
Preferences PreferencesFromBytes(const std::array<std::uint8_t, kPreferencesSize>& bytes);
