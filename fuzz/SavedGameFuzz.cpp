// Feeds arbitrary bytes to the saved-game reader, as a damaged or foreign ".tsc" file would. An
// accepted file must describe a table the game can hold: every pile within its capacity and its
// window, no card twice, no move naming a pile the game does not have.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/Deck.h"
#include "cards/SavedGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TCDeck* shoe = new TCDeck(1, 52);
  static TCPile stock(52, 57, 7, 88, 132, 0, 0, 0, 0, 145, 139, 1, kAnyRank, kAnySuit);
  static TCPile waste(24, 157, 7, 88, 132, 0, 0, 0, 0, 357, 139, 1, kAnyRank, kAnySuit);
  static TCPile column(13, 357, 152, 88, 132, 0, 6, 0, 26, 445, 600, 13, kAnyRank, kAnySuit);
  static const std::vector<SavedPileSlot> slots = {
      {kPileStock, &stock}, {kPileWaste, &waste}, {kPileTableau, &column}};
  const SavedGameRead read =
      DecodeSavedGame(std::string_view(reinterpret_cast<const char*>(data), size), 1, *shoe, slots);
  if (read.problem != SavedGameProblem::None) return 0;
  std::set<std::pair<int, int>> seen;
  for (std::size_t i = 0; i < read.piles.size(); ++i) {
    const TCPile& pile = read.piles[i];
    if (pile.Count() > slots[i].pile->capacity || pile.visibleCount < 0 ||
        pile.visibleCount > pile.capacity) {
      __builtin_trap();
    }
    for (int c = 0; c < pile.Count(); ++c) {
      if (!seen.emplace(pile.CardAt(c).deck, pile.CardAt(c).id).second) __builtin_trap();
    }
  }
  for (const TCMove& move : read.moves) {
    bool known = false;
    for (const SavedPileSlot& slot : slots) known = known || (slot.id == move.from);
    if (!known) __builtin_trap();
  }
  return 0;
}
