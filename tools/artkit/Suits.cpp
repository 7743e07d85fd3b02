// Suit symbol paths drawn in a unit box and scaled to the asked size.
#include "tools/artkit/Suits.h"

#include <cmath>

namespace art {
namespace {

// Each path is drawn in a box from -0.5 to 0.5 on both axes, pointing up.
void Heart(cairo_t* cr) {
  // The outline starts at the lower tip, as cairo's y axis runs downward, climbs the left lobe to
  // the notch at (0, -0.3) and returns down the right as a mirror image.
  cairo_move_to(cr, 0, 0.5);
  cairo_curve_to(cr, -0.12, 0.28, -0.5, 0.08, -0.5, -0.2);
  cairo_curve_to(cr, -0.5, -0.42, -0.34, -0.5, -0.24, -0.5);
  cairo_curve_to(cr, -0.1, -0.5, -0.02, -0.42, 0, -0.3);
  cairo_curve_to(cr, 0.02, -0.42, 0.1, -0.5, 0.24, -0.5);
  cairo_curve_to(cr, 0.34, -0.5, 0.5, -0.42, 0.5, -0.2);
  cairo_curve_to(cr, 0.5, 0.08, 0.12, 0.28, 0, 0.5);
  cairo_close_path(cr);
}

void Spade(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.12, -0.3, 0.5, -0.1, 0.5, 0.14);
  cairo_curve_to(cr, 0.5, 0.34, 0.34, 0.42, 0.24, 0.42);
  cairo_curve_to(cr, 0.14, 0.42, 0.06, 0.36, 0.03, 0.3);
  cairo_curve_to(cr, 0.05, 0.4, 0.12, 0.47, 0.22, 0.5);
  cairo_line_to(cr, -0.22, 0.5);
  cairo_curve_to(cr, -0.12, 0.47, -0.05, 0.4, -0.03, 0.3);
  cairo_curve_to(cr, -0.06, 0.36, -0.14, 0.42, -0.24, 0.42);
  cairo_curve_to(cr, -0.34, 0.42, -0.5, 0.34, -0.5, 0.14);
  cairo_curve_to(cr, -0.5, -0.1, -0.12, -0.3, 0, -0.5);
  cairo_close_path(cr);
}

void Club(cairo_t* cr) {
  const double r = 0.21;
  // Without a new subpath, cairo_arc would add a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -0.27, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, -0.27, 0.1, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.27, 0.1, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_move_to(cr, -0.1, -0.05);
  cairo_line_to(cr, 0.1, -0.05);
  cairo_line_to(cr, 0.1, 0.15);
  cairo_line_to(cr, -0.1, 0.15);
  cairo_close_path(cr);
  cairo_move_to(cr, -0.045, 0.1);
  cairo_curve_to(cr, -0.05, 0.3, -0.12, 0.44, -0.22, 0.5);
  cairo_line_to(cr, 0.22, 0.5);
  cairo_curve_to(cr, 0.12, 0.44, 0.05, 0.3, 0.045, 0.1);
  cairo_close_path(cr);
}

// The control points lie inside the straight edges between the corners, so the sides bend inward;
// the symbol is 0.8 as wide as it is high.
void Diamond(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.12, -0.3, 0.26, -0.14, 0.4, 0);
  cairo_curve_to(cr, 0.26, 0.14, 0.12, 0.3, 0, 0.5);
  cairo_curve_to(cr, -0.12, 0.3, -0.26, 0.14, -0.4, 0);
  cairo_curve_to(cr, -0.26, -0.14, -0.12, -0.3, 0, -0.5);
  cairo_close_path(cr);
}

}  // namespace

// Cairo transforms points as they are added, and cairo_restore leaves the path alone, so the
// scaled outline remains for the caller to fill. It is appended to any path already there. A suit
// outside 0 to 2 gives a diamond.
void SuitPath(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size, size);
  if (flipped) cairo_rotate(cr, M_PI);
  switch (suit) {
    case Spades:
      Spade(cr);
      break;
    case Hearts:
      Heart(cr);
      break;
    case Clubs:
      Club(cr);
      break;
    default:
      Diamond(cr);
      break;
  }
  cairo_restore(cr);
}

void FillSuit(cairo_t* cr, int suit, double cx, double cy, double size, Rgb colour, bool flipped) {
  cairo_new_path(cr);
  SuitPath(cr, suit, cx, cy, size, flipped);
  SetColour(cr, colour);
  // A club's side circles overlap its middle block and wind the same way, so this rule counts 2
  // there and paints it. The setting stays on the context afterwards.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
}

// The remainder wraps 13 back to "A"; rank must not be negative, because % keeps the sign. The
// text is static, so callers must not free it.
const char* RankText(int rank) {
  static const char* kRanks[13] = {"A", "2", "3",  "4", "5", "6", "7",
                                   "8", "9", "10", "J", "Q", "K"};
  return kRanks[rank % 13];
}

}  // namespace art
