// The things the seaside pictures show: boats, shore things, small objects and animals, each a
// few cairo shapes in flat colours with a touch of shading.
#include <cmath>

#include "tools/artkit/SceneKit.h"
#include "tools/artkit/Suits.h"

namespace art::scene {
namespace {

constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kInk = Hex(0x2A2A30);

// A boat's hull: a sheer line from stern to a raised bow, curving under to the keel.
void Hull(cairo_t* cr, double x, double y, double s, double half, double stern, double bow, Rgb c) {
  // Starts afresh so that no path left by the caller is filled along with the hull.
  cairo_new_path(cr);
  // half, stern and bow are in units of s: half the length, and the height of each end above y.
  // With 9, 3 and 4 the upper edge runs from (x - 9s, y - 3s) to (x + 9s, y - 4s), while the keel
  // lies 2s below y.
  cairo_move_to(cr, x - half * s, y - stern * s);
  cairo_line_to(cr, x + half * s, y - bow * s);
  cairo_curve_to(cr, x + (half - 2) * s, y + 1 * s, x + half / 2 * s, y + 2 * s, x - (half - 3) * s,
                 y + 2 * s);
  cairo_close_path(cr);
  FillIn(cr, c);
}

}  // namespace

// Clearing the path matters here: cairo_arc would otherwise draw a line from a leftover current
// point to the start of the circle.
void Disc(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  FillIn(cr, c, alpha);
}

// Draws one line with round ends, which reach half of w beyond both points. Colour, width and cap
// stay set on the context afterwards.
void Stroke(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetColour(cr, c);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Takes the corners as x, y pairs and closes the shape itself, so the first corner is not
// repeated. The list needs at least one pair, as the first two values are read unchecked; six
// values give a triangle.
void Poly(cairo_t* cr, std::initializer_list<double> xy, Rgb c, double alpha) {
  cairo_new_path(cr);
  const double* p = xy.begin();
  cairo_move_to(cr, p[0], p[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
  cairo_close_path(cr);
  FillIn(cr, c, alpha);
}

// Opens a cairo_save that the caller must close with cairo_restore once the shape is drawn. Points
// are scaled first, then turned, then moved, so shapes are written round their own origin, and
// line widths set inside grow with size too.
void Place(cairo_t* cr, double x, double y, double angle, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, size, size);
}

// ---- Afloat ----

void SailBoat(cairo_t* cr, double x, double y, double size, Rgb sail, Rgb hull) {
  const double s = size;
  Poly(cr,
       {x - 7 * s, y - 1 * s, x + 7 * s, y - 1 * s, x + 5 * s, y + 1.5 * s, x - 5 * s, y + 1.5 * s},
       hull);
  // The two sails stop 0.8s apart, and that gap stands for the mast, which is not drawn.
  Poly(cr, {x, y - 1.5 * s, x, y - 16 * s, x + 7 * s, y - 2.5 * s}, sail);
  Poly(cr, {x - 0.8 * s, y - 2.5 * s, x - 0.8 * s, y - 13 * s, x - 6 * s, y - 2.5 * s},
       Shade(sail, 0.85));
}

// Each horizontal offset is multiplied by d, so a d of -1 mirrors the boat about x without
// touching the context. A new part has to carry the factor too, or it will sit on the wrong side
// when left is set.
void Yacht(cairo_t* cr, double x, double y, double size, Rgb sail, Rgb jib, Rgb hull, bool left) {
  const double s = size, d = left ? -1 : 1;
  cairo_new_path(cr);
  cairo_move_to(cr, x - 9 * s * d, y - 2 * s);
  cairo_line_to(cr, x + 10 * s * d, y - 2.5 * s);
  cairo_curve_to(cr, x + 7 * s * d, y + 1 * s, x + 2 * s * d, y + 1.5 * s, x - 7 * s * d,
                 y + 1 * s);
  cairo_close_path(cr);
  FillIn(cr, hull);
  // The mainsail bellied by the wind, and the jib ahead of the mast.
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - 3 * s);
  cairo_line_to(cr, x, y - 24 * s);
  // Only the rear edge of the sail is curved; the mast side is the straight line before it, and
  // closing the path draws the foot.
  cairo_curve_to(cr, x - 4 * s * d, y - 16 * s, x - 7 * s * d, y - 8 * s, x - 8 * s * d, y - 3 * s);
  cairo_close_path(cr);
  FillIn(cr, sail);
  cairo_new_path(cr);
  cairo_move_to(cr, x + 1 * s * d, y - 22 * s);
  cairo_curve_to(cr, x + 5 * s * d, y - 15 * s, x + 8 * s * d, y - 8 * s, x + 9 * s * d, y - 3 * s);
  cairo_line_to(cr, x + 1 * s * d, y - 3 * s);
  cairo_close_path(cr);
  FillIn(cr, jib);
  // The mast comes last to cover the straight edge of the mainsail, and it rises 1s above the
  // sail's top.
  Stroke(cr, x, y - 2.5 * s, x, y - 25 * s, 0.6 * s, kInk);
}

void Rowboat(cairo_t* cr, double x, double y, double size, Rgb hull, Rgb trim) {
  const double s = size;
  Hull(cr, x, y, s, 9, 3, 4, hull);
  // The trim follows the hull's upper edge, so its numbers repeat the 9, 3 and 4 given to Hull and
  // must change with them.
  Stroke(cr, x - 9 * s, y - 3 * s, x + 9 * s, y - 4 * s, 1.1 * s, trim);
  Stroke(cr, x - 3 * s, y - 3.5 * s, x - 10 * s, y + 1 * s, 0.7 * s, Hex(0x8A6238));
}

void FishingBoat(cairo_t* cr, double x, double y, double size, Rgb hull, Rgb cabin) {
  const double s = size;
  Hull(cr, x, y, s, 12, 4, 6, hull);
  // Again the upper edge of the hull, from the same 12, 4 and 6.
  Stroke(cr, x - 12 * s, y - 4 * s, x + 12 * s, y - 6 * s, 1 * s, kWhite);
  cairo_rectangle(cr, x - 2 * s, y - 11 * s, 7 * s, 6 * s);
  FillIn(cr, cabin);
  cairo_rectangle(cr, x - 0.5 * s, y - 9.5 * s, 2 * s, 2 * s);
  cairo_rectangle(cr, x + 2.5 * s, y - 9.5 * s, 2 * s, 2 * s);
  FillIn(cr, Hex(0x9AD0E8));
  Stroke(cr, x - 6 * s, y - 5 * s, x - 6 * s, y - 18 * s, 0.7 * s, kInk);
  // Two thin lines from near the top of the mast, one down to the cabin roof and one to the stern.
  Stroke(cr, x - 6 * s, y - 17 * s, x + 4 * s, y - 11 * s, 0.4 * s, kInk);
  Stroke(cr, x - 6 * s, y - 17 * s, x - 12 * s, y - 5 * s, 0.4 * s, kInk);
}

void Steamer(cairo_t* cr, double x, double y, double size, Rgb hull, Rgb funnel) {
  const double s = size;
  Poly(cr,
       {x - 16 * s, y - 4 * s, x + 17 * s, y - 4 * s, x + 13 * s, y + 1.5 * s, x - 14 * s,
        y + 1.5 * s},
       hull);
  cairo_rectangle(cr, x - 11 * s, y - 8 * s, 20 * s, 4 * s);
  FillIn(cr, kWhite);
  // Six windows 3.2s apart run from x - 10s to x + 7.5s, within the white upper deck. They are
  // gathered in one path and filled together after the loop.
  for (int i = 0; i < 6; ++i) {
    cairo_rectangle(cr, x - 10 * s + i * 3.2 * s, y - 7 * s, 1.5 * s, 1.5 * s);
  }
  FillIn(cr, Hex(0x2A3A4A));
  cairo_rectangle(cr, x - 2 * s, y - 14 * s, 4 * s, 6 * s);
  FillIn(cr, funnel);
  // Painted over the top 1.5s of the funnel, so it has to follow the funnel's own fill.
  cairo_rectangle(cr, x - 2 * s, y - 14 * s, 4 * s, 1.5 * s);
  FillIn(cr, kInk);
  // The puffs grow and fade as they drift up and to the right: radii 1.5s, 2.2s and 2.9s with
  // alpha 0.6, 0.48 and 0.36.
  for (int i = 0; i < 3; ++i)
    Disc(cr, x + 3 * s + i * 4 * s, y - 16 * s - i * 2 * s, (1.5 + i * 0.7) * s, Hex(0xD8D8D8),
         0.6 - i * 0.12);
}

void Canoe(cairo_t* cr, double x, double y, double size, Rgb hull) {
  const double s = size;
  cairo_new_path(cr);
  // Two curves between the same pointed ends, the lower one sagging and the upper one flatter,
  // enclose the hull. The second returns to the starting point, so the path needs no closing line.
  cairo_move_to(cr, x - 12 * s, y - 3 * s);
  cairo_curve_to(cr, x - 6 * s, y + 1.5 * s, x + 6 * s, y + 1.5 * s, x + 12 * s, y - 3 * s);
  cairo_curve_to(cr, x + 6 * s, y - 1.5 * s, x - 6 * s, y - 1.5 * s, x - 12 * s, y - 3 * s);
  FillIn(cr, hull);
  // The outrigger beside it.
  Stroke(cr, x - 3 * s, y - 1.5 * s, x - 3 * s, y + 3 * s, 0.6 * s, Hex(0x6A4A2A));
  Stroke(cr, x + 4 * s, y - 1.5 * s, x + 4 * s, y + 3 * s, 0.6 * s, Hex(0x6A4A2A));
  // Drawn after the two arms so that it covers their lower ends, which stop at the same height.
  Stroke(cr, x - 7 * s, y + 3 * s, x + 8 * s, y + 3 * s, 1 * s, Hex(0x8A6238));
}

void Buoy(cairo_t* cr, double x, double y, double size, Rgb c) {
  const double s = size;
  Poly(cr, {x - 4 * s, y, x + 4 * s, y, x + 2 * s, y - 9 * s, x - 2 * s, y - 9 * s}, c);
  cairo_rectangle(cr, x - 3.2 * s, y - 5 * s, 6.4 * s, 1.6 * s);
  FillIn(cr, kWhite);
  Stroke(cr, x, y - 9 * s, x, y - 13 * s, 0.8 * s, kInk);
  Disc(cr, x, y - 13.5 * s, 1.2 * s, Hex(0xFFE070));
  // The foam goes on last, half transparent, to soften the straight foot of the buoy where it
  // meets the water.
  Ellipse(cr, x, y + 0.5 * s, 6 * s, 1.2 * s);
  FillIn(cr, kWhite, 0.6);
}

// ---- Shore ----

void Palm(cairo_t* cr, double x, double y, double h, double lean, Rgb trunk, Rgb leaf) {
  // The crown sits lean to the side of the foot, to the right when lean is positive, and h above
  // it. The trunk and the fronds are both built towards this point.
  const double tx = x + lean, ty = y - h;
  cairo_new_path(cr);
  cairo_move_to(cr, x - 1.6, y);
  cairo_curve_to(cr, x + lean * 0.2, y - h * 0.5, tx - 1, ty + h * 0.2, tx - 0.8, ty);
  cairo_line_to(cr, tx + 0.8, ty);
  cairo_curve_to(cr, tx + 1, ty + h * 0.2, x + lean * 0.2 + 3, y - h * 0.5, x + 1.6, y);
  cairo_close_path(cr);
  FillIn(cr, trunk);
  for (int i = 0; i < 6; ++i) {
    // The fronds fan from left to right over the top in steps of 36 degrees. The extra 0.2 pushes
    // the first three further left and the last three further right, which opens a gap in the
    // middle and lets the outermost dip below the level.
    const double a = -M_PI + i * M_PI / 5 + (i > 2 ? 0.2 : -0.2);
    const double len = h * 0.42;
    // The fan is flattened to 0.6 and each tip then drops by 0.35 of the length, so the side
    // fronds hang well below the crown while the middle ones still rise a little above it.
    const double ex = tx + std::cos(a) * len, ey = ty + std::sin(a) * len * 0.6 + len * 0.35;
    cairo_move_to(cr, tx, ty);
    cairo_curve_to(cr, tx + std::cos(a) * len * 0.5, ty + std::sin(a) * len * 0.6 - 3,
                   ex - std::cos(a) * 2, ey - 2, ex, ey);
    cairo_curve_to(cr, ex - std::cos(a) * 4, ey - 0.5, tx + std::cos(a) * len * 0.4,
                   ty + std::sin(a) * len * 0.4, tx, ty + 1.5);
    cairo_close_path(cr);
    FillIn(cr, leaf);
  }
}

void Parasol(cairo_t* cr, double x, double ground, double size, Rgb a, Rgb b, Rgb pole) {
  // top is where the wedges meet the pole, not the highest point; the canopy rises another 15
  // sizes above it.
  const double r = 17 * size, top = ground - 34 * size;
  Ellipse(cr, x + 4 * size, ground, r * 0.8, 2.5 * size);
  FillIn(cr, {0, 0, 0}, 0.15);
  Stroke(cr, x, top, x + 3 * size, ground, 1.4 * size, pole);
  for (int i = 0; i < 6; ++i) {
    // Six wedges of 30 degrees cover the upper half circle, the even ones in a and the odd ones in
    // b. They meet at (x, top), a little above the arc's centre, so the underside slopes up from
    // the rim to the pole.
    const double a0 = M_PI + i * M_PI / 6, a1 = a0 + M_PI / 6;
    cairo_new_path(cr);
    cairo_move_to(cr, x, top);
    cairo_arc(cr, x, top + 2 * size, r, a0, a1);
    cairo_close_path(cr);
    FillIn(cr, i % 2 ? b : a);
  }
  cairo_new_path(cr);
  // An open arc, so the outline follows the rounded top and leaves the underside without a line.
  cairo_arc(cr, x, top + 2 * size, r, M_PI, 2 * M_PI);
  StrokeIn(cr, 0.6, Shade(a, 0.6), 0.5);
}

void Towel(cairo_t* cr, double x, double y, double angle, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // The towel starts at its own origin, so (x, y) is a corner and the point it turns about, not
  // its middle.
  cairo_rectangle(cr, 0, 0, 24, 10);
  FillIn(cr, c);
  for (int i = 0; i < 3; ++i) {
    // Stripes at 4, 11 and 18 along a length of 24, which leaves about the same margin at both
    // ends.
    cairo_rectangle(cr, 4 + i * 7, 0, 2.5, 10);
    FillIn(cr, kWhite, 0.85);
  }
  cairo_restore(cr);
}

void Sandcastle(cairo_t* cr, double x, double ground, double size, Rgb sand, Rgb flag) {
  const double s = size;
  const Rgb lit = Shade(sand, 1.08), dark = Shade(sand, 0.78);
  // Base wall with crenels, two side towers and a keep.
  cairo_rectangle(cr, x - 14 * s, ground - 10 * s, 28 * s, 10 * s);
  FillIn(cr, sand);
  for (int i = 0; i < 4; ++i) {
    // Each block reaches 0.1s down into the wall, so that no thin seam shows between the two
    // fills.
    cairo_rectangle(cr, x - 13 * s + i * 7.5 * s, ground - 12.5 * s, 4 * s, 2.6 * s);
  }
  FillIn(cr, sand);
  for (int side = -1; side <= 1; side += 2) {
    // The towers stand 11s either side of x. The left one gets the lighter sand and the right one
    // the plain tone, as if light came from the left.
    cairo_rectangle(cr, x + side * 11 * s - 4 * s, ground - 18 * s, 8 * s, 18 * s);
    FillIn(cr, side < 0 ? lit : sand);
    Poly(cr,
         {x + side * 11 * s - 5 * s, ground - 18 * s, x + side * 11 * s, ground - 24 * s,
          x + side * 11 * s + 5 * s, ground - 18 * s},
         dark);
  }
  // The keep starts 10s above the ground, on top of the wall, so the wall's own colour shows below
  // it.
  cairo_rectangle(cr, x - 5 * s, ground - 24 * s, 10 * s, 14 * s);
  FillIn(cr, lit);
  for (int i = 0; i < 3; ++i)
    cairo_rectangle(cr, x - 5 * s + i * 4 * s, ground - 26 * s, 2.5 * s, 2.2 * s);
  FillIn(cr, lit);
  // Door, windows and a flag.
  cairo_new_path(cr);
  // The half circle makes the top of the door, and the two lines carry its ends down to the
  // ground.
  cairo_arc(cr, x, ground - 4 * s, 2.5 * s, M_PI, 2 * M_PI);
  cairo_line_to(cr, x + 2.5 * s, ground);
  cairo_line_to(cr, x - 2.5 * s, ground);
  cairo_close_path(cr);
  FillIn(cr, dark);
  cairo_rectangle(cr, x - 1 * s, ground - 19 * s, 2 * s, 3 * s);
  FillIn(cr, dark);
  Stroke(cr, x, ground - 26 * s, x, ground - 34 * s, 0.6 * s, kInk);
  Poly(cr, {x, ground - 34 * s, x + 6 * s, ground - 32 * s, x, ground - 30 * s}, flag);
}

void Hut(cairo_t* cr, double x, double ground, double w, double h, Rgb wall, Rgb roof, bool lit) {
  // Here x is the left edge of the hut and ground its foot, while most of the other props are
  // centred on x.
  cairo_rectangle(cr, x, ground - h, w, h);
  FillIn(cr, wall);
  // Three thin lines at the quarters suggest planks: a wall 40 wide has them at 10, 20 and 30.
  // They share one faint fill after the loop.
  for (int i = 1; i < 4; ++i) {
    cairo_rectangle(cr, x + i * w / 4 - 0.3, ground - h, 0.6, h);
  }
  FillIn(cr, {0, 0, 0}, 0.12);
  Poly(cr, {x - 2, ground - h, x + w / 2, ground - h - w * 0.4, x + w + 2, ground - h}, roof);
  cairo_rectangle(cr, x + w * 0.35, ground - h * 0.7, w * 0.3, h * 0.7);
  FillIn(cr, Shade(wall, 0.55));
  if (lit) {
    cairo_rectangle(cr, x + w * 0.08, ground - h * 0.72, w * 0.2, h * 0.3);
    FillIn(cr, Hex(0xFFC35A));
    // The glow is centred on the window, at 0.08 + 0.1 of the width and 0.72 - 0.15 of the height,
    // so moving the window means moving this too.
    Disc(cr, x + w * 0.18, ground - h * 0.57, w * 0.35, Hex(0xFFC35A), 0.15);
  }
}

void Lighthouse(cairo_t* cr, const Scene& s, double x, double ground, double top, Rgb band,
                bool beam) {
  // The half width at the foot is 0.13 of the height but at least 5, so that a small, distant
  // tower does not shrink to a line: 100 high gives 13, while 30 high would give 3.9 and gets 5.
  // The top is 0.68 of that.
  const double h = ground - top, bw = std::max(5.0, h * 0.13), tw = bw * 0.68;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x - bw, ground);
  cairo_line_to(cr, x - tw, top);
  cairo_line_to(cr, x + tw, top);
  cairo_line_to(cr, x + bw, ground);
  cairo_close_path(cr);
  // The clip keeps the bands and the shading inside the tapering outline, so they can be plain
  // rectangles wider than the tower. The path is preserved for the fill that follows.
  cairo_clip_preserve(cr);
  FillIn(cr, s.Tone(Hex(0xF4F1E8)));
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, x - bw - 2, top + h * (0.12 + i * 0.25), 2 * bw + 4, h * 0.12);
    FillIn(cr, s.Tone(band));
  }
  // Shading on the right side of the tower.
  cairo_rectangle(cr, x + tw * 0.35, top, bw, h);
  FillIn(cr, {0, 0, 0}, 0.15);
  // Lifts the clip before the gallery and the roof, which stick out beyond the tower and would be
  // cut off.
  cairo_restore(cr);
  cairo_rectangle(cr, x - tw - 1.5, top - 1.5, 2 * tw + 3, 1.5);
  FillIn(cr, s.Tone(kInk));
  cairo_rectangle(cr, x - tw * 0.8, top - 1.5 - tw * 1.1, tw * 1.6, tw * 1.1);
  // The lamp and the beam take their colours directly instead of through s.Tone, so the scene's
  // tone does not alter them.
  FillIn(cr, Hex(0xFFD45A));
  Poly(
      cr,
      {x - tw - 0.5, top - 1.5 - tw * 1.1, x, top - 3 - tw * 2, x + tw + 0.5, top - 1.5 - tw * 1.1},
      s.Tone(kInk));
  if (beam) {
    // The middle of the lamp, which is 1.1 of tw high; the beam and the halo both start from it.
    // The beam spreads to the right only, up to kRight + 2.
    const double by = top - 1.5 - tw * 0.55;
    Poly(cr, {x + tw, by - 1, kRight + 2, by - 12, kRight + 2, by + 8}, Hex(0xFFF2A8),
         s.Dark() ? 0.45 : 0.3);
    Disc(cr, x, by, tw * 2.4, Hex(0xFFF2A8), s.Dark() ? 0.35 : 0.15);
  }
}

void Rocks(cairo_t* cr, const Scene& s, Rng& rng, double x0, double x1, double ground, double h) {
  const Rgb rock = s.Tone(Hex(0x6A645C)), lit = s.Tone(Hex(0x8E877C));
  // Longer stretches get more rocks: 70 units give 3 + 5 = 8, with the fraction of the division
  // dropped.
  const int n = 3 + static_cast<int>((x1 - x0) / 14);
  for (int i = 0; i < n; ++i) {
    // Each rock sits in the middle of its own equal share of the stretch, moved by up to 3 units.
    // The random numbers are drawn in a fixed order of offset, width and height, so an extra draw
    // here changes the rocks after it and whatever else uses rng later.
    const double cx = x0 + (x1 - x0) * (i + 0.5) / n + rng.Uniform(-3, 3);
    // rw is half the rock's width, so a rock spans 1.4 to 2.2 shares and tends to overlap its
    // neighbours, closing the row.
    const double rw = (x1 - x0) / n * rng.Uniform(0.7, 1.1), rh = h * rng.Uniform(0.5, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rw, ground + 1);
    cairo_curve_to(cr, cx - rw, ground - rh * 0.8, cx - rw * 0.3, ground - rh, cx + rw * 0.2,
                   ground - rh);
    cairo_curve_to(cr, cx + rw * 0.8, ground - rh * 0.9, cx + rw, ground - rh * 0.3, cx + rw,
                   ground + 1);
    cairo_close_path(cr);
    FillIn(cr, rock);
    // A lighter stroke near the top edge, left of the middle, marks the side that catches the
    // light.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rw * 0.7, ground - rh * 0.6);
    cairo_curve_to(cr, cx - rw * 0.4, ground - rh * 0.95, cx, ground - rh * 0.98, cx + rw * 0.3,
                   ground - rh * 0.9);
    StrokeIn(cr, 1.2, lit);
  }
}

void Deckchair(cairo_t* cr, double x, double ground, double size, Rgb stripe, Rgb frame) {
  const double s = size;
  Stroke(cr, x - 6 * s, ground, x + 4 * s, ground - 16 * s, 1 * s, frame);
  Stroke(cr, x + 6 * s, ground, x - 2 * s, ground - 8 * s, 1 * s, frame);
  Stroke(cr, x - 4 * s, ground - 8 * s, x + 5 * s, ground - 8 * s, 0.9 * s, frame);
  // The cloth is filled after the three frame lines so that it lies over them, and the white
  // stripe then runs along its middle.
  cairo_new_path(cr);
  cairo_move_to(cr, x - 4 * s, ground - 7 * s);
  cairo_line_to(cr, x + 4.5 * s, ground - 17 * s);
  cairo_line_to(cr, x + 7 * s, ground - 15 * s);
  cairo_line_to(cr, x + 1 * s, ground - 6 * s);
  cairo_close_path(cr);
  FillIn(cr, stripe);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 2 * s, ground - 8.5 * s);
  cairo_line_to(cr, x + 5.5 * s, ground - 16.5 * s);
  StrokeIn(cr, 1.1 * s, kWhite, 0.9);
}

void Surfboard(cairo_t* cr, double x, double y, double length, double angle, Rgb c, Rgb stripe) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // The unit circle below becomes an ellipse length / 4 wide and length long: a board of 40 is 10
  // by 40, centred on (x, y).
  cairo_scale(cr, length / 8, length / 2);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path survives the restore because cairo does not keep it in the saved state, so the board
  // is filled in the caller's own units.
  cairo_restore(cr);
  FillIn(cr, c);
  // The same move and turn without the scale, so that the stripe can stop a plain 2 units short of
  // each tip.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, -length / 2 + 2);
  cairo_line_to(cr, 0, length / 2 - 2);
  cairo_restore(cr);
  // The stripe is an eighteenth of the length but no thinner than 0.8, a limit that takes effect
  // for boards shorter than 14.4.
  StrokeIn(cr, std::max(0.8, length / 18), stripe);
}

void LifeguardTower(cairo_t* cr, double x, double ground, double size, Rgb c, Rgb wood) {
  const double s = size;
  Stroke(cr, x - 8 * s, ground, x - 5 * s, ground - 16 * s, 1.2 * s, wood);
  Stroke(cr, x + 8 * s, ground, x + 5 * s, ground - 16 * s, 1.2 * s, wood);
  Stroke(cr, x - 7 * s, ground - 6 * s, x + 7 * s, ground - 6 * s, 0.8 * s, wood);
  Stroke(cr, x + 7 * s, ground, x + 14 * s, ground - 15 * s, 0.9 * s, wood);  // the ramp
  // The cabin's floor is 16s above the ground, exactly where the two legs end.
  cairo_rectangle(cr, x - 8 * s, ground - 26 * s, 16 * s, 10 * s);
  FillIn(cr, c);
  cairo_rectangle(cr, x - 5 * s, ground - 24 * s, 10 * s, 4 * s);
  FillIn(cr, Hex(0x2A3A4A));
  Poly(cr, {x - 10 * s, ground - 26 * s, x, ground - 31 * s, x + 10 * s, ground - 26 * s}, wood);
  Stroke(cr, x, ground - 31 * s, x, ground - 38 * s, 0.6 * s, kInk);
  Poly(cr, {x, ground - 38 * s, x + 5 * s, ground - 37 * s, x, ground - 35 * s}, Hex(0xE8423A));
}

void Pier(cairo_t* cr, const Scene& s, double x0, double y, double x1, double deck, Rgb wood) {
  const Rgb w = s.Tone(wood), dark = Shade(w, 0.6);
  // Legs into the water, then the deck with its rail.
  for (double x = x0; x <= x1; x += 6) {
    cairo_rectangle(cr, x, y, 1.4, deck);
  }
  FillIn(cr, dark);
  // The deck is painted over the tops of the legs, which start at y, and so hides their square
  // ends.
  cairo_rectangle(cr, x0 - 1, y - 2, x1 - x0 + 3, 2.5);
  FillIn(cr, w);
  // The same start and step as the legs, so that each rail post stands above one.
  for (double x = x0; x <= x1; x += 6) cairo_rectangle(cr, x, y - 6, 0.8, 4);
  cairo_rectangle(cr, x0, y - 6, x1 - x0 + 1, 0.8);
  FillIn(cr, w);
}

void Post(cairo_t* cr, double x, double ground, double top, Rgb wood) {
  cairo_rectangle(cr, x - 2.5, top, 5, ground - top);
  FillIn(cr, wood);
  // A darker strip over the right two fifths makes the flat rectangle look round.
  cairo_rectangle(cr, x + 0.5, top, 2, ground - top);
  FillIn(cr, {0, 0, 0}, 0.2);
  Ellipse(cr, x, top, 2.5, 1);
  FillIn(cr, Shade(wood, 1.2));
}

void Bonfire(cairo_t* cr, double x, double ground, double size) {
  const double s = size;
  cairo_new_path(cr);
  // The glow fades to nothing at 30s, the radius of the arc it fills, so no edge shows. It is
  // painted first to lie behind logs and flames.
  cairo_pattern_t* p = cairo_pattern_create_radial(x, ground - 6 * s, 1, x, ground - 6 * s, 30 * s);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.7, 0.3, 0.5);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.5, 0.2, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, ground - 6 * s, 30 * s, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Stroke(cr, x - 7 * s, ground, x + 6 * s, ground - 3 * s, 1.6 * s, Hex(0x4A2A18));
  Stroke(cr, x + 7 * s, ground, x - 6 * s, ground - 3 * s, 1.6 * s, Hex(0x3A2010));
  const Rgb flames[3] = {Hex(0xE8501C), Hex(0xFF9A2A), Hex(0xFFE07A)};
  for (int i = 0; i < 3; ++i) {
    // Each flame is smaller than the one before: half widths 6s, 4.3s and 2.6s, heights 14s, 10.5s
    // and 7s. Painting from large to small leaves the bright core in front.
    const double w = (6 - i * 1.7) * s, h = (14 - i * 3.5) * s;
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, ground - 2 * s);
    cairo_curve_to(cr, x - w, ground - h * 0.6, x - w * 0.2, ground - h * 0.7, x, ground - h);
    cairo_curve_to(cr, x + w * 0.3, ground - h * 0.6, x + w, ground - h * 0.5, x + w,
                   ground - 2 * s);
    cairo_close_path(cr);
    FillIn(cr, flames[i]);
  }
}

void Lantern(cairo_t* cr, double x, double y, double size, Rgb glow) {
  const double s = size;
  // The wide halo and the smaller one overlap, so the light grows stronger towards the lantern.
  Disc(cr, x, y, 9 * s, glow, 0.18);
  Disc(cr, x, y, 4.5 * s, glow, 0.3);
  cairo_rectangle(cr, x - 2.5 * s, y - 3.5 * s, 5 * s, 7 * s);
  FillIn(cr, glow);
  cairo_rectangle(cr, x - 3 * s, y - 4.5 * s, 6 * s, 1.2 * s);
  cairo_rectangle(cr, x - 3 * s, y + 3.3 * s, 6 * s, 1.2 * s);
  FillIn(cr, kInk);
}

void Bunting(cairo_t* cr, double x0, double y0, double x1, double y1, int flags) {
  const Rgb colours[5] = {Hex(0xE8423A), Hex(0xF2B134), Hex(0x2F5FB3), Hex(0xFFFFFF),
                          Hex(0x2BA59A)};
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  // Both control points lie 5 below the lower end. With level ends the string therefore hangs 0.75
  // * 5 = 3.75 lower in the middle.
  cairo_curve_to(cr, (x0 + x1) / 2, std::max(y0, y1) + 5, (x0 + x1) / 2, std::max(y0, y1) + 5, x1,
                 y1);
  StrokeIn(cr, 0.5, kInk, 0.8);
  for (int i = 1; i <= flags; ++i) {
    // Dividing by flags + 1 keeps the flags off the two ends: four flags hang at 0.2, 0.4, 0.6 and
    // 0.8 of the way. With no flags only the string is drawn.
    const double t = static_cast<double>(i) / (flags + 1);
    const double x = x0 + (x1 - x0) * t;
    // A parabola stands in for the string's curve. With level ends it gives the same 3.75 in the
    // middle, so changing the 5 here means changing it in the curve as well.
    const double y = y0 + (y1 - y0) * t + 5 * 4 * t * (1 - t) * 0.75;
    Poly(cr, {x - 1.8, y, x + 1.8, y, x, y + 4}, colours[i % 5]);
  }
}

void StiltHut(cairo_t* cr, double x, double water, double size, Rgb wall, Rgb roof) {
  const double s = size;
  for (int i = 0; i < 4; ++i) {
    // The stilts run from 8s above the water line to 2s below it, and the platform painted next
    // covers their tops.
    cairo_rectangle(cr, x - 9 * s + i * 6 * s, water - 8 * s, 1.2 * s, 10 * s);
  }
  FillIn(cr, Hex(0x5A3E26));
  cairo_rectangle(cr, x - 11 * s, water - 9 * s, 22 * s, 1.5 * s);
  FillIn(cr, Hex(0x8A6238));
  cairo_rectangle(cr, x - 8 * s, water - 17 * s, 16 * s, 8 * s);
  FillIn(cr, wall);
  cairo_rectangle(cr, x - 2 * s, water - 15 * s, 4 * s, 6 * s);
  FillIn(cr, Shade(wall, 0.5));
  // The eaves lie 1s below the top of the wall, so the roof has to come after it to cover the
  // upper edge.
  Poly(cr, {x - 12 * s, water - 16 * s, x, water - 25 * s, x + 12 * s, water - 16 * s}, roof);
}

// ---- Small things ----

void Crab(cairo_t* cr, double x, double y, double size, Rgb c) {
  const double s = size;
  // side is -1 and then 1, and mirrors legs and claws about x. The limbs are drawn before the
  // body, which then hides where they join.
  for (int side = -1; side <= 1; side += 2) {
    for (int leg = 0; leg < 3; ++leg)
      Stroke(cr, x + side * 4 * s, y + leg * 1.5 * s, x + side * (9 + leg) * s,
             y + (2 + leg * 2.5) * s, 0.9 * s, Shade(c, 0.8));
    // The claws up in the air.
    Stroke(cr, x + side * 4 * s, y - 2 * s, x + side * 8 * s, y - 7 * s, 1.2 * s, c);
    Disc(cr, x + side * 8.5 * s, y - 9 * s, 2.6 * s, c);
    Poly(cr,
         {x + side * 8.5 * s, y - 9 * s, x + side * 11 * s, y - 13 * s, x + side * 7 * s,
          y - 12 * s},
         Shade(c, 1.1));
  }
  Ellipse(cr, x, y, 6 * s, 4 * s);
  FillIn(cr, c);
  Ellipse(cr, x - 1 * s, y - 1.5 * s, 3.5 * s, 1.5 * s);
  FillIn(cr, kWhite, 0.25);
  // The eyes need a loop of their own after the body, or the shell would cover the lower ends of
  // their stalks.
  for (int side = -1; side <= 1; side += 2) {
    Stroke(cr, x + side * 1.8 * s, y - 3 * s, x + side * 2.2 * s, y - 6 * s, 0.6 * s, kInk);
    Disc(cr, x + side * 2.2 * s, y - 6.5 * s, 1 * s, kWhite);
    Disc(cr, x + side * 2.2 * s, y - 6.5 * s, 0.5 * s, kInk);
  }
}

void Starfish(cairo_t* cr, double x, double y, double r, double angle, Rgb c) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, by turns at the full radius and at 0.42 of it, make the five
    // arms. Taking off a quarter turn points the first arm straight up when angle is 0.
    const double a = angle + i * M_PI / 5 - M_PI / 2;
    const double rr = i % 2 ? r * 0.42 : r;
    if (i == 0)
      cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    else
      cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
  }
  cairo_close_path(cr);
  // The outline in the body's own colour, with round joins, blunts the tips and adds a tenth of r
  // all round.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, c);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, r * 0.2);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    // The same starting angle with double the step follows the arms only, with dots at 0.3 and 0.6
    // of the radius.
    const double a = angle + i * 2 * M_PI / 5 - M_PI / 2;
    for (int k = 1; k <= 2; ++k)
      Disc(cr, x + r * 0.3 * k * std::cos(a), y + r * 0.3 * k * std::sin(a), r * 0.06,
           Shade(c, 1.3));
  }
}

void Shell(cairo_t* cr, double x, double y, double size, double angle, Rgb c) {
  Place(cr, x, y, angle, size);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 4);
  cairo_curve_to(cr, -7, 1, -7, -6, 0, -6);
  cairo_curve_to(cr, 7, -6, 7, 1, 0, 4);
  FillIn(cr, c);
  // Five ribs fan out from the hinge, with their outer ends 2.4 apart, and are stroked as one
  // path.
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, 0, 3.5);
    cairo_line_to(cr, i * 2.4, -5.5);
  }
  StrokeIn(cr, 0.5, Shade(c, 0.7));
  // The small hinge covers the point where the ribs meet.
  cairo_rectangle(cr, -1.5, 3, 3, 2);
  FillIn(cr, Shade(c, 0.85));
  cairo_restore(cr);
}

void BeachBall(cairo_t* cr, double x, double y, double r, double angle) {
  const Rgb parts[6] = {Hex(0xE8423A), kWhite, Hex(0x2F5FB3), kWhite, Hex(0xF2B134), kWhite};
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    // Wedges of 60 degrees; every second one is white, which keeps the three colours apart.
    cairo_arc(cr, x, y, r, angle + i * M_PI / 3, angle + (i + 1) * M_PI / 3);
    cairo_close_path(cr);
    FillIn(cr, parts[i]);
  }
  Disc(cr, x, y, r * 0.18, kWhite);
  // The highlight is placed without angle, so it stays at the upper left however far the ball has
  // rolled.
  Disc(cr, x - r * 0.35, y - r * 0.35, r * 0.25, kWhite, 0.35);
}

void Bucket(cairo_t* cr, double x, double y, double size, Rgb c) {
  const double s = size;
  Poly(cr, {x - 6 * s, y - 10 * s, x + 6 * s, y - 10 * s, x + 4.5 * s, y, x - 4.5 * s, y}, c);
  // The dark opening is as wide as the upper edge of the body, 6s either side, and the handle
  // springs from the same two points.
  Ellipse(cr, x, y - 10 * s, 6 * s, 1.6 * s);
  FillIn(cr, Shade(c, 0.6));
  cairo_new_path(cr);
  cairo_arc(cr, x, y - 10 * s, 6 * s, M_PI, 2 * M_PI);
  StrokeIn(cr, 0.6 * s, kInk, 0.7);
  cairo_rectangle(cr, x - 5.2 * s, y - 6 * s, 10.4 * s, 1.5 * s);
  FillIn(cr, kWhite, 0.6);
}

void Spade(cairo_t* cr, double x, double y, double size, double angle, Rgb c) {
  // The origin is where the shaft meets the blade, so the spade turns about that point: 14 units
  // of handle above and 8 of blade below.
  Place(cr, x, y, angle, size);
  Stroke(cr, 0, -14, 0, 0, 1.2, Hex(0xC89A5A));
  Poly(cr, {-3.5, 0, 3.5, 0, 3, 6, 0, 8, -3, 6}, c);
  Stroke(cr, -2, -14, 2, -14, 1.4, Hex(0xC89A5A));
  cairo_restore(cr);
}

void IceCream(cairo_t* cr, double x, double y, double size, Rgb scoop, Rgb top) {
  const double s = size;
  // y is the tip of the cone, and everything else is stacked upwards from it.
  Poly(cr, {x - 5 * s, y - 14 * s, x + 5 * s, y - 14 * s, x, y}, Hex(0xD9A45A));
  for (int i = 0; i < 3; ++i) {
    Stroke(cr, x - 4 * s + i * 3 * s, y - 14 * s, x + 1 * s + i * 1 * s, y - 4 * s, 0.4 * s,
           Hex(0xA8743A));
  }
  // The lower scoop reaches down to y - 10.5s and so covers the cone's flat upper edge at y - 14s.
  // The second one overlaps it in the same way.
  Disc(cr, x, y - 16 * s, 5.5 * s, scoop);
  Disc(cr, x + 0.5 * s, y - 22 * s, 4.5 * s, top);
  Disc(cr, x - 1.5 * s, y - 23.5 * s, 1.5 * s, kWhite, 0.4);
  Disc(cr, x + 1 * s, y - 27 * s, 1.3 * s, Hex(0xC8102E));
}

void Anchor(cairo_t* cr, double x, double y, double size, Rgb c) {
  const double s = size;
  cairo_new_path(cr);
  cairo_arc(cr, x, y - 14 * s, 2.5 * s, 0, 2 * M_PI);
  StrokeIn(cr, 1.4 * s, c);
  // The shank starts at the bottom of the ring, 14 - 2.5 = 11.5 above y, and ends at y + 8s, the
  // lowest point of the arc drawn below.
  Stroke(cr, x, y - 11.5 * s, x, y + 8 * s, 2 * s, c);
  Stroke(cr, x - 6 * s, y - 8 * s, x + 6 * s, y - 8 * s, 1.6 * s, c);
  cairo_new_path(cr);
  // With y growing downwards, angles between 0 and M_PI lie in the lower half, so this arc curves
  // under the shank; the two triangles after it are mirrored barbs near its ends.
  cairo_arc(cr, x, y - 1 * s, 9 * s, 0.15 * M_PI, 0.85 * M_PI);
  StrokeIn(cr, 1.8 * s, c);
  Poly(cr, {x + 8.6 * s, y + 1.2 * s, x + 10.5 * s, y - 3 * s, x + 6 * s, y + 0.5 * s}, c);
  Poly(cr, {x - 8.6 * s, y + 1.2 * s, x - 10.5 * s, y - 3 * s, x - 6 * s, y + 0.5 * s}, c);
}

void Glass(cairo_t* cr, double x, double y, double size, Rgb drink) {
  const double s = size;
  Poly(cr,
       {x - 7 * s, y - 20 * s, x + 7 * s, y - 20 * s, x + 1 * s, y - 10 * s, x - 1 * s, y - 10 * s},
       drink, 0.9);
  Stroke(cr, x, y - 10 * s, x, y - 1 * s, 0.9 * s, kWhite);
  Ellipse(cr, x, y, 4 * s, 1 * s);
  FillIn(cr, kWhite, 0.9);
  Disc(cr, x + 5 * s, y - 20 * s, 2.2 * s, Hex(0xF2D03A));
  // A paper umbrella in the drink.
  Stroke(cr, x - 2 * s, y - 16 * s, x - 5 * s, y - 27 * s, 0.5 * s, kInk);
  cairo_new_path(cr);
  // A little less than the upper half circle, closed by a straight line; the stick ends at its
  // centre.
  cairo_arc(cr, x - 5 * s, y - 27 * s, 5 * s, M_PI * 1.05, M_PI * 1.95);
  cairo_close_path(cr);
  FillIn(cr, Hex(0xE8423A));
}

void Sunglasses(cairo_t* cr, double x, double y, double size, Rgb frame) {
  const double s = size;
  for (int side = -1; side <= 1; side += 2) {
    Ellipse(cr, x + side * 5 * s, y, 4.2 * s, 3.2 * s);
    SetColour(cr, Hex(0x1E2A38));
    // Keeps the lens outline in the path so that the frame can be stroked round the same ellipse.
    cairo_fill_preserve(cr);
    StrokeIn(cr, 0.9 * s, frame);
    // The glint is shifted left on both lenses instead of being mirrored, as one light source
    // would show.
    Ellipse(cr, x + side * 5 * s - 1.2 * s, y - 1 * s, 1.4 * s, 0.8 * s);
    FillIn(cr, kWhite, 0.5);
  }
  Stroke(cr, x - 1 * s, y - 1 * s, x + 1 * s, y - 1 * s, 0.9 * s, frame);
}

void Kite(cairo_t* cr, double x, double y, double size, double angle, Rgb a, Rgb b) {
  Place(cr, x, y, angle, size);
  Poly(cr, {0, -7, 5, -1, 0, 9, -5, -1}, a);
  // The second colour covers the upper right and lower left quarters, which meet at (0, -1), and
  // leaves a showing in the other two.
  Poly(cr, {0, -7, 5, -1, 0, -1}, b);
  Poly(cr, {0, 9, -5, -1, 0, -1}, b);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 9);
  cairo_curve_to(cr, 3, 13, -3, 16, 1, 21);
  StrokeIn(cr, 0.5, kInk, 0.7);
  // Three bows 3.5 units apart along the tail, the last ending level with its tip at 21.
  for (int i = 0; i < 3; ++i)
    Poly(cr, {-1.2, 12.0 + i * 3.5, 1.2, 12.0 + i * 3.5, 0, 14.0 + i * 3.5}, b);
  cairo_restore(cr);
}

// ---- Animals ----

void Dolphin(cairo_t* cr, double x, double y, double size, double angle, Rgb c) {
  // At angle 0 the beak points right. A positive angle turns clockwise, since y grows downwards,
  // so a leaping dolphin needs a negative one.
  Place(cr, x, y, angle, size);
  cairo_new_path(cr);
  cairo_move_to(cr, -12, 1);
  cairo_curve_to(cr, -6, -6, 6, -7, 12, -1);  // back
  cairo_line_to(cr, 15, -0.5);                // beak
  cairo_line_to(cr, 12, 1);
  cairo_curve_to(cr, 6, 4, -4, 4, -12, 1);
  cairo_close_path(cr);
  FillIn(cr, c);
  // The fins and the tail overlap the body in the same colour, so no joint shows.
  Poly(cr, {-1, -5, 2, -10, 4, -5}, c);            // dorsal fin
  Poly(cr, {-12, 1, -16, -3, -15, 1, -16, 5}, c);  // tail
  Poly(cr, {2, 2.5, 0, 6, 5, 2.5}, Shade(c, 0.8));
  cairo_new_path(cr);
  cairo_move_to(cr, -8, 2);
  cairo_curve_to(cr, -2, 3.5, 6, 3, 11, 0.5);
  StrokeIn(cr, 1.2, kWhite, 0.35);
  Disc(cr, 9, -1.5, 0.7, kInk);
  cairo_restore(cr);
}

void WhaleTail(cairo_t* cr, double x, double y, double size, Rgb c) {
  const double s = size;
  cairo_new_path(cr);
  // The outline runs up the left side, along the flukes to the notch at (x, y - 16s) and back down
  // the right with the same numbers mirrored. A change on one side has to be repeated on the
  // other.
  cairo_move_to(cr, x - 3 * s, y);
  cairo_curve_to(cr, x - 2 * s, y - 8 * s, x - 1 * s, y - 12 * s, x - 2 * s, y - 14 * s);
  cairo_curve_to(cr, x - 8 * s, y - 15 * s, x - 14 * s, y - 18 * s, x - 16 * s, y - 22 * s);
  cairo_curve_to(cr, x - 9 * s, y - 21 * s, x - 3 * s, y - 20 * s, x, y - 16 * s);
  cairo_curve_to(cr, x + 3 * s, y - 20 * s, x + 9 * s, y - 21 * s, x + 16 * s, y - 22 * s);
  cairo_curve_to(cr, x + 14 * s, y - 18 * s, x + 8 * s, y - 15 * s, x + 2 * s, y - 14 * s);
  cairo_curve_to(cr, x + 1 * s, y - 12 * s, x + 2 * s, y - 8 * s, x + 3 * s, y);
  cairo_close_path(cr);
  FillIn(cr, c);
  // The drops start at two alternating heights and end at three, so the five streaks do not look
  // even.
  for (int i = 0; i < 5; ++i)
    Stroke(cr, x - 12 * s + i * 6 * s, y - 20.5 * s + (i % 2) * 1.5 * s, x - 12 * s + i * 6 * s,
           y - 16 * s + i % 3 * 2 * s, 0.6 * s, kWhite);
  // The foam is wider than the stem and comes last, which hides the straight cut at the water
  // line.
  Ellipse(cr, x, y + 0.5 * s, 9 * s, 1.6 * s);
  FillIn(cr, kWhite, 0.7);
}

void Turtle(cairo_t* cr, double x, double y, double size, double angle, Rgb shell, Rgb skin) {
  Place(cr, x, y, angle, size);
  // Flippers, head, then the shell with its plates.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    // Seen from above with the head towards positive x; side mirrors the flippers across the
    // body's length.
    cairo_move_to(cr, 4, side * 5);
    cairo_curve_to(cr, 8, side * 12, 3, side * 16, -1, side * 15);
    cairo_curve_to(cr, 1, side * 11, 0, side * 7, 0, side * 5);
    FillIn(cr, skin);
    Ellipse(cr, -8, side * 5, 3.5, 2);
    FillIn(cr, skin);
  }
  Ellipse(cr, 12, 0, 4, 3);
  FillIn(cr, skin);
  Disc(cr, 13.5, -1.5, 0.7, kInk);
  // The shell goes over the inner ends of the flippers and the back of the head, so they seem to
  // come out from under it.
  Ellipse(cr, 0, 0, 10, 7.5);
  FillIn(cr, shell);
  Ellipse(cr, 0, 0, 4, 3);
  FillIn(cr, Shade(shell, 1.2));
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3;
    // The plates lie on an ellipse of 6 by 4.5, the same proportions as the shell's 10 by 7.5.
    Disc(cr, 6 * std::cos(a), 4.5 * std::sin(a), 1.8, Shade(shell, 1.18));
  }
  cairo_restore(cr);
}

void Fish(cairo_t* cr, double x, double y, double size, bool left, Rgb body, Rgb stripe) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // A negative horizontal scale mirrors the fish, which is written facing right.
  cairo_scale(cr, left ? -size : size, size);
  Poly(cr, {-5, 0, -9, -4, -9, 4}, body);
  Ellipse(cr, 0, 0, 6, 3.6);
  FillIn(cr, body);
  cairo_rectangle(cr, -1.5, -4, 1.6, 8);
  // The body's ellipse is painted again through this narrow clip, so the stripe ends exactly at
  // the curved edge of the fish.
  cairo_clip(cr);
  Ellipse(cr, 0, 0, 6, 3.6);
  FillIn(cr, stripe);
  cairo_reset_clip(cr);
  // Brings back the clip the caller had, along with its transform; the eye then needs the same
  // move and scale set up again.
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, left ? -size : size, size);
  Disc(cr, 3.5, -0.8, 0.8, kInk);
  cairo_restore(cr);
}

void Pelican(cairo_t* cr, double x, double y, double size, Rgb body) {
  const double s = size;
  // y is the middle of the body. The legs end at y + 8s, so a bird standing on something needs its
  // y that far above it.
  Ellipse(cr, x, y, 7 * s, 5 * s);
  FillIn(cr, body);
  Ellipse(cr, x - 2 * s, y - 1 * s, 5 * s, 3 * s);
  FillIn(cr, Shade(body, 0.85));
  cairo_new_path(cr);
  cairo_move_to(cr, x + 4 * s, y - 3 * s);
  cairo_curve_to(cr, x + 7 * s, y - 8 * s, x + 3 * s, y - 11 * s, x + 4 * s, y - 14 * s);
  StrokeIn(cr, 2.4 * s, body);
  Disc(cr, x + 4.5 * s, y - 15 * s, 2.4 * s, body);
  // The two halves of the beak share the corner at (x + 6s, y - 13.5s), so neither can move there
  // alone.
  Poly(cr, {x + 6 * s, y - 16 * s, x + 15 * s, y - 12 * s, x + 6 * s, y - 13.5 * s}, Hex(0xE8A03A));
  Poly(cr, {x + 6 * s, y - 13.5 * s, x + 14 * s, y - 12 * s, x + 7 * s, y - 10 * s}, Hex(0xD88A2A));
  Disc(cr, x + 5 * s, y - 15.5 * s, 0.6 * s, kInk);
  Stroke(cr, x - 1 * s, y + 4 * s, x - 1 * s, y + 8 * s, 0.8 * s, Hex(0xD88A2A));
  Stroke(cr, x + 2 * s, y + 4 * s, x + 2 * s, y + 8 * s, 0.8 * s, Hex(0xD88A2A));
}

void Dog(cairo_t* cr, double x, double ground, double size, Rgb c, bool running) {
  const double s = size, y = ground - 7 * s;
  // How far the outer feet reach beyond their hips. Running, they land 8s from x and the inner
  // pair meets right under the body; standing, the outer feet are at 5.5s and the inner ones at
  // 1.25s.
  const double spread = running ? 4 : 1.5;
  Stroke(cr, x - 4 * s, y + 2 * s, x - 4 * s - spread * s, ground, 1.4 * s, c);
  Stroke(cr, x + 4 * s, y + 2 * s, x + 4 * s + spread * s, ground, 1.4 * s, c);
  Stroke(cr, x - 3 * s, y + 2 * s, x - 2 * s + spread * 0.5 * s, ground, 1.4 * s, Shade(c, 0.8));
  Stroke(cr, x + 3 * s, y + 2 * s, x + 2 * s - spread * 0.5 * s, ground, 1.4 * s, Shade(c, 0.8));
  Ellipse(cr, x, y, 6 * s, 3 * s);
  FillIn(cr, c);
  Ellipse(cr, x + 7 * s, y - 3 * s, 3 * s, 2.4 * s);
  FillIn(cr, c);
  Poly(cr, {x + 9 * s, y - 3.5 * s, x + 12 * s, y - 2 * s, x + 9 * s, y - 1.5 * s}, c);
  Poly(cr, {x + 5.5 * s, y - 5 * s, x + 6.5 * s, y - 8 * s, x + 7.5 * s, y - 4.5 * s},
       Shade(c, 0.7));
  Stroke(cr, x - 6 * s, y - 1 * s, x - 9 * s, y - (running ? 5 : 3) * s, 1 * s, c);
  Disc(cr, x + 8 * s, y - 4 * s, 0.5 * s, kInk);
}

void Coral(cairo_t* cr, double x, double ground, double size, Rgb c) {
  const double s = size;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Each row holds the start and end of a branch, measured from the foot with negative values
  // upwards. The fourth starts at (-6, -12), where the second ends, and carries it on.
  const double branches[5][4] = {
      {0, 0, 0, -14}, {0, -6, -6, -12}, {0, -9, 5, -16}, {-6, -12, -8, -17}, {0, -4, 7, -8}};
  for (const auto& b : branches) {
    cairo_move_to(cr, x + b[0] * s, ground + b[1] * s);
    cairo_line_to(cr, x + b[2] * s, ground + b[3] * s);
  }
  // The branches are stroked together as one path, so they merge without visible joints.
  StrokeIn(cr, 2.2 * s, c);
}

}  // namespace art::scene
