// The song kit: chords, patterns on a grid, melodies grown from a seeded motif, and the writer
// of a type-1 Standard MIDI File. Everything is deterministic: the same song text always gives
// the same bytes.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace songgen {

constexpr int kTicksPerQuarter = 480;

// A chord: the root's pitch class and the chord's intervals above it.
struct Chord {
  int root = 0;
  std::vector<int> intervals;
  // The chord's pitch nearest to `near` (any octave).
  int Nearest(int near) const;
  // The chord tone `index` (wrapping into higher octaves) above the root in octave `base`.
  int Tone(int index, int base) const;
  bool Contains(int pitch) const;
};
// "Bb6", "Cm7", "F#m7b5", "E9", "D5", "Gsus4", "B7#9", "A7b9"; a lone root is a major triad.
Chord ParseChord(const std::string& name);

struct Note {
  std::uint32_t tick = 0;
  std::uint32_t length = 0;
  int pitch = 60;
  int velocity = 90;
};

struct Track {
  std::string name;
  int channel = 0;  // 9 is the drum kit
  int program = 0;
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  std::vector<Note> notes;
  void Add(std::uint32_t tick, std::uint32_t length, int pitch, int velocity);
};

// A bar of the song: its chords (one or more, sharing the bar evenly) and its section's name.
struct Bar {
  std::vector<Chord> chords;
  std::string section;
  int indexInSection = 0;
  const Chord& ChordAt(int beat, int beatsPerBar) const;
};

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
  std::uint32_t Next();
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  std::uint32_t state;
};

struct Song {
  std::string title;
  int bpm = 120;
  int beatsPerBar = 4;
  bool swing = false;      // off-beat eighths fall on the last third of the beat
  std::vector<int> scale;  // pitch classes of the key's scale
  std::vector<Bar> bars;
  std::deque<Track> tracks;  // a deque, so parts stay where they are as more are added
  // Melody phrases made so far, by part, section and phrase, for bringing tunes back.
  std::map<std::string, std::vector<Note>> phrases;

  std::uint32_t BarTicks() const {
    return static_cast<std::uint32_t>(beatsPerBar * kTicksPerQuarter);
  }
  std::uint32_t BarStart(int bar) const { return static_cast<std::uint32_t>(bar) * BarTicks(); }
  // Moves an even eighth off the beat to the swung place.
  std::uint32_t Swing(std::uint32_t tick) const;
  Track& AddTrack(const std::string& name, int channel, int program, int volume, int pan);
  // Appends bars: the chord names of each bar separated by '|', several in a bar by spaces.
  void AddSection(const std::string& name, const std::string& chords, int repeats = 1);
  int Scale(int pitch, int steps) const;  // moves by scale steps from a scale pitch
  int SnapToScale(int pitch) const;
};

// A grid pattern of one bar: one character a step; '.' rest, 'o' soft, 'x' normal, 'X' accent,
// '-' holds the note before. Returns (step, steps held, velocity).
struct Hit {
  int step = 0;
  int length = 1;
  int velocity = 0;
};
std::vector<Hit> ParseGrid(const std::string& grid, int soft, int normal, int accent);

// Lays a drum pattern over bars [from, to): each key is a GM drum note and a grid.
struct DrumLine {
  int note = 36;
  std::string grid;
};
void Drums(Song& song, Track& track, int from, int to, const std::vector<DrumLine>& lines,
           int level = 100);
// A crash and a kick on the first beat of `bar`.
void Crash(Song& song, Track& track, int bar, int velocity = 105);
// A tom fill over the last beat of `bar`.
void Fill(Song& song, Track& track, int bar, int velocity = 100);

// Chords struck on the grid's hits, voiced near `center`, with `voices` notes.
void Comp(Song& song, Track& track, int from, int to, const std::string& grid, int center,
          int voices, int level = 80);
// Chord tones broken on the grid's hits, rising by `order` indices from octave `base`.
void Arpeggio(Song& song, Track& track, int from, int to, const std::string& grid, int base,
              const std::vector<int>& order, int level = 70);
// Long chords held for each chord's time, voiced near `center`.
void Pad(Song& song, Track& track, int from, int to, int center, int voices, int level = 60);

enum class BassStyle { Root, RootFifth, Walking, Boogie, Octaves };
void Bass(Song& song, Track& track, int from, int to, BassStyle style, const std::string& grid,
          int base, int level = 95);

// A melody over bars [from, to) in phrases of `phraseBars`, from rhythms (grids, one a bar)
// chosen by the seed, ending each phrase on a chord tone. Bars of a section named like an earlier
// one get that section's melody again, so tunes come back.
struct MelodyStyle {
  std::vector<std::string> rhythms;
  std::vector<std::string> cadences;  // rhythms of a phrase's last bar
  int low = 60, high = 84;
  int level = 96;
  int leap = 20;  // percent of notes that leap to a chord tone instead of stepping
};
void Melody(Song& song, Track& track, int from, int to, const MelodyStyle& style, Rng& rng,
            int phraseBars = 4);
// Copies the notes of `from` moved by `semitones` and `delayTicks` into `to` (doubling, canons).
void Echo(const Track& from, Track& to, int semitones, std::uint32_t delayTicks, int levelCut,
          std::uint32_t untilTick);

// The Standard MIDI File of the song (type 1: a tempo track, then one track per part).
std::vector<std::uint8_t> WriteMidi(const Song& song);

}  // namespace songgen
