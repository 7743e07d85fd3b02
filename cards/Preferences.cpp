// Loading and saving the preferences in the settings store, with a range check on every value
// read, and the sanitising of a record that comes from a saved game.
#include "cards/Preferences.h"

#include <cstring>
#include <string_view>

#include "audio/EffectTable.h"
#include "platform/SettingsStore.h"

// Carries the settings between gPrefs, the settings store and raw record bytes. The one-byte
// settings are table rows of name, field, default and range, and loading, saving and sanitising
// run over the same rows, so a row added to kVariantValues takes part in all three.
// LoadPreferences also repairs the store: a missing or out-of-range byte is settled in gPrefs and
// written back at once. The sound switches travel with loading and saving but live in
// gEffectEnabled, outside the record. SanitizePreferences works on the record handed to it and
// does not touch the store.
Preferences gPrefs;

namespace {

using platform::RegKey;

// A preference stored as one byte, with the range a stored value must lie in.
struct ByteValue {
  const char* name;
  // Null in the Variant rows, where index picks the array element instead.
  std::int32_t Preferences::*field;
  int index;  // for array fields (Variant), else -1
  std::int32_t defaultValue;
  // Accepted values run from min to max in steps: the talon row 13, 21, 2 takes 13, 15, 17, 19 and
  // 21.
  std::int32_t min, max, step;
};

// The one-byte values that are read between "PlayMusic" and "Sound Flags", in order.
const ByteValue kVariantValues[] = {
    {"Hints", &Preferences::Hints, -1, 1, 0, 1, 1},
    {"Klondike Draw", nullptr, 1, 0, 0, 1, 1},
    {"Canfield Draw", nullptr, 2, 0, 0, 1, 1},
    {"Yukon Normal", nullptr, 4, 0, 0, 1, 1},
    {"Freecell Expert", nullptr, 6, 1, 0, 1, 1},
    {"Spiderette Baby", nullptr, 7, 0, 0, 1, 1},
    {"Klondike Scoring", &Preferences::KlondikeScoring, -1, 0, 0, 1, 1},
    {"Canfield Scoring", &Preferences::CanfieldScoring, -1, 0, 0, 1, 1},
    {"Eaglewing Redraw", &Preferences::EaglewingRedraw, -1, 2, 0, 2, 1},
    {"Eaglewing Talon", &Preferences::EaglewingTalon, -1, 13, 13, 21, 2},
    {"French Redraw", &Preferences::FrenchRedraw, -1, 2, 0, 2, 1},
};
const ByteValue kAutothrow = {"Autothrow", &Preferences::Autothrow, -1, 1, 0, 1, 1};
const ByteValue kPlayMusic = {"PlayMusic", &Preferences::PlayMusic, -1, 1, 0, 1, 1};
// CardFaces is kept as it is; nothing uses it, so every byte is as good as another.
const ByteValue kCardFaces = {"CardFaces", &Preferences::CardFaces, -1, 0, 0, 255, 1};
const ByteValue kCardBack = {"CardBack", &Preferences::CardBack, -1, 0, 0, 3, 1};

// Returns a reference into the record passed in, so one row serves both gPrefs and a record from a
// file.
std::int32_t& FieldOf(Preferences& prefs, const ByteValue& v) {
  return v.field != nullptr ? prefs.*v.field : prefs.Variant[v.index];
}

// The bounds are tested first, so the remainder is taken of a non-negative number. For the talon
// row 16 gives 3 % 2 = 1 and is refused, while 17 gives 0.
bool InRange(const ByteValue& v, std::int32_t value) {
  return value >= v.min && value <= v.max && (value - v.min) % v.step == 0;
}

void WriteByte(RegKey key, const char* name, std::int32_t value) {
  const auto byte = static_cast<std::uint8_t>(value);
  platform::RegSetValue(key, name, platform::RegBinary, &byte, 1);
}

// Reads a one-byte value into the low byte of its field. A failed read, or a stored byte out of
// range, leaves the default in the field and writes it back.
void LoadByte(RegKey key, const ByteValue& v, std::int32_t failValue) {
  std::int32_t& field = FieldOf(gPrefs, v);
  std::uint8_t byte = 0;
  std::uint32_t size = 1;
  if (platform::RegQueryValue(key, v.name, platform::RegBinary, &byte, &size) == platform::RegOk &&
      size == 1) {
    // Replaces the low byte, then checks the whole number. A field holding 1 with a stored 200
    // becomes 200, fails the range 0 to 1 and falls to the default.
    const std::int32_t value =
        static_cast<std::int32_t>((static_cast<std::uint32_t>(field) & ~0xFFu) | byte);
    if (InRange(v, value)) {
      field = value;
      return;
    }
    field = v.defaultValue;
  } else {
    field = failValue;
  }
  WriteByte(key, v.name, field);
}

// Passes the field's present value as failValue, so a missing setting keeps what gPrefs already
// holds.
void LoadByte(RegKey key, const ByteValue& v) { LoadByte(key, v, FieldOf(gPrefs, v)); }

// Reads a string value of at most `capacity` bytes into a field of that size, always ending it
// inside the field. False when the value is missing, too large or of another type.
bool ReadString(RegKey key, const char* name, char* field, std::uint32_t capacity) {
  // capacity must not exceed these 260 bytes. Reading here first leaves the field untouched when
  // the query fails.
  char buffer[260];
  std::uint32_t size = capacity;
  if (platform::RegQueryValue(key, name, platform::RegSz, buffer, &size) != platform::RegOk) {
    return false;
  }
  // Clearing the whole field leaves no tail of a longer old text, which would otherwise travel
  // into saved games with the record.
  std::memset(field, 0, capacity);
  std::memcpy(field, buffer, size < capacity ? size : capacity);
  // A text that fills the field without a zero loses its last byte: of 256 bytes, 255 remain.
  field[capacity - 1] = '\0';
  return true;
}

void Terminate(char* text, std::size_t capacity, int& fixes) {
  if (std::memchr(text, '\0', capacity) == nullptr) {
    text[capacity - 1] = '\0';
    ++fixes;
  }
}

void WriteSoundFlags(RegKey key) {
  std::uint32_t flags = 0;
  for (int i = 0; i < kSoundEffectCount; ++i) {
    // Effect i owns bit i, so effects 0 and 2 alone give 5. kSoundEffectCount must therefore stay
    // within 32.
    if (gEffectEnabled[i] != 0) flags |= 1u << i;
  }
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(flags), static_cast<std::uint8_t>(flags >> 8),
      static_cast<std::uint8_t>(flags >> 16), static_cast<std::uint8_t>(flags >> 24)};
  platform::RegSetValue(key, "Sound Flags", platform::RegBinary, bytes, 4);
}

void WriteStyle(RegKey key) { platform::RegSetValue(key, "Style", platform::RegBinary, "WOOD", 5); }

void WriteMusic(RegKey key) {
  if (gPrefs.Music == MusicCd) {
    platform::RegSetValue(key, "Music", platform::RegBinary, "CD", 3);
  } else {
    platform::RegSetValue(key, "Music", platform::RegBinary, "Midi", 5);
  }
}

}  // namespace

void LoadPreferences() {
  RegKey key = platform::kNoKey;
  // Without the key nothing is read: gPrefs and the sound switches keep the values they had.
  if (platform::RegCreateKey(platform::kLocalMachine, kPreferencesKeyPath, &key) !=
      platform::RegOk) {
    return;
  }
  LoadByte(key, kAutothrow);

  char scratch[10];
  std::uint32_t size = sizeof scratch;
  // What counts is whether this read succeeds; the text in scratch is not looked at.
  if (platform::RegQueryValue(key, "Style", platform::RegBinary, scratch, &size) ==
      platform::RegOk) {
    gPrefs.Style = 0;
  } else {
    WriteStyle(key);
  }

  // One byte longer than the read may fill, so strcmp meets a zero even after five bytes stored
  // without one.
  char music[6] = {};
  size = 5;
  if (platform::RegQueryValue(key, "Music", platform::RegBinary, music, &size) == platform::RegOk) {
    gPrefs.Music = std::strcmp(music, "CD") == 0 ? MusicCd : MusicMidi;
  } else {
    if (gPrefs.Music != MusicCd) gPrefs.Music = MusicMidi;
    WriteMusic(key);
  }

  // PlayMusic starts at 0 in the struct, so the shorter LoadByte would leave it off when the value
  // is missing.
  LoadByte(key, kPlayMusic, 1);  // a first run starts with music on
  for (const ByteValue& v : kVariantValues) LoadByte(key, v);

  std::uint8_t flags[4];
  size = 4;
  if (platform::RegQueryValue(key, "Sound Flags", platform::RegBinary, flags, &size) ==
          platform::RegOk &&
      size == 4) {
    // The top byte is widened to unsigned before its shift, because 128 or more shifted by 24 does
    // not fit a signed int.
    const std::uint32_t bits =
        flags[0] | flags[1] << 8 | flags[2] << 16 | static_cast<std::uint32_t>(flags[3]) << 24;
    // Masking leaves exactly 0 or 1, the values the saved-game reader accepts for a switch.
    for (int i = 0; i < kSoundEffectCount; ++i) gEffectEnabled[i] = (bits >> i) & 1u;
  } else {
    WriteSoundFlags(key);
  }

  LoadByte(key, kCardFaces);
  LoadByte(key, kCardBack);

  if (!ReadString(key, "WinnerName", gPrefs.WinnerName, sizeof gPrefs.WinnerName)) {
    std::strcpy(gPrefs.WinnerName, "Winner");
    platform::RegSetString(key, "WinnerName", gPrefs.WinnerName);
  }

  std::uint32_t deck = 0;
  size = 4;
  if (platform::RegQueryValue(key, "CurrentDeck", platform::RegDword, &deck, &size) ==
          platform::RegOk &&
      deck <= 8) {
    gPrefs.CurrentDeck = static_cast<std::int32_t>(deck);
  } else {
    gPrefs.CurrentDeck = 1;
    platform::RegSetDword(key, "CurrentDeck", 1);
  }

  // Must follow the choice of CurrentDeck: the path is read for deck 0 alone, and otherwise
  // DeckPath keeps its value.
  if (gPrefs.CurrentDeck == 0 &&
      !ReadString(key, "DeckPath", gPrefs.DeckPath, sizeof gPrefs.DeckPath)) {
    gPrefs.DeckPath[0] = '\0';
    platform::RegSetString(key, "DeckPath", "");
  }
  if (!ReadString(key, "DeckStartPath", gPrefs.DeckStartPath, sizeof gPrefs.DeckStartPath)) {
    gPrefs.DeckStartPath[0] = '\0';
    platform::RegSetString(key, "DeckStartPath", "");
  }
  platform::RegCloseKey(key);
}

// PlayMode, Tutorial, Reserved and the Variant entries without a table row are not written to the
// store.
void SavePreferences() {
  RegKey key = platform::kNoKey;
  if (platform::RegCreateKey(platform::kLocalMachine, kPreferencesKeyPath, &key) !=
      platform::RegOk) {
    return;
  }
  WriteByte(key, kAutothrow.name, gPrefs.Autothrow);
  WriteStyle(key);
  WriteMusic(key);
  WriteByte(key, kPlayMusic.name, gPrefs.PlayMusic);
  for (const ByteValue& v : kVariantValues) WriteByte(key, v.name, FieldOf(gPrefs, v));
  WriteSoundFlags(key);
  WriteByte(key, kCardFaces.name, gPrefs.CardFaces);
  WriteByte(key, kCardBack.name, gPrefs.CardBack);
  // The bound of 255 keeps the view inside the array even if the text has no zero.
  platform::RegSetString(key, "WinnerName",
                         std::string_view(gPrefs.WinnerName, strnlen(gPrefs.WinnerName, 255)));
  platform::RegSetDword(key, "CurrentDeck", static_cast<std::uint32_t>(gPrefs.CurrentDeck));
  if (gPrefs.CurrentDeck == 0) {
    platform::RegSetString(key, "DeckPath",
                           std::string_view(gPrefs.DeckPath, strnlen(gPrefs.DeckPath, 259)));
  }
  platform::RegSetString(
      key, "DeckStartPath",
      std::string_view(gPrefs.DeckStartPath, strnlen(gPrefs.DeckStartPath, 259)));
  platform::RegCloseKey(key);
}

int SanitizePreferences(Preferences& prefs) {
  int fixes = 0;
  auto fix = [&fixes](std::int32_t& field, bool ok, std::int32_t value) {
    if (!ok) {
      field = value;
      ++fixes;
    }
  };
  const Preferences start;
  fix(prefs.Style, prefs.Style == 0, 0);
  fix(prefs.Music, prefs.Music == MusicMidi || prefs.Music == MusicCd, MusicMidi);
  fix(prefs.PlayMode, prefs.PlayMode >= 0 && prefs.PlayMode <= 2, start.PlayMode);
  for (const ByteValue* v : {&kAutothrow, &kPlayMusic, &kCardFaces, &kCardBack}) {
    std::int32_t& field = FieldOf(prefs, *v);
    fix(field, InRange(*v, field), v->defaultValue);
  }
  for (const ByteValue& v : kVariantValues) {
    std::int32_t& field = FieldOf(prefs, v);
    fix(field, InRange(v, field), v.defaultValue);
  }
  // Golf's entry ("Clear Scorecard") is an on/off switch like the stored ones.
  for (int id : {0, 3, 5, 8, 9, 10}) {
    // These ids are the ones without a row in kVariantValues, which has 1, 2, 4, 6 and 7, so the
    // two loops together cover all eleven entries.
    fix(prefs.Variant[id], prefs.Variant[id] == 0 || prefs.Variant[id] == 1, start.Variant[id]);
  }
  for (std::int32_t& flag : prefs.Tutorial) fix(flag, flag == 0 || flag == 1, 0);
  fix(prefs.CurrentDeck, prefs.CurrentDeck >= 0 && prefs.CurrentDeck <= 8, 1);
  Terminate(prefs.WinnerName, sizeof prefs.WinnerName, fixes);
  Terminate(prefs.DeckPath, sizeof prefs.DeckPath, fixes);
  Terminate(prefs.DeckStartPath, sizeof prefs.DeckStartPath, fixes);
  return fixes;
}

std::array<std::uint8_t, kPreferencesSize> PreferencesToBytes(const Preferences& prefs) {
  std::array<std::uint8_t, kPreferencesSize> bytes;
  std::memcpy(bytes.data(), &prefs, kPreferencesSize);
  return bytes;
}

Preferences PreferencesFromBytes(const std::array<std::uint8_t, kPreferencesSize>& bytes) {
  Preferences prefs;
  std::memcpy(&prefs, bytes.data(), kPreferencesSize);
  // The count of corrections is dropped, so a damaged record is mended silently. ReadSettings in
  // the saved-game codec needs that count and therefore copies the bytes itself.
  SanitizePreferences(prefs);
  return prefs;
}
