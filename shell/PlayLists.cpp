// The play lists' keys and values, read and written through the settings store.
#include "shell/PlayLists.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/MidiFile.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

// Keeps named lists of MIDI songs in the settings store and mirrors the list names and the chosen
// list's songs in the globals below. StartPlayLists comes first, since it fills the names and
// settles the index the other functions work from. ReadCurrentPlayList then loads that list's
// songs, and both the song limit and removal by position rely on what it last loaded. Stepping,
// creating and deleting move the index and record the choice in the store, but leave the song
// vectors as they were until the next ReadCurrentPlayList.
std::vector<std::string> gPlayListNames;
int gPlayListCount = 0;
int gCurrentPlayList = 0;
std::vector<std::string> gSongTitles;
std::vector<std::string> gSongPaths;
// Runs parallel to the titles and paths: one index means one song in the three vectors. The uncut
// value name is kept because a shortened title would not find its value again.
std::vector<std::string> gSongValueNames;

namespace {

using platform::RegKey;

constexpr const char* kProductKey = "Software\\Tarnek\\Vellora";
const std::string kCurrentKey = std::string(kProductKey) + "\\Current Midi List";
const std::string kListsKey = std::string(kProductKey) + "\\Midi Lists";

void Tell(const char* text) {
  platform::MessageBox(nullptr, text, "Vellora", platform::MbOk | platform::MbIconExclamation);
}

// Cuts UTF-8 text to at most `chars` code points.
std::string Cut(std::string_view text, std::size_t chars) {
  // `at` counts bytes and `count` code points. With "aéb" and a limit of 2, `at` goes to 1, then
  // over both bytes of "é" to 3, so the cut never splits a character.
  std::size_t at = 0, count = 0;
  while (at < text.size() && count < chars) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    ++count;
  }
  return std::string(text.substr(0, at));
}

void CreateKey(const std::string& path) {
  RegKey key = platform::kNoKey;
  if (platform::RegCreateKey(platform::kLocalMachine, path, &key) == platform::RegOk) {
    platform::RegCloseKey(key);
  }
}

void MakeCurrent(const std::string& name) {
  // Only the subkey of the current list stays under "Current Midi List".
  platform::RegDeleteKey(platform::kLocalMachine, kCurrentKey);
  // The choice is stored as a key name, not as a value, so the old key has to go first or
  // FirstSubkey could still find the former list.
  CreateKey(kCurrentKey + "\\" + name);
}

void WriteDefaultList() {
  RegKey key = platform::kNoKey;
  if (platform::RegCreateKey(platform::kLocalMachine, kListsKey + "\\" + kDefaultListName, &key) !=
      platform::RegOk) {
    return;
  }
  // Each value is one blank without a terminating zero; its songs come from the program.
  for (const char* title : kDefaultSongs)
    platform::RegSetValue(key, title, platform::RegSz, " ", 1);
  platform::RegCloseKey(key);
}

// Empty when the key is missing or has no subkey, which StartPlayLists takes as no choice made
// yet.
std::string FirstSubkey(const std::string& path) {
  RegKey key = platform::kNoKey;
  std::string name;
  if (platform::RegOpenKey(platform::kLocalMachine, path, &key) == platform::RegOk) {
    if (platform::RegEnumKey(key, 0, &name) != platform::RegOk) name.clear();
    platform::RegCloseKey(key);
  }
  return name;
}

// A backslash separates key levels, so a name holding one would address a nested key instead of a
// single list.
bool NameIsUsable(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/") == std::string::npos;
}

}  // namespace

void StartPlayLists() {
  gPlayListNames.clear();
  gCurrentPlayList = 0;
  std::string current = FirstSubkey(kCurrentKey);
  if (current.empty()) {
    current = kDefaultListName;
    CreateKey(kCurrentKey + "\\" + current);
  }
  RegKey lists = platform::kNoKey;
  if (platform::RegOpenKey(platform::kLocalMachine, kListsKey, &lists) == platform::RegOk) {
    std::string name;
    for (std::uint32_t i = 0; gPlayListNames.size() < kMaxPlayLists &&
                              platform::RegEnumKey(lists, i, &name) == platform::RegOk;
         ++i) {
      gPlayListNames.push_back(name);
    }
    platform::RegCloseKey(lists);
  }
  gPlayListCount = static_cast<int>(gPlayListNames.size());
  // The stored name is turned into an index here; the match is exact, including case.
  const auto found = std::find(gPlayListNames.begin(), gPlayListNames.end(), current);
  if (found != gPlayListNames.end()) {
    gCurrentPlayList = static_cast<int>(found - gPlayListNames.begin());
    return;
  }
  // The current list is gone (or this is the first run): the default list is made and chosen,
  // in the store too, so the next start finds it.
  WriteDefaultList();
  gPlayListNames = {kDefaultListName};
  gPlayListCount = 1;
  gCurrentPlayList = 0;
  MakeCurrent(kDefaultListName);
}

// The reference points into gPlayListNames, so it holds only until that vector changes. An index
// out of range gives the static empty string.
const std::string& CurrentPlayListName() {
  static const std::string none;
  if (gCurrentPlayList < 0 || gCurrentPlayList >= gPlayListCount) return none;
  return gPlayListNames[static_cast<std::size_t>(gCurrentPlayList)];
}

bool CurrentIsDefaultList() { return CurrentPlayListName() == kDefaultListName; }

int ReadCurrentPlayList() {
  gSongTitles.clear();
  gSongPaths.clear();
  gSongValueNames.clear();
  RegKey key = platform::kNoKey;
  // Creating instead of opening lets a list without a key read as an empty one.
  if (CurrentPlayListName().empty() ||
      platform::RegCreateKey(platform::kLocalMachine, kListsKey + "\\" + CurrentPlayListName(),
                             &key) != platform::RegOk) {
    return 0;
  }
  std::string name;
  platform::RegType type = platform::RegNone;
  std::vector<std::uint8_t> data;
  for (std::uint32_t i = 0; gSongTitles.size() < kMaxSongs &&
                            platform::RegEnumValue(key, i, &name, &type, &data) == platform::RegOk;
       ++i) {
    // A value that cannot be a song (another type, an overlong path) is passed over.
    std::string path(data.begin(), std::find(data.begin(), data.end(), 0));
    // Skipping happens before the three pushes, so the vectors stay aligned; `i` still advances,
    // and passed-over values don't count towards the song limit.
    if (type != platform::RegSz || name.empty() || path.size() > kMaxPathChars) continue;
    gSongTitles.push_back(Cut(name, kMaxTitleChars));
    gSongPaths.push_back(std::move(path));
    gSongValueNames.push_back(name);
  }
  platform::RegCloseKey(key);
  return static_cast<int>(gSongTitles.size());
}

void StepPlayList(int step) {
  if (gPlayListCount < 2) return;
  // Adding the count keeps a step back from going negative: with 3 lists at index 0, a step of -1
  // gives (0 - 1 + 3) % 3 = 2.
  gCurrentPlayList = (gCurrentPlayList + step + gPlayListCount) % gPlayListCount;
  MakeCurrent(CurrentPlayListName());
}

std::string SongTitleOf(std::string_view path) {
  std::string_view name = platform::FileNamePart(path);
  const std::size_t dot = name.rfind('.');
  // Only the last dot starts the extension, so "My.Song.mid" gives "My.Song". A name whose only
  // dot comes first, such as ".mid", is kept whole.
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return Cut(name, kMaxTitleChars);
}

// Writes to the store only; the song shows up in the vectors at the next ReadCurrentPlayList. The
// default list is refused without a message.
bool AddSongToPlayList(const std::string& path) {
  if (CurrentIsDefaultList()) return false;
  if (gSongTitles.size() >= kMaxSongs) {
    Tell("A play list holds at most 200 songs.");
    return false;
  }
  if (path.size() > kMaxPathChars) {
    Tell("The song's path is too long for a play list.");
    return false;
  }
  // The song is checked here, where it enters, so a wrong file never reaches the player.
  std::vector<std::uint8_t> bytes;
  if (platform::ReadWholeFile(path, bytes, platform::kMaxMidiFileBytes) !=
          platform::ReadResult::Ok ||
      !platform::CheckMidiFile(bytes, nullptr, nullptr)) {
    Tell("That file is not a MIDI song.");
    return false;
  }
  const std::string title = SongTitleOf(path);
  RegKey key = platform::kNoKey;
  if (title.empty() ||
      platform::RegCreateKey(platform::kLocalMachine, kListsKey + "\\" + CurrentPlayListName(),
                             &key) != platform::RegOk) {
    return false;
  }
  // The path is stored without a terminating zero; the reader takes the bytes up to a zero or the
  // end of the data.
  platform::RegSetValue(key, title, platform::RegSz, path.data(),
                        static_cast<std::uint32_t>(path.size()));
  platform::RegCloseKey(key);
  return true;
}

// `song` is a position in the vectors as last read, so they need reading again before another
// removal by position.
void RemoveSongFromPlayList(int song) {
  if (CurrentIsDefaultList() || song < 0 || song >= static_cast<int>(gSongValueNames.size()))
    return;
  RegKey key = platform::kNoKey;
  if (platform::RegOpenKey(platform::kLocalMachine, kListsKey + "\\" + CurrentPlayListName(),
                           &key) != platform::RegOk) {
    return;
  }
  platform::RegDeleteValue(key, gSongValueNames[static_cast<std::size_t>(song)]);
  platform::RegCloseKey(key);
}

bool CreatePlayList(const std::string& typed) {
  // Cutting comes before the checks, so a long name is shortened and not refused.
  const std::string name = Cut(typed, kMaxTitleChars);
  if (name.empty()) return false;
  if (!NameIsUsable(name)) {
    Tell("A play list's name cannot hold \\ or /.");
    return false;
  }
  if (gPlayListCount >= kMaxPlayLists) {
    Tell("There can be at most 40 play lists.");
    return false;
  }
  gPlayListNames.push_back(name);
  // The old count is the new entry's index: with 3 lists the new one gets index 3 and the count
  // becomes 4.
  gCurrentPlayList = gPlayListCount++;
  MakeCurrent(name);
  CreateKey(kListsKey + "\\" + name);
  return true;
}

void DeleteCurrentPlayList() {
  if (CurrentIsDefaultList() || gPlayListCount < 1) return;
  // The key is deleted while the name is still in the vector, because the path is built from it.
  platform::RegDeleteKey(platform::kLocalMachine, kListsKey + "\\" + CurrentPlayListName());
  gPlayListNames.erase(gPlayListNames.begin() + gCurrentPlayList);
  --gPlayListCount;
  if (gPlayListCount == 0) {
    // The last list is gone: the default one takes its place.
    WriteDefaultList();
    gPlayListNames = {kDefaultListName};
    gPlayListCount = 1;
  }
  // The count is already the reduced one. Of 3 lists, deleting index 2 selects 1, and deleting
  // index 0 wraps to the new last, 1. After the default list has been put back, 0 stays 0.
  gCurrentPlayList = gCurrentPlayList == 0 ? gPlayListCount - 1 : gCurrentPlayList - 1;
  MakeCurrent(CurrentPlayListName());
}
