// People in the seaside pictures: small figures on the beach, the half-length court figures of
// the Jacks, Queens and Kings, and the Aces' medallions.
#include <cmath>

#include "tools/artkit/Cards.h"
#include "tools/artkit/SceneKit.h"
#include "tools/artkit/Suits.h"

namespace art::scene {
namespace {

using namespace style;

constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kInk = Hex(0x2A2020);

const Rgb kSkins[4] = {Hex(0xF4D5B5), Hex(0xE0AC84), Hex(0xB97A52), Hex(0x7A4A2E)};
const Rgb kHairs[5] = {Hex(0x3A2414), Hex(0x6A3E1E), Hex(0xD9A441), Hex(0x1A1410), Hex(0xA8442A)};
const Rgb kClothes[8] = {Hex(0xE8423A), Hex(0x2F5FB3), Hex(0xF2B134), Hex(0x2BA59A),
                         Hex(0xF08A4B), Hex(0x8E44AD), Hex(0xFFFFFF), Hex(0x1F4E79)};

}  // namespace

Outfit SomeOutfit(Rng& rng) {
  return {kSkins[rng.Int(0, 3)], kHairs[rng.Int(0, 4)], kClothes[rng.Int(0, 7)],
          kClothes[rng.Int(0, 7)]};
}

void Person(cairo_t* cr, const Scene& s, double x, double feet, double height, Pose pose,
            const Outfit& o, bool facingLeft) {
  const double h = height, r = h * 0.1, d = facingLeft ? -1 : 1;
  const Rgb skin = s.Tone(o.skin), hair = s.Tone(o.hair), top = s.Tone(o.top),
            bottom = s.Tone(o.bottom);
  const double limb = std::max(1.0, h * 0.075);
  double hip = feet - h * 0.47, neck = feet - h + 2 * r;
  double headX = x, headY = feet - h + r;
  if (pose == Pose::Sit) {
    hip = feet - h * 0.05;
    neck = hip - h * 0.36;
    headY = neck - r;
    // Legs out in front, knees up.
    Stroke(cr, x, hip, x + d * h * 0.22, hip - h * 0.14, limb * 1.2, bottom);
    Stroke(cr, x + d * h * 0.22, hip - h * 0.14, x + d * h * 0.4, feet, limb, skin);
  } else if (pose == Pose::Swim) {
    // Head and an arm over the water, with rings of ripples.
    Ellipse(cr, x, feet, h * 0.3, h * 0.07);
    StrokeIn(cr, 0.7, kWhite, 0.6);
    Stroke(cr, x + d * r, feet, x + d * h * 0.3, feet - h * 0.25, limb, skin);
    Disc(cr, x, feet - r * 0.6, r, skin);
    cairo_new_path(cr);
    cairo_arc(cr, x, feet - r * 0.6, r, M_PI, 2 * M_PI);
    FillIn(cr, o.top.r > 0.9 && o.top.g > 0.9 ? hair : top);
    return;
  } else {
    double spread = h * 0.08, knee = 0;
    if (pose == Pose::Walk) spread = h * 0.16;
    if (pose == Pose::Surf) {
      spread = h * 0.2;
      knee = h * 0.06;
      hip += h * 0.08;
      neck += h * 0.1;
      headY += h * 0.1;
    }
    const double mid = (hip + feet) / 2;
    Stroke(cr, x - h * 0.04, hip, x - spread * 0.5 - knee, mid, limb * 1.15, bottom);
    Stroke(cr, x - spread * 0.5 - knee, mid, x - spread, feet, limb, skin);
    Stroke(cr, x + h * 0.04, hip, x + spread * 0.5 + knee, mid, limb * 1.15, bottom);
    Stroke(cr, x + spread * 0.5 + knee, mid, x + spread, feet, limb, skin);
  }
  // Arms, then the body over them.
  const double shoulder = neck + h * 0.03, sw = h * 0.11;
  double lx = x - sw - h * 0.05, ly = shoulder + h * 0.28, rx = x + sw + h * 0.05,
         ry = shoulder + h * 0.28;
  switch (pose) {
    case Pose::Wave:
      rx = x + sw + h * 0.12, ry = shoulder - h * 0.22;
      break;
    case Pose::Reach:
      lx = x - sw, ly = shoulder - h * 0.3, rx = x + sw + h * 0.1, ry = shoulder - h * 0.26;
      break;
    case Pose::Surf:
      lx = x - h * 0.36, ly = shoulder + h * 0.02, rx = x + h * 0.36, ry = shoulder - h * 0.02;
      break;
    case Pose::Walk:
      lx = x - sw - h * 0.12, rx = x + sw + h * 0.1;
      break;
    case Pose::Sit:
      lx = x + d * h * 0.15, ly = hip - h * 0.12;
      rx = lx + d * h * 0.06;
      ry = ly;
      break;
    default:
      break;
  }
  Stroke(cr, x - sw * 0.8, shoulder, lx, ly, limb * 0.9, skin);
  Stroke(cr, x + sw * 0.8, shoulder, rx, ry, limb * 0.9, skin);
  RoundedRect(cr, x - sw, neck, 2 * sw, hip - neck + h * 0.02, h * 0.05);
  FillIn(cr, top);
  if (o.top.r > 0.95 && o.top.g > 0.95) {
    // A white top gets stripes, so it reads against the sand.
    for (int i = 0; i < 3; ++i) {
      cairo_rectangle(cr, x - sw, neck + (i + 0.5) * (hip - neck) / 3.2, 2 * sw, h * 0.025);
    }
    FillIn(cr, s.Tone(Hex(0x1F4E79)));
  }
  Disc(cr, headX, headY, r, skin);
  cairo_new_path(cr);
  cairo_arc(cr, headX, headY, r * 1.05, M_PI * 0.95, M_PI * 2.05);
  FillIn(cr, hair);
}

// ---- The Aces: a medallion with the suit, laurels and a ribbon, in front of the scene ----

void AceEmblem(cairo_t* cr, int deck, int suit, Rng& rng) {
  const double cx = 44, cy = 60, r = 24;
  (void)rng;
  // Laurel branches round the lower half of the medallion.
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 6; ++i) {
      const double a = M_PI / 2 + side * (0.35 + i * 0.32);
      const double lx = cx + (r + 4) * std::cos(a), ly = cy + (r + 4) * std::sin(a);
      cairo_save(cr);
      cairo_translate(cr, lx, ly);
      cairo_rotate(cr, a + side * 0.9);
      Ellipse(cr, 0, 0, 4.2, 1.8);
      FillIn(cr, i % 2 ? Hex(0x4E8A3A) : Hex(0x3A7030));
      cairo_restore(cr);
    }
  }
  Disc(cr, cx + 1.5, cy + 2.5, r + 1, {0, 0, 0}, 0.3);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  FillRadial(cr, cx - 8, cy - 10, 2, cx, cy, r, Hex(0xFFFCF0), Hex(0xEDE0C2));
  StrokeIn(cr, 3, kGold);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r - 3.5, 0, 2 * M_PI);
  StrokeIn(cr, 0.8, kGoldDeep, 0.8);
  FillSuit(cr, suit, cx, cy, 27, Ink(suit));
  // Small rays of the deck's colour round the ring: a trophy shine.
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8 + 0.1;
    Stroke(cr, cx + (r + 2.5) * std::cos(a), cy + (r + 2.5) * std::sin(a),
           cx + (r + 5) * std::cos(a), cy + (r + 5) * std::sin(a), 0.9, kGold);
  }
  // The ribbon across the foot of the medallion, in the deck's own colour.
  const Rgb ribbons[7] = {Hex(0x1B8FC4), Hex(0x8A2D5C), Hex(0xB3202C), Hex(0x0D4C8B),
                          Hex(0x0E9C8F), Hex(0xE0703A), Hex(0x3C2A6B)};
  const Rgb rib = ribbons[(deck - 1) % 7];
  const double ry = cy + r + 4;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 24, ry - 4);
  cairo_line_to(cr, cx + 24, ry - 4);
  cairo_line_to(cr, cx + 20, ry + 1);
  cairo_line_to(cr, cx + 24, ry + 6);
  cairo_line_to(cr, cx - 24, ry + 6);
  cairo_line_to(cr, cx - 20, ry + 1);
  cairo_close_path(cr);
  SetColour(cr, rib);
  cairo_fill_preserve(cr);
  StrokeIn(cr, 0.8, kGold);
  for (int i = -2; i <= 2; ++i) FillSuit(cr, suit, cx + i * 7, ry + 1, 4.5, kCream);
  // The deck's mark in a gold cartouche on top of the ring.
  Disc(cr, cx, cy - r - 4, 9, rib);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - r - 4, 9, 0, 2 * M_PI);
  StrokeIn(cr, 1.6, kGold);
  DrawDeckMotif(cr, deck, cx, cy - r - 4, 0.42, kCream, rib);
}

// ---- The court figures ----

void CourtPortrait(cairo_t* cr, int deck, int rank, int suit, Rng& rng) {
  const double cx = 44, hy = 60, hr = 12.5;
  const bool king = rank == 12, queen = rank == 11;
  // Robes by suit, with the deck's accent.
  const Rgb robes[4] = {Hex(0x23408E), Hex(0xB3202C), Hex(0x2E7D4F), Hex(0xD2762A)};
  const Rgb deckTints[7] = {Hex(0x1B8FC4), Hex(0x6B2D5C), Hex(0x43484F), Hex(0x0D4C8B),
                            Hex(0x0E9C8F), Hex(0xF08A4B), Hex(0x0B1636)};
  const Rgb robe = Mix(robes[suit], deckTints[(deck - 1) % 7], 0.3);
  // The moonlit deck's court wears silver.
  const Rgb trim = deck == 7 ? Hex(0xD8DCE8) : kGold;
  const Rgb skin = kSkins[(deck + suit + rank) % 4 == 3 ? 2 : (deck + suit + rank) % 3];
  const Rgb hair = king ? Hex(0xE6E2D8) : kHairs[(deck * 3 + suit + rank) % 5];
  (void)rng;

  // What each figure holds, behind the body: the King a trident, the Queen a parasol, the
  // Jack the deck's own tool.
  if (king) {
    Stroke(cr, 66, 30, 66, 132, 2, Hex(0xB8862E));
    for (int i = -1; i <= 1; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, 66 + i * 5, 36);
      cairo_line_to(cr, 66 + i * 5, 22 + std::abs(i) * 3);
      StrokeIn(cr, 1.6, kGold);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 61, 36);
    cairo_curve_to(cr, 61, 40, 71, 40, 71, 36);
    StrokeIn(cr, 1.6, kGold);
  } else if (queen) {
    Stroke(cr, 26, 132, 28, 44, 1.2, Hex(0x6A4A2A));
    for (int i = 0; i < 5; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, 28, 41);
      cairo_arc(cr, 28, 45, 14, M_PI + i * M_PI / 5, M_PI + (i + 1) * M_PI / 5);
      cairo_close_path(cr);
      FillIn(cr, i % 2 ? kCream : Shade(robe, 1.25));
    }
  } else {
    switch (deck) {
      case 3:  // the keeper's lantern, drawn in the hand below
        break;
      case 4:  // a signal flag
        Stroke(cr, 66, 28, 66, 132, 1.4, Hex(0x8A6238));
        cairo_rectangle(cr, 66, 28, 14, 10);
        FillIn(cr, Hex(0xF2F2EE));
        cairo_rectangle(cr, 66, 28, 7, 5);
        cairo_rectangle(cr, 73, 33, 7, 5);
        FillIn(cr, robe);
        break;
      case 6:  // the board
        Surfboard(cr, 66, 80, 62, 0.08, Hex(0xF2B134), robe);
        break;
      default:  // an oar
        Stroke(cr, 65, 34, 67, 128, 1.6, Hex(0x9A6A3A));
        Ellipse(cr, 65, 34, 3.2, 9);
        FillIn(cr, Hex(0x9A6A3A));
        break;
    }
  }

  // Long hair behind the Queen's shoulders.
  if (queen) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - hr - 1, hy - 2);
    cairo_curve_to(cr, cx - hr - 4, hy + 12, cx - hr - 3, hy + 22, cx - hr + 1, hy + 28);
    cairo_line_to(cr, cx + hr - 1, hy + 28);
    cairo_curve_to(cr, cx + hr + 3, hy + 22, cx + hr + 4, hy + 12, cx + hr + 1, hy - 2);
    cairo_close_path(cr);
    FillIn(cr, hair);
  }
  // Shoulders and robe down to the foot of the card.
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 134);
  cairo_curve_to(cr, 18, 96, 26, 84, 37, 82);
  cairo_line_to(cr, 51, 82);
  cairo_curve_to(cr, 62, 84, 70, 96, 70, 134);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(18, 0, 70, 0);
  const Rgb lit = Shade(robe, 1.2), dim = Shade(robe, 0.7);
  cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, robe.r, robe.g, robe.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dim.r, dim.g, dim.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  StrokeIn(cr, 0.7, kInk, 0.6);
  // The collar, a gold band and the suit on the chest.
  cairo_new_path(cr);
  cairo_move_to(cr, 35, 82);
  cairo_curve_to(cr, 39, 90, 49, 90, 53, 82);
  StrokeIn(cr, 2.6, trim);
  cairo_rectangle(cr, 40, 89, 8, 45);
  FillIn(cr, trim);
  Disc(cr, cx, 103, 7.5, kCream);
  cairo_new_path(cr);
  cairo_arc(cr, cx, 103, 7.5, 0, 2 * M_PI);
  StrokeIn(cr, 1, kGoldDeep);
  FillSuit(cr, suit, cx, 103, 9, Ink(suit));
  if (king) {
    // An ermine edge on the King's cloak.
    for (int i = 0; i < 6; ++i) {
      Disc(cr, 24 + i * 1.3, 96 + i * 6, 1.6, kCream);
      Disc(cr, 64 - i * 1.3, 96 + i * 6, 1.6, kCream);
    }
  }
  // The arm that holds the figure's thing: a sleeve from the shoulder and a hand on the staff.
  {
    const bool left = queen;
    const bool lantern = deck == 3 && !king && !queen;
    const double handX = left ? 27.5 : 66, handY = left ? 104 : lantern ? 88 : 100;
    const double sx = left ? 32 : 56, sy = 90;
    cairo_new_path(cr);
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, sx + (left ? -2 : 2), sy + 10, handX + (left ? 4 : -4), handY + 4, handX,
                   handY + 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    StrokeIn(cr, 6.5, Shade(robe, 0.85));
    Disc(cr, handX, handY, 3.2, skin);
    cairo_new_path(cr);
    cairo_arc(cr, handX, handY, 3.2, 0, 2 * M_PI);
    StrokeIn(cr, 0.5, kInk, 0.5);
    if (lantern) {
      Stroke(cr, handX, handY + 2, handX, handY + 8, 0.8, kInk);
      Lantern(cr, handX, handY + 13, 1.2, Hex(0xFFD070));
    }
  }
  // The neck and head.
  cairo_rectangle(cr, cx - 4, hy + hr - 3, 8, 10);
  FillIn(cr, Shade(skin, 0.88));
  Disc(cr, cx, hy, hr, skin);
  // The face.
  Disc(cr, cx - 4.5, hy, 1.3, kInk);
  Disc(cr, cx + 4.5, hy, 1.3, kInk);
  Disc(cr, cx - 4.1, hy - 0.4, 0.45, kWhite);
  Disc(cr, cx + 4.9, hy - 0.4, 0.45, kWhite);
  Disc(cr, cx - 7, hy + 4, 2, Hex(0xF08A7A), 0.35);
  Disc(cr, cx + 7, hy + 4, 2, Hex(0xF08A7A), 0.35);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 3.5, hy + 5.5);
  cairo_curve_to(cr, cx - 1.5, hy + 7.5, cx + 1.5, hy + 7.5, cx + 3.5, hy + 5.5);
  StrokeIn(cr, 1.1, Hex(0xA8383A));
  if (king) {
    // The King's beard and moustache.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - hr + 1, hy + 1);
    cairo_curve_to(cr, cx - hr + 2, hy + 14, cx - 4, hy + 19, cx, hy + 20);
    cairo_curve_to(cr, cx + 4, hy + 19, cx + hr - 2, hy + 14, cx + hr - 1, hy + 1);
    cairo_curve_to(cr, cx + 6, hy + 8, cx - 6, hy + 8, cx - hr + 1, hy + 1);
    FillIn(cr, hair);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 5, hy + 5);
    cairo_curve_to(cr, cx - 2, hy + 3, cx + 2, hy + 3, cx + 5, hy + 5);
    StrokeIn(cr, 1.6, Shade(hair, 0.85));
  }
  // Hair on top, then the headwear.
  cairo_new_path(cr);
  cairo_arc(cr, cx, hy - 1, hr + 0.5, M_PI * 1.02, M_PI * 1.98);
  cairo_close_path(cr);
  FillIn(cr, hair);
  if (king) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 12, hy - 8);
    cairo_line_to(cr, cx - 13, hy - 22);
    cairo_line_to(cr, cx - 6.5, hy - 15);
    cairo_line_to(cr, cx, hy - 25);
    cairo_line_to(cr, cx + 6.5, hy - 15);
    cairo_line_to(cr, cx + 13, hy - 22);
    cairo_line_to(cr, cx + 12, hy - 8);
    cairo_close_path(cr);
    FillStroke(cr, kGold, kGoldDeep, 0.8);
    for (int i = -1; i <= 1; ++i) Disc(cr, cx + i * 13, hy - 22 - (i == 0 ? 3 : 0), 1.6, kCream);
    cairo_rectangle(cr, cx - 12, hy - 11, 24, 3);
    FillIn(cr, kGoldDeep);
    FillSuit(cr, suit, cx, hy - 15.5, 6, IsRed(suit) ? kInkRed : Hex(0x23408E));
  } else if (queen) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 10, hy - 9);
    cairo_curve_to(cr, cx - 8, hy - 15, cx - 4, hy - 14, cx, hy - 19);
    cairo_curve_to(cr, cx + 4, hy - 14, cx + 8, hy - 15, cx + 10, hy - 9);
    cairo_curve_to(cr, cx + 4, hy - 11, cx - 4, hy - 11, cx - 10, hy - 9);
    FillStroke(cr, kGold, kGoldDeep, 0.7);
    Disc(cr, cx, hy - 15, 1.8, IsRed(suit) ? kInkRed : Hex(0x2E9FD0));
    // A flower over the ear and a string of pearls.
    for (int p = 0; p < 5; ++p) {
      const double a = p * 2 * M_PI / 5;
      Disc(cr, cx + hr - 1 + 2.4 * std::cos(a), hy - 5 + 2.4 * std::sin(a), 1.8,
           IsRed(suit) ? Hex(0xF2F2EE) : Hex(0xE25A74));
    }
    Disc(cr, cx + hr - 1, hy - 5, 1.2, kGold);
    for (int i = -4; i <= 4; ++i) Disc(cr, cx + i * 2.2, 84 + 0.25 * i * i, 1, kCream);
  } else if (deck == 1 || deck == 5) {
    // A straw sun hat with a band in the robe's colour.
    Ellipse(cr, cx, hy - 7, 19, 4);
    FillIn(cr, Hex(0xE8C878));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 10, hy - 7);
    cairo_curve_to(cr, cx - 10, hy - 19, cx + 10, hy - 19, cx + 10, hy - 7);
    cairo_close_path(cr);
    FillIn(cr, Hex(0xF0D68C));
    cairo_rectangle(cr, cx - 10, hy - 11, 20, 3);
    FillIn(cr, robe);
    FillSuit(cr, suit, cx + 6, hy - 9.5, 4, kCream);
  } else if (deck == 6) {
    // A surfer's headband over loose hair.
    cairo_rectangle(cr, cx - 12.5, hy - 8, 25, 3.2);
    FillIn(cr, robe);
    FillSuit(cr, suit, cx, hy - 6.4, 4, kCream);
  } else if (deck == 7) {
    // A hooded cloak with a star on the brow.
    cairo_new_path(cr);
    cairo_arc(cr, cx, hy, hr + 3, M_PI * 0.85, M_PI * 2.15);
    cairo_arc_negative(cr, cx, hy + 1, hr, M_PI * 2.05, M_PI * 0.95);
    cairo_close_path(cr);
    FillIn(cr, Shade(robe, 0.8));
    Starfish(cr, cx, hy - 11, 3.2, 0, trim);
  } else {
    // A peaked cap: a sailor's white cap in the regatta deck, the keeper's navy cap in the
    // lighthouse deck, the robe's colour elsewhere.
    const Rgb cap = deck == 4 ? Hex(0xF4F4F0) : deck == 3 ? Hex(0x1F2A44) : Shade(robe, 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 12, hy - 6);
    cairo_curve_to(cr, cx - 12, hy - 18, cx + 12, hy - 18, cx + 12, hy - 6);
    cairo_close_path(cr);
    FillIn(cr, cap);
    cairo_rectangle(cr, cx - 12.5, hy - 8, 25, 2.6);
    FillIn(cr, deck == 4 ? Hex(0x1A2A4A) : trim);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 12, hy - 6);
    cairo_curve_to(cr, cx - 4, hy - 2, cx + 8, hy - 3, cx + 15, hy - 6);
    StrokeIn(cr, 1.6, kInk);
    FillSuit(cr, suit, cx, hy - 12.5, 5, deck == 4 ? Ink(suit) : kCream);
  }
  // The royal outline: a thin gold frame round the portrait's lower part.
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 134);
  cairo_curve_to(cr, 18, 96, 26, 84, 37, 82);
  StrokeIn(cr, 0.8, trim, 0.8);
}

}  // namespace art::scene
