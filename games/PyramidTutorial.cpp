// The Pyramid lesson: its fixed deck, the lesson's deal, and the seventeen steps run by the
// kit's lesson protocol.
#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "games/Pyramid.h"

// Plays a scripted game of Pyramid on a deck of known order: LessonDeal() lays it out, then the
// steps of LessonSteps() move cards by pile id, so deck, deal and script must change together. The
// value at index k lands on pyramid pile k, and those from index 28 on are drawn in order. Index
// 24 holds 25, suit 1 and rank 12: the king of hearts at P(24). Index 28 holds 35, rank 9: the ten
// of the first draw.
const std::vector<int> gPyramidTutorialDeck = {
    13, 30, 51, 20, 14, 10, 48, 46, 41, 27, 29, 36, 31,  //
    26, 3,  38, 19, 1,  39, 7,  49, 16, 44, 40, 25, 8,   //
    28, 32, 35, 21, 4,  9,  6,  33, 24, 34, 47, 22, 23,  //
    18, 17, 15, 43, 11, 42, 12, 5,  2,  45, 50, 37, 0,
};

namespace {

constexpr std::uint32_t kLessonDealMs = 30;
constexpr int kCaptionY = 105;

// k counts row by row from the apex, P(0); P(21) to P(27) are the bottom row, which nothing
// covers.
constexpr PileId P(int k) { return TableauId(k); }
constexpr PileId kFoundation = kPileFoundation;

LessonCaption Left(std::vector<std::string> lines) {
  return Lines(std::move(lines), 15, kCaptionY);
}
LessonCaption Middle(std::string line) { return Centred(std::move(line), kCaptionY); }

// A pair goes to the foundation as two moves, the first card first.
std::vector<LessonAction> Pair(PileId first, PileId second) {
  // As in RemovePair(), each card travels on its own; a King takes a single LessonMove() instead.
  return {LessonMove(first, kFoundation), LessonMove(second, kFoundation)};
}

}  // namespace

// Deals the same layout as Deal() but leaves out its closing RunAfterMove(): the second step moves
// the king from P(24) itself, so it must still lie there.
void TCPyramid::LessonDeal() {
  for (int i = 0; i < 52; ++i) stock->Push(gDeck->Deal());
  stock->Layout();
  PlayEffect(DealCard, -1, 0);
  for (TCTableau* pile : piles) {
    hand->MoveTopAnimated(*stock, *pile, kLessonDealMs, kSqueezeY, kEndFaceUp);
    // The card has landed, so the hand must not go on naming the stock as its source.
    hand->SetSource(nullptr);
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
}

void TCPyramid::LessonStockAction() {
  // The lesson's draw turns the card over on a slow flight, and the card is not selected.
  PlayEffect(FlipCard, 1, 0);
  PutHandBack();
  // The script draws seven of the 24 cards left after the deal, so there is no redeal branch as in
  // StockAction().
  DrawToWaste(*stock, *waste, 1, glides.lesson);
  RepaintMainWindow();
}

std::vector<LessonLabel> TCPyramid::LessonLabels() const {
  return {LessonLabel::Over("Draw", kPileStock),
          LessonLabel::Over("Foundation", kFoundation).MovedX(-10),
          LessonLabel::At("Tableau", 400, 35)};
}

// A step's actions carry out what the caption before it asked for, and its last list names the
// piles its own caption talks about. The first step therefore has no action, and the king it names
// moves in the second. Moves must keep to the cover rule: P(15) can go only after P(21) and P(22)
// have left.
std::vector<LessonStep> TCPyramid::LessonSteps() const {
  const LessonAction draw = LessonStock();
  const LessonCaption drawAgain = Middle("No match. Draw again.");
  return {
      {Left({"The object of Pyramid is to move all the cards to the Foundation.",
             "Two uncovered cards that add up to thirteen go there together.",
             "Aces count 1, Jacks 11, Queens 12, Kings 13: a King goes alone.",
             "Only cards with nothing of the row below on them can move.", "",
             "The first obvious move is the king of hearts. With Autothrow on,",
             "Vellora moves Kings to the Foundation by itself."}),
       {},
       {kFoundation, P(24)}},
      {Left({"Before drawing a new card, there are some moves we can make.",
             "The six of diamonds and the seven of clubs make 6 + 7 = 13."}),
       {LessonMove(P(24), kFoundation)},
       {P(22), P(27)}},
      {Middle("The four of hearts and nine of spades add up to thirteen."),
       Pair(P(22), P(27)),
       {P(21), P(25)}},
      {Left({"We just uncovered a King, which can go to the Foundation",
             "on its own. With Autothrow on it goes there by itself."}),
       Pair(P(21), P(25)),
       {P(15)}},
      {Middle("No more moves remain. Time to draw our first card."),
       {LessonMove(P(15), kFoundation)},
       {kPileStock}},
      {Left({"The ten of clubs we just flipped adds up with the three of clubs",
             "to make thirteen."}),
       {draw},
       {P(26), kPileWaste}},
      {Left({"Moving the three uncovered the jack of diamonds, which matches",
             "the two of diamonds."}),
       Pair(kPileWaste, P(26)),
       {P(23), P(20)}},
      {Middle("No more moves remain. Time to draw another card."),
       Pair(P(23), P(20)),
       {kPileStock}},
      {Middle("The nine of hearts doesn't help us. Draw again."), {draw}, {kPileStock}},
      {Middle("The five of spades we just drew matches the eight of spades."),
       {draw},
       {kPileWaste, P(19)}},
      {Middle("Now the nine of hearts can be used with the four of spades."),
       Pair(kPileWaste, P(19)),
       {kPileWaste, P(14)}},
      {Middle("No more matches right now. Draw again."), Pair(kPileWaste, P(14)), {kPileStock}},
      {drawAgain, {draw}, {kPileStock}},
      {drawAgain, {draw}, {kPileStock}},
      {drawAgain, {draw}, {kPileStock}},
      {Middle("There's a match. Queens equal 12, aces equal 1."), {draw}, {kPileWaste, P(18)}},
      {Left({"That's how you play Pyramid. Pretty simple. Go on from here on",
             "your own: this particular game is easy to win, but other Pyramid",
             "games cannot be won at all."}),
       Pair(kPileWaste, P(18)),
       {kPileStock}},
  };
}
