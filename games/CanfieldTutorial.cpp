// The Canfield lesson: two fixed decks (draw one and draw three differ only in the stock), the
// lesson's deal, and the fifteen steps run by the kit's lesson protocol.
#include <algorithm>
#include <string>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "games/Canfield.h"

// The steps name cards by pile, so the order here has to fit their script. With v = suit * 13 +
// rank, the first four entries are the column cards: 38 is the king of clubs (2 * 13 + 12), then
// come the seven of hearts, the two of spades and the ace of diamonds. The next thirteen are the
// reserve, ending with its top card, 9, the ten of spades. Then 6, the seven of spades, is the
// base card, and the rest is the stock.
const std::vector<int> gCanfieldTutorialDeckDrawOne = {
    38, 19, 1,  39, 7,  49, 16, 44, 40, 25, 8,  28, 32,  //
    35, 21, 4,  9,  6,  33, 24, 34, 47, 22, 23, 18, 17,  //
    15, 43, 11, 42, 13, 30, 51, 20, 14, 10, 48, 46, 41,  //
    27, 29, 36, 31, 26, 3,  12, 5,  2,  45, 50, 37, 0,
};
// The first eighteen entries match the other deck, so the opening steps play out alike. After
// them, every third card is the one the script needs on top of the waste: 33 (eight of clubs), 24
// (queen of hearts) and 34 (nine of clubs). In the draw-one deck these are simply the first three
// stock cards.
const std::vector<int> gCanfieldTutorialDeckDrawThree = {
    38, 19, 1,  39, 7,  49, 16, 44, 40, 25, 8,  28, 32,  //
    35, 21, 4,  9,  6,  15, 23, 33, 47, 22, 24, 18, 17,  //
    34, 43, 11, 42, 13, 30, 51, 20, 14, 10, 48, 46, 41,  //
    27, 29, 36, 31, 26, 3,  12, 5,  2,  45, 50, 37, 0,
};

namespace {

constexpr PileId T(int i) { return TableauId(i); }
constexpr PileId F(int i) { return FoundationId(i); }
constexpr PileId kReserve = kPileReserve;
const LessonHole kReserveTop{kReserve, 0};

LessonCaption Under(std::vector<std::string> lines) {
  return Lines(std::move(lines), 15, kCaptionUnderCards);
}
LessonCaption UnderCentred(std::string line) {
  return Centred(std::move(line), kCaptionUnderCards);
}

}  // namespace

// The deck must follow the draw mode, or the stock steps would turn up cards their captions do not
// name.
std::vector<int> TCCanfield::LessonDeck() const {
  return DrawThree() ? gCanfieldTutorialDeckDrawThree : gCanfieldTutorialDeckDrawOne;
}

// Stops right after the base card, with the seven of hearts still on the second column, because
// the second step moves it up itself.
void TCCanfield::LessonDeal() {
  for (int i = 0; i < 52; ++i) stock->Push(gDeck->Deal());
  stock->Layout();
  // The columns and the reserve take seventeen cards, which leaves the base card on top of the
  // stock for the move below.
  LayOut();
  // The base card scores nothing here, and no automatic moves follow.
  PlayEffect(DropCard, 1, 0);
  // The card's own suit picks the foundation: the seven of spades is value 6, suit 0, so it goes
  // to foundations[0].
  hand->MoveTopAnimated(*stock, *foundations[stock->Top()->suit & 3], 150, kSqueezeX, kEndFaceUp);
  hand->SetSource(nullptr);
}

// The static keeps the lowest edge itself, while the returned top is five lower: with the reserve
// ending at 400 and the longest column at 430, it stores 430 and returns 435.
int TCCanfield::LessonCaptionTop() {
  // Under the longest column or the reserve, whichever reaches lower.
  gCanfieldCaptionY = reserve->bounds.bottom;
  for (const TCTableau* column : tableau) {
    gCanfieldCaptionY = std::max(gCanfieldCaptionY, column->bounds.bottom);
  }
  return gCanfieldCaptionY + 5;
}

std::vector<LessonLabel> TCCanfield::LessonLabels() const {
  return {LessonLabel::Over("Draw", kPileStock), LessonLabel::Over("Reserve", kReserve),
          LessonLabel::Over("Foundation", F(0), F(3)),
          LessonLabel::Over("Tableau", T(0), T(3)).BelowTop(35)};
}

// Each step holds a caption, the actions that lead to its table, and the piles it points at. The
// actions carry out what the previous caption announced, so a move belongs in the step after its
// text. Moves off the reserve are paired with a turn-over that shows the next card. The last step
// leaves the ten of clubs on the fourth column for the player.
std::vector<LessonStep> TCCanfield::LessonSteps() const {
  const std::string draw = DrawThree() ? "No valid moves left: Draw three new cards."
                                       : "No valid moves left: Draw another card.";
  return {
      {Under({"The object of Canfield is to move all the cards to the Foundation.",
              "The Foundations are built up in suit from the base card to the King,",
              "and then on from the Ace. Here the base card is a seven, so each",
              "Foundation goes from seven to King, and then from Ace to six.",
              "Vellora moves the base cards to the Foundation by itself:",
              "here it is the seven of hearts."}),
       {LessonPutBack()},
       {T(1), F(1)}},
      {Under({"As long as there are cards in the Reserve, Vellora",
              "moves its top card into an empty Tableau space by itself.",
              "The ten of spades fills the space the seven left."}),
       {LessonMove(T(1), F(1))},
       {T(1), kReserveTop}},
      {Under({"You can move one card onto another in descending order and",
              "alternating colors. Ranks turn the corner from King to Ace,",
              "so a King can go on an Ace: the king of clubs can move onto",
              "the ace of diamonds."}),
       {LessonMove(kReserve, T(1)), LessonTurnOver(kReserve)},
       {T(0), T(3)}},
      {Under({"Since we opened up a Tableau space, the top Reserve card jumps to",
              "it: the five of spades fills the space."}),
       {LessonMove(T(0), T(3))},
       {T(0), kReserveTop}},
      {Under({"It's a good idea in Canfield to remove cards from the Reserve as",
              "early as you can: the nine of hearts goes on the ten of spades."}),
       {LessonMove(kReserve, T(0)), LessonTurnOver(kReserve)},
       {T(1), kReserveTop}},
      {UnderCentred("The ace of diamonds can move to the two of spades."),
       {LessonMove(kReserve, T(1)), LessonTurnOver(kReserve)},
       {T(3), T(2)}},
      // The run of two moves as its two cards, recorded as one move that Back takes back.
      {UnderCentred("The top Reserve card fills the open space."),
       {LessonMove(T(3), T(2), 2)},
       {kReserveTop, T(3)}},
      {UnderCentred("There's another base card. It automatically jumps to the Foundation."),
       {LessonMove(kReserve, T(3)), LessonTurnOver(kReserve)},
       {kReserveTop, F(2)}},
      {UnderCentred(draw),
       {LessonMove(kReserve, F(2)), LessonTurnOver(kReserve)},
       {kPileStock, kPileWaste}},
      {UnderCentred("The eight of clubs belongs in the Foundation."),
       {LessonStock()},
       {kPileWaste, F(2)}},
      {UnderCentred(draw), {LessonMove(kPileWaste, F(2))}, {kPileStock, kPileWaste}},
      {UnderCentred("The queen of hearts can move to the king of clubs."),
       {LessonStock()},
       {kPileWaste, {T(2), 0}}},
      {UnderCentred(draw), {LessonMove(kPileWaste, T(2))}, {kPileStock, kPileWaste}},
      {Under({"Hmm. If we move the nine of clubs to the Foundation, we can",
              "move the ten of clubs up after it. That opens a Tableau space,",
              "and Vellora fills it from the Reserve.", "Press Next >> to see the nine go up."}),
       {LessonStock()},
       {kPileWaste, T(3), F(2), kReserve}},
      {Under({"That's how you play Canfield. Go ahead and move the ten of",
              "clubs to the Foundation, and see if you can finish the game."}),
       {LessonMove(kPileWaste, F(2))},
       {T(3), F(2), kReserve}},
  };
}
