// The light of each time of day and the backdrops of the seaside pictures: sky, sea, sand,
// far land and the view under water.
#include <cmath>

#include "tools/artkit/SceneKit.h"

namespace art::scene {
namespace {

// Paints the backgrounds that a seaside picture starts from. A Scene carries the light, the
// horizon, the shore and the place of the sun; PlaceSun needs the light and the horizon already
// set, and has to run before Sky or Sea read the sun. Beach and Underwater are compound views that
// call Sky themselves, then lay water and sand over it in painting order. Variation comes from the
// Rng passed in, so adding or removing a draw shifts whatever is taken from the same stream later.
// Backgrounds run one unit past the picture's sides, so no seam shows there.
constexpr Rgb kWhite{1, 1, 1};

// The middle colour sits at 55 percent of the height. FillGradient3 keeps the path, so it is
// cleared here; otherwise the rectangle would become part of the next shape filled.
void Gradient3(cairo_t* cr, double y0, double y1, Rgb a, Rgb b, Rgb c) {
  cairo_rectangle(cr, kPx - 1, y0, kPw + 2, y1 - y0);
  FillGradient3(cr, y0, y1, a, b, c, 0.55);
  cairo_new_path(cr);
}

}  // namespace

// The value of t is the row number, so the rows must stay in the order of the Time enum and a new
// time needs its row at the matching place. There is no range check. The table is static, so a
// pointer to a row stays valid for the whole run.
const Light& LightOf(Time t) {
  //                 sky top        sky mid        sky bottom     sea far        sea near
  //                 sand top       sand bottom    sun            glow           tint
  //                 cast  shade stars  moon   low    no sun
  static const Light kLights[] = {
      {Hex(0x6C7DBE), Hex(0xC9A2B8), Hex(0xF8CDA6), Hex(0x9AA8CA), Hex(0x4E6496), Hex(0xE6CBAE),
       Hex(0xC4A688), Hex(0xFFEBC0), Hex(0xFFB28A), Hex(0xF2B49C), 0.18, 0.9, false, false, true,
       false},  // dawn
      {Hex(0x4FAEE8), Hex(0x8CCCF2), Hex(0xD4EFFA), Hex(0x38BCD0), Hex(0x1886BC), Hex(0xF5E0AE),
       Hex(0xE4C285), Hex(0xFFF6C8), Hex(0xFFE68A), Hex(0xFFFFFF), 0.0, 1.0, false, false, false,
       false},  // morning
      {Hex(0x1F7FD8), Hex(0x5AAEEC), Hex(0xB4E2F8), Hex(0x1CB2C8), Hex(0x0C66AA), Hex(0xF9E8BC),
       Hex(0xEBCB8E), Hex(0xFFFBE0), Hex(0xFFF0A0), Hex(0xFFFFFF), 0.0, 1.04, false, false, false,
       false},  // noon
      {Hex(0x4498D6), Hex(0x86BEE4), Hex(0xEAEFD8), Hex(0x2C98BC), Hex(0x165E98), Hex(0xF1D49E),
       Hex(0xDBAF6E), Hex(0xFFF2C0), Hex(0xFFD88A), Hex(0xFFD890), 0.08, 0.98, false, false, false,
       false},  // afternoon
      {Hex(0x5E8CC8), Hex(0xD8B894), Hex(0xFFD286), Hex(0x5C8AAE), Hex(0x28507C), Hex(0xF0C07A),
       Hex(0xC68A4E), Hex(0xFFE9A8), Hex(0xFFB45A), Hex(0xFFA850), 0.2, 0.93, false, false, false,
       false},  // golden hour
      {Hex(0x2C1A4E), Hex(0xC2457A), Hex(0xF8A44A), Hex(0x8A3E60), Hex(0x281432), Hex(0x8C5A56),
       Hex(0x46283A), Hex(0xFFCC5A), Hex(0xFF8838), Hex(0x5A1E48), 0.42, 0.56, false, false, true,
       false},  // sunset
      {Hex(0x141C48), Hex(0x4C4278), Hex(0xB27A8E), Hex(0x3C4474), Hex(0x141A38), Hex(0x6C5C6C),
       Hex(0x383040), Hex(0xF6F0D8), Hex(0xB0A8D0), Hex(0x2C2C5C), 0.42, 0.5, true, true, false,
       false},  // dusk
      {Hex(0x060C24), Hex(0x122252), Hex(0x283E72), Hex(0x1C3460), Hex(0x0A142E), Hex(0x48546E),
       Hex(0x262C44), Hex(0xF6F1D6), Hex(0x9CB2E0), Hex(0x1A2A5C), 0.5, 0.4, true, true, false,
       false},  // night
      {Hex(0x5E6874), Hex(0x8C949C), Hex(0xB4BABC), Hex(0x52666E), Hex(0x263840), Hex(0xCABEA6),
       Hex(0xA89C84), Hex(0xE8E8E0), Hex(0xC8CCD0), Hex(0x7A8088), 0.2, 0.82, false, false, false,
       true},  // overcast
      {Hex(0x22ACEA), Hex(0x62CCF0), Hex(0xC0F0F4), Hex(0x14B4C0), Hex(0x60DCD0), Hex(0xFCEDC6),
       Hex(0xF0D6A0), Hex(0xFFFCE0), Hex(0xFFF2A8), Hex(0xFFFFFF), 0.0, 1.04, false, false, false,
       false},  // tropic noon
  };
  return kLights[static_cast<int>(t)];
}

// Fits an object's own colour to the hour: first part of the way to the tint, then darker or
// lighter. White at sunset has red 1.0, goes 0.42 of the way to 0.353, giving 0.728, and times
// 0.56 ends at 0.408.
Rgb Scene::Tone(Rgb c) const { return Shade(Mix(c, light->tint, light->cast), light->shade); }

// Each branch takes two draws after the one for sunX, so the stream moves on by three whatever the
// light. That holds for a light without a sun too, where a place is chosen but Sky paints no disc.
void PlaceSun(Scene& s, Rng& rng) {
  const Light& l = *s.light;
  s.sunX = rng.Uniform(34, 72);
  if (l.lowSun) {
    s.sunR = rng.Uniform(8, 12);
    // The centre lies above the horizon by less than the radius, so the disc is cut by it. With a
    // horizon of 70 and a radius of 10 the centre falls between 64 and 69, and Sky clips off what
    // hangs below 70.
    s.sunY = s.horizon - s.sunR * rng.Uniform(0.1, 0.6);
  } else if (l.moon) {
    s.sunR = rng.Uniform(5, 8);
    // The max keeps the range the right way round for a high horizon: at 40 the upper end would be
    // 12, below the lower end of 14, so 16 is used.
    s.sunY = rng.Uniform(14, std::max(16.0, s.horizon - 28));
  } else {
    s.sunR = rng.Uniform(5, 7);
    s.sunY = rng.Uniform(12, std::max(14.0, s.horizon * 0.45));
  }
}

// The point (x, y) is the centre of the left lobe, not of the cloud: at size 1 it reaches from x -
// 5 to x + 16.5 and from y - 8.5 to y + 5. The lobes and the flat base are filled as one path, so
// a translucent cloud shows no darker patches where they overlap.
void Cloud(cairo_t* cr, double x, double y, double size, Rgb c, double alpha) {
  const double s = size;
  cairo_new_path(cr);
  cairo_arc(cr, x, y, 5 * s, 0, 2 * M_PI);
  // Without a new sub path cairo would draw a line from the end of one circle to the start of the
  // next.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + 6 * s, y - 2.5 * s, 6 * s, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + 12 * s, y, 4.5 * s, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_rectangle(cr, x, y, 12 * s, 4 * s);
  FillIn(cr, c, alpha);
}

// The glow fades from 0.6 opacity at 0.6 r to nothing at 2.6 r, so it starts hidden behind the
// disc and still has 0.48 at the rim. It is painted first, with the solid disc over it.
void SunDisc(cairo_t* cr, double x, double y, double r, Rgb core, Rgb glow) {
  cairo_new_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, r * 0.6, x, y, r * 2.6);
  cairo_pattern_add_color_stop_rgba(p, 0, glow.r, glow.g, glow.b, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, glow.r, glow.g, glow.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r * 2.6, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  FillIn(cr, core);
}

// Two curves run from wingtip to body to wingtip, 8 units across at size 1. The line width grows
// with the size, so small birds do not look heavy.
void Gull(cairo_t* cr, double x, double y, double size, Rgb c) {
  const double s = size;
  cairo_new_path(cr);
  cairo_move_to(cr, x - 4 * s, y);
  cairo_curve_to(cr, x - 2.5 * s, y - 2 * s, x - 1 * s, y - 1.5 * s, x, y + 0.5 * s);
  cairo_curve_to(cr, x + 1 * s, y - 1.5 * s, x + 2.5 * s, y - 2 * s, x + 4 * s, y);
  StrokeIn(cr, 0.9 * s, c);
}

void Birds(cairo_t* cr, const Scene& s, Rng& rng, int n, double x0, double x1, double y0,
           double y1) {
  const Rgb ink = s.Dark() ? Hex(0x1A1020) : Hex(0x3A3F48);
  for (int i = 0; i < n; ++i)
    Gull(cr, rng.Uniform(x0, x1), rng.Uniform(y0, y1), rng.Uniform(0.7, 1.2), ink);
}

void Sky(cairo_t* cr, const Scene& s, Rng& rng, int clouds) {
  const Light& l = *s.light;
  Gradient3(cr, kPy - 1, s.horizon, l.skyTop, l.skyMid, l.skyBottom);
  if (l.stars) {
    // Of the two starry lights, night with shade 0.4 gets 26 stars and dusk with 0.5 gets 12.
    // Stars that fall in the index corner are dropped, not moved, so fewer may appear.
    const int n = l.moon && l.shade < 0.45 ? 26 : 12;
    for (int i = 0; i < n; ++i) {
      cairo_new_path(cr);
      const double x = rng.Uniform(kPx + 2, kRight - 2);
      const double y = rng.Uniform(kPy + 2, s.horizon - 8);
      if (x < 20 && y < 36) continue;  // the index sits there
      cairo_arc(cr, x, y, rng.Uniform(0.3, 0.8), 0, 2 * M_PI);
      FillIn(cr, Hex(0xFFF8E0), rng.Uniform(0.5, 1));
    }
  }
  if (!l.noSun) {
    cairo_save(cr);
    // The clip ends exactly at the horizon, which hides the lower part of a low sun and of its
    // glow. The restore below must lift it before anything is painted under the horizon.
    cairo_rectangle(cr, kPx - 1, kPy - 1, kPw + 2, s.horizon - kPy + 1);
    cairo_clip(cr);
    SunDisc(cr, s.sunX, s.sunY, s.sunR, l.sun, l.glow);
    if (l.moon) {
      // Craters on the moon's face.
      cairo_new_path(cr);
      cairo_arc(cr, s.sunX - s.sunR * 0.3, s.sunY - s.sunR * 0.2, s.sunR * 0.22, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      cairo_arc(cr, s.sunX + s.sunR * 0.35, s.sunY + s.sunR * 0.3, s.sunR * 0.16, 0, 2 * M_PI);
      FillIn(cr, Shade(l.sun, 0.88));
    }
    cairo_restore(cr);
  }
  // The sunless light uses a fixed grey without Tone; under the other lights the clouds take on
  // the colour of the hour.
  const Rgb cloud = l.noSun ? Hex(0xD8DCDE) : s.Tone(kWhite);
  for (int i = 0; i < clouds; ++i) {
    const double y = rng.Uniform(kPy + 8, std::max(kPy + 10, s.horizon - 12));
    double x = rng.Uniform(kPx + 4, kRight - 20);
    // A cloud that would start in the index corner is moved right, to an x between 22 and 52, so
    // the number of clouds stays as asked.
    if (y < 38 && x < 22) x = 22 + rng.Uniform(0, 30);
    Cloud(cr, x, y, rng.Uniform(0.5, 1.0), cloud, l.noSun ? 0.9 : rng.Uniform(0.7, 0.95));
  }
}

// The strip runs from y0, far away, to y1, near the viewer. Wave lines get longer and stronger on
// the way: the length factor goes from about 0.6 to 1.6 and the opacity from 0.35 to 0.6.
void Sea(cairo_t* cr, const Scene& s, Rng& rng, double y0, double y1, int waves) {
  const Light& l = *s.light;
  FillVertical(cr, kPx - 1, y0, kPw + 2, y1 - y0, l.seaFar, l.seaNear);
  const Rgb foam = s.Tone(kWhite);
  for (int i = 0; i < waves; ++i) {
    const double y = rng.Uniform(y0 + 2, y1 - 1);
    const double x = rng.Uniform(kPx - 4, kRight - 8);
    // The max avoids a division by zero when the strip has no height.
    const double len = rng.Uniform(5, 14) * (0.6 + (y - y0) / std::max(1.0, y1 - y0));
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len / 3, y - 1.1, x + 2 * len / 3, y - 1.1, x + len, y);
    StrokeIn(cr, 0.8, foam, 0.35 + 0.25 * (y - y0) / std::max(1.0, y1 - y0));
  }
  // The glitter of the sun or moon on the water below it.
  if (!l.noSun && (l.lowSun || l.moon)) {
    for (int i = 0; i < 9; ++i) {
      const double y = y0 + 2 + i * (y1 - y0 - 2) / 10;
      if (y > y1 - 1) break;
      // Bars narrow by 1.1 a step from 1.8 times the sun's radius, give or take 1.5. A radius of
      // 10 starts near 18 and is near 9 at the last bar; a radius of 5 may fall below 1 and end
      // the glitter early.
      const double w = s.sunR * 1.8 - i * 1.1 + rng.Uniform(-1.5, 1.5);
      if (w < 1) break;
      cairo_rectangle(cr, s.sunX - w / 2 + rng.Uniform(-1.5, 1.5), y, w, 1.1);
      FillIn(cr, l.moon ? Hex(0xE8E4C8) : Hex(0xFFC060), 0.75 - i * 0.07);
    }
  }
}

void Sand(cairo_t* cr, const Scene& s, double y0) {
  FillVertical(cr, kPx - 1, y0, kPw + 2, kBottom - y0 + 1, s.light->sandTop, s.light->sandBottom);
}

void Beach(cairo_t* cr, const Scene& s, Rng& rng, int clouds) {
  Sky(cr, s, rng, clouds);
  // With the shore below the picture the sea fills everything down to the bottom and the sand is
  // skipped, along with its draw for the tilt.
  const double sea = std::min(s.shore, kBottom + 1);
  // The number of waves follows the height of the water: a strip 36 high gets 6 + 6 = 12.
  Sea(cr, s, rng, s.horizon, sea, 6 + static_cast<int>((sea - s.horizon) / 6));
  if (s.shore <= kBottom) {
    // A gently curved wet edge with foam, then the dry sand.
    const double tilt = rng.Uniform(-3, 3);
    cairo_move_to(cr, kPx - 1, s.shore + tilt);
    cairo_curve_to(cr, kPx + 25, s.shore - 2.5, kPx + 55, s.shore + 2.5, kRight + 1,
                   s.shore - tilt);
    cairo_line_to(cr, kRight + 1, kBottom + 1);
    cairo_line_to(cr, kPx - 1, kBottom + 1);
    cairo_close_path(cr);
    // The gradient begins 3 above the shore, the most that the tilt can raise either end. Wet sand
    // turns to dry within its first 8 percent, about 2.8 units when it is 35 long.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, s.shore - 3, 0, kBottom);
    const Rgb wet = Mix(s.light->sandTop, s.light->seaNear, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 0, wet.r, wet.g, wet.b);
    cairo_pattern_add_color_stop_rgb(p, 0.08, s.light->sandTop.r, s.light->sandTop.g,
                                     s.light->sandTop.b);
    cairo_pattern_add_color_stop_rgb(p, 1, s.light->sandBottom.r, s.light->sandBottom.g,
                                     s.light->sandBottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The fill cleared the path, so the edge is traced again for the foam. Both curves must keep
    // the same points, or the foam leaves the sand's edge.
    cairo_move_to(cr, kPx - 1, s.shore + tilt);
    cairo_curve_to(cr, kPx + 25, s.shore - 2.5, kPx + 55, s.shore + 2.5, kRight + 1,
                   s.shore - tilt);
    StrokeIn(cr, 1.4, s.Tone(kWhite), 0.85);
  }
}

// The land is mixed 35 percent toward the lower sky, which makes it look distant. The curve peaks
// at about three quarters of h, and its foot goes 0.5 below the horizon so that no sky shows under
// it.
void FarIsland(cairo_t* cr, const Scene& s, double x, double w, double h, bool palms) {
  const Rgb land = Mix(s.Tone(Hex(0x3E7A58)), s.light->skyBottom, 0.35);
  cairo_move_to(cr, x - w / 2, s.horizon + 0.5);
  cairo_curve_to(cr, x - w / 4, s.horizon - h, x + w / 4, s.horizon - h, x + w / 2,
                 s.horizon + 0.5);
  cairo_close_path(cr);
  FillIn(cr, land);
  if (palms) {
    // Both points lie just inside the hill's outline, which is about 0.72 h high at the first and
    // 0.70 h at the second.
    Palm(cr, x - w * 0.12, s.horizon - h * 0.7, h * 1.4, -2, land, land);
    Palm(cr, x + w * 0.15, s.horizon - h * 0.6, h * 1.1, 2, land, land);
  }
}

void Headland(cairo_t* cr, const Scene& s, bool left, double w, double h, Rgb c) {
  const Rgb land = Mix(s.Tone(c), s.light->skyBottom, 0.3);
  // Offsets are multiplied by dir, so one set of points serves both sides: the land starts outside
  // the picture and slopes inward over w.
  const double x0 = left ? kPx - 1 : kRight + 1, dir = left ? 1 : -1;
  cairo_move_to(cr, x0, s.horizon + 1);
  cairo_line_to(cr, x0, s.horizon - h);
  cairo_curve_to(cr, x0 + dir * w * 0.5, s.horizon - h, x0 + dir * w * 0.7, s.horizon - h * 0.4,
                 x0 + dir * w, s.horizon + 1);
  cairo_close_path(cr);
  FillIn(cr, land);
}

void Underwater(cairo_t* cr, const Scene& s, Rng& rng, double surface) {
  const Light& l = *s.light;
  // With the surface at or above the top of the picture there is no sky to see. Otherwise Sky
  // comes first, as the water then covers what lies below the surface.
  if (surface > kPy) Sky(cr, s, rng, 1);
  const Rgb top = Mix(l.seaNear, Hex(0xB8F4EE), 0.3), deep = Shade(l.seaFar, 0.55);
  FillVertical(cr, kPx - 1, surface, kPw + 2, kBottom - surface + 1, top, deep);
  // Light falling through the water in slanted rays.
  for (int i = 0; i < 4; ++i) {
    const double x = rng.Uniform(kPx + 10, kRight - 6);
    cairo_move_to(cr, x, surface);
    // A ray is 6 wide at the surface and 12 at the bottom, drifting left on its way down.
    cairo_line_to(cr, x + 6, surface);
    cairo_line_to(cr, x - 10, kBottom);
    cairo_line_to(cr, x - 22, kBottom);
    cairo_close_path(cr);
    FillIn(cr, kWhite, 0.08);
  }
  cairo_move_to(cr, kPx - 1, surface);
  // Each ripple is 6 long and starts where the last one ended; the loop runs on until the line has
  // passed the right edge.
  for (double x = kPx - 1; x < kRight + 4; x += 6)
    cairo_curve_to(cr, x + 1.5, surface - 1.2, x + 4.5, surface + 1.2, x + 6, surface);
  StrokeIn(cr, 1, kWhite, 0.7);
  // Bubbles.
  for (int i = 0; i < 10; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, rng.Uniform(24, 70), rng.Uniform(surface + 6, kBottom - 30),
              rng.Uniform(0.5, 1.4), 0, 2 * M_PI);
    StrokeIn(cr, 0.5, kWhite, 0.5);
  }
  // The sandy floor.
  const double floor = kBottom - rng.Uniform(12, 18);
  cairo_move_to(cr, kPx - 1, floor + 3);
  cairo_curve_to(cr, kPx + 20, floor - 3, kPx + 50, floor + 4, kRight + 1, floor - 1);
  cairo_line_to(cr, kRight + 1, kBottom + 1);
  cairo_line_to(cr, kPx - 1, kBottom + 1);
  cairo_close_path(cr);
  FillIn(cr, Mix(l.sandTop, deep, 0.35));
}

}  // namespace art::scene
