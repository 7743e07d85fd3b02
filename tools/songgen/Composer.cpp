// The song kit's harmony, patterns, melodies and file writer.
#include "tools/songgen/Composer.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace songgen {
namespace {

// Turns chord names, one-bar text grids and seeded random choices into timed notes, and those into
// the bytes of a MIDI file. Sections become bars with parsed chords first; the pattern writers
// then turn bars and grids into notes passed to Track::Add. Bars must exist before parts are laid
// over them, and Echo copies what its source holds at that moment. Melody keeps finished phrases
// in Song::phrases so that a later section of the same name replays them. WriteMidi comes last.
struct Quality {
  const char* name;
  std::vector<int> intervals;
};

// Longest names first, so "m7b5" is not read as "m".
const std::vector<Quality>& Qualities() {
  static const std::vector<Quality> table = {
      {"maj9", {0, 4, 7, 11, 14}},
      {"maj7", {0, 4, 7, 11}},
      {"m7b5", {0, 3, 6, 10}},
      {"sus4", {0, 5, 7}},
      {"7sus", {0, 5, 7, 10}},
      {"mM7", {0, 3, 7, 11}},
      {"m#5", {0, 3, 8}},
      {"7#9", {0, 4, 7, 10, 15}},
      {"7b9", {0, 4, 7, 10, 13}},
      {"dim", {0, 3, 6, 9}},
      {"m9", {0, 3, 7, 10, 14}},
      {"m7", {0, 3, 7, 10}},
      {"m6", {0, 3, 7, 9}},
      {"13", {0, 4, 10, 14, 21}},
      {"6", {0, 4, 7, 9}},
      {"9", {0, 4, 7, 10, 14}},
      {"7", {0, 4, 7, 10}},
      {"5", {0, 7}},
      {"m", {0, 3, 7}},
      {"", {0, 4, 7}},
  };
  return table;
}

// The second step is needed because % keeps the sign of a negative number: -5 stays -5, and then
// becomes 7.
int PitchClass(int pitch) { return ((pitch % 12) + 12) % 12; }

// A small deterministic wobble of loudness, so repeated hits do not sound machine-stamped.
int Humanise(std::uint32_t tick, int pitch, int velocity) {
  // Depends on tick and pitch alone and draws nothing from Rng, so a note gets the same wobble of
  // -5 to 5 in every run.
  std::uint32_t h = tick * 2246822519u ^ static_cast<std::uint32_t>(pitch) * 3266489917u;
  h ^= h >> 15;
  const int wobble = static_cast<int>(h % 11) - 5;
  // Velocity stays at 1 or more because a note-on with velocity 0 counts as a note-off in MIDI.
  return std::clamp(velocity + wobble, 1, 127);
}

// Splits the value into groups of seven bits, lowest first, then writes them in reverse with the
// top bit set on all but the last byte: 480 becomes 0x83 0x60. Five bytes hold any 32-bit value.
void PutVlq(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t bytes[5];
  int n = 0;
  do {
    bytes[n++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (n > 0) {
    --n;
    out.push_back(static_cast<std::uint8_t>(bytes[n] | (n > 0 ? 0x80 : 0)));
  }
}

void PutBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct Event {
  std::uint32_t tick;
  int order;  // note-offs before note-ons at the same tick
  std::vector<std::uint8_t> bytes;
};

void PutChunk(std::vector<std::uint8_t>& file, std::vector<Event> events) {
  // Sorting comes first because the loop subtracts the previous tick from an unsigned one; an
  // event out of order would wrap to a huge delta.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<std::uint8_t> data;
  std::uint32_t now = 0;
  for (const Event& e : events) {
    PutVlq(data, e.tick - now);
    now = e.tick;
    data.insert(data.end(), e.bytes.begin(), e.bytes.end());
  }
  PutVlq(data, 0);
  data.insert(data.end(), {0xFF, 0x2F, 0x00});
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  PutBig(file, static_cast<std::uint32_t>(data.size()), 4);
  file.insert(file.end(), data.begin(), data.end());
}

Event Meta(std::uint32_t tick, std::uint8_t type, const std::vector<std::uint8_t>& body) {
  Event e{tick, 0, {0xFF, type}};
  PutVlq(e.bytes, static_cast<std::uint32_t>(body.size()));
  e.bytes.insert(e.bytes.end(), body.begin(), body.end());
  return e;
}

std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

// The thirteen pitches tried cover all pitch classes, so a chord with intervals has a tone within
// six semitones; without them `near` comes back. A tie goes to the lower pitch, met first: near 62
// over C major gives 60, not 64.
int Chord::Nearest(int near) const {
  int best = near, bestDistance = 1000;
  for (int candidate = near - 6; candidate <= near + 6; ++candidate) {
    if (!Contains(candidate)) continue;
    const int distance = std::abs(candidate - near);
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

int Chord::Tone(int index, int base) const {
  const int n = static_cast<int>(intervals.size());
  const int octave = index / n;
  // The middle term lifts `base` to the first root at or above it. C major with base 55 and index
  // 4 gives 55 + 5 + 4, and the octave adds 12 for 76. `index` must not be negative.
  int pitch = base + PitchClass(root - base) + intervals[static_cast<std::size_t>(index % n)];
  return pitch + 12 * octave;
}

bool Chord::Contains(int pitch) const {
  for (int i : intervals) {
    if (PitchClass(root + i) == PitchClass(pitch)) return true;
  }
  return false;
}

Chord ParseChord(const std::string& name) {
  static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
  Chord chord;
  std::size_t pos = 0;
  // The first character must be A to G, since it indexes the table directly. "Bb6" starts at 11,
  // the flat takes it to 10, and "6" is left for the quality.
  chord.root = kLetters[name[pos++] - 'A'];
  if (pos < name.size() && (name[pos] == '#' || name[pos] == 'b')) {
    chord.root = PitchClass(chord.root + (name[pos] == '#' ? 1 : -1));
    ++pos;
  }
  const std::string rest = name.substr(pos);
  for (const Quality& q : Qualities()) {
    if (rest == q.name) {
      chord.intervals = q.intervals;
      return chord;
    }
  }
  std::abort();  // a chord name the kit does not know is a mistake in a song
}

// Notes outside 0 to 127 and empty ones are dropped, so a transposed part can lose notes at the
// edges without a check by its caller.
void Track::Add(std::uint32_t tick, std::uint32_t length, int pitch, int velocity) {
  if (pitch < 0 || pitch > 127 || length == 0) return;
  notes.push_back(Note{tick, length, pitch, Humanise(tick, pitch, velocity)});
}

// Shares the beats by integer division: with two chords in four beats, beats 0 and 1 take the
// first, 2 and 3 the second. The bar must hold a chord, which AddSection sees to.
const Chord& Bar::ChordAt(int beat, int beatsPerBar) const {
  const int n = static_cast<int>(chords.size());
  return chords[static_cast<std::size_t>(std::clamp(beat * n / beatsPerBar, 0, n - 1))];
}

// An xorshift step: zero would stay zero, so the state has to start non-zero. An added or removed
// draw changes the ones after it.
std::uint32_t Rng::Next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

std::uint32_t Song::Swing(std::uint32_t tick) const {
  // Only a tick exactly halfway through a beat moves, from 240 to 320 of 480. Triplet places such
  // as 160 and sixteenths such as 120 stay put.
  if (swing && tick % kTicksPerQuarter == kTicksPerQuarter / 2) return tick + kTicksPerQuarter / 6;
  return tick;
}

Track& Song::AddTrack(const std::string& name, int channel, int program, int volume, int pan) {
  Track track;
  track.name = name;
  track.channel = channel;
  track.program = program;
  track.volume = volume;
  track.pan = pan;
  tracks.push_back(std::move(track));
  return tracks.back();
}

// Each repeat restarts indexInSection at 0. That marks a new occurrence of the section and gives
// Melody the same phrase keys, so the tune returns.
void Song::AddSection(const std::string& name, const std::string& chords, int repeats) {
  for (int r = 0; r < repeats; ++r) {
    int index = 0;
    std::size_t start = 0;
    while (start <= chords.size()) {
      std::size_t end = chords.find('|', start);
      if (end == std::string::npos) end = chords.size();
      Bar bar;
      bar.section = name;
      bar.indexInSection = index++;
      std::size_t p = start;
      while (p < end) {
        while (p < end && chords[p] == ' ') ++p;
        std::size_t q = p;
        while (q < end && chords[q] != ' ') ++q;
        if (q > p) bar.chords.push_back(ParseChord(chords.substr(p, q - p)));
        p = q;
      }
      // Bars without chords are left out, because ChordAt and Pad rely on there being one.
      if (!bar.chords.empty()) bars.push_back(std::move(bar));
      start = end + 1;
    }
  }
}

int Song::SnapToScale(int pitch) const {
  for (int d = 0; d < 12; ++d) {
    for (int candidate : {pitch - d, pitch + d}) {
      if (std::find(scale.begin(), scale.end(), PitchClass(candidate)) != scale.end()) {
        return candidate;
      }
    }
  }
  return pitch;
}

// Snaps to the scale, then walks by semitones and counts those in the scale: in C major 64 and 2
// steps give 67. The scale must hold a pitch class, or the inner loop has no end.
int Song::Scale(int pitch, int steps) const {
  int p = SnapToScale(pitch);
  const int dir = steps > 0 ? 1 : -1;
  for (int s = 0; s != steps; s += dir) {
    do {
      p += dir;
    } while (std::find(scale.begin(), scale.end(), PitchClass(p)) == scale.end());
  }
  return p;
}

// "x-.X" gives a hit at step 0 held for 2 and an accent at step 3. A '-' before the first hit has
// nothing to hold and acts as a rest, as does an unknown character.
std::vector<Hit> ParseGrid(const std::string& grid, int soft, int normal, int accent) {
  std::vector<Hit> hits;
  for (int i = 0; i < static_cast<int>(grid.size()); ++i) {
    const char c = grid[static_cast<std::size_t>(i)];
    if (c == '-' && !hits.empty()) {
      ++hits.back().length;
    } else if (c == 'o' || c == 'x' || c == 'X') {
      hits.push_back(Hit{i, 1, c == 'o' ? soft : c == 'x' ? normal : accent});
    }
  }
  return hits;
}

namespace {

// The tick of a grid step in a bar, swung when the song swings.
std::uint32_t StepTick(const Song& song, int bar, int step, int steps) {
  const std::uint32_t within =
      static_cast<std::uint32_t>(step) * song.BarTicks() / static_cast<std::uint32_t>(steps);
  return song.Swing(song.BarStart(bar) + within);
}

std::uint32_t StepLength(const Song& song, int steps, int held) {
  return static_cast<std::uint32_t>(held) * song.BarTicks() / static_cast<std::uint32_t>(steps);
}

int Scaled(int velocity, int level) { return std::clamp(velocity * level / 100, 1, 127); }

int BeatOf(const Song& song, int step, int steps) { return step * song.beatsPerBar / steps; }

// Takes the chord tones nearest the center within an octave either way and returns them rising.
// Nearness alone decides, so tones may double: C major at 60 with four voices gives 55, 60, 64,
// 67.
std::vector<int> Voicing(const Chord& chord, int center, int voices) {
  std::vector<int> pitches;
  for (int p = center - 12; p <= center + 12; ++p) {
    if (chord.Contains(p)) pitches.push_back(p);
  }
  std::stable_sort(pitches.begin(), pitches.end(),
                   [center](int a, int b) { return std::abs(a - center) < std::abs(b - center); });
  pitches.resize(std::min<std::size_t>(pitches.size(), static_cast<std::size_t>(voices)));
  std::sort(pitches.begin(), pitches.end());
  return pitches;
}

int RootIn(const Chord& chord, int base) { return base + PitchClass(chord.root - base); }

}  // namespace

void Drums(Song& song, Track& track, int from, int to, const std::vector<DrumLine>& lines,
           int level) {
  for (int bar = from; bar < to; ++bar) {
    for (const DrumLine& line : lines) {
      const int steps = static_cast<int>(line.grid.size());
      for (const Hit& hit : ParseGrid(line.grid, 50, 85, 112)) {
        // Held steps are ignored here; the + 1 keeps the length above zero, as Track::Add drops
        // empty notes.
        track.Add(StepTick(song, bar, hit.step, steps), StepLength(song, steps, 1) / 2 + 1,
                  line.note, Scaled(hit.velocity, level));
      }
    }
  }
}

void Crash(Song& song, Track& track, int bar, int velocity) {
  track.Add(song.BarStart(bar), kTicksPerQuarter, 49, velocity);
  track.Add(song.BarStart(bar), kTicksPerQuarter / 2, 36, velocity);
}

void Fill(Song& song, Track& track, int bar, int velocity) {
  static const int kToms[4] = {50, 48, 45, 43};
  const std::uint32_t start = song.BarStart(bar + 1) - kTicksPerQuarter;
  for (int i = 0; i < 4; ++i) {
    track.Add(start + static_cast<std::uint32_t>(i) * kTicksPerQuarter / 4, kTicksPerQuarter / 4,
              kToms[i], velocity - 4 * (3 - i));
  }
}

void Comp(Song& song, Track& track, int from, int to, const std::string& grid, int center,
          int voices, int level) {
  const int steps = static_cast<int>(grid.size());
  for (int bar = from; bar < to; ++bar) {
    const Bar& b = song.bars[static_cast<std::size_t>(bar)];
    for (const Hit& hit : ParseGrid(grid, 55, 78, 100)) {
      const Chord& chord = b.ChordAt(BeatOf(song, hit.step, steps), song.beatsPerBar);
      const std::uint32_t tick = StepTick(song, bar, hit.step, steps);
      const std::uint32_t length = StepLength(song, steps, hit.length) * 9 / 10;
      for (int pitch : Voicing(chord, center, voices)) {
        track.Add(tick, length, pitch, Scaled(hit.velocity, level));
      }
    }
  }
}

void Arpeggio(Song& song, Track& track, int from, int to, const std::string& grid, int base,
              const std::vector<int>& order, int level) {
  const int steps = static_cast<int>(grid.size());
  for (int bar = from; bar < to; ++bar) {
    const Bar& b = song.bars[static_cast<std::size_t>(bar)];
    int n = 0;
    for (const Hit& hit : ParseGrid(grid, 55, 78, 100)) {
      const Chord& chord = b.ChordAt(BeatOf(song, hit.step, steps), song.beatsPerBar);
      // Counts hits, not steps, so rests use up no entry, and the order starts over with each bar.
      const int index = order[static_cast<std::size_t>(n++) % order.size()];
      track.Add(StepTick(song, bar, hit.step, steps), StepLength(song, steps, hit.length) * 2,
                chord.Tone(index, base), Scaled(hit.velocity, level));
    }
  }
}

void Pad(Song& song, Track& track, int from, int to, int center, int voices, int level) {
  for (int bar = from; bar < to; ++bar) {
    const Bar& b = song.bars[static_cast<std::size_t>(bar)];
    const std::uint32_t part = song.BarTicks() / static_cast<std::uint32_t>(b.chords.size());
    for (std::size_t c = 0; c < b.chords.size(); ++c) {
      for (int pitch : Voicing(b.chords[c], center, voices)) {
        // The level is the velocity itself, not a percentage. The 10 ticks separate chords: two in
        // a 4/4 bar sound for 950 of 960 each.
        track.Add(song.BarStart(bar) + static_cast<std::uint32_t>(c) * part, part - 10, pitch,
                  level);
      }
    }
  }
}

void Bass(Song& song, Track& track, int from, int to, BassStyle style, const std::string& grid,
          int base, int level) {
  static const int kBoogie[8] = {0, 4, 7, 9, 10, 9, 7, 4};
  const int steps = static_cast<int>(grid.size());
  for (int bar = from; bar < to; ++bar) {
    const Bar& b = song.bars[static_cast<std::size_t>(bar)];
    if (style == BassStyle::Walking) {
      const int beats = song.beatsPerBar;
      // The chord to lead into may lie beyond `to`; the song's last bar leads back to its own
      // first chord.
      const Chord& next = bar + 1 < static_cast<int>(song.bars.size())
                              ? song.bars[static_cast<std::size_t>(bar + 1)].chords.front()
                              : b.chords.front();
      for (int beat = 0; beat < beats; ++beat) {
        const Chord& chord = b.ChordAt(beat, beats);
        const int root = RootIn(chord, base);
        int pitch = root;
        // Tested first, so the approach note wins over the chord tones. With base 34, Bb6 in bar 0
        // and G7 next, the beats are 34, 38, 41 and 44, one above G at 43.
        if (beat == beats - 1) {
          const int target = RootIn(next, base);
          pitch = target + ((bar + beat) % 2 == 0 ? -1 : 1);  // a chromatic step into the next root
        } else if (beat > 0 && b.ChordAt(beat - 1, beats).root == chord.root) {
          pitch = chord.Tone(beat % 2 == 1 ? 1 : 2, base);
        }
        track.Add(song.BarStart(bar) + static_cast<std::uint32_t>(beat) * kTicksPerQuarter,
                  kTicksPerQuarter * 9 / 10, pitch, Scaled(beat == 0 ? 96 : 84, level));
      }
      continue;
    }
    int n = 0;
    for (const Hit& hit : ParseGrid(grid, 60, 85, 105)) {
      const Chord& chord = b.ChordAt(BeatOf(song, hit.step, steps), song.beatsPerBar);
      const int root = RootIn(chord, base);
      int pitch = root;
      switch (style) {
        case BassStyle::RootFifth:
          // Odd hits take the fifth below the root, which is index 1 in a two-note chord. A
          // diminished fifth under a root at `base` drops below base - 5 and is raised an octave.
          pitch = n % 2 == 0 ? root : chord.Tone(chord.intervals.size() > 2 ? 2 : 1, base) - 12;
          if (pitch < base - 5) pitch += 12;
          break;
        case BassStyle::Boogie:
          pitch = root + kBoogie[n % 8];
          break;
        case BassStyle::Octaves:
          pitch = n % 4 == 3 ? root + 10 : (n % 2 == 1 ? root + 12 : root);
          break;
        default:
          break;
      }
      ++n;
      track.Add(StepTick(song, bar, hit.step, steps), StepLength(song, steps, hit.length) * 9 / 10,
                pitch, Scaled(hit.velocity, level));
    }
  }
}

void Melody(Song& song, Track& track, int from, int to, const MelodyStyle& style, Rng& rng,
            int phraseBars) {
  int pitch = (style.low + style.high) / 2;
  int dir = 1;
  for (int start = from; start < to; start += phraseBars) {
    const Bar& first = song.bars[static_cast<std::size_t>(start)];
    // The key takes in neither the style nor the chords, so a later call with the same track name
    // and section replays the earlier tune whatever it passes.
    const std::string key =
        track.name + "/" + first.section + "/" + std::to_string(first.indexInSection / phraseBars);
    auto found = song.phrases.find(key);
    const int count = std::min(phraseBars, to - start);
    if (found != song.phrases.end()) {
      for (const Note& note : found->second) {
        if (note.tick >= static_cast<std::uint32_t>(count) * song.BarTicks()) continue;
        track.Add(song.BarStart(start) + note.tick, note.length, note.pitch, note.velocity);
      }
      continue;
    }
    std::vector<Note> phrase;
    std::string motif;
    for (int i = 0; i < count; ++i) {
      const int bar = start + i;
      const bool last = i == count - 1;
      std::string grid;
      if (last) {
        grid = style.cadences[static_cast<std::size_t>(
            rng.Below(static_cast<int>(style.cadences.size())))];
      } else if (i == 2 && !motif.empty() && rng.Chance(70)) {
        grid = motif;  // the phrase's second half answers its first in the same rhythm
      } else {
        grid = style.rhythms[static_cast<std::size_t>(
            rng.Below(static_cast<int>(style.rhythms.size())))];
      }
      if (i == 0) motif = grid;
      const int steps = static_cast<int>(grid.size());
      const std::vector<Hit> hits =
          ParseGrid(grid, style.level - 18, style.level, style.level + 12);
      for (std::size_t h = 0; h < hits.size(); ++h) {
        const Hit& hit = hits[h];
        const Chord& chord = song.bars[static_cast<std::size_t>(bar)].ChordAt(
            BeatOf(song, hit.step, steps), song.beatsPerBar);
        // True on a beat: steps 0, 2, 4 and 6 of 8 in 4/4. Strong hits draw no number for the
        // leap.
        const bool strong = hit.step * song.beatsPerBar % steps == 0;
        if (last && h + 1 == hits.size()) {
          // Aims the phrase's last hit at the root, the lowest one from six semitones below the
          // current pitch: at 70 over C that is 72.
          pitch = chord.Tone(0, pitch - 6);
        } else if (strong || rng.Chance(style.leap)) {
          // Aims two semitones on, then takes the nearest chord tone, which may be the same pitch:
          // rising from 60 over C major, 62 ties between 60 and 64 and the lower wins.
          pitch = chord.Nearest(pitch + 2 * dir);
        } else {
          pitch = song.Scale(pitch, dir);
          if (rng.Chance(30)) dir = -dir;
        }
        if (pitch > style.high) {
          pitch = song.Scale(style.high, -2);
          dir = -1;
        } else if (pitch < style.low) {
          pitch = song.Scale(style.low, 2);
          dir = 1;
        }
        const std::uint32_t tick = StepTick(song, bar, hit.step, steps) - song.BarStart(start);
        const std::uint32_t length = StepLength(song, steps, hit.length) * 9 / 10;
        phrase.push_back(Note{tick, length, pitch, hit.velocity});
      }
    }
    for (const Note& note : phrase) {
      track.Add(song.BarStart(start) + note.tick, note.length, note.pitch, note.velocity);
    }
    // Moved after the loop above has played the phrase, since the move empties it.
    song.phrases[key] = std::move(phrase);
  }
}

void Echo(const Track& from, Track& to, int semitones, std::uint32_t delayTicks, int levelCut,
          std::uint32_t untilTick) {
  // `to` must be another track, because Add grows its note list while this loop walks the source.
  // The limit applies to starts, so a note may ring past it.
  for (const Note& note : from.notes) {
    if (note.tick + delayTicks >= untilTick) continue;
    to.Add(note.tick + delayTicks, note.length, note.pitch + semitones,
           std::max(1, note.velocity - levelCut));
  }
}

std::vector<std::uint8_t> WriteMidi(const Song& song) {
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
  PutBig(file, 6, 4);
  PutBig(file, 1, 2);
  PutBig(file, static_cast<std::uint32_t>(song.tracks.size() + 1), 2);
  PutBig(file, kTicksPerQuarter, 2);

  // Microseconds per quarter note, sent in three bytes: 120 bpm gives 500000, or 07 A1 20.
  const std::uint32_t tempo = 60'000'000u / static_cast<std::uint32_t>(song.bpm);
  PutChunk(file, {Meta(0, 0x03, Text(song.title)),
                  Meta(0, 0x51,
                       {static_cast<std::uint8_t>(tempo >> 16),
                        static_cast<std::uint8_t>(tempo >> 8), static_cast<std::uint8_t>(tempo)}),
                  Meta(0, 0x58, {static_cast<std::uint8_t>(song.beatsPerBar), 2, 24, 8})});
  for (const Track& track : song.tracks) {
    const auto ch = static_cast<std::uint8_t>(track.channel);
    std::vector<Event> events = {
        Meta(0, 0x03, Text(track.name)),
        Event{
            0, 1, {static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(track.program)}},
        Event{0,
              1,
              {static_cast<std::uint8_t>(0xB0 | ch), 7, static_cast<std::uint8_t>(track.volume)}},
        Event{
            0, 1, {static_cast<std::uint8_t>(0xB0 | ch), 10, static_cast<std::uint8_t>(track.pan)}},
        Event{0,
              1,
              {static_cast<std::uint8_t>(0xB0 | ch), 91, static_cast<std::uint8_t>(track.reverb)}},
    };
    for (const Note& note : track.notes) {
      const auto key = static_cast<std::uint8_t>(note.pitch);
      events.push_back(Event{
          note.tick,
          3,
          {static_cast<std::uint8_t>(0x90 | ch), key, static_cast<std::uint8_t>(note.velocity)}});
      // Order 2 puts this release before a note-on at the same tick; the other way round, it would
      // cut off a repeated pitch as it starts.
      events.push_back(
          Event{note.tick + note.length, 2, {static_cast<std::uint8_t>(0x80 | ch), key, 0}});
    }
    PutChunk(file, std::move(events));
  }
  return file;
}

}  // namespace songgen
