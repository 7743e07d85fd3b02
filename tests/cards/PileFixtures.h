// Small helpers for the pile tests: cards of the standard shoe by rank and suit, piles filled
// from lists, and a tally that proves no card was lost or doubled across a set of piles.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cards/Card.h"
#include "cards/Pile.h"

namespace pilefix {

// A card of deck 0 of the standard 52-card shoe.
inline TCCard Card(int rank, int suit, bool up = true, int deck = 0) {
  return TCCard(static_cast<std::int8_t>(deck), static_cast<std::int8_t>(suit * 13 + rank), rank,
                suit, up);
}

// The shoe's card number d * 52 + id, bottom first.
inline std::vector<int> Ids(const TCPile& pile) {
  std::vector<int> ids;
  for (int i = 0; i < pile.Count(); ++i)
    ids.push_back(pile.CardAt(i).deck * 52 + pile.CardAt(i).id);
  return ids;
}

inline std::vector<int> FaceFlags(const TCPile& pile) {
  std::vector<int> flags;
  for (int i = 0; i < pile.Count(); ++i) flags.push_back(pile.CardAt(i).faceUp);
  return flags;
}

inline void Fill(TCPile& pile, std::initializer_list<TCCard> cards) {
  for (const TCCard& c : cards) pile.Push(c);
}

// Cards 0..n-1 of the shoe in order, all face up or all down.
inline void FillRun(TCPile& pile, int n, bool up) {
  for (int i = 0; i < n; ++i) pile.Push(Card(i % 13, i / 13, up));
}

// Counts every (deck, id) over the given piles; empty when each expected card is there once.
inline std::string ConservationFault(const std::vector<const TCPile*>& piles, int expectedCards) {
  std::map<int, int> seen;
  for (const TCPile* pile : piles) {
    for (int i = 0; i < pile->Count(); ++i) ++seen[pile->CardAt(i).deck * 52 + pile->CardAt(i).id];
  }
  for (const auto& [card, times] : seen) {
    if (times != 1)
      return "card " + std::to_string(card) + " held " + std::to_string(times) + " times";
  }
  if (static_cast<int>(seen.size()) != expectedCards) {
    return std::to_string(seen.size()) + " cards held, expected " + std::to_string(expectedCards);
  }
  return {};
}

}  // namespace pilefix
