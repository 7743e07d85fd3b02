// The eight card sheets and the overlay of indices.
#include "tools/artkit/Art.h"
#include "tools/artkit/Cards.h"

namespace art {

bool WriteDecks(const std::string& dir) {
  for (int deck = 1; deck <= kDecks; ++deck) {
    Image sheet(kSheetW, kSheetH);
    DrawSheet(sheet, deck);
    if (!sheet.WriteJpeg(dir + "/deck" + std::to_string(deck) + ".jpg", 92)) return false;
  }
  return true;
}

bool WriteOverlay(const std::string& dir) {
  Image overlay(kSheetW, kSheetH);
  DrawOverlay(overlay);
  return overlay.WritePng(dir + "/overlay.png");
}

}  // namespace art
