// The four suit symbols as vector paths, and the colours of the house style shared by every
// generator, so that decks, overlay, tables and buttons read as one set.
#pragma once

#include <cairo.h>

#include "tools/artkit/Canvas.h"

namespace art {

// Suits in sheet row order.
enum Suit { Spades = 0, Hearts = 1, Clubs = 2, Diamonds = 3 };
inline bool IsRed(int suit) { return suit % 2 == 1; }

// Adds the symbol's path, centred on (cx, cy), `size` pixels high (upside down when flipped).
void SuitPath(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped = false);
void FillSuit(cairo_t* cr, int suit, double cx, double cy, double size, Rgb colour,
              bool flipped = false);

const char* RankText(int rank);  // "A", "2" ... "10", "J", "Q", "K"

namespace style {
constexpr Rgb kInkRed = Hex(0xC8102E);
constexpr Rgb kInkBlack = Hex(0x16181D);
constexpr Rgb kPaper = Hex(0xFCFAF3);
constexpr Rgb kCardEdge = Hex(0x6B6459);
constexpr Rgb kFelt = Hex(0x1F6B3A);
constexpr Rgb kGold = Hex(0xE3B04B);
constexpr Rgb kGoldDeep = Hex(0x9A6A1E);
constexpr Rgb kCream = Hex(0xFFF3D6);
constexpr Rgb kWood = Hex(0x6E3B1E);
constexpr Rgb kWoodDark = Hex(0x3A1D0C);
constexpr Rgb kEdgeDark = Hex(0x2A170A);
inline Rgb Ink(int suit) { return IsRed(suit) ? kInkRed : kInkBlack; }
}  // namespace style

}  // namespace art
