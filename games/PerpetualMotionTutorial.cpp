// The Perpetual Motion lesson: its fixed deck, its deal with the first four dealt, and its
// eighteen steps run by the kit's lesson protocol. The lesson's re-deal makes the new draw pile
// and stops there, as its last caption says: the next four are the player's to deal.
#include <algorithm>
#include <string>

#include "cards/Deck.h"
#include "cards/Preferences.h"
#include "games/PerpetualMotion.h"

const std::vector<int> gPerpetualMotionTutorialDeck = {
    13, 30, 24, 17, 14, 7,  48, 46, 41, 27, 29, 36, 31,  //
    26, 3,  38, 19, 1,  39, 10, 49, 16, 44, 40, 51, 8,   //
    28, 32, 35, 21, 4,  9,  6,  33, 25, 34, 47, 22, 23,  //
    18, 20, 15, 43, 11, 42, 12, 5,  2,  45, 50, 37, 0,
};

namespace {

constexpr PileId T(int i) { return TableauId(i); }
constexpr int kCaptionX = 15;
constexpr int kCaptionY = 300;

// A pile's top card, from its place to the far corner of the pile.
LessonHole Top(PileId pile) { return {pile, 0}; }
LessonHole Top(int pile) { return Top(TableauId(pile)); }

LessonCaption Caption(std::vector<std::string> lines) {
  return Lines(std::move(lines), kCaptionX, kCaptionY);
}

}  // namespace

std::vector<int> TCPerpetualMotion::LessonDeck() const { return gPerpetualMotionTutorialDeck; }

void TCPerpetualMotion::LessonDeal() {
  Deal();
  // The captions start from the first four on the table, dealt as the automatic deal does.
  if (gPrefs.Autothrow != 0) DealFour();
}

void TCPerpetualMotion::LessonStockAction() {
  if (stock->IsEmpty()) {
    Redeal();
  } else {
    DealFour();
  }
}

std::vector<LessonLabel> TCPerpetualMotion::LessonLabels() const {
  return {LessonLabel::Over("Draw", kPileStock).BelowMiddle(18),
          LessonLabel::Over("Discard", kPileWaste),
          LessonLabel::Over("Tableau", T(0), T(3)).BelowFullest(5)};
}

std::vector<LessonStep> TCPerpetualMotion::LessonSteps() const {
  const LessonCaption drawFour = Caption({"No more matches. Time to Draw four new cards."});
  const LessonAction deal = LessonStock();
  return {
      {Caption({"The object of Perpetual Motion is to move all the cards to the",
                "Discard pile by matching their ranks. You may re-deal as often",
                "as you like: every round sorts the cards a little more, until",
                "they come out in groups of four of a kind.",
                "Cards are dealt four at a time, one on each Tableau pile. A top",
                "card can be stacked on a pile to its left with the same rank,",
                "and four of a kind go to the Discard together.", "",
                "This deal starts with two fives. Clicking the five of hearts",
                "puts it on the five of clubs."}),
       {LessonPutBack()},
       {Top(1), Top(3)}},
      {drawFour, {LessonMove(T(3), T(1))}, {Top(kPileStock)}},
      {Caption({"The eight of diamonds should stack up on the eight of spades."}),
       {deal},
       {Top(1), Top(3)}},
      {drawFour, {LessonMove(T(3), T(1))}, {Top(kPileStock)}},
      {drawFour, {deal}, {Top(kPileStock)}},
      {drawFour, {deal}, {Top(kPileStock)}},
      {drawFour, {deal}, {Top(kPileStock)}},
      {drawFour, {deal}, {Top(kPileStock)}},
      {drawFour, {deal}, {Top(kPileStock)}},
      {Caption({"Ah, a match. The ten of spades should move to the ten of clubs."}),
       {deal},
       {Top(0), Top(3)}},
      {drawFour, {LessonMove(T(3), T(0))}, {Top(kPileStock)}},
      {drawFour, {deal}, {Top(kPileStock)}},
      {drawFour, {deal}, {Top(kPileStock)}},
      {drawFour, {deal}, {Top(kPileStock)}},
      {drawFour, {deal}, {Top(kPileStock)}},
      {Caption({"Whoa there! The queens stack up together before we re-deal."}),
       {deal},
       {Top(1), Top(2)}},
      {Caption({"That's it for this round. Time to re-deal all the cards. Watch",
                "the re-deal closely: how the cards come together again is a",
                "hint at how to solve a difficult game."}),
       {LessonMove(T(2), T(1))},
       {Top(kPileStock)}},
      {Caption({"Now we start all over again. The cards should be a little more",
                "sorted than before, and they sort further as you play on.",
                "Click the Draw pile to deal the next four. In a game like this",
                "the first group of four turns up about halfway through."}),
       {deal},
       {Top(kPileStock)}},
  };
}
