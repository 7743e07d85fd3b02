// vellora_songgen OUTDIR: composes the twelve background songs and writes them as Standard MIDI
// Files, song-<resource id>.mid (237 to 248, in the order of the default play list). Each piece
// is written out here as its form, chords, parts and patterns; the melodies grow from a seed
// per song, so the same program always writes the same bytes.
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/songgen/Composer.h"

namespace songgen {
namespace {

// General MIDI programs (0-based) and drum notes used below.
enum Program {
  kPiano = 0,
  kElectricPiano = 4,
  kHarpsichord = 6,
  kClavinet = 7,
  kVibraphone = 11,
  kMusicBox = 10,
  kDrawbarOrgan = 16,
  kAccordion = 21,
  kHarmonica = 22,
  kNylonGuitar = 24,
  kSteelGuitar = 25,
  kCleanGuitar = 27,
  kMutedGuitar = 28,
  kOverdrive = 29,
  kDistortion = 30,
  kAcousticBass = 32,
  kFingerBass = 33,
  kPickBass = 34,
  kFretless = 35,
  kSlapBass = 36,
  kViolin = 40,
  kViola = 41,
  kCello = 42,
  kStrings = 48,
  kSlowStrings = 49,
  kVoiceOohs = 53,
  kTrumpet = 56,
  kTrombone = 57,
  kMutedTrumpet = 59,
  kBrass = 61,
  kSoprano = 64,
  kAlto = 65,
  kTenor = 66,
  kFlute = 73,
  kWarmPad = 89,
  kBanjo = 105,
  kFiddle = 110,
};
// On the drum channel the note number picks an instrument, not a pitch; these go into the DrumLine
// lists, each beside its own grid.
enum Drum {
  kKick = 36,
  kRim = 37,
  kSnare = 38,
  kClap = 39,
  kClosedHat = 42,
  kPedalHat = 44,
  kOpenHat = 46,
  kRide = 51,
  kHighBongo = 60,
  kLowBongo = 61,
  kShaker = 70,
};
// Channels count from 0 here, so 9 is MIDI channel 10, which General MIDI keeps for percussion.
// The drum tracks pass program 0.
constexpr int kDrumChannel = 9;

std::vector<int> ScaleOf(int tonic, std::vector<int> steps) {
  // `steps` is a copy, so the mode tables stay as they are. Bb major, tonic 10, becomes 10, 0, 2,
  // 3, 5, 7, 9; the wrap leaves it unsorted, which is fine because Song just searches the list.
  for (int& s : steps) s = (s + tonic) % 12;
  return steps;
}
// Semitones above the tonic. Dorian is the minor scale with 9 in place of 8, and Mixolydian the
// major with 10 in place of 11.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kMixolydian = {0, 2, 4, 5, 7, 9, 10};

// Counts the bars added so far, so the songs call it after their last AddSection.
int Bars(const Song& song) { return static_cast<int>(song.bars.size()); }

// The first bar of the n-th section called `name` (0-based), for placing parts by the form.
int SectionStart(const Song& song, const std::string& name, int n = 0) {
  for (int b = 0; b < Bars(song); ++b) {
    const Bar& bar = song.bars[static_cast<std::size_t>(b)];
    // `n--` is reached only on the first bar of a matching section, so it counts occurrences,
    // repeats included. In BigBand "A" starts at 4, 12, 28 and 52 for n from 0 to 3.
    if (bar.section == name && bar.indexInSection == 0 && n-- == 0) return b;
  }
  return Bars(song);
}

// A held last chord with a crash under it.
void Ending(Song& song, Track& drums, std::initializer_list<Track*> parts, int center) {
  // Pad adds to whatever a part already holds in the last bar, so the songs end the other patterns
  // of these parts before it.
  const int last = Bars(song) - 1;
  for (Track* part : parts) Pad(song, *part, last, last + 1, center, 4, 78);
  Crash(song, drums, last, 100);
}

Song BigBand() {
  Song s;
  s.title = "Big Band";
  s.bpm = 156;
  // Has to be set before the parts are laid, since StepTick works out the final ticks then and a
  // later change moves nothing.
  s.swing = true;
  s.scale = ScaleOf(10, kMajor);
  // The form counts out as Intro at 0, A at 4 and 12, B at 20, A at 28, Solo at 36, SoloB at 44, A
  // at 52 and End at 60. The bar lists for fills and crashes below rest on these numbers.
  s.AddSection("Intro", "Bb6|G7|Cm7|F7");
  s.AddSection("A", "Bb6 G7|Cm7 F7|Dm7 G7|Cm7 F7|Bb6 Bb7|Eb6 Edim|Bb6 F7|Bb6", 2);
  s.AddSection("B", "D7|D7|G7|G7|C7|C7|Cm7|F7");
  s.AddSection("A", "Bb6 G7|Cm7 F7|Dm7 G7|Cm7 F7|Bb6 Bb7|Eb6 Edim|Bb6 F7|Bb6");
  s.AddSection("Solo", "Bb6 G7|Cm7 F7|Dm7 G7|Cm7 F7|Bb6 Bb7|Eb6 Edim|Bb6 F7|Bb6");
  s.AddSection("SoloB", "D7|D7|G7|G7|C7|C7|Cm7|F7");
  s.AddSection("A", "Bb6 G7|Cm7 F7|Dm7 G7|Cm7 F7|Bb6 Bb7|Eb6 Edim|Bb6 F7|Bb6");
  s.AddSection("End", "Bb6|Bb6");
  Track& trumpet = s.AddTrack("Trumpets", 0, kTrumpet, 100, 70);
  Track& bones = s.AddTrack("Trombones", 1, kTrombone, 90, 50);
  Track& saxes = s.AddTrack("Saxes", 2, kAlto, 72, 80);
  Track& tenor = s.AddTrack("Tenor solo", 3, kTenor, 104, 60);
  Track& piano = s.AddTrack("Piano", 4, kPiano, 80, 40);
  Track& bass = s.AddTrack("Bass", 5, kAcousticBass, 110, 64);
  Track& drums = s.AddTrack("Drums", kDrumChannel, 0, 100, 64);
  // One source feeds the song's Melody calls in turn, so changing their order, or the grids in the
  // styles, can change the later tunes as well.
  Rng rng(237);
  // In order: the rhythms, the last-bar rhythms, lowest and highest pitch, middle velocity and
  // percent of leaps.
  const MelodyStyle head{{"x.xxx.x.", "x-.xx-x.", "xxx.x-.-", ".xx.xxx-", "x--.x.xx"},
                         {"x-------", "x.x.x---", "x-x-----"},
                         65,
                         84,
                         96,
                         25};
  const MelodyStyle solo{{"xxxxxxxx", ".xxxx.xx", "xxx.xxx.", "x.xxxxx-", "xxxxx-.x"},
                         {"x.x-----", "xxx-----"},
                         55,
                         77,
                         100,
                         30};
  const int solo0 = SectionStart(s, "Solo"), end = SectionStart(s, "End");
  Melody(s, trumpet, 4, solo0, head, rng);
  // The closing A has the same track and section name as the earlier ones, so both its phrases
  // come from song.phrases and no random number is drawn.
  Melody(s, trumpet, solo0 + 16, end, head, rng);
  Echo(trumpet, bones, -12, 0, 14, s.BarStart(end));
  Melody(s, tenor, solo0, solo0 + 16, solo, rng);
  Pad(s, saxes, solo0, solo0 + 16, 62, 4, 50);
  Comp(s, bones, solo0 + 8, solo0 + 16, "x.....x.", 55, 3, 70);
  Comp(s, piano, 0, end, "x..x....", 62, 4, 70);
  // The walking style plays one note a beat and does not read the grid, so it is left empty. The
  // base 34 is a Bb and the lowest root this line can take.
  Bass(s, bass, 0, end, BassStyle::Walking, "", 34);
  Drums(s, drums, 0, end,
        {{kRide, "x..x.xx..x.x"},
         {kPedalHat, "...x.....x.."},
         {kKick, "o..o..o..o.."},
         {kSnare, ".....o.....o"}});
  for (int bar : {3, 11, 19, 27, 35, 43, 51}) Fill(s, drums, bar, 90);
  for (int bar : {4, 20, 36, 52}) Crash(s, drums, bar, 95);
  Bass(s, bass, end, end + 2, BassStyle::Root, "x-------", 34);
  Ending(s, drums, {&trumpet, &bones, &saxes, &piano}, 64);
  return s;
}

Song Casino() {
  Song s;
  s.title = "Casino";
  s.bpm = 136;
  s.scale = ScaleOf(5, kMajor);
  s.AddSection("Intro", "Fmaj7|Fmaj7|Gm7|C7");
  s.AddSection("A", "Fmaj7|Fmaj7|G7|G7|Gm7|C7|Fmaj7|C7", 2);
  s.AddSection("B", "Bbmaj7|Bbm6|Am7|D7|Gm7|C7|Fmaj7|C7");
  s.AddSection("A", "Fmaj7|Fmaj7|G7|G7|Gm7|C7|Fmaj7|C7");
  s.AddSection("Solo", "Fmaj7|Fmaj7|G7|G7|Gm7|C7|Fmaj7|C7|Bbmaj7|Bbm6|Am7|D7|Gm7|C7|Fmaj7|C7");
  s.AddSection("A", "Fmaj7|Fmaj7|G7|G7|Gm7|C7|Fmaj7|C7");
  s.AddSection("End", "Gm7|C7|Fmaj7|Fmaj7");
  Track& vibes = s.AddTrack("Vibraphone", 0, kVibraphone, 100, 50);
  Track& flute = s.AddTrack("Flute", 1, kFlute, 96, 78);
  Track& guitar = s.AddTrack("Nylon guitar", 2, kNylonGuitar, 92, 40);
  Track& bass = s.AddTrack("Bass", 3, kAcousticBass, 108, 64);
  Track& strings = s.AddTrack("Strings", 4, kSlowStrings, 58, 88);
  Track& drums = s.AddTrack("Drums", kDrumChannel, 0, 88, 64);
  Rng rng(238);
  const MelodyStyle tune{
      {"x-----x-x-x-----", "x--x--x---x-x---", "----x-x-x--x--x-", "x-x-x-x---x-----"},
      {"x---------------", "x--x--x---------"},
      62,
      81,
      92,
      20};
  const MelodyStyle solo{{"x-x-xx-x-x-xx---", "--x-x-x-x-xx-x-x", "x-xxx-x---x-x-x-"},
                         {"x-x-x-----------"},
                         65,
                         86,
                         94,
                         30};
  const int solo0 = SectionStart(s, "Solo"), end = SectionStart(s, "End");
  Melody(s, vibes, 4, solo0, tune, rng);
  Melody(s, flute, solo0, solo0 + 16, solo, rng);
  // The returning A replays its stored phrases, while the first two bars of End have none and get
  // a new phrase, cut to two bars.
  Melody(s, vibes, solo0 + 16, end + 2, tune, rng);
  // The limit stops the octave doubling where the flute's own solo starts; the later vibraphone
  // notes are in the source by now and would otherwise be copied too.
  Echo(vibes, flute, 12, 0, 40, s.BarStart(solo0));
  Comp(s, guitar, 0, Bars(s) - 1, "x..x..x...x..x..", 60, 4, 72);
  // Four hits a bar give root, fifth, root, fifth. Over G7 with base 36 that is 43 and 38, the
  // fifth being taken below the root.
  Bass(s, bass, 0, Bars(s) - 1, BassStyle::RootFifth, "x-.x----x-.x----", 36);
  Pad(s, strings, 12, Bars(s) - 1, 67, 3, 52);
  Drums(s, drums, 0, Bars(s) - 1,
        {{kRim, "x..x..x...x..x.."},
         {kShaker, "xoxoxoxoxoxoxoxo"},
         {kKick, "x..x....x..x...."},
         {kPedalHat, "....x.......x..."}});
  Ending(s, drums, {&guitar, &strings, &vibes}, 65);
  return s;
}

Song CityLife() {
  Song s;
  s.title = "City Life";
  s.bpm = 110;
  s.scale = ScaleOf(3, kMajor);
  // Shared text keeps the chords the same each time a section returns. That matters because Melody
  // replays a stored phrase without looking at the harmony again.
  const std::string verse = "Abmaj7|Bb|Gm7|Cm7|Fm7|Bb7sus|Ebmaj7|Ebmaj7";
  const std::string chorus = "Abmaj7|Bb|Gm7 C7|Fm7|Abmaj7|Bb|Ebmaj7|Ebmaj7";
  s.AddSection("Intro", "Abmaj7|Bb|Gm7|Cm7");
  s.AddSection("Verse", verse);
  s.AddSection("Chorus", chorus);
  s.AddSection("Verse", verse);
  s.AddSection("Chorus", chorus);
  s.AddSection("Bridge", "Cm7|Ab|Fm7|Bb7sus|Cm7|Ab|Fm7|Bb7sus");
  // Two repeats count as the third and fourth chorus for SectionStart, which is why the loop below
  // runs to 4.
  s.AddSection("Chorus", chorus, 2);
  s.AddSection("End", "Abmaj7|Ebmaj7");
  Track& sax = s.AddTrack("Soprano sax", 0, kSoprano, 96, 70);
  Track& keys = s.AddTrack("Electric piano", 1, kElectricPiano, 90, 44);
  Track& guitar = s.AddTrack("Guitar", 2, kCleanGuitar, 70, 90);
  Track& bass = s.AddTrack("Bass", 3, kFretless, 110, 64);
  Track& strings = s.AddTrack("Strings", 4, kStrings, 56, 30);
  Track& drums = s.AddTrack("Drums", kDrumChannel, 0, 96, 64);
  Rng rng(239);
  const MelodyStyle tune{
      {"x-x-x-x---xx-x--", "--x-x-x-x---x-x-", "x--x--x-x-x-----", "x-x-xx-x-x--x---"},
      {"x-----x---------", "x-x-x-----------"},
      63,
      82,
      94,
      22};
  const int end = SectionStart(s, "End");
  Melody(s, sax, 4, end, tune, rng);
  Comp(s, keys, 0, end + 1, "x-----x---x-----", 63, 4, 74);
  Bass(s, bass, 0, end + 1, BassStyle::Octaves, "x-.x..x...x.x-..", 39);
  for (int n = 0; n < 4; ++n) {
    const int c = SectionStart(s, "Chorus", n);
    Comp(s, guitar, c, c + 8, "..x...x...x...x.", 72, 2, 64);
    Pad(s, strings, c, c + 8, 67, 3, 50);
    Crash(s, drums, c, 96);
  }
  const int bridge = SectionStart(s, "Bridge");
  Pad(s, strings, bridge, bridge + 8, 64, 4, 56);
  Drums(s, drums, 0, end + 1,
        {{kKick, "x.....x...x....."},
         {kSnare, "....x.......x..."},
         {kClosedHat, "xoxoxoxoxoxoxoxo"},
         {kOpenHat, "..............x."}});
  // A second call adds to the same track: claps join the snare from the third chorus, bar 44, up
  // to End. The level is a percentage, so a normal hit of 85 becomes 68.
  Drums(s, drums, SectionStart(s, "Chorus", 2), end, {{kClap, "....x.......x..."}}, 80);
  Ending(s, drums, {&keys, &strings, &sax}, 67);
  return s;
}

Song ClassicalScene() {
  Song s;
  s.title = "Classical Scene";
  s.bpm = 84;
  s.scale = ScaleOf(2, kMajor);
  const std::string cycle = "D A|Bm F#m|G D|G A";
  s.AddSection("Ground", cycle);
  // Each round of the ground has a section of its own, so the tune goes on rather than repeating.
  for (int round = 1; round <= 8; ++round) s.AddSection("Canon" + std::to_string(round), cycle);
  s.AddSection("End", "D|D");
  Track& violin1 = s.AddTrack("Violin I", 0, kViolin, 100, 40);
  Track& violin2 = s.AddTrack("Violin II", 1, kViolin, 92, 88);
  Track& viola = s.AddTrack("Viola", 2, kViola, 86, 64);
  Track& cello = s.AddTrack("Cello", 3, kCello, 100, 72);
  Track& harpsichord = s.AddTrack("Harpsichord", 4, kHarpsichord, 78, 56);
  Track& strings = s.AddTrack("Strings", 5, kStrings, 60, 64);
  Rng rng(240);
  // The tune grows busier as the canon goes on: long notes, then quarters, then running eighths.
  const MelodyStyle calm{{"x-------x-------", "x---x---x-------", "x-------x---x---"},
                         {"x---------------"},
                         66,
                         86,
                         84,
                         25};
  const MelodyStyle walking{{"x---x---x---x---", "x---x---x-x-x---", "x-x-x---x---x---"},
                            {"x-------x-------"},
                            66,
                            88,
                            90,
                            15};
  const MelodyStyle running{{"x-x-x-x-x-x-x-x-", "x---x-x-x-x-x---", "x-x-x-x-x---x---"},
                            {"x---x---x-------"},
                            67,
                            90,
                            94,
                            10};
  // Round n of the canon starts at bar 4n, so the three styles take rounds 1 and 2, 3 and 4, and 5
  // to 8.
  const int canon = 4, end = SectionStart(s, "End");
  Melody(s, violin1, canon, canon + 8, calm, rng);
  Melody(s, violin1, canon + 8, canon + 16, walking, rng);
  Melody(s, violin1, canon + 16, end, running, rng);
  // The harmony repeats every four bars, so the tune fits against itself one and two rounds on.
  Echo(violin1, violin2, 0, 4 * s.BarTicks(), 8, s.BarStart(end));
  // The second violin enters at bar 8 and the viola at bar 12. Copies that would start in End or
  // later are dropped, so the first violin's last bars go unanswered.
  Echo(violin1, viola, -12, 8 * s.BarTicks(), 12, s.BarStart(end));
  // The hits on steps 0 and 8 fall on beats 0 and 2, one for each chord of a two-chord bar: 38 and
  // 45 for D and A.
  Bass(s, cello, 0, end + 2, BassStyle::Root, "x-------x-------", 38);
  // Eight hits go through the order twice, so each half bar gets the full figure on its own chord:
  // 62, 66, 69, 66 over D, then 57, 61, 64, 61 over A.
  Arpeggio(s, harpsichord, 0, end, "x-x-x-x-x-x-x-x-", 55, {0, 1, 2, 1}, 70);
  Pad(s, strings, canon + 16, end, 62, 3, 44);
  Pad(s, strings, end, end + 2, 62, 4, 70);
  // One voice near 74 over D is 74 itself, a single held note. With no drum track, the close is
  // made from Pad calls instead of Ending.
  Pad(s, violin1, end, end + 2, 74, 1, 80);
  Pad(s, harpsichord, end, end + 1, 62, 4, 80);
  return s;
}

Song CountryBlue() {
  Song s;
  s.title = "Country Blue";
  s.bpm = 120;
  s.scale = ScaleOf(7, kMixolydian);
  const std::string verse = "G|G7|C|G|G|Em|A7|D7";
  const std::string chorus = "C|G|D|G|C|G|D D7|G";
  s.AddSection("Intro", "C|G|D7|G");
  s.AddSection("Verse", verse);
  s.AddSection("Chorus", chorus);
  s.AddSection("Verse", verse);
  s.AddSection("Chorus", chorus);
  s.AddSection("Break", verse);
  s.AddSection("Chorus", chorus);
  s.AddSection("End", "G|G");
  Track& fiddle = s.AddTrack("Fiddle", 0, kFiddle, 100, 76);
  Track& guitar = s.AddTrack("Steel-string guitar", 1, kSteelGuitar, 96, 40);
  Track& banjo = s.AddTrack("Banjo", 2, kBanjo, 80, 96);
  Track& bass = s.AddTrack("Bass", 3, kFingerBass, 108, 64);
  Track& harmonica = s.AddTrack("Harmonica", 4, kHarmonica, 90, 30);
  Track& drums = s.AddTrack("Drums", kDrumChannel, 0, 84, 64);
  Rng rng(241);
  const MelodyStyle tune{
      {"x.x.x.xx", "x-x.x.x.", "xxx.x-x.", "x.xxx-x."}, {"x-------", "x.x.x---"}, 62, 83, 96, 20};
  const MelodyStyle breakdown{{"xxxxxxxx", "xxx.xxx.", "x.xxxxxx"}, {"x.x.x---"}, 64, 88, 100, 25};
  const int brk = SectionStart(s, "Break"), end = SectionStart(s, "End");
  Melody(s, fiddle, 4, brk, tune, rng);
  // The chorus was stored by the call above, so these bars replay it; the harmonica has the break
  // between.
  Melody(s, fiddle, brk + 8, end, tune, rng);
  Melody(s, harmonica, brk, brk + 8, breakdown, rng);
  Comp(s, guitar, 0, end, "x.x.x.x.", 58, 4, 70);
  for (int n = 0; n < 3; ++n) {
    const int c = SectionStart(s, "Chorus", n);
    // On a triad index 3 wraps to the root an octave up: over G with base 62 the notes are 67, 71,
    // 74, 79, 71, 74, 67, 74.
    Arpeggio(s, banjo, c, c + 8, "xxxxxxxx", 62, {0, 1, 2, 3, 1, 2, 0, 2}, 62);
  }
  Bass(s, bass, 0, end, BassStyle::RootFifth, "x-..x-..", 40);
  Drums(s, drums, 0, end, {{kKick, "x...x..."}, {kSnare, "..o...o."}, {kClosedHat, "xoxoxoxo"}});
  for (int bar : {3, 19, 35}) Fill(s, drums, bar, 80);
  Bass(s, bass, end, end + 2, BassStyle::Root, "x-------", 40);
  Ending(s, drums, {&guitar, &fiddle}, 62);
  return s;
}

Song DayDream() {
  Song s;
  s.title = "Day Dream";
  s.bpm = 72;
  s.scale = ScaleOf(0, kMajor);
  const std::string a = "Cmaj7|Am7|Fmaj7|G6|Em7|Am7|Dm9|Gsus4 G";
  const std::string b = "Fmaj7|Em7|Dm7|Cmaj7|Fmaj7|Em7|Dm9|G";
  s.AddSection("Intro", "Cmaj7|Fmaj7|Cmaj7|Fmaj7");
  s.AddSection("A", a);
  s.AddSection("B", b);
  s.AddSection("A", a);
  s.AddSection("B", b);
  s.AddSection("End", "Fmaj7|Cmaj7|Fmaj7|Cmaj7");
  Track& flute = s.AddTrack("Flute", 0, kFlute, 92, 70);
  Track& bells = s.AddTrack("Music box", 1, kMusicBox, 64, 100);
  Track& piano = s.AddTrack("Piano", 2, kPiano, 84, 48);
  Track& pad = s.AddTrack("Pad", 3, kWarmPad, 76, 64);
  Track& bass = s.AddTrack("Bass", 4, kFretless, 88, 64);
  Rng rng(242);
  const MelodyStyle tune{
      {"x---x-x-", "x-x-x---", "x---x---", "x-----x-"}, {"x-------", "x---x---"}, 64, 81, 78, 30};
  const int end = SectionStart(s, "End");
  // Phrases of two bars: one rhythm, then a cadence. An eight-bar section holds four of them, and
  // the second A and B bring theirs back.
  Melody(s, flute, 4, end, tune, rng, 2);
  // A beat and a half late, 720 ticks, and an octave up. The limit lies two bars into End so that
  // the last answers, which can start after the flute has stopped, are kept.
  Echo(flute, bells, 12, 3 * kTicksPerQuarter / 2, 30, s.BarStart(end + 2));
  // Over Cmaj7 the order climbs and falls as 48, 52, 55, 59, 60, 59, 55, 52; index 4 is the root
  // again, an octave up.
  Arpeggio(s, piano, 0, Bars(s) - 1, "xxxxxxxx", 48, {0, 1, 2, 3, 4, 3, 2, 1}, 56);
  Pad(s, pad, 0, Bars(s), 60, 4, 54);
  Bass(s, bass, 4, Bars(s), BassStyle::Root, "x-------", 36, 80);
  Pad(s, piano, Bars(s) - 1, Bars(s), 60, 4, 60);
  return s;
}

Song Funk() {
  Song s;
  s.title = "Funk";
  s.bpm = 104;
  s.scale = ScaleOf(4, kDorian);
  const std::string a = "E9|E9|E9|E9|A9|A9|E9|E9";
  const std::string b = "C9|C9|B7#9|B7#9|C9|C9|B7#9|B7#9";
  s.AddSection("Intro", "E9|E9|E9|E9");
  s.AddSection("A", a, 2);
  s.AddSection("B", b);
  s.AddSection("A", a);
  s.AddSection("Solo", a);
  s.AddSection("B", b);
  s.AddSection("A", a);
  s.AddSection("End", "E9");
  Track& horns = s.AddTrack("Horns", 0, kBrass, 100, 70);
  Track& tenor = s.AddTrack("Tenor sax", 1, kTenor, 100, 56);
  Track& clav = s.AddTrack("Clavinet", 2, kClavinet, 86, 36);
  Track& guitar = s.AddTrack("Muted guitar", 3, kMutedGuitar, 76, 94);
  Track& bass = s.AddTrack("Slap bass", 4, kSlapBass, 112, 64);
  Track& drums = s.AddTrack("Drums", kDrumChannel, 0, 100, 64);
  Rng rng(243);
  const MelodyStyle lines{
      {"x.x...x.x-..x...", ".x.x..x.-...x.x.", "x-..x.x.x-x.....", "....x.x.x.x.x-.."},
      {"x.x.x-----------", "x-x-------------"},
      62,
      79,
      104,
      15};
  const MelodyStyle solo{{"x.xxx.x.xx.x.x..", ".xx.x.xxx.x..xx.", "x.x.xxx.x.x.xx.x"},
                         {"x.x.x.x---------"},
                         57,
                         79,
                         100,
                         25};
  const int solo0 = SectionStart(s, "Solo"), end = SectionStart(s, "End");
  Melody(s, horns, 4, solo0, lines, rng, 2);
  Melody(s, tenor, solo0, solo0 + 8, solo, rng);
  Melody(s, horns, solo0 + 8, end, lines, rng, 2);
  Comp(s, clav, 0, end, ".x.x..x..x.x..x.", 64, 3, 76);
  Comp(s, guitar, 4, end, "xoxoxoxoxoxoxoxo", 72, 2, 60);
  for (int n = 0; n < 2; ++n) {
    const int c = SectionStart(s, "B", n);
    // Added on top of the horn melody already in these bars or still to come, so the track holds
    // both the line and the stabs.
    Comp(s, horns, c, c + 8, "x.....x.....x-..", 66, 4, 84);
    Crash(s, drums, c, 100);
  }
  // Six hits a bar: over E with base 28 they are 28, 40, 28, 38, 28, 40. The count starts again in
  // the next bar.
  Bass(s, bass, 0, end, BassStyle::Octaves, "x..x..x.x.x...x.", 28);
  Drums(s, drums, 0, end,
        {{kKick, "x..x......x..x.."},
         {kSnare, "....X..o.o..X..o"},
         {kClosedHat, "xoxoxoxoxoxoxoxo"},
         {kOpenHat, "..............x."}});
  for (int bar : {3, 19, 35, 43}) Fill(s, drums, bar, 96);
  Bass(s, bass, end, end + 1, BassStyle::Root, "X-------", 28);
  Ending(s, drums, {&clav, &horns}, 64);
  return s;
}

Song Groove() {
  Song s;
  s.title = "Groove";
  s.bpm = 90;
  s.swing = true;
  s.scale = ScaleOf(0, kMajor);
  const std::string a = "Dm9|G13|Cmaj9|A7b9|Dm9|G13|Em7 A7b9|Dm9 G13";
  s.AddSection("Intro", "Dm9|G13|Cmaj9|A7b9");
  s.AddSection("A", a, 2);
  s.AddSection("B", "Fmaj7|Em7|Dm9|Cmaj9|Fmaj7|Em7|Dm9|G13");
  s.AddSection("A", a);
  s.AddSection("End", "Cmaj9|Cmaj9");
  Track& trumpet = s.AddTrack("Muted trumpet", 0, kMutedTrumpet, 100, 72);
  Track& keys = s.AddTrack("Electric piano", 1, kElectricPiano, 92, 44);
  Track& organ = s.AddTrack("Organ", 2, kDrawbarOrgan, 50, 84);
  Track& vibes = s.AddTrack("Vibraphone", 3, kVibraphone, 70, 100);
  Track& bass = s.AddTrack("Bass", 4, kFingerBass, 112, 64);
  Track& drums = s.AddTrack("Drums", kDrumChannel, 0, 100, 64);
  Rng rng(244);
  const MelodyStyle tune{
      {"x-.x.x--", ".xx-x---", "x.xx-.x.", "--x.xxx-"}, {"x-------", "x.x-----"}, 62, 79, 94, 25};
  const int end = SectionStart(s, "End");
  Melody(s, trumpet, 4, end, tune, rng, 2);
  Echo(trumpet, vibes, 12, 0, 36, s.BarStart(end));
  Comp(s, keys, 0, end + 1, "x--.x-..", 62, 4, 76);
  Pad(s, organ, 4, end + 1, 64, 3, 48);
  Bass(s, bass, 0, end + 1, BassStyle::Root, "x-.x.x--", 36);
  // Sixteen and eight steps swing alike: kick step 10 and hat step 5 both fall at 1200 and move to
  // 1280. A hit on an odd sixteenth step would stay straight.
  Drums(s, drums, 0, end + 1,
        {{kKick, "x.......x.x....."}, {kSnare, "....x.......x..."}, {kClosedHat, "xoxoxoxo"}});
  for (int bar : {3, 19}) Fill(s, drums, bar, 86);
  Ending(s, drums, {&keys, &organ}, 62);
  return s;
}

Song Grunge() {
  Song s;
  s.title = "Grunge";
  s.bpm = 116;
  s.scale = ScaleOf(2, kMinor);
  const std::string verse = "Dm|Bb|F|C|Dm|Bb|F|C";
  const std::string chorus = "D5|F5|G5|Bb5 A5|D5|F5|G5|A5";
  s.AddSection("Intro", "D5|D5|F5 G5|D5");
  s.AddSection("Verse", verse);
  s.AddSection("Chorus", chorus);
  s.AddSection("Verse", verse);
  s.AddSection("Chorus", chorus);
  s.AddSection("Solo", chorus);
  s.AddSection("Chorus", chorus);
  s.AddSection("End", "D5");
  Track& voice = s.AddTrack("Voices", 0, kVoiceOohs, 96, 64);
  Track& lead = s.AddTrack("Lead guitar", 1, kOverdrive, 96, 80);
  Track& rhythm = s.AddTrack("Rhythm guitar", 2, kDistortion, 100, 30);
  Track& clean = s.AddTrack("Clean guitar", 3, kCleanGuitar, 88, 98);
  Track& bass = s.AddTrack("Bass", 4, kPickBass, 112, 64);
  Track& drums = s.AddTrack("Drums", kDrumChannel, 0, 104, 64);
  Rng rng(245);
  const MelodyStyle sung{
      {"x-x-x---", "x---x-x-", "--x-x-x-", "x-xx----"}, {"x-------", "x---x---"}, 57, 72, 88, 15};
  const MelodyStyle hook{{"x-x-x-x-", "x---x---", "x.x.x---"}, {"x-------"}, 62, 77, 100, 20};
  const MelodyStyle solo{
      {"xxxxxxxx", "x.xxx.xx", "xxx-xxx-", "x-xxxx-x"}, {"x.x.x---"}, 62, 86, 104, 30};
  const int solo0 = SectionStart(s, "Solo"), end = SectionStart(s, "End");
  for (int n = 0; n < 2; ++n) {
    const int v = SectionStart(s, "Verse", n);
    Melody(s, voice, v, v + 8, sung, rng);
    Arpeggio(s, clean, v, v + 8, "xxxxxxxx", 50, {0, 1, 2, 1, 3, 1, 2, 1}, 66);
    Bass(s, bass, v, v + 8, BassStyle::Root, "x-x-x-x-", 38, 80);
    Drums(s, drums, v, v + 8,
          {{kKick, "x.......x.x....."},
           {kSnare, "....x.......x..."},
           {kClosedHat, "x.x.x.x.x.x.x.x."}},
          76);
  }
  for (int n = 0; n < 3; ++n) {
    const int c = SectionStart(s, "Chorus", n);
    Melody(s, lead, c, c + 8, hook, rng);
  }
  Melody(s, lead, solo0, solo0 + 8, solo, rng);
  // The loud parts: the intro, the first chorus, and the second chorus through the end.
  const int chorus0 = SectionStart(s, "Chorus", 0), chorus1 = SectionStart(s, "Chorus", 1);
  // The ranges are bars 0 to 3, 12 to 19 and 28 to 51. With the verses at 4 to 11 and 20 to 27
  // they cover the song up to End without gap or overlap, so the bass and drum patterns are laid
  // once per bar.
  for (const auto& [from, to] :
       {std::pair{0, 4}, std::pair{chorus0, chorus0 + 8}, std::pair{chorus1, end}}) {
    // A two-note chord still fills three voices by doubling: D5 near 50 gives 45, 50, 57.
    Comp(s, rhythm, from, to, "x-x-x-xx", 50, 3, 92);
    Bass(s, bass, from, to, BassStyle::Root, "xxxxxxxx", 38, 100);
    // Note 49, the one Crash strikes, marks the four beats here where the verses have a closed
    // hat.
    Drums(s, drums, from, to,
          {{kKick, "x.....x.x......."}, {kSnare, "....X.......X..."}, {49, "x.x.x.x."}});
    Crash(s, drums, from, 110);
  }
  for (int bar : {3, 11, 27, 43}) Fill(s, drums, bar, 108);
  Bass(s, bass, end, end + 1, BassStyle::Root, "X-------", 38);
  Ending(s, drums, {&rhythm, &lead}, 50);
  return s;
}

Song PianoMan() {
  Song s;
  s.title = "Piano, Man";
  s.bpm = 168;
  // Three beats make a bar of 1440 ticks, so the six-step grids stand for eighths of 240. It is
  // set before any part is laid, since BarTicks reads it each time.
  s.beatsPerBar = 3;
  s.scale = ScaleOf(0, kMajor);
  const std::string a = "C|G|F|C|F|C|D7|G|C|G|F|C|F|G|C|C";
  const std::string b = "Am|Am|F|F|C|C|D7|G";
  s.AddSection("Intro", "C|G|F|G");
  s.AddSection("A", a);
  s.AddSection("B", b);
  s.AddSection("A", a);
  s.AddSection("B", b);
  s.AddSection("A", a);
  s.AddSection("End", "F|G|C|C");
  Track& harmonica = s.AddTrack("Harmonica", 0, kHarmonica, 96, 76);
  Track& right = s.AddTrack("Piano right hand", 1, kPiano, 92, 56);
  Track& left = s.AddTrack("Piano left hand", 2, kPiano, 96, 48);
  Track& accordion = s.AddTrack("Accordion", 3, kAccordion, 66, 96);
  Track& bass = s.AddTrack("Bass", 4, kAcousticBass, 96, 64);
  Track& drums = s.AddTrack("Drums", kDrumChannel, 0, 70, 64);
  Rng rng(246);
  const MelodyStyle tune{
      {"x-x-x-", "x---xx", "x-xxx-", "xx-x-x", "x---x-"}, {"x-----", "x---x-"}, 62, 81, 92, 20};
  const int end = SectionStart(s, "End");
  Melody(s, right, 4, SectionStart(s, "B"), tune, rng);
  // Phrases are kept by track name, so the harmonica makes its own tune for A rather than taking
  // over the piano's.
  Melody(s, harmonica, SectionStart(s, "B"), end, tune, rng);
  Comp(s, right, 0, end, "..x-x-", 64, 3, 66);
  Bass(s, left, 0, end, BassStyle::RootFifth, "x-----", 43);
  Bass(s, bass, SectionStart(s, "A", 1), end, BassStyle::RootFifth, "x-----", 31, 90);
  for (int n = 0; n < 2; ++n) {
    const int c = SectionStart(s, "B", n);
    Pad(s, accordion, c, c + 8, 64, 3, 60);
  }
  Drums(s, drums, SectionStart(s, "A", 1), end,
        {{kKick, "x....."}, {kPedalHat, "..x.x."}, {kRim, "....o."}});
  Pad(s, left, end, Bars(s), 48, 2, 80);
  Pad(s, right, end, Bars(s), 64, 4, 70);
  Pad(s, harmonica, Bars(s) - 2, Bars(s), 72, 1, 84);
  return s;
}

Song RevItUp() {
  Song s;
  s.title = "Rev It Up";
  s.bpm = 172;
  s.scale = ScaleOf(9, kMixolydian);
  const std::string blues = "A7|A7|A7|A7|D7|D7|A7|A7|E7|D7|A7|E7";
  s.AddSection("Intro", "E7|D7|A7|E7");
  s.AddSection("Head", blues, 2);
  s.AddSection("Sax", blues);
  s.AddSection("Guitar", blues);
  s.AddSection("Head", blues);
  s.AddSection("End", "A7|A7");
  Track& sax = s.AddTrack("Tenor sax", 0, kTenor, 104, 70);
  Track& guitar = s.AddTrack("Guitar", 1, kOverdrive, 90, 34);
  Track& lead = s.AddTrack("Lead guitar", 2, kOverdrive, 100, 90);
  Track& piano = s.AddTrack("Piano", 3, kPiano, 96, 56);
  Track& bass = s.AddTrack("Bass", 4, kPickBass, 110, 64);
  Track& drums = s.AddTrack("Drums", kDrumChannel, 0, 104, 64);
  Rng rng(247);
  const MelodyStyle head{
      {"x.x.x.x-", "x-x.xx.x", "xxx.x-..", "x.x.x---"}, {"x-------", "x.x.x---"}, 61, 81, 100, 20};
  const MelodyStyle hot{
      {"xxxxxxxx", "x.xxxxxx", "xx.xxx.x", "xxxx-xx."}, {"x.x.x---"}, 60, 86, 104, 30};
  const int sax0 = SectionStart(s, "Sax"), gtr0 = SectionStart(s, "Guitar");
  const int end = SectionStart(s, "End");
  Melody(s, sax, 4, sax0, head, rng);
  Melody(s, sax, sax0, gtr0, hot, rng);
  Melody(s, lead, gtr0, gtr0 + 12, hot, rng);
  // Head returns at bar 52, and its twelve bars replay the three four-bar phrases stored from the
  // first one.
  Melody(s, sax, gtr0 + 12, end, head, rng);
  Comp(s, guitar, 0, end, ".x.x.x.x", 57, 2, 84);
  Comp(s, piano, 0, end, "x.xx.xx.", 72, 3, 68);
  // The bases 45 and 33 are an octave apart, and so are the two lines. Over A7 the bass plays 33,
  // 37, 40, 42, 43, 42, 40, 37.
  Bass(s, piano, 0, end, BassStyle::Boogie, "xxxxxxxx", 45, 80);
  Bass(s, bass, 0, end, BassStyle::Boogie, "xxxxxxxx", 33);
  Drums(s, drums, 0, end, {{kKick, "x...x..."}, {kSnare, "..X...X."}, {kRide, "xxxxxxxx"}});
  // Each twelve-bar chorus from bar 4 to 63 opens with a crash and closes with a fill. The step of
  // 12 depends on the sections between Intro and End keeping that length.
  for (int bar = 4; bar < end; bar += 12) {
    Crash(s, drums, bar, 104);
    Fill(s, drums, bar + 11, 100);
  }
  // Fills the first bar of End and leaves the second to Ending's chord. At level 90 the normal
  // hits come to 76 and the accent to 100.
  Drums(s, drums, end, end + 1, {{kSnare, "xxxxxxxX"}}, 90);
  Ending(s, drums, {&guitar, &piano, &sax}, 64);
  return s;
}

Song SpyGuy() {
  Song s;
  s.title = "Spy Guy";
  s.bpm = 132;
  s.scale = ScaleOf(4, kMinor);
  const std::string a = "Em|Em#5|Em6|Em#5|Em|Em#5|Em6|Em#5";
  const std::string b = "Cmaj7|Cmaj7|Am7|Am7|F#m7b5|F#m7b5|B7b9|B7b9";
  s.AddSection("Intro", "Em|Em#5|Em6|Em#5");
  s.AddSection("A", a, 2);
  s.AddSection("B", b);
  s.AddSection("A", a);
  s.AddSection("B", b);
  s.AddSection("A", a);
  s.AddSection("End", "EmM7|EmM7");
  Track& guitar = s.AddTrack("Surf guitar", 0, kCleanGuitar, 104, 44);
  // AddTrack has no reverb argument, so the default of 40 is replaced here; WriteMidi reads it
  // later.
  guitar.reverb = 90;
  Track& line = s.AddTrack("Strings line", 1, kStrings, 76, 84);
  Track& brass = s.AddTrack("Brass", 2, kBrass, 92, 70);
  Track& vibes = s.AddTrack("Vibraphone", 3, kVibraphone, 70, 100);
  Track& organ = s.AddTrack("Organ", 4, kDrawbarOrgan, 60, 30);
  Track& bass = s.AddTrack("Bass", 5, kFingerBass, 110, 64);
  Track& drums = s.AddTrack("Drums", kDrumChannel, 0, 96, 64);
  Rng rng(248);
  const MelodyStyle tune{
      {"x--x--x-x-------", "x-x-x-x-x--x----", "----x-x-x-x-x---", "x---x--x--x-x---"},
      {"x---------------", "x-x-x-----------"},
      52,
      71,
      100,
      20};
  const int end = SectionStart(s, "End");
  Melody(s, guitar, 4, end, tune, rng);
  // The creeping line of the minor chord's fifth: B, C, C sharp, C, one step a bar.
  static const int kCreep[4] = {71, 72, 73, 72};
  // `bar % 4` keeps step with the chords because each section up to End is a multiple of four bars
  // long: Em, Em#5, Em6 and Em#5 contain these four notes in turn. The B sections have other
  // chords and are skipped.
  for (int bar = 0; bar < end; ++bar) {
    if (s.bars[static_cast<std::size_t>(bar)].section == "B") continue;
    line.Add(s.BarStart(bar), s.BarTicks() - 20, kCreep[bar % 4], 78);
  }
  for (int n = 0; n < 2; ++n) {
    const int c = SectionStart(s, "B", n);
    Comp(s, brass, c, c + 8, "X.......x.x.....", 64, 4, 90);
    Pad(s, organ, c, c + 8, 60, 3, 56);
    Drums(s, drums, c, c + 8, {{kHighBongo, "x.xx..x.x.xx..x."}, {kLowBongo, "....x.......x..."}},
          80);
    Crash(s, drums, c, 100);
  }
  Echo(guitar, vibes, 12, 0, 30, s.BarStart(end));
  // Three hits: over E with base 28 they are 28, 23 and 28. The 23 is exactly base - 5, the lowest
  // fifth Bass leaves in place.
  Bass(s, bass, 0, end, BassStyle::RootFifth, "x-.xx-.-", 28);
  Drums(s, drums, 0, end,
        {{kRide, "x.x.x.x.x.x.x.x."}, {kKick, "x.....x...x....."}, {kRim, "....x.......x..."}});
  for (int bar : {3, 19, 35, 51}) Fill(s, drums, bar, 92);
  Bass(s, bass, end, end + 2, BassStyle::Root, "x-------", 28);
  Ending(s, drums, {&brass, &organ, &guitar}, 59);
  return s;
}

}  // namespace
}  // namespace songgen

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vellora_songgen OUTDIR\n");
    return 2;
  }
  using Maker = songgen::Song (*)();
  // Position decides the file number, from 237 for BigBand to 248 for SpyGuy. The random seeds are
  // written inside the songs, so a change of order here renames files without changing their
  // music.
  const Maker songs[] = {songgen::BigBand,        songgen::Casino,      songgen::CityLife,
                         songgen::ClassicalScene, songgen::CountryBlue, songgen::DayDream,
                         songgen::Funk,           songgen::Groove,      songgen::Grunge,
                         songgen::PianoMan,       songgen::RevItUp,     songgen::SpyGuy};
  int id = 237;
  for (const Maker make : songs) {
    const std::vector<std::uint8_t> bytes = songgen::WriteMidi(make());
    const std::string path = std::string(argv[1]) + "/song-" + std::to_string(id++) + ".mid";
    // The directory must already exist, as fopen creates the file but no folders.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // The tests run left to right, so a null file is not written to. fclose counts as part of the
    // write because buffered bytes may fail only when they are flushed.
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() ||
        std::fclose(f) != 0) {
      std::fprintf(stderr, "vellora_songgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
