// The MIDI play lists in the settings store, under the product key: "Current Midi List" holds
// one subkey named after the current list; "Midi Lists\<list>" holds one value a song, named by
// its title, holding its file's path. The built-in "Default Midi List" names the program's own
// twelve songs. The lists and the current list's songs are mirrored in memory, changed together
// with the store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kDefaultListName = "Default Midi List";
inline constexpr int kMaxPlayLists = 40;
inline constexpr int kMaxSongs = 200;
inline constexpr std::size_t kMaxTitleChars = 39;  // list names and song titles
inline constexpr std::size_t kMaxPathChars = 254;
inline constexpr int kFirstSongResource = 237;

// The titles of the default list, in the order it plays them (song i is MIDI resource 237 + i).
inline constexpr const char* kDefaultSongs[12] = {
    "Big Band", "Casino", "City Life", "Classical Scene", "Country Blue", "Day Dream",
    "Funk",     "Groove", "Grunge",    "Piano, Man",      "Rev It Up",    "Spy Guy"};

// The lists in the store's order (at most 40) and the current one's index.
extern std::vector<std::string> gPlayListNames;
extern int gPlayListCount;
extern int gCurrentPlayList;
// The current list's songs (at most 200): titles as shown (cut to 39 characters), paths, and the
// names of their values in the store.
extern std::vector<std::string> gSongTitles;
extern std::vector<std::string> gSongPaths;
extern std::vector<std::string> gSongValueNames;

// Reads the lists at start-up, making the default list (and choosing it) when needed.
void StartPlayLists();
const std::string& CurrentPlayListName();
bool CurrentIsDefaultList();
// Reads the current list's songs into memory (its key is made when missing); the song count.
int ReadCurrentPlayList();
// The list `step` places on (wrapping) becomes current.
void StepPlayList(int step);
// Adds a song to the current list: false (after telling the player why) when refused.
bool AddSongToPlayList(const std::string& path);
void RemoveSongFromPlayList(int song);
// A new, empty list becomes current: false (after telling the player why) when refused.
bool CreatePlayList(const std::string& name);
// Deletes the current list with its songs; the list before it becomes current.
void DeleteCurrentPlayList();
// The title a song file gets: its name without the extension, cut to 39 characters.
std::string SongTitleOf(std::string_view path);
