// Card operations and the card's stored form.
#include "cards/Card.h"

#include <array>
#include <cstdio>
#include <string>

#include "cards/BinaryIO.h"

namespace {

// Names indexed by value + 1, so that the unset value -1 has a name too.
const std::array<std::string, 102>& RankNames() {
  // Built on the first call and kept for the program's life, so the c_str() pointers that Describe
  // takes stay valid.
  static const std::array<std::string, 102> names = [] {
    std::array<std::string, 102> n;
    const char* first[] = {"Uninitialized=-1",
                           "Ace",
                           "Two",
                           "Three",
                           "Four",
                           "Five",
                           "Six",
                           "Seven",
                           "Eight",
                           "Nine",
                           "Ten",
                           "Jack",
                           "Queen",
                           "King"};
    for (int i = 0; i < 14; ++i) n[i] = first[i];
    // The number in the name is rank + 1: an Ace promoted to rank 13 sits at index 14 and reads
    // "CARD14", and rank 99 at index 100 reads "CARD100".
    for (int rank = 13; rank <= 99; ++rank) n[rank + 1] = "CARD" + std::to_string(rank + 1);
    return n;  // Index 101 (rank 100) stays empty.
  }();
  return names;
}

const char* const kSuitNames[] = {"Uninitialized = -1", "Spades",   "Hearts",  "Clubs",
                                  "Diamonds",           "Joker",    "SuitSix", "SuitSeven",
                                  "SuitEight",          "SuitNine", "SuitTen"};

}  // namespace

void TCCard::Swap(TCCard& other) {
  std::swap(deck, other.deck);
  std::swap(id, other.id);
  std::swap(rank, other.rank);
  std::swap(suit, other.suit);
}

// Changes this card as well as returning a copy of it, so afterwards it no longer equals an Ace of
// its suit.
TCCard TCCard::PromoteAce() {
  if (rank == RankAce) rank = 13;
  return *this;
}

const char* TCCard::Describe() const {
  static char buffer[96];
  const auto& ranks = RankNames();
  // The bounds match the table's 102 entries. Rank 100 passes the check and prints as an empty
  // name; anything outside prints "?".
  const char* rankName = (rank >= -1 && rank <= 100) ? ranks[rank + 1].c_str() : "?";
  const char* suitName = (suit >= -1 && suit <= 9) ? kSuitNames[suit + 1] : "?";
  std::snprintf(buffer, sizeof buffer, "deck %d: %s of %s", deck, rankName, suitName);
  return buffer;
}

void WriteCard(std::ostream& out, const TCCard& card) {
  binio::WriteU8(out, static_cast<std::uint8_t>(card.deck));
  binio::WriteU8(out, static_cast<std::uint8_t>(card.id));
  binio::WriteU8(out, card.faceUp);
  // Fills offset 3 so that rank starts at offset 4 and suit at offset 8, where ReadCard loads
  // them.
  binio::WriteU8(out, 0);
  binio::WriteI32(out, card.rank);
  binio::WriteI32(out, card.suit);
}

bool ReadCard(std::istream& in, TCCard& card) {
  unsigned char bytes[kStoredCardSize];
  // The whole record is read before any field is set, so a truncated stream leaves the card as it
  // was.
  if (!in.read(reinterpret_cast<char*>(bytes), kStoredCardSize)) return false;
  // Going through a signed byte turns a stored FF back into -1, the unset deck.
  card.deck = static_cast<std::int8_t>(bytes[0]);
  card.id = static_cast<std::int8_t>(bytes[1]);
  card.faceUp = bytes[2];
  card.rank = static_cast<std::int32_t>(binio::LoadU32(bytes + 4));
  card.suit = static_cast<std::int32_t>(binio::LoadU32(bytes + 8));
  return in.good();
}
