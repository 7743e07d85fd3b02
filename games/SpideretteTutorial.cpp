// The Spiderette lesson: a fixed deck for each rule set (they differ in two Threes), dealt as a
// game is, and its steps run by the kit's lesson protocol: fifteen under Baby rules, ten under
// Full rules.
#include <string>

#include "games/Spiderette.h"

// The scripted moves hold only for this order of cards, so after any change every step has to be
// traced again. The steps count on a deal from the front, row by row: 13, 30, 51, 20, 14, 10, 48
// onto columns 0 to 6, then 46, 41 and so on from column 1. Column 1 thus ends with 46, the eight
// of diamonds (39 + 7), on 30, the five of clubs. Column 5 ends with 8, the nine of spades, where
// the eight goes first.
const std::vector<int> gSpideretteTutorialDeckBaby = {
    13, 30, 51, 20, 14, 10, 48, 46, 41, 27, 29, 36, 31,  //
    26, 3,  38, 19, 1,  39, 7,  49, 16, 44, 40, 25, 8,   //
    28, 32, 35, 21, 4,  9,  6,  33, 24, 34, 47, 22, 23,  //
    18, 17, 15, 43, 11, 42, 12, 5,  2,  45, 50, 37, 0,
};
// The same order with 28 and 41 exchanged. Here 28, the three of clubs (26 + 2), lies in column 2
// under the ace of clubs, and 41, the three of diamonds, in column 6 under the seven of clubs. The
// lesson moves a three, two and ace together, which Full rules allow only if all are clubs.
const std::vector<int> gSpideretteTutorialDeckFull = {
    13, 30, 51, 20, 14, 10, 48, 46, 28, 27, 29, 36, 31,  //
    26, 3,  38, 19, 1,  39, 7,  49, 16, 44, 40, 25, 8,   //
    41, 32, 35, 21, 4,  9,  6,  33, 24, 34, 47, 22, 23,  //
    18, 17, 15, 43, 11, 42, 12, 5,  2,  45, 50, 37, 0,
};

namespace {

constexpr int kCaptionTop = 300;

constexpr PileId T(int i) { return TableauId(i); }

// A scripted move of the top cards of one column onto another; the card it uncovers is turned.
std::vector<LessonAction> Move(int from, int to, int count) {
  // The turn-over follows the move because the card to turn is bare only then. The entry is added
  // even when the move empties the column, as when the five of clubs leaves column 1.
  return {LessonMove(T(from), T(to), count), LessonTurnOver(T(from))};
}

LessonCaption At(std::vector<std::string> lines, int y = kCaptionTop) {
  return Lines(std::move(lines), 15, y);
}

}  // namespace

// Makes the same Full() test as LessonSteps(), and the two must agree: the captions name the three
// of clubs or the three of diamonds according to the deck.
std::vector<int> TCSpiderette::LessonDeck() const {
  return Full() ? gSpideretteTutorialDeckFull : gSpideretteTutorialDeckBaby;
}

std::vector<LessonLabel> TCSpiderette::LessonLabels() const {
  return {LessonLabel::Over("Draw", kPileStock), LessonLabel::Over("Foundation", FoundationId(0)),
          LessonLabel::Over("Tableau", T(0), T(6)).BelowTop(35)};
}

// Index 13 of the Baby list, counted from 0, carries the nine-card run from column 5 to column 3,
// so the long column to stay clear of changes there. The Full list has ten entries and does not
// get that far.
int TCSpiderette::LessonCaptionTop() {
  // The later captions sit under the column the step is about.
  const TCPile& column = *tableau[tutorialStep >= 13 ? 3 : 5];
  return column.bounds.bottom + 5;
}

// A step's actions play the move that the previous caption announced, and its last list marks the
// cards its own caption speaks of. The first step marks columns 1 and 5 for the eight of diamonds;
// Move(1, 5, 1) in the second step then plays it. Inserting or dropping a step therefore means
// changing its neighbour too.
std::vector<LessonStep> TCSpiderette::LessonSteps() const {
  const bool full = Full();
  std::vector<std::string> intro = {
      "The object of Spiderette is to move all the cards to the Foundation.",
      "You do this by building stacks from King down to Ace in the Tableau.",
      "Any card can go on a card one rank higher, regardless of suit.",
      "When no more moves can be made, click Draw for seven more cards.",
      full ? "A stack of cards can be moved together only when it is in"
           : "A stack of cards in descending order can be moved together,",
      full ? "descending order and all of one suit." : "regardless of suit.",
      "When a column holds a whole suit from King to Ace, Vellora moves it",
      "to the Foundation for you. When four stacks are in order but their",
      "suits are mixed, Vellora re-arranges them into single suits too.",
      "Any card or stack can be moved into an empty column.",
      "",
      "To start, let's move the eight of diamonds to the nine of spades.",
      "Press Next >> to see it move."};
  // These eight steps serve both rule sets. The number beside a pile counts cards from the top:
  // {T(2), 2} is the three that has the two and the ace on it, and the next step moves 2 + 1 = 3
  // cards.
  std::vector<LessonStep> steps = {
      {At(std::move(intro)), {LessonPutBack()}, {{T(1), 0}, {T(5), 0}}},
      {At({"That five of clubs can go to the six of diamonds, which will open",
           "a column. Any card can be moved into an open column."}),
       Move(1, 5, 1),
       {{T(1), 0}, {T(4), 0}}},
      {At({"Let's choose the ace of diamonds for the open space, and flip over",
           "the card that was under it."}),
       Move(1, 4, 1),
       {{T(1), 0}, {T(3), 0}}},
      {At({"The ace of diamonds revealed a four of spades, which we can move",
           "to the five of clubs."}),
       Move(3, 1, 1),
       {{T(3), 0}, {T(4), 0}}},
      {Centred("Now let's move the ace of clubs to the two of clubs.", kCaptionTop),
       Move(3, 4, 1),
       {{T(2), 0}, {T(3), 0}}},
      {At(full ? std::vector<
                     std::string>{"Since the ace and two of clubs are in descending order by rank",
                                  "and of one suit, they can move together to the three of clubs."}
               : std::vector<
                     std::string>{"Since the ace and two of clubs are in descending order by rank,",
                                  "they can move together to the three of diamonds."}),
       Move(2, 3, 1),
       {{T(2), 0}, {T(3), 1}}},
      {At(full ? std::vector<
                     std::string>{"And now the three, two and ace can move to the four of spades."}
               : std::vector<
                     std::string>{"And now the three, two and ace can move to the four of spades.",
                                  "Under Full rules only the two and the ace could move, since",
                                  "the three is of another suit."}),
       Move(3, 2, 2),
       {{T(2), 2}, {T(4), 0}}},
      {Centred("The seven of clubs can move to the eight of diamonds.", kCaptionTop),
       Move(2, 4, 3),
       {{T(6), 0}, {T(5), 0}}},
  };
  // The six of diamonds would fit the seven of clubs, but the run under it mixes suits, so Full
  // rules branch off to the stock here.
  if (full) {
    steps.push_back({At({"If we were playing Baby Spiderette, we could move the big stack",
                         "under the six of diamonds to the seven of clubs. Under Full rules",
                         "no move is left, so let's draw seven new cards."}),
                     Move(6, 5, 1),
                     {kPileStock}});
    steps.push_back({At({"Full Spiderette is a difficult game to win. From here, try moving the",
                         "nine of hearts to the ten of clubs, and play on by yourself."}),
                     {LessonStock()},
                     {{T(1), 0}, {T(0), 0}}});
    return steps;
  }
  const int underCards = kCaptionUnderCards;
  // Depth 5 is the six of diamonds, with five, four, three, two and ace on it; the next step lifts
  // all six.
  steps.push_back({At({"And now we can move that big stack under the six of diamonds to",
                       "the seven of clubs, since it is all in descending order."}),
                   Move(6, 5, 1),
                   {{T(4), 5}, {T(5), 0}}});
  steps.push_back({At({"We've finally run out of legal moves, and it's time to draw more",
                       "cards. Click Draw to deal one card onto every column. Every column",
                       "of the Tableau must hold a card before you can draw."},
                      underCards),
                   Move(4, 5, 6),
                   {kPileStock}});
  // The stock gives 35, 21, 4, 9, 6, 33, 24 to columns 0 to 6. That puts the ten of clubs on
  // column 0, the nine of hearts on column 1 and the eight of clubs on column 5.
  steps.push_back({At({"The nine of hearts can move to the ten of clubs."}),
                   {LessonStock()},
                   {{T(0), 0}, {T(1), 0}}});
  steps.push_back({Centred("And now the eight of clubs to the nine of hearts.", underCards),
                   Move(1, 0, 1),
                   {{T(5), 0}, {T(0), 0}}});
  // With the eight of clubs gone, column 5 ends in a run from nine to ace, so its nine of spades
  // is at depth 8.
  steps.push_back({At({"Until we moved the eight of clubs out of the way, we couldn't",
                       "move the stack under the nine of spades: it was not all in",
                       "descending order. Now the whole stack can go on the ten of spades."},
                      underCards),
                   Move(5, 0, 1),
                   {{T(5), 8}, {T(3), 0}}});
  steps.push_back({At({"The ace of diamonds can move to the two of diamonds we just",
                       "turned over, which opens a column."},
                      underCards),
                   Move(5, 3, 9),
                   {{T(1), 5}, {T(5), 0}}});
  // The ace of diamonds was the last card of column 1, so this move leaves that column open for
  // the five of spades on column 2.
  steps.push_back({At({"Those are the moves you can make in Spiderette. The next best",
                       "move is the five of spades into the open column. Try to finish",
                       "the game by yourself: you should be able to win it."},
                      underCards),
                   Move(1, 5, 1),
                   {{T(1), 0}, {T(2), 0}}});
  return steps;
}
