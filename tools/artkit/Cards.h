// The card art: the eight built-in card sheets (seven seaside picture decks drawn to carry the
// overlay, and one complete conventional deck), their backs, and the overlay of indices.
#pragma once

#include <cairo.h>

#include "tools/artkit/Canvas.h"

namespace art {

constexpr int kSheetW = 1232;
constexpr int kSheetH = 528;
constexpr int kDecks = 8;
constexpr int kConventionalDeck = 8;

// Draws one 88 x 132 cell at the current origin. Decks are 1 to 8; backs 0 to 3.
void DrawFace(cairo_t* cr, int deck, int rank, int suit);
void DrawBack(cairo_t* cr, int deck, int back);

// The whole 1232 x 528 sheet of a deck: faces by suit row and rank column, backs in column 13.
void DrawSheet(Image& sheet, int deck);

// The indices (rank and suit, top-left and turned bottom-right) on light plates for every face
// cell; transparent elsewhere. Hardened for the TDA encoder.
void DrawOverlay(Image& overlay);

// The deck's own mark (the sun, a palm, the lighthouse ...; the house crest for deck 8), as the
// backs carry it, centred on (cx, cy) and scaled (1 is about 30 pixels across).
void DrawDeckMotif(cairo_t* cr, int deck, double cx, double cy, double scale, Rgb ink, Rgb base);

// The index in a card's corner, as the conventional deck and the overlay both draw it.
void DrawIndex(cairo_t* cr, int rank, int suit, bool plate);

}  // namespace art
