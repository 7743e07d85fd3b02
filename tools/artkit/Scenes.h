// The pictures of the seaside decks: one scene per face, drawn from the deck's theme.
#pragma once

#include <cairo.h>

namespace art {

// Draws the picture of a face of seaside deck 1 to 7 (rank 0 Ace to 12 King, suit in sheet row
// order) into the picture area of a card cell at the current origin. The picture leaves the two
// index corners calm, for the overlay.
void DrawSeasideScene(cairo_t* cr, int deck, int rank, int suit);

}  // namespace art
