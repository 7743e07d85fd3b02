// A playing card as the table, the piles and the saved games pass it around: a small record
// copied by value. Its stored form is 12 bytes (see WriteCard and ReadCard).
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

enum CardRank : std::int32_t {
  RankAce = 0,
  RankTwo,
  RankThree,
  RankFour,
  RankFive,
  RankSix,
  RankSeven,
  RankEight,
  RankNine,
  RankTen,
  RankJack,
  RankQueen,
  RankKing
};

enum Suit : std::int32_t { SuitSpades = 0, SuitHearts, SuitClubs, SuitDiamonds, SuitJoker };

class TCCard {
 public:
  TCCard() = default;  // Unset (-1 everywhere) and face down.
  TCCard(std::int8_t deckNo, std::int8_t cardId, std::int32_t cardRank, std::int32_t cardSuit,
         bool up = false)
      : deck(deckNo), id(cardId), faceUp(up ? 1 : 0), rank(cardRank), suit(cardSuit) {}

  void TurnFaceUp() { faceUp = 1; }
  void TurnFaceDown() { faceUp = 0; }
  void Flip() { faceUp = faceUp ? 0 : 1; }
  bool IsRed() const { return (suit & 1) != 0; }

  // Equal in rank and suit; deck, id and faceUp are not compared.
  bool operator==(const TCCard& other) const { return rank == other.rank && suit == other.suit; }
  // Greater suit first, then greater rank within a suit.
  bool operator>(const TCCard& other) const {
    return suit > other.suit || (suit == other.suit && rank > other.rank);
  }
  // Exchanges identities (deck, id, rank, suit); each card keeps its own faceUp.
  void Swap(TCCard& other);
  // An Ace becomes rank 13 (above the King); other ranks stay.
  TCCard PromoteAce();
  // "deck %d: %s of %s" in a static buffer that the next call overwrites.
  const char* Describe() const;

  std::int8_t deck = -1;
  std::int8_t id = -1;
  std::uint8_t faceUp = 0;
  std::int32_t rank = -1;
  std::int32_t suit = -1;
};

constexpr int kStoredCardSize = 12;

// The stored form: deck, id, faceUp, one ignored byte, rank and suit as signed 32-bit words.
void WriteCard(std::ostream& out, const TCCard& card);
bool ReadCard(std::istream& in, TCCard& card);
