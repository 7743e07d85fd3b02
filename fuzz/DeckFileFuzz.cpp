// Feeds arbitrary bytes to the deck-file reader, as a damaged or hostile deck file would: the
// version word, then whatever claims to be a card sheet. A refused file leaves the shoe's
// images as they were; an accepted one gives a whole deck.
#include <cstddef>
#include <cstdint>
#include <span>

#include "cards/Deck.h"
#include "render/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static render::Surface* display = [] {
    auto* s = new render::Surface;
    s->Create(8, 8, 16);
    return s;
  }();
  TCDeck shoe(1, 52);
  const int result = shoe.LoadDeckFileContent(*display, std::span(data, size));
  if (result == 1 ? !shoe.HasImages() : (result != -1 || !shoe.faces.empty())) __builtin_trap();
  return 0;
}
