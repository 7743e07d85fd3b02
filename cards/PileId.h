// The byte codes by which move records and saved games name piles. Every game maps its own
// piles onto this one scheme.
#pragma once

#include <cstdint>

using PileId = std::uint8_t;

constexpr PileId kPileStock = 0;        // The stock or draw pile.
constexpr PileId kPileWaste = 8;        // The waste or discard pile; Freecell's cells are 8 to 11.
constexpr PileId kPileHand = 16;        // The moving pile in the player's hand.
constexpr PileId kPileFoundation = 24;  // Foundation i is 24 + i.
constexpr PileId kPileTableau = 32;     // Tableau pile i is 32 + i.
constexpr PileId kPileReserve = 44;     // A reserve or talon (French Revolution's last column).
constexpr PileId kPileNone = 0xFF;      // No pile: what a game's lookup gives for unknown codes.

constexpr PileId FoundationId(int i) { return static_cast<PileId>(kPileFoundation + i); }
constexpr PileId TableauId(int i) { return static_cast<PileId>(kPileTableau + i); }
