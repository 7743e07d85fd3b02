// The hand: the pile of cards the player drags or an animation flies from pile to pile. It
// keeps a copy of the back buffer under itself (the save-under), so it can move over the
// composed table without the table being redrawn, and runs the timed, blocking glide that can
// turn the cards over half-way with a squeeze.
#pragma once

#include <memory>

#include "cards/Pile.h"
#include "platform/Messages.h"

// Animation flags (bits).
enum AnimateFlags : int {
  kSqueezeX = 1,        // turn over with a horizontal squeeze
  kSqueezeY = 2,        // turn over with a vertical squeeze
  kOnlyIfFaceDown = 4,  // dropped when the top card is face up
  kOnlyIfFaceUp = 8,    // dropped when the top card is face down
};

// How a flown card ends: face up, face down, or as the flight left it.
enum FaceMode : int { kFaceAsFlown = 0, kEndFaceUp = 1, kEndFaceDown = 2 };

class TCMovingPile : public TCPile {
 public:
  // The default hand: no window, so no repaint per step, and no save-under.
  TCMovingPile();
  // A game's hand. With a window the screen is repainted after each animation step;
  // `backBuffer` is the surface the table is composed into, and the save-under is made in its
  // format.
  TCMovingPile(platform::Window* window, render::Surface* backBuffer, std::int32_t capacity,
               std::int32_t x, std::int32_t y, std::int32_t cardWidth, std::int32_t cardHeight,
               std::int32_t downDx, std::int32_t downDy, std::int32_t upDx, std::int32_t upDy,
               std::int32_t maxX, std::int32_t maxY, std::int32_t visibleCount,
               std::int32_t baseRank, std::int32_t baseSuit);
  ~TCMovingPile();
  TCMovingPile(const TCMovingPile&) = delete;
  TCMovingPile& operator=(const TCMovingPile&) = delete;

  void SetSource(TCPile* pile) { source = pile; }

  // Start of a drag or flight: composes the table without the hand, keeps the area under the
  // hand, then paints with the hand.
  void SaveBackground();
  // Puts the kept area back into the back buffer; nothing when no area is kept.
  void RestoreBackground();
  // Moves the save-under with the hand, then draws the cards with the current scales.
  void Draw(render::Surface& target, const TCDeck& shoe, bool outline);
  // Fills the hand's bounds with a pixel value, then draws the hand without outline.
  void EraseAndDraw(render::Surface& target, const TCDeck& shoe, int pixelValue);
  // Returns the cards to their source at once and empties the hand. When the source has no
  // room for them, they stay in the hand.
  void DropBack();

  // The timed glide from one point to another; see AnimateFlags.
  void Animate(std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY,
               std::uint32_t duration, int flags);
  // Animate from the hand's place to where the pile's next card goes; the cards stay here.
  void AnimateTo(const TCPile& pile, std::uint32_t duration, int flags);
  // Flies the source's top card to the destination through the empty hand. 0 when the hand
  // is not empty or the source is; also 0 when the destination has no room (the card then
  // stays in the hand).
  int MoveTopAnimated(TCPile& from, TCPile& to, std::uint32_t duration, int flags, int faceMode);
  // Glides the hand to the destination and moves its top card there. 0 when the hand is empty
  // or the destination has no room.
  int DropAnimated(TCPile& to, std::uint32_t duration, int flags, int faceMode);

  platform::Window* repaintWindow = nullptr;
  double scaleX = 1.0;
  double scaleY = 1.0;
  int drawMode = 0;
  TCPile* source = nullptr;
  int backgroundSaved = 0;
  render::Surface* backBuffer = nullptr;
  std::unique_ptr<render::Surface> saveUnder;
  TCPoint savedAt;

 private:
  void CopyArea(bool toSaveUnder);
  void TurnAllOver();

  // The size of the kept area, fixed when it is taken so that it goes back whole.
  std::int32_t savedWidth = 0;
  std::int32_t savedHeight = 0;
};
