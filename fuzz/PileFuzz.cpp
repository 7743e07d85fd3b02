// Feeds arbitrary bytes to the pile reader, as a damaged saved game would, then lays out and
// probes what it accepted. The first byte picks the pile's capacity and the shoe.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "cards/Deck.h"
#include "cards/Pile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static TCDeck standard(1, 52);
  static TCDeck french(1, 40);
  static const bool frenchReady = (french.Init(1, 40, 10), true);
  (void)frenchReady;
  const TCDeck& shoe = (data[0] & 0x80) ? french : standard;
  TCPile pile(data[0] & 0x7F, 10, 10, 88, 132, 3, 5, 14, 20, 800, 600, 0, kAnyRank, kAnySuit);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  const PileLoadResult result = pile.Load(in, &shoe);
  if (result != PileLoadResult::Ok) {
    if (!pile.IsEmpty()) __builtin_trap();
    return 0;
  }
  if (pile.Count() > pile.capacity || pile.visibleCount < 0) __builtin_trap();
  for (int i = 0; i < pile.Count(); ++i) {
    if (!IsShoeCard(pile.CardAt(i), shoe)) __builtin_trap();
  }
  pile.Layout();
  (void)pile.NextCardPosition();
  (void)pile.CardPosition(1);
  (void)pile.FaceUpCountAt(50, 100);

  // What was accepted is written back the same way and reads back the same.
  std::stringstream again;
  pile.Save(again);
  TCPile copy(pile.capacity, 0, 0, 88, 132, 0, 0, 0, 0, 800, 600, 0, kAnyRank, kAnySuit);
  if (copy.Load(again, &shoe) != PileLoadResult::Ok || copy.Count() != pile.Count()) {
    __builtin_trap();
  }
  return 0;
}
