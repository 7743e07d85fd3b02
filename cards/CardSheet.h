// The card sheet's geometry and the table of built-in decks. A sheet is a grid of 14 columns
// by 4 rows of 88 x 132 cells: row r holds suit r from Ace to King, column 13 the four backs.
#pragma once

#include <array>

#include "cards/DeckFileFormat.h"

namespace cardsheet {

constexpr int kCardWidth = 88;
constexpr int kCardHeight = 132;
constexpr int kFaceColumns = 13;
constexpr int kBackColumnX = 13 * kCardWidth;  // 1144
// The last face would lie below the sheet: it is made but stays empty.
constexpr int kFaceCount = 53;
constexpr int kBackCount = 4;
static_assert(deckfile::kSheetWidth == 14 * kCardWidth &&
              deckfile::kSheetHeight == 4 * kCardHeight);

// The overlay of rank and suit indices drawn over built-in decks 1-7 and every deck file.
constexpr int kOverlayResource = 253;

struct BuiltInDeck {
  const char* name;
  int resourceId;  // a "JPEG" resource
  bool overlay;
};

constexpr int kBuiltInDeckCount = 8;
// Indexed by the deck number minus 1.
constexpr std::array<BuiltInDeck, kBuiltInDeckCount> kBuiltInDecks = {{
    {"Swimsuit Deck 1", 277, true},
    {"Swimsuit Deck 2", 278, true},
    {"Swimsuit Deck 3", 279, true},
    {"Swimsuit Deck 4", 280, true},
    {"Swimsuit Deck 5", 281, true},
    {"Swimsuit Deck 6", 282, true},
    {"Swimsuit Deck 7", 283, true},
    {"Vellora Face Cards", 284, false},
}};

}  // namespace cardsheet
