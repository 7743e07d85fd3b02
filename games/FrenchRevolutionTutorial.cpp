// The French Revolution lesson: its fixed 40-card deck dealt in rotation, and its fourteen
// steps run by the kit's lesson protocol, each card to a foundation scoring as in play.
#include <string>

#include "cards/Deck.h"
#include "games/FrenchRevolution.h"

// Supplies the scripted lesson of this game: a fixed deck, the deal that lays it out, and the
// captions, moves and uncovered places of the steps. The deck holds each value from 0 to 39 once,
// and the order is tied to the script, since the steps name piles by number and count on the cards
// lying there. A changed deck order or step therefore has to be checked against every later step.
const std::vector<int> gFrenchRevolutionTutorialDeck = {
    29, 19, 1,  39, 7,  16, 25, 8,  28, 32,  //
    35, 21, 4,  38, 6,  15, 23, 33, 22, 24,  //
    18, 17, 34, 11, 13, 30, 20, 14, 10, 27,  //
    9,  36, 31, 26, 3,  12, 5,  2,  37, 0,
};

namespace {

constexpr PileId T(int i) { return TableauId(i); }
// Foundations are numbered by suit: 0 spades, 1 hearts, 2 clubs, 3 diamonds.
constexpr PileId F(int i) { return FoundationId(i); }
constexpr int kCaptionY = 335;

LessonCaption Caption(std::vector<std::string> lines) {
  return Lines(std::move(lines), 15, kCaptionY);
}
LessonCaption Line(std::string line) { return Centred(std::move(line), kCaptionY); }
// A pile's top card, or its top two, to the far corner of the pile.
LessonHole Top(int pile) { return {T(pile), 0}; }
// Used where the top card must leave to free the one below, as on pile 12, where the eight of
// diamonds covers the ace.
LessonHole TopTwo(int pile) { return {T(pile), 1}; }

}  // namespace

std::vector<int> TCFrenchRevolution::LessonDeck() const { return gFrenchRevolutionTutorialDeck; }

// Relies on the gather count being 40, as a new deal sets it. RotationDeal then uses min(40 / 3 +
// 1, 13) = 13 piles, so pile 0 gets four cards and the others three. The last value, 0, is the
// fortieth card and lands on top of pile 0: the ace of spades the first step points at.
void TCFrenchRevolution::LessonDeal() {
  for (int i = 0; i < gFrenchRevolutionGatherCount; ++i) gather->Push(gDeck->Deal());
  RotationDeal();
}

std::vector<LessonLabel> TCFrenchRevolution::LessonLabels() const {
  return {LessonLabel::Over("Draw", kPileStock), LessonLabel::Over("Foundation", F(0), F(3)),
          LessonLabel::At("Tableau", 400, 283)};
}

// Each step first plays the move that the step before it announced, then captions and uncovers the
// next one. The first step only puts cards back, and the move announced by the last, the two of
// spades to its foundation, is left to the player. For example, the fourth step moves the ace of
// hearts (10) from pile 2, then shows the eight of diamonds (37) on pile 12 and the nine (38) on
// pile 0, which the fifth step joins.
std::vector<LessonStep> TCFrenchRevolution::LessonSteps() const {
  return {
      {Caption({"The object of French Revolution is to move all the cards to the",
                "Foundation, where each suit is built up from the ace to the ten.",
                "A few aces can go up at once here, starting with the ace of",
                "spades. Press Next >> to see it move.", "",
                "The deck has no jacks, queens or kings.", "That makes the game easier to play,",
                "but not any easier to win."}),
       {LessonPutBack()},
       {Top(0), F(0)}},
      {Line("Now the ace of clubs can go to the Foundation."),
       {LessonMove(T(0), F(0))},
       {Top(0), F(2)}},
      {Line("And finally the ace of hearts."), {LessonMove(T(0), F(2))}, {Top(2), F(1)}},
      {Caption({"Next, let's see if we can get the ace of diamonds moved. You can",
                "move a top card onto another top card of the same suit that is one",
                "rank higher. So the eight of diamonds can go onto the nine of",
                "diamonds, which frees the ace."}),
       {LessonMove(T(2), F(1))},
       {TopTwo(12), Top(0)}},
      {Line("Now the ace of diamonds can go to the Foundation."),
       {LessonMove(T(12), T(0))},
       {Top(12), F(3)}},
      {Line("And now the two of diamonds can follow the ace."),
       {LessonMove(T(12), F(3))},
       {Top(6), F(3)}},
      {Caption({"If you end up with a card all on its own, you can build on it",
                "freely. Lower spades can go on the five of spades, starting", "with the four."}),
       {LessonMove(T(6), F(3))},
       {Top(8), Top(12)}},
      {Line("And now the three of spades can move to the four."),
       {LessonMove(T(8), T(12))},
       {Top(11), Top(12)}},
      {Caption({"Moving the three of spades brought us closer to playing the two",
                "of clubs. The four of hearts has to move out of the way first."}),
       {LessonMove(T(11), T(12))},
       {Top(1), Top(11)}},
      {Line("Now the two of clubs can go to the Foundation."),
       {LessonMove(T(11), T(1))},
       {Top(11), F(2)}},
      {Caption({"We can't put a card on the empty spot, it's just against the rules.", "",
                "Moving the seven of diamonds onto the eight of diamonds frees",
                "the three of clubs."}),
       {LessonMove(T(11), F(2))},
       {Top(0), TopTwo(5)}},
      {Line("Now the three of clubs can go to the Foundation."),
       {LessonMove(T(5), T(0))},
       {Top(5), F(2)}},
      {Caption({"Now let's move some spades. The six of hearts needs to move",
                "so that the two of spades can go up."}),
       {LessonMove(T(5), F(2))},
       {TopTwo(2), Top(5)}},
      {Caption({"Now the two of spades can go to the Foundation, followed by the",
                "three, four and five of spades we stacked before.", "",
                "When no move is left, click the Draw button: it gathers the",
                "Tableau, shuffles it and deals it out again, up to two times.",
                "French Revolution is a hard game to win, but this deal is an",
                "easy one. Carry on and finish it!"}),
       {LessonMove(T(2), T(5))},
       {Top(2), F(0)}},
  };
}
