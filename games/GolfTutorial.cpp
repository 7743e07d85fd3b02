// The Golf lesson: its fixed deck, the lesson's deal (with Autothrow on the stock's first card
// starts the discard; with it off the discard stays empty until step 10 turns a card), and the
// fourteen steps run by the kit's lesson protocol.
#include "cards/Preferences.h"
#include "games/Golf.h"
#include "platform/Clock.h"

const std::vector<int> gGolfTutorialDeck = {
    13, 30, 7,  20, 14, 10, 48, 46, 41, 27, 29, 8,  26,  //
    49, 3,  38, 19, 1,  39, 36, 51, 16, 44, 40, 11, 31,  //
    28, 32, 35, 21, 4,  9,  6,  33, 24, 34, 22, 47, 23,  //
    18, 17, 15, 43, 25, 42, 12, 5,  2,  45, 50, 37, 0,
};

namespace {

constexpr int kCaptionY = 335;
constexpr int kQuipCount = 6;

constexpr PileId T(int i) { return TableauId(i); }
constexpr PileId kDiscard = kPileWaste;
// A pile's top card, from its place to the far corner of the pile.
LessonHole Top(PileId pile) { return {pile, 0}; }

LessonCaption Left(std::vector<std::string> lines) {
  return Lines(std::move(lines), 15, kCaptionY);
}
LessonCaption Middle(std::string line) { return Centred(std::move(line), kCaptionY); }
LessonCaption None() { return {}; }

// A saying, with where it comes from on a second line to the right.
LessonCaption Saying(std::string line, std::string source) {
  LessonCaption caption = Middle(std::move(line));
  caption.lines.push_back(std::move(source));
  caption.rightX = 785;
  return caption;
}

// One of the light-hearted lines of the lesson's middle, picked by the clock.
LessonCaption Quip(std::uint32_t ticks) {
  switch (ticks % kQuipCount) {
    case 0:
      return Saying("Love is not a potato. You can't throw it out the window.",
                    "old Russian proverb");
    case 1:
      return Saying("\"Your expression is blank as a toilet lid.\"", "popular Norwegian saying");
    case 2:
      return Middle("Indecision may or may not be a problem.");
    case 3:
      return Middle("My sister got bit by a moose once.");
    case 4:
      return Middle("Insanity is an effective defense against boredom.");
    default:
      return Middle("This space intentionally left blank.");
  }
}

}  // namespace

void TCGolf::LessonDeal() {
  DealRows();
  // The automatic moves of a new hole turn the stock's first card onto the discard.
  if (gPrefs.Autothrow != 0) TurnStockCard(glides.lesson);
}

std::vector<LessonLabel> TCGolf::LessonLabels() const {
  return {LessonLabel::Over("Draw", kPileStock),
          LessonLabel::Over("Discard", kDiscard).CentreX(400),
          LessonLabel::Over("Tableau", T(0)).CentreX(400).BelowTop(35)};
}

std::vector<LessonStep> TCGolf::LessonSteps() const {
  auto play = [](int column) { return std::vector<LessonAction>{LessonMove(T(column), kDiscard)}; };
  return {
      {Left({"The object of Golf is to move all the cards from the Tableau to the",
             "Discard. Only the top card of a column can be played, and only when",
             "it is one rank above or below the Discard's top card. The suit does",
             "not matter. On the nine of clubs an eight or a ten will do, and the",
             "ten of clubs is the better move."}),
       {LessonPutBack()},
       {Top(T(0)), kDiscard}},
      {Left({"So there's a ten. You can play a nine or jack on the ten. Try the",
             "nine of hearts."}),
       play(0),
       {Top(T(1)), Top(kDiscard)}},
      {Middle("Let's put the eight of clubs on the nine."), play(1), {Top(T(5)), Top(kDiscard)}},
      {Middle("Then seven, six, five... all the way down to the two of diamonds."),
       play(5),
       {Top(T(4)), Top(kDiscard)}},
      {None(), play(4), {Top(T(1)), Top(kDiscard)}},
      {None(), play(1), {Top(T(2)), Top(kDiscard)}},
      {None(), play(2), {Top(T(0)), Top(kDiscard)}},
      {Quip(platform::GetTickCount()), play(0), {Top(T(5)), Top(kDiscard)}},
      {None(), play(5), {Top(T(2)), Top(kDiscard)}},
      {Left({"That was kind of fun. We're all out of cards to move, so it's",
             "time to turn a new card from the stock."}),
       play(2),
       {kPileStock, Top(kDiscard)}},
      {Left({"The exception to the rule is the king. You can't play another",
             "card on a king, and a king only goes on a queen. So clear the",
             "kings out of the Tableau when you can. Instead of the nine of",
             "spades, go up with the jack of clubs: then the queen of hearts",
             "and the king of clubs follow."}),
       {LessonStock()},
       {Top(T(5)), Top(kDiscard)}},
      {Middle("From jack to queen, and then to king."), play(5), {Top(T(6)), Top(kDiscard)}},
      {Left({"See, if we didn't pull the king down right now, we would have",
             "to wait for another queen before the cards under it could move."}),
       play(6),
       {Top(T(1)), Top(kDiscard)}},
      {Left({"That's Golf. Pretty simple, but definitely NOT easy. This is",
             "a hard game to win, just like the real thing. Press F1 for Help", "to learn more."}),
       play(1),
       {kPileStock, Top(kDiscard)}},
  };
}
