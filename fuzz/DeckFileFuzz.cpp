// Feeds arbitrary bytes to the deck-file reader, as a damaged or hostile deck file would: the
// version word, then whatever claims to be a card sheet. A refused file leaves the shoe's
// images as they were; an accepted one gives a whole deck.
//
// The reader's own work is the header and the size decision; a picture that announces a whole
// card sheet costs a full decode and cut (about 8 ms, the same pixel work every time, while the
// decoder's handling of damaged data is the jpeg_loader target's). Such inputs are read to the
// end one time in 128, chosen by a hash of the input so that a run can be repeated, which keeps
// the target at thousands of inputs a second.
#include <cstddef>
#include <cstdint>
#include <span>

#include "cards/Deck.h"
#include "cards/DeckFileFormat.h"
#include "render/PictureProbe.h"
#include "render/Surface.h"

namespace {

bool AnnouncesWholeSheet(std::span<const std::uint8_t> content) {
  int width = 0, height = 0;
  return content.size() > deckfile::kHeaderSize &&
         render::ReadJpegSize(content.subspan(deckfile::kHeaderSize), width, height) &&
         width == deckfile::kSheetWidth && height == deckfile::kSheetHeight;
}

std::uint32_t Hash(std::span<const std::uint8_t> content) {
  std::uint32_t hash = 2166136261u;
  for (std::uint8_t byte : content) hash = (hash ^ byte) * 16777619u;
  return hash;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static render::Surface* display = [] {
    auto* s = new render::Surface;
    s->Create(8, 8, 16);
    return s;
  }();
  const std::span<const std::uint8_t> content(data, size);
  if (AnnouncesWholeSheet(content) && Hash(content) % 128 != 0) return 0;
  TCDeck shoe(1, 52);
  const int result = shoe.LoadDeckFileContent(*display, content);
  if (result == 1 ? !shoe.HasImages() : (result != -1 || !shoe.faces.empty())) __builtin_trap();
  return 0;
}
