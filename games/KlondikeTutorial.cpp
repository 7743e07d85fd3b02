// The Klondike lesson: two fixed decks (draw one and draw three differ only in the stock), the
// lesson's deal, and the sixteen steps run by the kit's lesson protocol.
#include <string>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "games/Klondike.h"

// Entry 0 is the first card LessonDeal takes off the stock, and the first 28 entries fill the
// columns row by row: entries 0 to 6 go across all seven columns, 7 to 12 across columns 1 to 6,
// and so on. Entry 0 is the Ace of Spades alone on column 0; entry 22, value 24, is suit 1, rank
// 11, the Queen of Hearts face up on column 4. The captions in LessonSteps name these cards, so
// moving an entry breaks the script.
const std::vector<int> gKlondikeTutorialDeckDrawOne = {
    0,  2,  1,  39, 41, 42, 43, 44, 40, 46, 47, 48, 50,  //
    3,  45, 4,  5,  6,  7,  8,  9,  10, 24, 14, 18, 12,  //
    15, 17, 13, 20, 11, 19, 31, 49, 23, 22, 28, 16, 21,  //
    30, 29, 32, 51, 25, 35, 34, 33, 27, 26, 38, 37, 36,
};
// The first 28 entries match the draw-one deck, so both lessons start from the same columns. From
// entry 28 on, the third card of each three is the one the script plays: 13 (Ace of Hearts), 20
// (eight of hearts), 28 (no move), 19 (seven of hearts), 31 (six of clubs).
const std::vector<int> gKlondikeTutorialDeckDrawThree = {
    0,  2,  1,  39, 41, 42, 43, 44, 40, 46, 47, 48, 50,  //
    3,  45, 4,  5,  6,  7,  8,  9,  10, 24, 14, 18, 12,  //
    15, 17, 11, 49, 13, 30, 51, 20, 23, 22, 28, 16, 25,  //
    19, 29, 38, 31, 26, 35, 34, 33, 27, 21, 32, 37, 36,
};

namespace {

constexpr std::uint32_t kLessonDealMs = 50;

constexpr PileId T(int i) { return TableauId(i); }
constexpr PileId F(int i) { return FoundationId(i); }

}  // namespace

// The choice must agree with LessonSteps, which reads DrawThree too: one script plays on both
// decks, and only the captions about drawing differ.
std::vector<int> TCKlondike::LessonDeck() const {
  return DrawThree() ? gKlondikeTutorialDeckDrawThree : gKlondikeTutorialDeckDrawOne;
}

void TCKlondike::LessonDeal() {
  PlayEffect(DealCard, -1, 0);
  for (int i = 0; i < 52; ++i) stock->Push(gDeck->Deal());
  stock->Layout();
  for (int r = 0; r < 7; ++r) {
    // Row r starts at column r, so column c receives c + 1 cards and its last one, where r equals
    // c, lands face up. That takes 28 cards and leaves 24 in the stock.
    for (int c = r; c < 7; ++c) {
      hand->MoveTopAnimated(*stock, *tableau[c], kLessonDealMs, 0,
                            r == c ? kEndFaceUp : kEndFaceDown);
      // The hand must not keep a source pile between flights, or it would still count as holding a
      // stock card.
      hand->SetSource(nullptr);
    }
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
}

std::vector<LessonLabel> TCKlondike::LessonLabels() const {
  return {LessonLabel::Over("Draw", kPileStock), LessonLabel::Over("Foundation", F(0), F(3)),
          LessonLabel::Over("Tableau", T(0), T(6))};
}

// A step's actions carry out the move that the caption before it announced; its own caption then
// explains the next move, and the last list names the piles that caption is about. So step one
// speaks of the Ace, and step two moves it before speaking of the Queen. Actions, captions and
// deck order have to be changed together.
std::vector<LessonStep> TCKlondike::LessonSteps() const {
  const bool three = DrawThree();
  const std::string noMoves =
      three ? "No valid moves: Draw three new cards." : "No valid moves: Draw another card.";
  // Two steps share this caption because it describes two moves: the six of clubs goes in the
  // second of them, the five of hearts with the four of spades in the last step.
  const LessonCaption sixOfClubs =
      Lines({"Six of clubs to seven of hearts, then five of hearts to the six of",
             "clubs. The four of spades goes along with the five of hearts."});
  const LessonAction draw = LessonStock();
  return {
      {Lines({"The object of Klondike is to move all the cards to the Foundation.",
              "Each suit is built up in order, from the Ace to the King.",
              "Here the Ace of Spades can go up to the Foundation right away.",
              "Press Next >> to see it move."},
             25),
       {LessonPutBack()},
       {T(0), F(0)}},
      {Lines({"Face-up cards can be moved on top of other face-up cards if they",
              "are one lower in rank and of the other color. The Queen of Hearts",
              "can go on the King of Spades, and the card that was under the",
              "Queen can then be turned over."}),
       {LessonMove(T(0), F(0))},
       {T(4), T(5)}},
      {Lines({"You can move kings to open spaces, and flip over the card",
              "that was under the king."}),
       {LessonMove(T(4), T(5)), LessonTurnOver(T(4))},
       {T(0), T(5)}},
      {Lines({"The four of spades is one less than the five of hearts, and has",
              "the other color, so it can go on the five of hearts."}),
       {LessonMove(T(5), T(0), 2), LessonTurnOver(T(5))},
       {T(2), T(6)}},
      {Centred(three ? "There aren't any valid moves to make, so Draw three new cards."
                     : "There aren't any valid moves to make, so Draw a new card."),
       {LessonMove(T(2), T(6)), LessonTurnOver(T(2), false)},
       {kPileStock, kPileWaste}},
      {Centred("Another ace! Move it to the Foundation."), {draw}, {kPileWaste, F(1)}},
      {Lines({"Now that the Hearts Foundation has an ace, you can move the two",
              "of hearts up to it, and then turn over the card under it."}),
       {LessonMove(kPileWaste, F(1))},
       {T(5), F(1)}},
      {Centred(three ? "No moves right now, draw three more cards."
                     : "No moves right now, draw another card."),
       {LessonMove(T(5), F(1)), LessonTurnOver(T(5))},
       {kPileStock, kPileWaste}},
      {Centred("Eight of hearts: one less than the nine of spades, and different color."),
       {draw},
       {kPileWaste, T(4)}},
      {Centred(noMoves), {LessonMove(kPileWaste, T(4))}, {kPileStock, kPileWaste}},
      {Centred(noMoves), {draw}, {kPileStock, kPileWaste}},
      {Centred("You can play the seven of hearts onto the eight of spades."),
       {draw},
       {kPileWaste, T(3)}},
      {Centred(noMoves), {LessonMove(kPileWaste, T(3))}, {kPileStock, kPileWaste}},
      {sixOfClubs, {draw}, {kPileWaste, T(3), T(6)}},
      {sixOfClubs, {LessonMove(kPileWaste, T(3))}, {kPileWaste, T(3), T(6)}},
      {Lines({"That's how you play Klondike. You can continue by moving",
              "the three of hearts onto the four of spades, or up to the Foundation.",
              "Auto-Throw makes the simple moves to the Foundation for you.",
              "Press F1 at any time for Help."},
             15, 435),
       {LessonMove(T(6), T(3), 2), LessonTurnOver(T(6))},
       {T(3), T(6)}},
  };
}
