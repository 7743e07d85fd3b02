// The shoe: one or more decks of cards in a fixed order, shuffled from the deal generator,
// verified and dealt card by card. It also carries the size and back choice of the current
// card images.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cards/Card.h"

namespace render {
class Surface;
class TDAImage;
}  // namespace render

namespace platform {
struct Window;
}

// The deck the player has chosen, as the preferences hold it: the card back (0 to 3), the
// deck (0 the deck file, 1 to 8 the built-in decks), the deck file's path and the folder the
// deck chooser opens in.
struct DeckChoice {
  std::int32_t cardBack = 0;
  std::int32_t currentDeck = 1;
  std::string deckPath;
  std::string deckStartPath;
};

class TCDeck {
 public:
  // Seeds the deal generator from the calendar clock, then Init(numDecks, cardsPerDeck, 13).
  // The third argument is accepted for the callers' sake and ignored.
  TCDeck(std::int8_t numDecks, std::int8_t cardsPerDeck, int ignored = 0);
  ~TCDeck();
  TCDeck(const TCDeck&) = delete;
  TCDeck& operator=(const TCDeck&) = delete;

  // Clamps the sizes from above (10 decks, 100 cards a deck, 100 ranks a suit), makes a new
  // shoe, then Reset and Shuffle.
  void Init(std::int8_t numDecks, std::int8_t cardsPerDeck, std::int32_t ranksPerSuit);
  // Every card back in the fixed order, face down; dealing starts again from the first.
  void Reset();
  // cardsPerDeck passes of exchanges drawn from the deal generator, then Verify; a shoe that
  // fails is announced and shuffled again from the fixed order.
  void Shuffle();
  // True when every (deck, id) pair is in the shoe exactly once.
  bool Verify() const;
  // The next card; an unset card once the shoe is empty.
  TCCard Deal();
  // Puts a dealt card back in the place before the next one to deal.
  void ReturnCard(TCCard card);

  // The cards the shoe uses: `total`, never more than the array holds.
  int Count() const;

  // Card images (DeckImages.cpp). A card sheet is a 1232 x 528 JPEG: four rows of suits
  // (Spades, Hearts, Clubs, Diamonds) from Ace to King, and the four backs in the last column.
  // Nothing changes unless the whole sheet was decoded and cut.

  // Cuts the four backs: 4, or `defaultValue` when the picture is not a card sheet's size,
  // or -1 when it is no picture at all. The overlay of card indices is drawn first when asked.
  int DecodeBackSheet(const render::Surface& display, std::span<const std::uint8_t> jpeg,
                      int defaultValue, bool overlay);
  // Cuts the 53 faces (the last lies below the sheet and stays empty); 1 when cut.
  int DecodeFaceSheet(const render::Surface& display, std::span<const std::uint8_t> jpeg,
                      bool overlay);
  // The same from a "JPEG" resource; -1 when there is none or it is no picture.
  int LoadBacksFromResource(const render::Surface& display, int resourceId, int defaultValue,
                            bool overlay);
  int LoadFacesFromResource(const render::Surface& display, int resourceId, bool overlay);
  // Decodes a sheet once and cuts both backs and faces; 1 when the deck is in use, 0 when
  // nothing changed (a wrong size, a damaged picture, no such resource).
  int LoadDeck(const render::Surface& display, std::span<const std::uint8_t> jpeg, bool overlay);
  int LoadDeckFromResource(const render::Surface& display, int resourceId, bool overlay);

  // Deck files (DeckFile.cpp): -1 when the file is not a usable deck, else `defaultValue`.
  int LoadBacksFromFile(const render::Surface& display, const std::string& path, int defaultValue);
  int LoadFacesFromFile(const render::Surface& display, const std::string& path);
  // Both at once, reading the file once: 1 loaded, -1 not a usable deck.
  int LoadDeckFromFile(const render::Surface& display, const std::string& path);
  // The same for a deck file's whole content already in memory.
  int LoadDeckFileContent(const render::Surface& display, std::span<const std::uint8_t> content);

  // 53 faces of 8 bits per pixel, one per frame of a TDA image, each filled with pixel value
  // 254 first and given the image's palette. 1 made, 0 not a usable image, -1 not there. The
  // game itself never uses them.
  int LoadFacesFromTDAFile(const std::string& path);
  int LoadFacesFromTDAResource(int resourceId);

  // Lets the player pick a deck file with the open-file dialog, starting in the choice's start
  // folder or else in `installDir`. On a choice the file is loaded and recorded as the current
  // deck (also when it does not load: the next start falls back then); the back stays. 1 when
  // the chosen deck is in use, -1 when it was chosen but not usable (the shoe's images stay),
  // 0 when the player cancelled, and then nothing changes.
  int ChooseDeckFile(const render::Surface& display, platform::Window* owner, DeckChoice& choice,
                     const std::string& installDir);

  // Selects the chosen deck: the back is brought into 0 to 3, a deck file that does not load
  // gives way to built-in deck 1, and any deck number but 0 to 8 means deck 1. The choice is
  // corrected in place. 1 when the shoe has images, 0 when not even deck 1 could be loaded.
  int SelectDeck(const render::Surface& display, DeckChoice& choice);

  // Draws one card at (x, y): w x h of its image (0 = natural size) at scale 1, or stretched
  // to w*scaleX x h*scaleY otherwise. A card that names no image draws nothing.
  void DrawCard(std::int32_t x, std::int32_t y, const TCCard& card, render::Surface& target,
                std::int32_t w, std::int32_t h, double scaleX, double scaleY, int mode) const;
  // The outline of an empty pile: a one-pixel rectangle with cut corners, in green (or the
  // palette index `colour` at 8 bits); nothing unless both sides exceed 4 pixels.
  void DrawOutline(int colour, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                   render::Surface& target, double scaleX, double scaleY) const;
  // The face image of a card: (id div ranksPerSuit) * 13 + id mod ranksPerSuit, or -1.
  int FaceIndex(const TCCard& card) const;
  // True when four backs and all faces are there.
  bool HasImages() const;

  std::vector<TCCard> cards;
  std::int8_t cardsPerDeck = 0;
  std::int8_t numDecks = 0;
  std::int32_t total = 0;
  std::int32_t ranksPerSuit = 13;
  std::int32_t dealPos = 0;
  std::int32_t cardWidth = 0;
  std::int32_t cardHeight = 0;
  std::int32_t backIndex = 0;
  std::int32_t numBacks = 0;
  std::vector<std::unique_ptr<render::Surface>> backs;
  std::vector<std::unique_ptr<render::Surface>> faces;
  // The quarter-turned back, made on first use for the back and turn it was made from.
  mutable std::unique_ptr<render::Surface> rotatedBack;
  mutable int rotatedFrom = -1;
  mutable int rotatedTurn = 0;

 private:
  // Decodes a sheet and cuts what is asked: 1 cut, 0 not a card sheet's size, -1 no picture.
  int DecodeAndCut(const render::Surface& display, std::span<const std::uint8_t> jpeg, bool overlay,
                   bool wantBacks, bool wantFaces);
  const render::Surface* RotatedBack(int turn) const;
  int FacesFromTDA(render::TDAImage& image);
};

// The one shoe of the program, made at start-up and deleted at shutdown.
extern std::unique_ptr<TCDeck> gDeck;
