// The Eagle Wing lesson: a fixed deck dealt with a talon of thirteen cards, and its seventeen
// steps run by the kit's lesson protocol.
#include <string>

#include "audio/EffectTable.h"
#include "cards/GameServices.h"
#include "games/EagleWing.h"

// Scripts a lesson as data: the order of the cards, and for each step a caption, the actions that
// go with it and the piles it points at. LessonSteps builds the list from the small helpers above
// it, while LessonStockAction makes a draw on the real piles. The steps name piles, not cards, so
// the script fits this one deal alone. The deck holds every value from 0 to 51 once; swapping two
// of them can make a later caption or move wrong.
const std::vector<int> gEagleWingTutorialDeck = {
    25, 19, 1,  34, 7,  49, 16, 44, 40, 38, 37, 15, 32,  //
    35, 21, 4,  9,  6,  33, 13, 24, 47, 22, 23, 18, 12,  //
    48, 2,  43, 50, 17, 30, 51, 20, 14, 10, 11, 46, 41,  //
    27, 29, 36, 31, 26, 3,  39, 28, 45, 5,  42, 8,  0,
};

namespace {

// Shared by At and Middle, so both kinds of caption start at the same height.
constexpr int kCaptionTop = 300;

constexpr PileId W(int i) { return TableauId(i); }
constexpr PileId F(int i) { return FoundationId(i); }
// The talon is the kit's reserve pile. Steps pair this hole with the wing that the next step's
// FromTalon fills.
const LessonHole kTalonTop{kPileReserve, 0};

// The line step is set after Lines has built the caption, so 18 replaces whatever step Lines gave
// it.
LessonCaption At(std::vector<std::string> lines) {
  LessonCaption caption = Lines(std::move(lines), 15, kCaptionTop);
  caption.lineStep = 18;
  return caption;
}

LessonCaption Middle(std::string line) { return Centred(std::move(line), kCaptionTop); }

// The talon's top card into a wing, and the card under it turned up.
std::vector<LessonAction> FromTalon(int wing) {
  // The order matters: the card underneath becomes the talon's top only once the first move is
  // made, and the turn acts on the pile, not on a named card.
  return {LessonMove(kPileReserve, W(wing)), LessonTurnOver(kPileReserve)};
}

}  // namespace

void TCEagleWing::LessonStockAction() {
  // The lesson's draw turns its card over with the FlipCard sound on the lesson's glide.
  PlayEffect(FlipCard, 1, 0);
  BeginAction();
  DrawToWaste(*stock, *waste, 1, glides.lesson);
  // Drawing the last card leaves a bare place, which is redrawn before the window is repainted.
  if (stock->IsEmpty()) RedrawPlace(*stock);
  RepaintMainWindow();
}

// The foundation and tableau labels name the first and last pile of their row, so each covers the
// whole row with one text.
std::vector<LessonLabel> TCEagleWing::LessonLabels() const {
  return {LessonLabel::Over("Draw", kPileStock), LessonLabel::Over("Talon", kPileReserve),
          LessonLabel::Over("Foundation", F(0), F(3)),
          LessonLabel::Over("Tableau", W(0), W(7)).BelowTopOf(W(3), 35)};
}

// A caption announces what the next step's actions do. The fifth says the king and queen of hearts
// can move to the ace, and the sixth opens with LessonMove(W(0), W(3), 2), which carries both. A
// step added or removed must keep this offset, or the texts and the table drift apart.
std::vector<LessonStep> TCEagleWing::LessonSteps() const {
  const std::vector<LessonAction> draw = {LessonStock()};
  return {
      {At({"The object of Eagle Wing is to move all the cards to the Foundation.",
           "Each suit is built up from the base card to the King, and then on from",
           "the Ace. Here the base card is a nine, so the suits go from nine to",
           "King, then from Ace to eight. Vellora moves a base card to the",
           "Foundation by itself: here it will move the nine of clubs."}),
       {LessonPutBack()},
       {W(3), F(2)}},
      {At({"As long as there are cards in the Talon, Vellora automatically",
           "moves its top card into an empty Tableau space."}),
       {LessonMove(W(3), F(2))},
       {W(3), kTalonTop}},
      {At({"You stack cards in descending order by suit. The queen of hearts",
           "can go on the king of hearts. With the ace of hearts in the Tableau",
           "the king could go on it too, since the ranks wrap around.",
           "No cards are ever put on the Talon."}),
       FromTalon(3),
       {W(0), W(3)}},
      {At({"But look at this. Since we opened up a Tableau space, the top",
           "card of the Talon jumps into it."}),
       {LessonMove(W(3), W(0))},
       {W(3), kTalonTop}},
      {At({"...And now we can move the king and queen of hearts to the ace."}),
       FromTalon(3),
       {W(0), W(3)}},
      {Middle("And again the top card from the Talon fills the empty space."),
       {LessonMove(W(0), W(3), 2)},
       {kTalonTop, W(0)}},
      {Middle("The seven of spades can move to the eight of spades."),
       FromTalon(0),
       {kTalonTop, W(4)}},
      {Middle("That's all we can move for now. Time to draw the first card."),
       FromTalon(4),
       {kPileStock, kPileWaste}},
      {Middle("Can't move that card, draw another."), draw, {kPileStock, kPileWaste}},
      {At({"We can't put more than three cards in any Tableau stack, so the",
           "jack of hearts has to wait."}),
       draw,
       {kPileWaste, W(3)}},
      {Middle("The six of hearts can move to the seven of hearts."), draw, {W(1), kPileWaste}},
      {Middle("That's all we can move for now. Time to draw the next card."),
       {LessonMove(kPileWaste, W(1))},
       {kPileWaste, kPileStock}},
      {Middle("Can't move that card, draw another."), draw, {kPileStock, kPileWaste}},
      {At({"The ten of diamonds could go to the jack, but we can get it",
           "to the Foundation for good instead."}),
       draw,
       {F(3), kPileWaste}},
      {Middle("And now we can remove the jack of diamonds too."),
       {LessonMove(kPileWaste, F(3))},
       {W(5), F(3)}},
      {Middle("You should pull cards off the Talon whenever you can."),
       {LessonMove(W(5), F(3))},
       {W(5), kTalonTop}},
      {At({"That's how you play Eagle Wing. At this point, draw more cards.",
           "Eagle Wing is hard to win, but you can finish this one by yourself;",
           "Autothrow helps by moving cards to the Foundation for you."}),
       FromTalon(5),
       {kPileStock, kPileWaste}},
  };
}
