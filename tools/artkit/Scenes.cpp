// The seaside pictures: a small grammar of compositions (what the picture shows and how it is
// framed) put together from the backdrops, props and figures, lit by a time of day. Each deck
// has its theme: the compositions and times it draws from. The pip cards walk through them so
// that no two cards of a deck share a picture; the Aces carry a medallion and the court cards a
// figure, in front of the deck's scenery. Subjects keep clear of the two corners where the
// overlay puts the index.
#include "tools/artkit/Scenes.h"

#include <cmath>
#include <vector>

#include "tools/artkit/SceneKit.h"

namespace art {
namespace {

using namespace scene;

constexpr Rgb kWhite{1, 1, 1};
// The length and order both matter: Pick and other callers index it with a hard-coded 0 to 7 or
// modulo 8, and TurtleSwimming works out fixed positions in it. Adding, dropping or moving a
// colour changes the pictures of every deck that draws from it.
const Rgb kBright[8] = {Hex(0xE8423A), Hex(0x2F5FB3), Hex(0xF2B134), Hex(0x2BA59A),
                        Hex(0xF08A4B), Hex(0x8E44AD), Hex(0xFFFFFF), Hex(0xD83A7A)};

// Each call takes one number from the generator, so an extra Pick early in a composition shifts
// all the random values that follow it in that card.
Rgb Pick(Rng& rng) { return kBright[rng.Int(0, 7)]; }
Rgb PickOther(Rng& rng, Rgb not_this) {
  Rgb c = Pick(rng);
  if (c.r == not_this.r && c.g == not_this.g && c.b == not_this.b)
    c = kBright[(rng.Int(0, 6) + 1) % 8];
  return c;
}

using Composition = void (*)(cairo_t*, Scene&, Rng&);

// Sets the horizon, the shoreline and the sun, in that order, and runs first in each composition
// because the later positions are measured from s.horizon and s.shore. Heights grow downwards.
// With 52, 64, 12, 20 the horizon falls between 52 and 64 and the shore between 64 and 84.
void Frame(Scene& s, Rng& rng, double h0, double h1, double shore0, double shore1) {
  s.horizon = rng.Uniform(h0, h1);
  // A shore0 above 200 is a switch for open water: the shoreline goes to 300, far below everything
  // the compositions draw, and shore1 is ignored. In that case no random number is used for the
  // shore, so turning a beach scene into a sea scene also shifts its later draws.
  s.shore = shore0 > 200 ? 300 : s.horizon + rng.Uniform(shore0, shore1);
  PlaceSun(s, rng);
}

// ---- Beach days ----

void ParasolDay(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 52, 64, 12, 20);
  Beach(cr, s, rng);
  // Half of the cards get a distant boat: it sits 3 units under the horizon at a scale of 0.6, on
  // the right where the parasol leaves room.
  if (rng.Int(0, 1))
    SailBoat(cr, rng.Uniform(50, 72), s.horizon + 3, 0.6, s.Tone(kWhite), s.Tone(Hex(0x2A2A30)));
  const double px = rng.Uniform(34, 54), ground = rng.Uniform(s.shore + 26, 104);
  // Things are painted from back to front, as nothing sorts them by depth. The towel goes down
  // first so that the parasol pole stands over it, and the sitting figure comes last because it is
  // 6 units nearer than the pole.
  Towel(cr, px - 26 + rng.Uniform(0, 6), ground - 2, rng.Uniform(-0.25, 0.15), s.Tone(Pick(rng)));
  Parasol(cr, px, ground, rng.Uniform(0.85, 1.05), s.Tone(Pick(rng)), s.Tone(kWhite),
          s.Tone(Hex(0x6B4A2B)));
  if (rng.Int(0, 2) == 0) Person(cr, s, px + 12, ground + 6, 20, Pose::Sit, SomeOutfit(rng));
}

void SandcastleCloseUp(cairo_t* cr, Scene& s, Rng& rng) {
  // A high horizon, 34 to 44, makes the viewer look down on the sand and gives the lower part of
  // the picture to the castle. The other close-ups use the same device.
  Frame(s, rng, 34, 44, 8, 14);
  Beach(cr, s, rng, 1);
  const double x = rng.Uniform(40, 50), ground = rng.Uniform(100, 108);
  // A soft shadow, black at 15 percent, grounds the castle. It has to come before the castle, or
  // it would darken the walls instead of the sand.
  Ellipse(cr, x + 3, ground, 24, 3.5);
  FillIn(cr, {0, 0, 0}, 0.15);
  Sandcastle(cr, x, ground, rng.Uniform(1.1, 1.35), s.Tone(Hex(0xE2BE7E)), s.Tone(Pick(rng)));
  Bucket(cr, x - 20, ground + 14, 0.9, s.Tone(Pick(rng)));
  Spade(cr, x + 22, ground + 6, 1, 0.5, s.Tone(Pick(rng)));
  for (int i = 0; i < 3; ++i)
    Shell(cr, rng.Uniform(26, 66), rng.Uniform(112, 122), 0.7, rng.Uniform(-1, 1),
          s.Tone(Hex(0xF4E6D8)));
}

void BeachHuts(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 50, 58, 10, 16);
  Beach(cr, s, rng);
  const int n = rng.Int(3, 4);
  // Four huts are narrower than three so that the row still fits. The step is w + 3: three huts
  // start near 18, 36 and 54, four near 18, 33, 48 and 63. The jitter of one unit each way can
  // take at most 2 of the 3 units between neighbours, so the huts do not touch.
  const double w = n == 3 ? 15 : 12, ground = rng.Uniform(98, 104);
  for (int i = 0; i < n; ++i) {
    const double x = 18 + i * (w + 3) + rng.Uniform(-1, 1);
    Hut(cr, x, ground, w, w * 1.25, s.Tone(Pick(rng)), s.Tone(Hex(0xF4F1E8)), s.Dark());
  }
  Person(cr, s, rng.Uniform(30, 60), rng.Uniform(112, 118), 16, Pose::Walk, SomeOutfit(rng),
         rng.Int(0, 1));
}

void KiteFlyer(cairo_t* cr, Scene& s, Rng& rng) {
  // The horizon lies low, at 82 to 92, to leave most of the picture as sky for the kite.
  Frame(s, rng, 82, 92, 6, 10);
  Beach(cr, s, rng, 3);
  const double kx = rng.Uniform(46, 66), ky = rng.Uniform(30, 44);
  const double px = rng.Uniform(26, 40), feet = rng.Uniform(116, 122);
  // The string is painted before the kite and the figure so that both cover its ends. It starts at
  // feet - 26, which matches the size of 26 given to the figure, at the raised hand. Changing the
  // size or the pose means moving this point too.
  cairo_move_to(cr, px + 5, feet - 26);
  cairo_curve_to(cr, px + 16, feet - 50, kx - 8, ky + 30, kx, ky + 8);
  StrokeIn(cr, 0.5, s.Tone(Hex(0x2A2A30)), 0.6);
  Kite(cr, kx, ky, rng.Uniform(1.1, 1.5), rng.Uniform(-0.4, 0.3), s.Tone(Pick(rng)),
       s.Tone(Pick(rng)));
  Person(cr, s, px, feet, 26, Pose::Reach, SomeOutfit(rng));
  if (rng.Int(0, 1)) Dog(cr, px + 18, feet, 1, s.Tone(Hex(0xC88A4A)), true);
}

void DogOnTheSand(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 54, 64, 14, 22);
  Beach(cr, s, rng);
  const double ground = rng.Uniform(104, 114), x = rng.Uniform(32, 50);
  const Rgb coats[4] = {Hex(0xC88A4A), Hex(0x3A2A20), Hex(0xF0E6D0), Hex(0x8A5A30)};
  Dog(cr, x, ground, rng.Uniform(1.6, 2.0), s.Tone(coats[rng.Int(0, 3)]), true);
  BeachBall(cr, x + rng.Uniform(20, 26), ground - rng.Uniform(14, 24), 5, rng.Uniform(0, 3));
  // Paw prints trail off to the left at x - 12, x - 19, x - 26 and x - 33. The remainder of i puts
  // every second one 2 units lower, so that they read as two rows of feet.
  for (int i = 0; i < 4; ++i) Ellipse(cr, x - 12 - i * 7, ground + 2 + (i % 2) * 2, 1.6, 0.8);
  FillIn(cr, {0, 0, 0}, 0.2);
}

void CrabCloseUp(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 28, 36, 6, 10);
  Beach(cr, s, rng, 0);
  const double x = rng.Uniform(40, 50), y = rng.Uniform(78, 90);
  Ellipse(cr, x, y + 7, 14, 2.5);
  FillIn(cr, {0, 0, 0}, 0.15);
  const Rgb crabs[3] = {Hex(0xE0502E), Hex(0xD8743A), Hex(0xC83A3A)};
  Crab(cr, x, y, rng.Uniform(2.0, 2.5), s.Tone(crabs[rng.Int(0, 2)]));
  // Shells alternate between two tints by the parity of i, and lie at 104 or lower, in front of
  // the crab, whose own centre is at 90 or higher up.
  for (int i = 0; i < 4; ++i)
    Shell(cr, rng.Uniform(22, 66), rng.Uniform(104, 120), rng.Uniform(0.6, 0.9), rng.Uniform(-1, 1),
          s.Tone(i % 2 ? Hex(0xF4E6D8) : Hex(0xF0B8A0)));
}

void StillLife(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 32, 40, 6, 12);
  Beach(cr, s, rng, 1);
  // The towels are laid first and overlap in height, the second a little nearer. The sunglasses
  // are painted after them, at a height between the two, so that they can rest on the cloth.
  Towel(cr, rng.Uniform(10, 20), rng.Uniform(66, 76), rng.Uniform(-0.3, -0.1), s.Tone(Pick(rng)));
  Towel(cr, rng.Uniform(16, 24), rng.Uniform(76, 82), rng.Uniform(-0.3, -0.1), s.Tone(Pick(rng)));
  Sunglasses(cr, rng.Uniform(38, 50), rng.Uniform(70, 76), 1.5, s.Tone(Pick(rng)));
  Starfish(cr, rng.Uniform(54, 62), rng.Uniform(92, 100), 8, rng.Uniform(0, 1),
           s.Tone(Hex(0xF08A4B)));
  Shell(cr, rng.Uniform(28, 40), rng.Uniform(100, 110), 1.3, rng.Uniform(-0.5, 0.5),
        s.Tone(Hex(0xF6E4D4)));
}

void Deckchairs(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 56, 66, 10, 16);
  Beach(cr, s, rng);
  const double ground = rng.Uniform(102, 110), x = rng.Uniform(28, 36);
  const Rgb a = Pick(rng);
  Deckchair(cr, x, ground, 1.5, s.Tone(a), s.Tone(Hex(0x8A6238)));
  Deckchair(cr, x + 24, ground + 2, 1.5, s.Tone(PickOther(rng, a)), s.Tone(Hex(0x8A6238)));
  // The chairs stand 24 apart, so x + 12 is midway between them, and ground + 12 brings the bucket
  // in front of both.
  if (rng.Int(0, 1)) Bucket(cr, x + 12, ground + 12, 0.7, s.Tone(Pick(rng)));
}

void IceCreamStand(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 58, 68, 12, 18);
  Beach(cr, s, rng);
  const double x = rng.Uniform(38, 50);
  IceCream(cr, x, rng.Uniform(112, 118), rng.Uniform(2.2, 2.6), s.Tone(Hex(0xFFE8C8)),
           s.Tone(Pick(rng)));
  if (rng.Int(0, 1)) Gull(cr, rng.Uniform(50, 70), rng.Uniform(20, 34), 1.3, s.Tone(Hex(0x3A3F48)));
}

void Swimmers(cairo_t* cr, Scene& s, Rng& rng) {
  // The shore starts 62 to 72 below the horizon, so the water fills most of the picture while a
  // strip of beach remains at the bottom. Both values stay under the limit of 200 that Frame takes
  // for open water.
  Frame(s, rng, 38, 46, 62, 72);
  Beach(cr, s, rng);
  // A line of floats marks the bathing area.
  const double ly = rng.Uniform(s.horizon + 12, s.horizon + 20);
  // Nine floats run from x = 22 to x = 70, and each lies 0.6 lower than the one before, so the
  // rope drops 4.8 in all and seems to come slightly towards the viewer.
  for (int i = 0; i < 9; ++i) {
    // Cairo joins an arc to the current point with a straight line if there is one. Starting a new
    // path before each circle prevents a stray edge from whatever was drawn before.
    cairo_new_path(cr);
    cairo_arc(cr, 22 + i * 6, ly + i * 0.6, 1.2, 0, 2 * M_PI);
    FillIn(cr, s.Tone(i % 2 ? kWhite : Hex(0xE8423A)));
  }
  const int n = rng.Int(2, 3);
  // The swimmers must stay in the water: the lowest possible one is at ly + 34, and ly is at most
  // s.horizon + 20, which gives s.horizon + 54, still above the earliest shoreline at s.horizon +
  // 62. Check this sum when changing any of the ranges.
  for (int i = 0; i < n; ++i)
    Person(cr, s, 28 + i * 16 + rng.Uniform(-3, 3), ly + 14 + rng.Uniform(0, 20), 20, Pose::Swim,
           SomeOutfit(rng), rng.Int(0, 1));
  Buoy(cr, rng.Uniform(60, 68), ly - 2, 0.8, s.Tone(Hex(0xF2B134)));
}

void Lifeguard(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 52, 60, 12, 18);
  Beach(cr, s, rng);
  const double x = rng.Uniform(36, 50), ground = rng.Uniform(106, 112);
  LifeguardTower(cr, x, ground, rng.Uniform(1.5, 1.8),
                 s.Tone(rng.Int(0, 1) ? Hex(0xE8423A) : Hex(0xF2B134)), s.Tone(Hex(0xE8DCC8)));
  Surfboard(cr, x - 20, ground - 10, 24, -0.15, s.Tone(Hex(0xE8423A)), s.Tone(kWhite));
}

void PierView(cairo_t* cr, Scene& s, Rng& rng) {
  // The shore is at least 40 below the horizon and the deck of the pier at most 22 below it, so
  // the pier always stands over water.
  Frame(s, rng, 60, 70, 40, 50);
  Beach(cr, s, rng);
  const double y = s.horizon + rng.Uniform(14, 22);
  Pier(cr, s, 20, y, 86, 10, Hex(0x8A6238));
  for (int i = 0; i < 3; ++i) {
    const double x = 28 + i * 18;
    // Each lamp post is 12 tall from y - 14, so its foot is at y - 2, the same level as the feet
    // of the figure on the pier.
    cairo_rectangle(cr, x, y - 14, 0.9, 12);
    FillIn(cr, s.Tone(Hex(0x2A2A30)));
    cairo_new_path(cr);
    cairo_arc(cr, x + 0.45, y - 15, 1.6, 0, 2 * M_PI);
    // After dark the lamps take their warm colour directly, without Tone, so that the night light
    // does not change it. The windows in Harbour are lit in the same way.
    FillIn(cr, s.Dark() ? Hex(0xFFD070) : s.Tone(Hex(0xF4F1E8)));
  }
  Person(cr, s, rng.Uniform(40, 60), y - 2, 12, Pose::Stand, SomeOutfit(rng));
  Birds(cr, s, rng, 2, 36, 72, 16, 36);
}

void RowboatAshore(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 54, 62, 16, 24);
  Beach(cr, s, rng);
  const double x = rng.Uniform(40, 50), y = rng.Uniform(100, 108);
  Rowboat(cr, x, y, rng.Uniform(2.0, 2.4), s.Tone(Pick(rng)), s.Tone(kWhite));
  Post(cr, x - 26, y + 10, y - 12, s.Tone(Hex(0x7A5230)));
  // The mooring rope runs from the post to the boat. Both control points lie lower than the two
  // ends, which makes it sag. The offsets are tied to x and y of the boat, as is the post, so the
  // three move together.
  cairo_move_to(cr, x - 24, y - 8);
  cairo_curve_to(cr, x - 18, y + 4, x - 14, y + 2, x - 12, y - 4);
  StrokeIn(cr, 0.8, s.Tone(Hex(0xD8C8A0)));
}

void BallAndBucket(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 36, 46, 6, 12);
  Beach(cr, s, rng, 1);
  BeachBall(cr, rng.Uniform(36, 46), rng.Uniform(78, 86), rng.Uniform(11, 13), rng.Uniform(0, 3));
  Bucket(cr, rng.Uniform(58, 64), rng.Uniform(104, 110), 1.5, s.Tone(Pick(rng)));
  Spade(cr, rng.Uniform(24, 30), rng.Uniform(104, 112), 1.2, rng.Uniform(-0.6, -0.2),
        s.Tone(Pick(rng)));
}

void FamilyAtTheWater(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 54, 62, 22, 30);
  Beach(cr, s, rng);
  // Feet are placed from the shoreline, 14 to 22 below it, so the group stays at the water's edge
  // wherever the horizon falls. The third figure is the smallest, at 16 against 30 and 28, and
  // stands a little nearer.
  const double feet = rng.Uniform(s.shore + 14, s.shore + 22), x = rng.Uniform(28, 36);
  Person(cr, s, x, feet, 30, Pose::Stand, SomeOutfit(rng));
  Person(cr, s, x + 14, feet + 1, 28, Pose::Wave, SomeOutfit(rng));
  Person(cr, s, x + 28, feet + 4, 16, Pose::Stand, SomeOutfit(rng), true);
  Bucket(cr, x + 34, feet + 6, 0.6, s.Tone(Pick(rng)));
}

void CoupleWalking(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 58, 70, 24, 32);
  Beach(cr, s, rng);
  const double feet = rng.Uniform(s.shore + 12, s.shore + 20), x = rng.Uniform(30, 44);
  // One draw serves both figures so that they walk the same way, and the footprints below depend
  // on it as well.
  const bool left = rng.Int(0, 1);
  Person(cr, s, x, feet, 30, Pose::Walk, SomeOutfit(rng), left);
  Person(cr, s, x + 11, feet, 27, Pose::Walk, SomeOutfit(rng), left);
  for (int i = 0; i < 6; ++i) {
    // Prints must trail behind the walkers. Going left they run from x + 14 to x + 39, going right
    // from x - 6 back to x - 31, with alternate ones 1.5 lower for the two feet.
    Ellipse(cr, x + (left ? 14 : -6) + (left ? 1 : -1) * i * 5, feet + 2 + (i % 2) * 1.5, 1.3, 0.6);
  }
  FillIn(cr, {0, 0, 0}, 0.2);
  // The lower limit for the birds follows the horizon, 12 units above it, so that they stay in the
  // sky. The horizon is at least 58 here, so the limit is at least 46 and the range from 18 cannot
  // turn over.
  Birds(cr, s, rng, 3, 40, 74, 18, s.horizon - 12);
}

void Boards(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 50, 58, 14, 20);
  Beach(cr, s, rng);
  const double ground = rng.Uniform(108, 114);
  const int n = rng.Int(3, 4);
  for (int i = 0; i < n; ++i) {
    // The spacing divides a fixed span of 36, so the first board is near 26 and the last near 62
    // for either count: 18 apart for three, 12 apart for four. The constant is floating point to
    // keep the division exact for other counts, and n has to be at least 2.
    const double x = 26 + i * (36.0 / (n - 1)) + rng.Uniform(-2, 2);
    Surfboard(cr, x, ground - 22, 46 + rng.Uniform(-4, 4), rng.Uniform(-0.12, 0.12),
              s.Tone(Pick(rng)), s.Tone(Pick(rng)));
  }
}

// A curling wave with a surfer on its face, from the shore or from out in the water.
void CurlingWave(cairo_t* cr, Scene& s, Rng& rng) {
  // Framed as open water, so the backdrop has no shoreline. The strip of sand in the foreground
  // uses the local height beach instead, and is painted at the very end.
  Frame(s, rng, 38, 48, 300, 300);
  Beach(cr, s, rng, 1);
  const double beach = rng.Uniform(106, 114);
  const double cx = rng.Uniform(44, 54), crest = s.horizon + rng.Uniform(8, 14);
  const Rgb lit = s.Tone(Hex(0x4CCCC2)), deep = s.Tone(Hex(0x086A7A));
  // The outline of the wave climbs from the left edge to the crest, goes over the top to cx + 20,
  // curls back under itself to (cx + 12, crest + 24), and then runs out to the right edge. It is
  // closed along the height of the beach.
  cairo_new_path(cr);
  cairo_move_to(cr, kPx - 1, beach - 6);
  cairo_curve_to(cr, kPx + 14, beach - 10, cx - 30, crest + 30, cx - 12, crest + 4);
  cairo_curve_to(cr, cx - 4, crest - 4, cx + 12, crest - 4, cx + 20, crest + 8);
  cairo_curve_to(cr, cx + 24, crest + 16, cx + 20, crest + 24, cx + 12, crest + 24);
  cairo_curve_to(cr, cx + 18, crest + 26, kRight - 10, crest + 12, kRight + 1, crest + 10);
  cairo_line_to(cr, kRight + 1, beach);
  cairo_line_to(cr, kPx - 1, beach);
  cairo_close_path(cr);
  // The gradient runs from the lit green at the upper left to the deep one at the lower right.
  // Cairo keeps its own reference while the pattern is the source, so it can be destroyed once the
  // fill is done.
  cairo_pattern_t* face = cairo_pattern_create_linear(kPx, crest, cx + 10, beach);
  cairo_pattern_add_color_stop_rgb(face, 0, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(face, 1, deep.r, deep.g, deep.b);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
  // The barrel under the lip, and the foam along the crest.
  cairo_new_path(cr);
  cairo_move_to(cr, cx + 6, crest + 10);
  cairo_curve_to(cr, cx + 14, crest + 10, cx + 16, crest + 20, cx + 11, crest + 22);
  cairo_curve_to(cr, cx + 4, crest + 24, cx + 2, crest + 14, cx + 6, crest + 10);
  FillIn(cr, Shade(deep, 0.7));
  // The foam retraces the lip of the outline above: the first curve ends at the same point, (cx +
  // 20, crest + 8), and is shaped to match. Reshape the two together, or the white line will leave
  // the edge of the wave.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 16, crest + 8);
  cairo_curve_to(cr, cx - 6, crest - 4, cx + 12, crest - 4, cx + 20, crest + 8);
  cairo_curve_to(cr, cx + 23, crest + 14, cx + 21, crest + 20, cx + 15, crest + 22);
  SetColour(cr, s.Tone(kWhite), 0.95);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Ten drops of spray are scattered from cx - 14 to cx + 20, the width of the crest, to break up
  // the smooth stroke.
  for (int i = 0; i < 10; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, cx - 14 + rng.Uniform(0, 34), crest + rng.Uniform(-4, 4), rng.Uniform(0.6, 1.5),
              0, 2 * M_PI);
    FillIn(cr, s.Tone(kWhite), 0.85);
  }
  // The surfer rides down the face ahead of the curl.
  const double sx = cx - rng.Uniform(18, 24), sy = crest + rng.Uniform(30, 38);
  // An angle of zero stands a board upright, as in Boards, so a quarter turn lays it flat and the
  // 0.3 tilts it along the slope. The board comes before the surfer so that the feet are on top.
  Surfboard(cr, sx, sy + 1, 20, M_PI / 2 - 0.3, s.Tone(Pick(rng)), s.Tone(kWhite));
  Person(cr, s, sx, sy, 20, Pose::Surf, SomeOutfit(rng));
  // The sand is painted last to cover the straight lower edge of the wave, which was closed at
  // this same height.
  Sand(cr, s, beach);
}

// ---- Boats and sea ----

void Sailing(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 50, 62, 300, 300);
  Beach(cr, s, rng, rng.Int(1, 3));
  if (rng.Int(0, 1))
    FarIsland(cr, s, rng.Uniform(24, 70), rng.Uniform(20, 40), rng.Uniform(4, 8), false);
  const int n = rng.Int(1, 3);
  for (int i = 0; i < n; ++i) {
    // A single yacht is large and close. In a group the sizes start at 0.8, 1.25 and 1.7 and the
    // heights at 6, 26 and 46 below the horizon, each with a little jitter smaller than the step.
    // So the far ones are smaller and painted first, and nearer ones overlap them correctly.
    const double sz = n == 1 ? rng.Uniform(1.8, 2.2) : 0.8 + i * 0.45 + rng.Uniform(0, 0.15);
    const double y = n == 1 ? rng.Uniform(s.horizon + 30, s.horizon + 44)
                            : s.horizon + 6 + i * 20 + rng.Uniform(0, 6);
    const double x = n == 1 ? rng.Uniform(38, 52) : rng.Uniform(26, 62);
    Yacht(cr, x, y, sz, s.Tone(Pick(rng)), s.Tone(kWhite), s.Tone(Pick(rng)), rng.Int(0, 1));
  }
}

void Regatta(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 44, 54, 300, 300);
  Beach(cr, s, rng);
  // The finish line: a committee boat with bunting to a mark.
  const double y = rng.Uniform(s.horizon + 46, s.horizon + 56);
  FishingBoat(cr, 26, y, 1.1, s.Tone(Hex(0xF4F4F0)), s.Tone(Hex(0x1F4E79)));
  Bunting(cr, 20, y - 19, 32, y - 19, 3);
  Buoy(cr, 66, y - 1, 0.9, s.Tone(Hex(0xF08A3A)));
  // The four boats start near x = 24, 37, 50 and 63 in two rows. Odd ones lie 8 lower and are
  // drawn at 0.9 instead of 0.7, so the nearer row is also the larger.
  for (int i = 0; i < 4; ++i)
    SailBoat(cr, 24 + i * 13 + rng.Uniform(-2, 2), s.horizon + 12 + (i % 2) * 8 + rng.Uniform(0, 4),
             0.7 + (i % 2) * 0.2, s.Tone(kBright[(i + rng.Int(0, 7)) % 8]), s.Tone(Hex(0x2A2A30)));
}

void Harbour(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 44, 52, 300, 300);
  Beach(cr, s, rng, 1);
  // A row of houses on the quay across the water.
  const double quay = s.horizon + 10;
  // The rectangle reaches one unit past both sides of the picture, so that no thin line of
  // backdrop shows along the border. Other full-width shapes do the same.
  cairo_rectangle(cr, kPx - 1, quay - 2, kPw + 2, 5);
  FillIn(cr, s.Tone(Hex(0x8A8478)));
  double x = 18;
  // Houses are added until the row passes 86. Each takes 9 to 13 units with its gap, so there are
  // six to eight of them, and the last may run beyond 86.
  while (x < 86) {
    const double w = rng.Uniform(8, 12), h = rng.Uniform(10, 18);
    cairo_rectangle(cr, x, quay - 2 - h, w, h);
    FillIn(cr, s.Tone(kBright[rng.Int(0, 7)]));
    cairo_move_to(cr, x - 0.5, quay - 2 - h);
    cairo_line_to(cr, x + w / 2, quay - 6 - h);
    cairo_line_to(cr, x + w + 0.5, quay - 2 - h);
    cairo_close_path(cr);
    FillIn(cr, s.Tone(Hex(0x8A3A2A)));
    // The two windows start at x + 2 and x + w - 4 and are 2 wide, so each keeps 2 units from its
    // side wall whatever the width. Both go into one path and are filled together.
    for (int i = 0; i < 2; ++i) cairo_rectangle(cr, x + 2 + i * (w - 6), quay - h + 2, 2, 3);
    FillIn(cr, s.Dark() ? Hex(0xFFD070) : s.Tone(Hex(0x2A3A4A)));
    x += w + 1;
  }
  for (int i = 0; i < 3; ++i) {
    // The boats lie 12 apart in depth with a jitter of at most 6, so the loop always paints from
    // far to near. Their size grows with i for the same reason.
    const double bx = 28 + i * 18 + rng.Uniform(-3, 3), by = quay + 22 + i * 12 + rng.Uniform(0, 6);
    if (i % 2)
      FishingBoat(cr, bx, by, 1 + i * 0.2, s.Tone(Pick(rng)), s.Tone(kWhite));
    else
      SailBoat(cr, bx, by, 1 + i * 0.25, s.Tone(kWhite), s.Tone(Pick(rng)));
  }
}

void FishingTrip(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 52, 64, 300, 300);
  Beach(cr, s, rng);
  const double x = rng.Uniform(38, 52), y = rng.Uniform(s.horizon + 30, s.horizon + 44);
  FishingBoat(cr, x, y, rng.Uniform(1.6, 2.0), s.Tone(Pick(rng)), s.Tone(kWhite));
  // The flock is placed relative to the boat, 30 to 50 above it, so that it follows wherever the
  // boat is put.
  Birds(cr, s, rng, 4, x - 10, x + 24, y - 50, y - 30);
}

void Ferry(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 56, 66, 300, 300);
  Beach(cr, s, rng);
  FarIsland(cr, s, rng.Uniform(56, 72), 30, rng.Uniform(8, 12), rng.Int(0, 1));
  Steamer(cr, rng.Uniform(38, 50), rng.Uniform(s.horizon + 24, s.horizon + 34),
          rng.Uniform(1.3, 1.6), s.Tone(rng.Int(0, 1) ? Hex(0x1F3A5A) : Hex(0x8A2A2A)),
          s.Tone(Hex(0xF2B134)));
  Birds(cr, s, rng, 2, 30, 70, 16, 34);
}

void Windsurfer(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 46, 56, 300, 300);
  Beach(cr, s, rng);
  const double x = rng.Uniform(36, 48), y = rng.Uniform(s.horizon + 40, s.horizon + 52);
  Surfboard(cr, x, y, 26, M_PI / 2 + 0.1, s.Tone(kWhite), s.Tone(Pick(rng)));
  cairo_new_path(cr);
  cairo_move_to(cr, x + 2, y - 2);
  cairo_line_to(cr, x + 6, y - 40);
  cairo_curve_to(cr, x + 20, y - 30, x + 22, y - 14, x + 18, y - 4);
  cairo_close_path(cr);
  FillIn(cr, s.Tone(Pick(rng)));
  cairo_move_to(cr, x + 4, y - 22);
  cairo_line_to(cr, x + 19, y - 18);
  StrokeIn(cr, 1.5, s.Tone(kWhite));
  // The rider comes last, in front of both sail and board. All three are placed from x and y, so
  // they can only be moved as a group through those two.
  Person(cr, s, x - 3, y - 1, 22, Pose::Surf, SomeOutfit(rng));
}

void BuoyCloseUp(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 46, 58, 300, 300);
  Beach(cr, s, rng);
  // Depth comes from contrast in scale: the buoy is drawn at about 3, while the sailing boat near
  // the horizon is only 0.6.
  Buoy(cr, rng.Uniform(40, 50), rng.Uniform(100, 108), rng.Uniform(2.8, 3.2),
       s.Tone(rng.Int(0, 1) ? Hex(0xE8423A) : Hex(0x2E9E4A)));
  Gull(cr, rng.Uniform(56, 70), rng.Uniform(s.horizon - 20, s.horizon - 8), 1.5,
       s.Tone(Hex(0x3A3F48)));
  SailBoat(cr, rng.Uniform(24, 36), s.horizon + 4, 0.6, s.Tone(kWhite), s.Tone(Hex(0x2A2A30)));
}

void AnchorOnTheQuay(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 40, 48, 300, 300);
  Beach(cr, s, rng, 1);
  // Weathered boards fill the foreground.
  const double top = rng.Uniform(66, 74);
  for (int i = 0; i < 8; ++i) {
    // Planks are 7.4 high on a step of 8, which leaves a joint of 0.6 between them. The tint
    // cycles through 0.90, 0.95 and 1.00 so that neighbouring boards differ.
    cairo_rectangle(cr, kPx - 1, top + i * 8, kPw + 2, 7.4);
    FillIn(cr, s.Tone(Shade(Hex(0xA07A50), 0.9 + 0.05 * (i % 3))));
  }
  Anchor(cr, rng.Uniform(40, 48), rng.Uniform(96, 102), 2, s.Tone(Hex(0x3A4450)));
  cairo_new_path(cr);
  cairo_arc(cr, rng.Uniform(58, 62), 110, 7, 0, 2 * M_PI);
  cairo_arc(cr, 60, 110, 4, 0, 2 * M_PI);
  StrokeIn(cr, 1.8, s.Tone(Hex(0xD8C8A0)));
}

void Dolphins(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 48, 58, 300, 300);
  Beach(cr, s, rng);
  const int n = rng.Int(1, 2);
  for (int i = 0; i < n; ++i) {
    const double x = 34 + i * 20 + rng.Uniform(-3, 3),
                 y = s.horizon + 30 + i * 14 + rng.Uniform(0, 6);
    Dolphin(cr, x, y, rng.Uniform(1.4, 1.8) - i * 0.2, rng.Uniform(-0.6, -0.3),
            s.Tone(Hex(0x5A7A96)));
    // The foam is painted after the dolphin so that it lies over the body where the two meet.
    Ellipse(cr, x - 14, y + 12, 6, 1.4);
    FillIn(cr, s.Tone(kWhite), 0.8);
  }
}

void Whale(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 50, 60, 300, 300);
  Beach(cr, s, rng);
  WhaleTail(cr, rng.Uniform(40, 50), rng.Uniform(s.horizon + 40, s.horizon + 50),
            rng.Uniform(1.5, 1.8), s.Tone(Hex(0x3A4A5A)));
  // The small rowboat close to the horizon gives the eye something to judge the size of the tail
  // by.
  Rowboat(cr, rng.Uniform(60, 68), s.horizon + 8, 0.7, s.Tone(Pick(rng)), s.Tone(kWhite));
}

// ---- Coast ----

void LighthouseOnTheRocks(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 70, 80, 300, 300);
  Beach(cr, s, rng, 1);
  const bool left = rng.Int(0, 1);
  const double x = left ? rng.Uniform(30, 36) : rng.Uniform(52, 60);
  // The rocks come before the tower so that it stands on them. They are centred on x and reach 24
  // to each side, so they follow the tower to whichever half it was given.
  Rocks(cr, s, rng, x - 24, x + 24, s.horizon + 14, 14);
  Lighthouse(cr, s, x, s.horizon + 8, rng.Uniform(30, 38), Hex(0xC8202E), true);
  Birds(cr, s, rng, 2, 40, 76, 14, 30);
}

void LighthouseTall(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 96, 104, 300, 300);
  Beach(cr, s, rng, 2);
  const double x = rng.Uniform(40, 48);
  Rocks(cr, s, rng, 8, 86, 118, 16);
  const Rgb bands[3] = {Hex(0xC8202E), Hex(0x1F3A6A), Hex(0x2A2A30)};
  // The lamp here follows the time of day through s.Dark(), whereas LighthouseOnTheRocks and Storm
  // pass true and have it lit at any hour.
  Lighthouse(cr, s, x, 112, rng.Uniform(26, 32), bands[rng.Int(0, 2)], s.Dark());
  Birds(cr, s, rng, 3, 54, 80, 40, 70);
}

void Storm(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 62, 72, 300, 300);
  Beach(cr, s, rng, 0);
  // The storm clouds, the lightning and the rain use fixed colours without Tone, so the storm
  // keeps the same look under each time of day in the theme.
  for (int i = 0; i < 4; ++i)
    Cloud(cr, 20 + i * 16 + rng.Uniform(-4, 4), 14 + (i % 2) * 8, 1.1, Hex(0x4A525C), 0.85);
  // Lightning and rain.
  cairo_move_to(cr, 58, 24);
  cairo_line_to(cr, 54, 36);
  cairo_line_to(cr, 59, 36);
  cairo_line_to(cr, 52, 52);
  StrokeIn(cr, 1.4, Hex(0xFFF4A8));
  for (int i = 0; i < 40; ++i) {
    const double x = rng.Uniform(20, 90), y = rng.Uniform(20, 124);
    // Streaks that would start in the lower right corner are dropped to keep the index readable.
    // They are not drawn again elsewhere, so 40 is the upper limit and not the exact number.
    if (x > 70 && y > 96) continue;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 2, y + 5);
  }
  // All the streaks are stroked as one path, so where two cross the transparency does not add up.
  // The rocks and lighthouse follow, and stand in front of the rain.
  StrokeIn(cr, 0.6, Hex(0xD8E0E8), 0.45);
  Rocks(cr, s, rng, 14, 46, s.horizon + 10, 10);
  Lighthouse(cr, s, 30, s.horizon + 4, rng.Uniform(30, 36), Hex(0xC8202E), true);
}

void Cliffs(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 48, 56, 300, 300);
  Beach(cr, s, rng);
  // A headland of chalk cliffs with grass on top, and a cottage.
  const bool left = rng.Int(0, 1);
  // The headland takes one side and the boat the other. The brink lies nearer the middle than the
  // outer side, and the two branches below are mirror images that leave the path open for the
  // shared close.
  const double edge = left ? rng.Uniform(46, 56) : rng.Uniform(32, 42);
  const double top = s.horizon + rng.Uniform(4, 10);
  cairo_new_path(cr);
  if (left) {
    cairo_move_to(cr, kPx - 1, top);
    cairo_line_to(cr, edge, top + 4);
    cairo_line_to(cr, edge + 6, kBottom + 1);
    cairo_line_to(cr, kPx - 1, kBottom + 1);
  } else {
    cairo_move_to(cr, kRight + 1, top);
    cairo_line_to(cr, edge, top + 4);
    cairo_line_to(cr, edge - 6, kBottom + 1);
    cairo_line_to(cr, kRight + 1, kBottom + 1);
  }
  cairo_close_path(cr);
  SetColour(cr, s.Tone(Hex(0xE8E0CC)));
  // The fill keeps the path because the same outline then becomes the clip. Grass and rock layers
  // can be drawn across the full width and are cut to the shape of the cliff.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // The grass is a level band down to top + 6, while the cliff top slopes from top to top + 4. It
  // is therefore 6 thick at the outer side and thins to 2 at the brink.
  cairo_rectangle(cr, kPx - 1, top - 2, kPw + 2, 8);
  FillIn(cr, s.Tone(Hex(0x5A9A48)));
  for (int i = 0; i < 6; ++i) {
    const double y = top + 16 + i * 14;
    cairo_move_to(cr, kPx, y);
    cairo_line_to(cr, kRight, y + 4);
  }
  StrokeIn(cr, 0.6, s.Tone(Hex(0xB8AE98)));
  // The clip has to be lifted here, or the boat and the part of the cottage above the cliff edge
  // would be cut away.
  cairo_restore(cr);
  const double hx = left ? edge - 22 : edge + 8;
  Hut(cr, hx, top + 2, 12, 9, s.Tone(kWhite), s.Tone(Hex(0x3A4A5A)), s.Dark());
  SailBoat(cr, left ? 70 : 24, s.horizon + 20, 0.9, s.Tone(kWhite), s.Tone(Hex(0x2A2A30)));
}

void FishermanOnTheRocks(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 56, 66, 300, 300);
  Beach(cr, s, rng);
  const double ground = rng.Uniform(100, 106), x = rng.Uniform(30, 40);
  Rocks(cr, s, rng, 10, 60, ground + 8, 16);
  Person(cr, s, x, ground - 4, 26, Pose::Stand, SomeOutfit(rng));
  cairo_move_to(cr, x + 4, ground - 18);
  cairo_curve_to(cr, x + 16, ground - 40, x + 30, ground - 46, x + 40, ground - 44);
  StrokeIn(cr, 0.8, s.Tone(Hex(0x3A2A20)));
  // The line hangs from the tip of the rod, so this point must equal the end of the curve above,
  // (x + 40, ground - 44). It drops straight down for 30 units.
  cairo_move_to(cr, x + 40, ground - 44);
  cairo_line_to(cr, x + 40, ground - 14);
  StrokeIn(cr, 0.4, s.Tone(kWhite), 0.7);
  Bucket(cr, x - 10, ground + 2, 0.6, s.Tone(Hex(0x3A6A8A)));
}

void BirdOnAPost(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 60, 72, 300, 300);
  Beach(cr, s, rng);
  const double x = rng.Uniform(40, 48), top = rng.Uniform(76, 84);
  // The foot of the post is set 2 units below the picture so that its end is out of sight.
  Post(cr, x, kBottom + 2, top, s.Tone(Hex(0x7A5A3A)));
  if (rng.Int(0, 1)) {
    Pelican(cr, x - 2, top - 5, 1.8, s.Tone(Hex(0xE8E4DC)));
  } else {
    // A gull standing on the post, seen close.
    const Rgb white = s.Tone(Hex(0xF4F4F0)), grey = s.Tone(Hex(0x9AA4AE));
    // The gull is built up in layers: body, folded wing, head, beak, eye, then legs. All of it is
    // measured from x and top, and the legs end exactly at top, where the post begins.
    Ellipse(cr, x, top - 9, 9, 5.5);
    FillIn(cr, white);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 8, top - 11);
    cairo_curve_to(cr, x - 2, top - 14, x + 6, top - 12, x + 10, top - 7);
    cairo_curve_to(cr, x + 2, top - 8, x - 4, top - 7, x - 8, top - 11);
    FillIn(cr, grey);
    cairo_new_path(cr);
    cairo_arc(cr, x - 7, top - 16, 4, 0, 2 * M_PI);
    FillIn(cr, white);
    cairo_move_to(cr, x - 10.5, top - 16.5);
    cairo_line_to(cr, x - 16, top - 15.5);
    cairo_line_to(cr, x - 10.5, top - 14.5);
    FillIn(cr, s.Tone(Hex(0xF2B134)));
    cairo_new_path(cr);
    cairo_arc(cr, x - 8, top - 17, 0.7, 0, 2 * M_PI);
    FillIn(cr, Hex(0x1A1A1A));
    cairo_move_to(cr, x - 1, top - 4);
    cairo_line_to(cr, x - 1, top);
    cairo_move_to(cr, x + 2, top - 4);
    cairo_line_to(cr, x + 2, top);
    StrokeIn(cr, 0.9, s.Tone(Hex(0xE8A03A)));
  }
}

void RockPool(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 28, 36, 300, 300);
  Beach(cr, s, rng, 0);
  Rocks(cr, s, rng, -4, 92, 62, 18);
  // A flat slab of stone covers everything from 60 down, leaving only the upper outlines of the
  // rocks as a jagged edge against the sea. The pool is then painted into the slab.
  cairo_rectangle(cr, kPx - 1, 60, kPw + 2, 70);
  FillIn(cr, s.Tone(Hex(0x6A645C)));
  const double cx = rng.Uniform(42, 48), cy = rng.Uniform(88, 94);
  Ellipse(cr, cx, cy, 30, 20);
  SetColour(cr, s.Tone(Hex(0x2E8A9A)));
  // The outline is kept after the fill so that the same ellipse can be stroked as the stone rim.
  // The creatures come later and lie on top of the water.
  cairo_fill_preserve(cr);
  StrokeIn(cr, 2, s.Tone(Hex(0x8E877C)));
  Starfish(cr, cx + rng.Uniform(-8, 4), cy + rng.Uniform(-4, 4), 8, rng.Uniform(0, 1),
           s.Tone(rng.Int(0, 1) ? Hex(0xE8603A) : Hex(0xB04A8A)));
  Shell(cr, cx + 14, cy + 8, 0.9, 0.5, s.Tone(Hex(0xF4E6D8)));
  for (int i = 0; i < 3; ++i) Coral(cr, cx - 18 + i * 6, cy + 14, 0.6, s.Tone(Hex(0x4E9A5A)));
}

// ---- Tropics ----

void PalmIsland(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 52, 62, 300, 300);
  Beach(cr, s, rng);
  const double ix = rng.Uniform(38, 50), iy = rng.Uniform(s.horizon + 28, s.horizon + 38);
  Ellipse(cr, ix, iy, 24, 6);
  FillIn(cr, s.Tone(Hex(0xF2DCA4)));
  // The two palms lean opposite ways, the left one to the left and the right one to the right,
  // which spreads their crowns apart. They also differ in height and in green.
  Palm(cr, ix - 6, iy - 1, rng.Uniform(30, 38), rng.Uniform(-8, -3), s.Tone(Hex(0x7A5230)),
       s.Tone(Hex(0x2F8F3A)));
  Palm(cr, ix + 8, iy, rng.Uniform(22, 28), rng.Uniform(4, 8), s.Tone(Hex(0x7A5230)),
       s.Tone(Hex(0x3CA548)));
}

void PalmSilhouettes(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 66, 76, 300, 300);
  Beach(cr, s, rng, 1);
  // One dark colour serves for both trunk and leaves, which turns the palms into silhouettes. It
  // still goes through Tone, so it shifts slightly with the hour.
  const Rgb dark = Shade(s.Tone(Hex(0x1A0E1F)), 0.8);
  const bool left = rng.Int(0, 1);
  // The tree is rooted below the edge of the picture and leans towards the middle: a positive lean
  // on the left, a negative one on the right.
  Palm(cr, left ? rng.Uniform(22, 30) : rng.Uniform(58, 66), kBottom + 2, rng.Uniform(64, 76),
       left ? rng.Uniform(8, 16) : rng.Uniform(-16, -8), dark, dark);
  if (rng.Int(0, 1))
    Palm(cr, left ? 44 : 40, kBottom + 2, rng.Uniform(44, 52), left ? 6 : -6, dark, dark);
  Birds(cr, s, rng, rng.Int(2, 4), 36, 74, 18, 42);
}

void StiltHuts(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 50, 58, 300, 300);
  Beach(cr, s, rng);
  for (int i = 0; i < 3; ++i) {
    const double sz = 0.8 + i * 0.35;
    StiltHut(cr, 30 + i * 18 + rng.Uniform(-2, 2), s.horizon + 14 + i * 16, sz,
             s.Tone(Hex(0xC8A878)), s.Tone(Hex(0x8A6A3A)));
  }
  // The walkway is a single line chosen to follow the huts. It passes x = 30, 48 and 66 at about
  // 17, 36 and 55 below the horizon, a little under the huts at 14, 30 and 46. Change the spacing
  // of the huts and these ends have to follow.
  cairo_move_to(cr, 20, s.horizon + 6);
  cairo_line_to(cr, 80, s.horizon + 70);
  StrokeIn(cr, 1.2, s.Tone(Hex(0x8A6238)));
}

void OutriggerCanoe(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 50, 60, 300, 300);
  Beach(cr, s, rng);
  FarIsland(cr, s, rng.Uniform(30, 70), 36, 10, true);
  const double x = rng.Uniform(40, 50), y = rng.Uniform(s.horizon + 36, s.horizon + 46);
  // The paddler is painted before the canoe so that the hull hides the legs, and the paddle comes
  // last to cross in front of both.
  Person(cr, s, x - 3, y - 2, 18, Pose::Sit, SomeOutfit(rng));
  Canoe(cr, x, y, rng.Uniform(1.6, 1.9), s.Tone(Hex(0x8A4A2A)));
  cairo_move_to(cr, x + 6, y - 14);
  cairo_line_to(cr, x + 14, y + 4);
  StrokeIn(cr, 1, s.Tone(Hex(0xC89A5A)));
}

void TurtleSwimming(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 14, 20, 300, 300);
  // Underwater replaces Beach as the backdrop here and in Reef, but Frame still runs first, so the
  // scene has a horizon and sun when it is drawn.
  Underwater(cr, s, rng, rng.Uniform(16, 24));
  Turtle(cr, rng.Uniform(40, 50), rng.Uniform(62, 74), rng.Uniform(1.8, 2.2),
         rng.Uniform(-0.5, 0.2), s.Tone(Hex(0x6A7A3A)), s.Tone(Hex(0x9AAA6A)));
  // The step of 3 picks entries 0, 3 and 6 of kBright, which are red, teal and white, so the three
  // corals always differ.
  for (int i = 0; i < 3; ++i) Coral(cr, 22 + i * 22, 122, 0.9, s.Tone(kBright[(i * 3) % 8]));
}

void Reef(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 10, 14, 300, 300);
  Underwater(cr, s, rng, kPy - 2);
  const int n = rng.Int(4, 6);
  for (int i = 0; i < n; ++i)
    Fish(cr, rng.Uniform(24, 70), rng.Uniform(36, 96), rng.Uniform(1.2, 1.9), rng.Int(0, 1),
         s.Tone(kBright[rng.Int(0, 7)]), s.Tone(kWhite));
  for (int i = 0; i < 4; ++i)
    Coral(cr, 14 + i * 16 + rng.Uniform(-3, 3), 124, rng.Uniform(0.9, 1.4),
          s.Tone(kBright[rng.Int(0, 7)]));
}

void Cocktail(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 62, 72, 300, 300);
  Beach(cr, s, rng, 1);
  // The edge of a table in the foreground, a glass on it.
  const double edge = rng.Uniform(100, 106);
  cairo_rectangle(cr, kPx - 1, edge, kPw + 2, kBottom - edge + 1);
  FillIn(cr, s.Tone(Hex(0x8A5A3A)));
  cairo_rectangle(cr, kPx - 1, edge, kPw + 2, 1.5);
  FillIn(cr, s.Tone(Hex(0xB88A5A)));
  const Rgb drinks[3] = {Hex(0xF08A4B), Hex(0xE84A6A), Hex(0x4AC8D8)};
  Glass(cr, rng.Uniform(40, 50), edge + 2, 2, drinks[rng.Int(0, 2)]);
}

// ---- Night ----

void HutByMoonlight(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 66, 74, 26, 32);
  Beach(cr, s, rng, 0);
  const double hx = rng.Uniform(24, 40), hy = s.shore + rng.Uniform(22, 30);
  // The last argument is true, so the window glows at any hour, where BeachHuts and Cliffs leave
  // that to s.Dark().
  Hut(cr, hx, hy, 24, 16, s.Tone(Hex(0xB08A6A)), s.Tone(Hex(0x6A4A4A)), true);
}

void BonfireNight(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 56, 66, 18, 26);
  Beach(cr, s, rng, 0);
  const double x = rng.Uniform(40, 48), ground = rng.Uniform(104, 110);
  Bonfire(cr, x, ground, 1.5);
  Outfit a = SomeOutfit(rng), b = SomeOutfit(rng);
  Person(cr, s, x - 22, ground, 22, Pose::Sit, a);
  // The true at the end turns this figure to the left, so that the two sit on either side and face
  // the fire between them.
  Person(cr, s, x + 22, ground + 2, 22, Pose::Sit, b, true);
}

void Lanterns(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 50, 60, 16, 24);
  Beach(cr, s, rng, 0);
  // The lanterns stand near x = 28, 44 and 60, alternately at 100 and 108. The comparison counts
  // as 0 or 1, which makes the second one 1.8 in size and the others 1.5.
  const int n = rng.Int(2, 3);
  for (int i = 0; i < n; ++i)
    Lantern(cr, 28 + i * 16 + rng.Uniform(-2, 2), 100 + (i % 2) * 8, 1.5 + (i == 1) * 0.3,
            Hex(0xFFC86A));
  for (int i = 0; i < 2; ++i)
    Shell(cr, rng.Uniform(24, 64), rng.Uniform(112, 120), 0.8, rng.Uniform(-1, 1),
          s.Tone(Hex(0xF4E6D8)));
}

void MoonOverTheSea(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 76, 86, 300, 300);
  // These values replace the position that Frame has just given, to put a large moon near the
  // middle. They have to be set before Beach, which paints the backdrop, and the boat below is
  // placed within 16 units of the moon.
  s.sunR = rng.Uniform(11, 14);
  s.sunX = rng.Uniform(42, 56);
  s.sunY = rng.Uniform(32, 44);
  Beach(cr, s, rng, 1);
  SailBoat(cr, s.sunX + rng.Uniform(-16, 16), s.horizon + rng.Uniform(16, 26), 1.2, Hex(0x1A1E30),
           Hex(0x10121E));
}

void ShootingStars(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 82, 92, 16, 22);
  Beach(cr, s, rng, 0);
  for (int i = 0; i < 2; ++i) {
    const double x = rng.Uniform(36, 70), y = rng.Uniform(20, 50);
    // The gradient runs along the same two points as the line below: almost opaque at the head (x,
    // y) and fully clear 20 to the left and 8 higher, so the trail fades out. Move both together.
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x - 20, y - 8);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.9, 0);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 20, y - 8);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
  }
  Person(cr, s, rng.Uniform(36, 50), rng.Uniform(116, 122), 22, Pose::Sit, SomeOutfit(rng));
}

void TurtleNesting(cairo_t* cr, Scene& s, Rng& rng) {
  Frame(s, rng, 50, 58, 14, 20);
  Beach(cr, s, rng, 0);
  const double x = rng.Uniform(40, 48), y = rng.Uniform(96, 106);
  Turtle(cr, x, y, 1.8, -M_PI / 2 + rng.Uniform(-0.4, 0.4), s.Tone(Hex(0x6A7A3A)),
         s.Tone(Hex(0x9AAA6A)));
  // The tracks begin 24 below the turtle and go on down to y + 36 in steps of 3. The turtle is
  // turned by about a quarter turn up the beach, so they lie behind it.
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, x + rng.Uniform(-8, 8), y + 24 + i * 3, 0.9, 0, 2 * M_PI);
    FillIn(cr, {0, 0, 0}, 0.25);
  }
}

// ---- Themes ----

struct Theme {
  // The order counts, as the pip cards step through it by index, and an entry may appear twice to
  // be seen more often. None of the three lists may be empty, since their sizes are used as
  // divisors.
  std::vector<Composition> scenes;
  std::vector<Time> times;       // for the pip cards
  std::vector<Time> courtTimes;  // for the Aces and the court figures
};

// Decks count from 1, and an eighth deck would share the theme of the first. A deck of 0 would
// give the index -1, so callers must pass at least 1. The table is built on the first call and
// lives until the program ends, so the returned reference stays valid.
const Theme& ThemeOf(int deck) {
  using T = Time;
  static const Theme kThemes[7] = {
      {{ParasolDay, SandcastleCloseUp, BeachHuts, KiteFlyer, DogOnTheSand, CrabCloseUp, StillLife,
        Deckchairs, IceCreamStand, Swimmers, Lifeguard, PierView, RowboatAshore, BallAndBucket,
        FamilyAtTheWater, Boards, BirdOnAPost, RockPool},
       {T::Morning, T::Noon, T::Afternoon, T::Tropic, T::Golden},
       {T::Noon, T::Morning, T::Afternoon, T::Tropic}},
      {{PalmSilhouettes, CoupleWalking, FishingTrip, PierView, Sailing, Cocktail, BirdOnAPost,
        RowboatAshore, Deckchairs, Dolphins, Ferry, FishermanOnTheRocks, PalmIsland, ParasolDay,
        KiteFlyer, Whale},
       {T::Sunset, T::Golden, T::Dusk, T::Dawn},
       {T::Sunset, T::Golden, T::Dawn, T::Dusk}},
      {{LighthouseOnTheRocks, LighthouseTall, Storm, FishingTrip, Cliffs, Harbour,
        FishermanOnTheRocks, BirdOnAPost, RowboatAshore, Ferry, RockPool, AnchorOnTheQuay, Whale,
        PierView},
       {T::Morning, T::Afternoon, T::Overcast, T::Golden, T::Dusk, T::Dawn},
       {T::Morning, T::Overcast, T::Afternoon, T::Golden}},
      {{Sailing, Regatta, Harbour, Windsurfer, BuoyCloseUp, AnchorOnTheQuay, Ferry, Sailing,
        RowboatAshore, Dolphins, LighthouseOnTheRocks, Regatta, FishingTrip},
       {T::Morning, T::Noon, T::Afternoon, T::Golden},
       {T::Noon, T::Morning, T::Afternoon, T::Golden}},
      {{PalmIsland, StiltHuts, OutriggerCanoe, TurtleSwimming, Reef, Dolphins, PalmSilhouettes,
        Cocktail, CrabCloseUp, RockPool, Swimmers, ParasolDay, StillLife, Reef},
       {T::Tropic, T::Morning, T::Golden, T::Sunset, T::Noon},
       {T::Tropic, T::Noon, T::Golden, T::Morning}},
      {{CurlingWave, Boards, Lifeguard, Windsurfer, KiteFlyer, DogOnTheSand, Swimmers, BonfireNight,
        PierView, CoupleWalking, CurlingWave, BirdOnAPost, FamilyAtTheWater, BeachHuts,
        IceCreamStand},
       {T::Morning, T::Noon, T::Afternoon, T::Golden, T::Dawn},
       {T::Morning, T::Noon, T::Golden, T::Afternoon}},
      {{HutByMoonlight, BonfireNight, Lanterns, MoonOverTheSea, LighthouseOnTheRocks, CoupleWalking,
        FishingTrip, Sailing, TurtleNesting, CrabCloseUp, ShootingStars, Whale, PierView,
        PalmSilhouettes},
       {T::Night, T::Dusk, T::Night},
       {T::Night, T::Dusk}},
  };
  return kThemes[(deck - 1) % 7];
}

}  // namespace

// Draws one card: rank 0 is an Ace, 1 to 9 are pip cards, and 10 or more are court cards. It picks
// the light first, because the compositions only set horizon, shore and sun and expect s.light to
// be there already.
void DrawSeasideScene(cairo_t* cr, int deck, int rank, int suit) {
  const Theme& theme = ThemeOf(deck);
  // The seed depends only on the card, so the same card gets the same random values on each run.
  // With suits 0 to 3 and ranks 0 to 12 the second term is at most 51 * 7919 = 403869, less than
  // the step of 1000003 between decks, so no two cards share a seed.
  Rng rng(static_cast<uint64_t>(deck) * 1000003u + static_cast<uint64_t>(suit * 13 + rank) * 7919u);
  Scene s;
  // The save and the restore at the end bracket the whole card, so that line widths, caps and
  // sources set by the compositions do not leak into what the caller draws next.
  cairo_save(cr);
  if (rank == 0 || rank >= 10) {
    // The Aces and the court figures stand in front of the deck's open shore.
    const auto& times = theme.courtTimes;
    // Adding suit and rank moves the light on by one from suit to suit. With four times the Aces
    // of suits 0 to 3 each get a different one; with the two of the last theme they alternate.
    s.light = &LightOf(times[static_cast<size_t>(suit + rank) % times.size()]);
    s.horizon = rng.Uniform(66, 80);
    s.shore = s.horizon + rng.Uniform(18, 30);
    PlaceSun(s, rng);
    Beach(cr, s, rng, 2);
    if (rng.Int(0, 1))
      SailBoat(cr, rng.Uniform(60, 74), s.horizon + 5, 0.7, s.Tone(kWhite), s.Tone(Hex(0x2A2A30)));
    // The emblem or figure is painted after the scenery and the optional boat, so it covers them.
    if (rank == 0)
      AceEmblem(cr, deck, suit, rng);
    else
      CourtPortrait(cr, deck, rank, suit, rng);
  } else {
    // The pip cards walk through the compositions and the times so that neighbours differ.
    // Every other pass through the compositions runs backwards (starting one short, so that no
    // composition follows itself), so that one that comes round again lands in another column
    // of the sheet and in another light.
    const size_t k = static_cast<size_t>(suit * 9 + rank - 1);
    const size_t n = theme.scenes.size(), t = theme.times.size(), pass = k / n;
    // With 16 compositions, card 15 gets number 15, then the odd pass gives card 16 number 14,
    // card 17 number 13, down to 0 for card 30, and card 31 gets 15. Card 32 starts forwards again
    // at 0. The 2 * n keeps the unsigned subtraction from going below zero.
    const size_t scene = pass % 2 ? (2 * n - 2 - k % n) % n : k % n;
    // The time moves on by one with each card, and each new pass shifts the cycle by 2 more. With
    // four times, card 15 of a list of 16 uses entry 3 and card 16 uses (16 + 2) % 4 = 2.
    s.light = &LightOf(theme.times[(k + pass * 2) % t]);
    theme.scenes[scene](cr, s, rng);
  }
  cairo_restore(cr);
}

}  // namespace art
