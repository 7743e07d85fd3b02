// The shoe's card images: card sheets decoded from memory and cut into faces and backs in
// the display's format, the choice of the current deck, and drawing cards and outlines.
#include <algorithm>
#include <cmath>

#include "cards/CardSheet.h"
#include "cards/Deck.h"
#include "platform/Resources.h"
#include "render/Surface.h"
#include "render/TdaImage.h"

namespace {

// Feeds card sheets through one path: DecodeAndCut decodes a JPEG, cuts the wanted cells and only
// then replaces the deck's images. The loaders around it differ in where the bytes come from,
// which halves they want and how they translate its 1, 0 or -1. SelectDeck chooses between a deck
// file and the built-in decks and sets backIndex, which DrawCard and RotatedBack read. The TDA
// loaders stand apart: they replace only the faces, with 8-bit surfaces that carry the image's
// palette.
enum class SheetResult { Ok, WrongSize, NotAPicture };

// An empty span, which is also what a deck file with a bad header yields, counts as no picture. A
// refused size is kept apart because DecodeBackSheet answers it with the caller's default instead
// of -1.
SheetResult DecodeSheet(std::span<const std::uint8_t> jpeg, bool overlay, render::Surface& sheet) {
  if (jpeg.empty()) return SheetResult::NotAPicture;
  // The size is checked from the header, before any pixel memory is taken.
  if (!sheet.LoadJpegMemory(jpeg, 24, deckfile::kSheetWidth, deckfile::kSheetHeight)) {
    return sheet.lastError == render::kErrorSizeRefused ? SheetResult::WrongSize
                                                        : SheetResult::NotAPicture;
  }
  // The match must be exact, because CutCells reads at fixed offsets: the last row runs from 3 *
  // 132 = 396 to 528.
  if (sheet.width != deckfile::kSheetWidth || sheet.height != deckfile::kSheetHeight) {
    return SheetResult::WrongSize;
  }
  if (overlay) {
    render::TDAImage indices;
    // The overlay is optional: when its resource will not load, the sheet is used without it and
    // still counts as Ok.
    if (indices.LoadResource(cardsheet::kOverlayResource) == 1) indices.DrawFrame(sheet, 0, 0, 0);
  }
  return SheetResult::Ok;
}

using Cells = std::vector<std::unique_ptr<render::Surface>>;

// Cuts the backs (the last column, top down) or the faces (row by row, 13 to a row) into
// surfaces in the display's format with rounded corners; false when one could not be made.
bool CutCells(const render::Surface& display, const render::Surface& sheet, bool backs,
              Cells& out) {
  const int count = backs ? cardsheet::kBackCount : cardsheet::kFaceCount;
  for (int i = 0; i < count; ++i) {
    auto cell = std::make_unique<render::Surface>();
    // A failure here leaves the cells made so far in `out`; DecodeAndCut passes local vectors, so
    // they are simply dropped.
    if (!cell->CreateCompatible(display, cardsheet::kCardWidth, cardsheet::kCardHeight)) {
      return false;
    }
    // Face 30 lies in column 30 % 13 = 4 and row 30 / 13 = 2, so it is cut at (352, 264). Back 2
    // has the same y in the backs' column.
    const int sx = backs ? cardsheet::kBackColumnX : cardsheet::kCardWidth * (i % 13);
    const int sy = cardsheet::kCardHeight * (backs ? i : i / 13);
    cell->Blit(sheet, 0, 0, sx, sy, cardsheet::kCardWidth, cardsheet::kCardHeight);
    // Rounding comes after the copy, which covers the whole cell and would fill the corners in
    // again.
    cell->RoundCorners();
    out.push_back(std::move(cell));
  }
  return true;
}

}  // namespace

// Returns 1 on success, 0 for a sheet of the wrong size, and -1 when the data is no picture or a
// surface could not be made. A half that is not wanted keeps its present images.
int TCDeck::DecodeAndCut(const render::Surface& display, std::span<const std::uint8_t> jpeg,
                         bool overlay, bool wantBacks, bool wantFaces) {
  render::Surface sheet;
  switch (DecodeSheet(jpeg, overlay, sheet)) {
    case SheetResult::WrongSize:
      return 0;
    case SheetResult::NotAPicture:
      return -1;
    case SheetResult::Ok:
      break;
  }
  // Everything is cut before anything is replaced, so a failure leaves the old images whole.
  Cells newBacks;
  Cells newFaces;
  if (wantBacks && !CutCells(display, sheet, true, newBacks)) return -1;
  if (wantFaces && !CutCells(display, sheet, false, newFaces)) return -1;
  if (wantBacks) {
    backs = std::move(newBacks);
    numBacks = cardsheet::kBackCount;
    // The turned copy shows the old back. RotatedBack compares only the index and the turn, so
    // without this reset a new back with the same number would still be drawn with the old
    // picture.
    rotatedBack.reset();
    rotatedFrom = -1;
  }
  if (wantFaces) faces = std::move(newFaces);
  cardWidth = cardsheet::kCardWidth;
  cardHeight = cardsheet::kCardHeight;
  return 1;
}

// Gives the number of backs on success, `defaultValue` for a wrong-sized sheet and -1 for any
// other failure.
int TCDeck::DecodeBackSheet(const render::Surface& display, std::span<const std::uint8_t> jpeg,
                            int defaultValue, bool overlay) {
  const int result = DecodeAndCut(display, jpeg, overlay, true, false);
  if (result == 1) return cardsheet::kBackCount;
  return result == 0 ? defaultValue : -1;
}

int TCDeck::DecodeFaceSheet(const render::Surface& display, std::span<const std::uint8_t> jpeg,
                            bool overlay) {
  return DecodeAndCut(display, jpeg, overlay, false, true) == 1 ? 1 : 0;
}

int TCDeck::LoadBacksFromResource(const render::Surface& display, int resourceId, int defaultValue,
                                  bool overlay) {
  const auto bytes = platform::FindResource("JPEG", resourceId);
  if (bytes.empty()) return -1;
  return DecodeBackSheet(display, bytes, defaultValue, overlay);
}

int TCDeck::LoadFacesFromResource(const render::Surface& display, int resourceId, bool overlay) {
  const auto bytes = platform::FindResource("JPEG", resourceId);
  if (bytes.empty()) return 0;
  return DecodeFaceSheet(display, bytes, overlay);
}

int TCDeck::LoadDeck(const render::Surface& display, std::span<const std::uint8_t> jpeg,
                     bool overlay) {
  return DecodeAndCut(display, jpeg, overlay, true, true) == 1 ? 1 : 0;
}

int TCDeck::LoadDeckFromResource(const render::Surface& display, int resourceId, bool overlay) {
  const auto bytes = platform::FindResource("JPEG", resourceId);
  if (bytes.empty()) return 0;
  return LoadDeck(display, bytes, overlay);
}

// Both halves must be complete, so loading only backs or only faces into an empty deck is not
// enough.
bool TCDeck::HasImages() const {
  return backs.size() == cardsheet::kBackCount && faces.size() == cardsheet::kFaceCount;
}

// Corrects `choice` in place, so the caller sees the deck and back really in use. Deck 0 is the
// file at deckPath; built-in decks count from 1.
int TCDeck::SelectDeck(const render::Surface& display, DeckChoice& choice) {
  // Stepping past either end goes round: 4 becomes 0 and -1 becomes 3.
  if (choice.cardBack > 3) choice.cardBack = 0;
  if (choice.cardBack < 0) choice.cardBack = 3;
  // The file loader reports failure as -1, which is true as a condition, so the result is compared
  // with 1; the resource loader below returns 0.
  if (choice.currentDeck == 0 && LoadDeckFromFile(display, choice.deckPath) != 1) {
    choice.currentDeck = 1;
  }
  if (choice.currentDeck != 0) {
    // The range is checked before the number, less one, indexes the table.
    if (choice.currentDeck < 1 || choice.currentDeck > cardsheet::kBuiltInDeckCount) {
      choice.currentDeck = 1;
    }
    const auto& deck = cardsheet::kBuiltInDecks[static_cast<std::size_t>(choice.currentDeck - 1)];
    // A built-in deck that will not load gives way to deck 1 as a deck file does.
    if (!LoadDeckFromResource(display, deck.resourceId, deck.overlay) && choice.currentDeck != 1) {
      choice.currentDeck = 1;
      LoadDeckFromResource(display, cardsheet::kBuiltInDecks[0].resourceId,
                           cardsheet::kBuiltInDecks[0].overlay);
    }
  }
  backIndex = choice.cardBack;
  // The answer depends on the images held, not on the last load: if every load fails, a complete
  // older set still gives 1.
  return HasImages() ? 1 : 0;
}

// Makes a full set of faces even from an image with fewer frames; the surplus ones stay filled
// with kUnused. If a surface cannot be made, the old faces remain.
int TCDeck::FacesFromTDA(render::TDAImage& image) {
  constexpr int kUnused = 254;
  Cells made;
  for (int i = 0; i < cardsheet::kFaceCount; ++i) {
    auto face = std::make_unique<render::Surface>();
    if (!face->Create(cardsheet::kCardWidth, cardsheet::kCardHeight, 8)) return 0;
    face->Fill(kUnused);
    face->SetPaletteFromImage(image, 0);
    if (i < image.FrameCount()) image.DrawFrame(*face, i, 0, 0);
    made.push_back(std::move(face));
  }
  faces = std::move(made);
  return 1;
}

int TCDeck::LoadFacesFromTDAFile(const std::string& path) {
  render::TDAImage image;
  const int loaded = image.LoadFile(path.c_str());
  return loaded == 1 ? FacesFromTDA(image) : loaded;
}

int TCDeck::LoadFacesFromTDAResource(int resourceId) {
  // Checked before the cast to 16 bits, which would turn 65537 into resource 1.
  if (resourceId < 0 || resourceId > 0xFFFF) return -1;
  render::TDAImage image;
  const int loaded = image.LoadResource(static_cast<std::uint16_t>(resourceId));
  return loaded == 1 ? FacesFromTDA(image) : loaded;
}

// Card ids are packed by the ranks in use, while the sheet always has full rows. With 8 ranks per
// suit and 13 columns, id 17 is suit 2, rank 1, so face 2 * 13 + 1 = 27. The upper end is left for
// the caller to check.
int TCDeck::FaceIndex(const TCCard& card) const {
  if (ranksPerSuit <= 0 || card.id < 0) return -1;
  return (card.id / ranksPerSuit) * cardsheet::kFaceColumns + card.id % ranksPerSuit;
}

// Keeps one turned copy, remade when the back or the turn changes. backIndex must be valid, which
// DrawCard checks first. The deck owns the result, and a later call or a load of backs may delete
// it.
const render::Surface* TCDeck::RotatedBack(int turn) const {
  const render::Surface& back = *backs[static_cast<std::size_t>(backIndex)];
  if (!rotatedBack || rotatedFrom != backIndex || rotatedTurn != turn) {
    auto turned = std::make_unique<render::Surface>();
    // A quarter turn swaps the sides: an 88 x 132 back needs a 132 x 88 surface.
    if (!turned->CreateCompatible(back, back.height, back.width)) return nullptr;
    back.RotateInto(*turned, turn);
    turned->colorKeyIndex = back.colorKeyIndex;
    turned->colorKeyValue = back.colorKeyValue;
    rotatedBack = std::move(turned);
    rotatedFrom = backIndex;
    rotatedTurn = turn;
  }
  return rotatedBack.get();
}

void TCDeck::DrawCard(std::int32_t x, std::int32_t y, const TCCard& card, render::Surface& target,
                      std::int32_t w, std::int32_t h, double sx, double sy, int mode) const {
  // Card ids and back numbers can come from files: one that names no image draws nothing.
  const render::Surface* image = nullptr;
  if (card.faceUp) {
    const int face = FaceIndex(card);
    if (face < 0 || face >= static_cast<int>(faces.size())) return;
    image = faces[static_cast<std::size_t>(face)].get();
  } else {
    if (backIndex < 0 || backIndex >= static_cast<int>(backs.size())) return;
    image = backs[static_cast<std::size_t>(backIndex)].get();
  }
  if (image == nullptr) return;
  // Zero for w or h means the image's own size.
  if (w == 0) w = image->width;
  if (h == 0) h = image->height;
  if (sx == 1.0 && sy == 1.0) {
    // w and h describe the unturned card, hence the swapped order in the Blit. If the turned copy
    // cannot be made, the plain Blit below gets the mode instead.
    if (!card.faceUp && (mode == 1 || mode == 3)) {
      if (const render::Surface* turned = RotatedBack(mode)) target.Blit(*turned, x, y, 0, 0, h, w);
      return;
    }
    target.Blit(*image, x, y, 0, 0, w, h, -1, -1, mode);
    return;
  }
  // Truncation could give 0 at a tiny scale, so each side is kept to at least one pixel. `mode`
  // has no effect on a scaled card.
  const int dw = std::max(1, static_cast<int>(w * sx));
  const int dh = std::max(1, static_cast<int>(h * sy));
  target.Blit(*image, x, y, 0, 0, w, h, dw, dh);
}

// Draws a one-pixel frame with rounded corners. `colour` counts only on 8-bit targets, as a
// palette index; other depths get green.
void TCDeck::DrawOutline(int colour, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                         render::Surface& target, double sx, double sy) const {
  std::uint32_t value = 0x00FF00;
  if (target.bitsPerPixel == 8) value = static_cast<std::uint32_t>(colour);
  if (target.bitsPerPixel == 16) value = static_cast<std::uint32_t>(target.ToPixel16(0x00FF00));
  if (sx != 1.0) w = static_cast<std::int32_t>(w * sx);
  if (sy != 1.0) h = static_cast<std::int32_t>(h * sy);
  if (w <= 4 || h <= 4) return;
  // The target's origin is added once here, for both the locked area and the pixels.
  const int left = x + target.originX;
  const int top = y + target.originY;
  if (target.LockArea({left, top, left + w, top + h}) == nullptr) return;
  // WritePixel skips whatever falls outside the target.
  auto put = [&](int col, int row) { target.WritePixel(left + col, top + row, value); };
  // Edges stop two pixels short of each corner and one diagonal pixel joins them: at 88 wide,
  // columns 2 to 85, then (1, 1) and (86, 1).
  for (int col = 2; col <= w - 3; ++col) {
    put(col, 0);
    put(col, h - 1);
  }
  put(1, 1);
  put(w - 2, 1);
  put(1, h - 2);
  put(w - 2, h - 2);
  for (int row = 2; row <= h - 3; ++row) {
    put(0, row);
    put(w - 1, row);
  }
  target.Unlock();
}
