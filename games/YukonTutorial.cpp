// The Yukon lessons: one fixed deck, and a lesson for each rule set, Normal (fourteen steps)
// and Russian (thirteen), chosen at every step by the rules in force.
#include <string>

#include "games/Yukon.h"

// Both lessons are traced on this order, so a changed value can break either. DealColumns() uses
// the first 28 values for the triangle and the last 24 for the rows on columns 1 to 6. The final
// row 5, 2, 45, 50, 37, 0 therefore gives the open tops: 50, the queen of diamonds (39 + 11), on
// column 4, 37, the queen of clubs, on column 5, and 0, the ace of spades, on column 6. Column 0
// has only 38, the king of clubs.
const std::vector<int> gYukonTutorialDeck = {
    38, 19, 1,  39, 7,  49, 16, 44, 40, 25, 8,  28, 32,  //
    35, 21, 4,  9,  6,  33, 24, 34, 47, 22, 23, 18, 17,  //
    15, 43, 11, 42, 13, 30, 51, 20, 14, 10, 48, 46, 41,  //
    27, 29, 36, 31, 26, 3,  12, 5,  2,  45, 50, 37, 0,
};

// Replaces the scores of normal play while a lesson runs, so column moves cost nothing. By these
// rules the Normal lesson's three foundation moves and six turn-overs come to 30 + 30 = 60, and
// the Russian lesson's single foundation move to 10.
int TCYukon::LessonScoreOf(const TCPile& from, const TCPile& to) const {
  // Must stay ahead of the foundation test: a turn-over is told by both piles being the same one.
  if (&from == &to) return Russian() ? 0 : 5;  // a turn-over
  return IsFoundation(to) ? 10 : 0;
}

namespace {

constexpr PileId T(int i) { return TableauId(i); }
constexpr PileId F(int i) { return FoundationId(i); }
// A card of a column with every card on it; depth 0 is the top card.
LessonHole Card(int column, int depth = 0) { return {T(column), depth}; }

// A step's actions play the move the previous caption announced, and its last list marks the cards
// of the move its own caption suggests. The first step only puts the cards back and marks the ace
// of spades; the second step plays that ace. The final suggestions are left to the player. A new
// step thus needs its move in the entry after it.
std::vector<LessonStep> NormalLesson() {
  // A move's count is the marked depth plus one: Card(2, 2) is the jack of spades with two cards
  // on it, and the next step moves 3. With no count given, one card is meant. A turn-over is
  // listed only where the move bares a hidden card, and the next caption often depends on it:
  // turning column 4 shows the queen of hearts, which then goes to the king of spades.
  return {
      {Lines({"The object of Yukon is to move all cards to the Foundation.",
              "To get there you re-arrange the Tableau. You can move stacks of",
              "cards in any order: any face-up card moves together with all the",
              "cards on top of it. A stack can only be placed on a card one rank",
              "higher and of the other color.", "",
              "Right now a couple of Aces can go to the Foundation. First the", "ace of spades."}),
       {LessonPutBack()},
       {Card(6), F(0)}},
      {Lines({"Before we move the ace of clubs, we need to put the queen of",
              "diamonds on the king of clubs."}),
       {LessonMove(T(6), F(0))},
       {Card(4), T(0)}},
      {Centred("Now the ace of clubs can go to the Foundation."),
       {LessonMove(T(4), T(0))},
       {Card(4), F(2)}},
      {Lines({"Remember, we can move any stack of cards no matter what their",
              "order. The jack of spades can move to the queen of diamonds,",
              "and the two cards on top of it go along."}),
       {LessonMove(T(4), F(2))},
       {Card(2, 2), Card(0)}},
      {Lines({"And now the three of spades can move back to the four of", "diamonds."}),
       {LessonMove(T(2), T(0), 3)},
       {Card(0), Card(2)}},
      {Lines({"In Yukon, you should try to flip over cards when you can.",
              "Move the ten of hearts to the jack of clubs, and then flip over",
              "the card that was under it."}),
       {LessonMove(T(0), T(2))},
       {Card(4, 2), Card(0)}},
      {Lines({"That queen can go to the king of spades, and we can flip", "another card."}),
       {LessonMove(T(4), T(0), 3), LessonTurnOver(T(4))},
       {Card(4), Card(6)}},
      {Lines({"Another card we can flip lies under the five of hearts, which",
              "can move to the six of spades."}),
       {LessonMove(T(4), T(6)), LessonTurnOver(T(4))},
       {Card(5, 4), Card(1)}},
      {Lines(
           {"The jack of hearts can move to the queen of clubs, and we can", "flip another card."}),
       {LessonMove(T(5), T(1), 5), LessonTurnOver(T(5))},
       {Card(5), Card(1)}},
      {Lines({"Now the ten of clubs can go to the jack of hearts, and we can",
              "flip the card under the ten."}),
       {LessonMove(T(5), T(1)), LessonTurnOver(T(5))},
       {Card(2, 2), Card(1)}},
      {Lines({"And the two of diamonds can move to the three of spades,",
              "which lets another card turn over."}),
       {LessonMove(T(2), T(1), 3), LessonTurnOver(T(2))},
       {Card(2), Card(1)}},
      {Lines({"This game is working out pretty well.",
              "The two of spades can go to the Foundation."}),
       {LessonMove(T(2), T(1)), LessonTurnOver(T(2))},
       {Card(2), F(0)}},
      {Lines({"Only kings can go to blank Tableau spaces.",
              "Let's put the king of spades on the open space."}),
       {LessonMove(T(2), F(0))},
       {Card(6, 1), T(2)}},
      {Lines({"Though this game has gone pretty well, Yukon is hard to win.",
              "There are good moves left for you: the two of clubs to the",
              "Foundation, the jack of clubs to the queen of hearts, and the",
              "ten of diamonds to the jack of spades, which lets the ace of",
              "hearts go to the Foundation.", "Press F1 at any time for Help."}),
       {LessonMove(T(6), T(2), 2)},
       {Card(6), F(2), Card(2), Card(0, 3), Card(3, 2)}},
  };
}

// Uses the deck of the Normal lesson but parts from it at the second step: in-suit building puts
// the queen of clubs, not the queen of diamonds, on the king of clubs. The later entries rest on
// that choice, so steps cannot be exchanged between the two lists.
std::vector<LessonStep> RussianLesson() {
  // Shared by two steps in a row, so the text stays while the moves it describes are played one by
  // one. The first step is for the jack of clubs, the second for the ten of clubs that follows it.
  const LessonCaption jackOfClubs =
      Lines({"If we move the jack of clubs to the queen, we can then move",
             "the ten of clubs to the jack of clubs, and flip over a", "face-down card."});
  // The depths depend on the moves before them. The queen of spades brings three more cards to
  // column 6, so the five of diamonds there has seven cards on it, is marked Card(6, 7), and moves
  // as a stack of 8. That bares 15, the three of hearts, for the two of hearts.
  return {
      {Lines({"The object of Yukon is to move all cards to the Foundation.",
              "To get there you re-arrange the Tableau. You can move stacks of",
              "cards in any order: any face-up card moves together with all the",
              "cards on top of it. With Russian rules a stack can only be placed",
              "on a card one rank higher and of the same suit.", "",
              "Right now the ace of spades can go to the Foundation."}),
       {LessonPutBack()},
       {Card(6), F(0)}},
      {Lines({"The queen of clubs to the king of clubs looks like a good", "opening move."}),
       {LessonMove(T(6), F(0))},
       {Card(5), T(0)}},
      {Centred("The three of spades can move to the four of spades."),
       {LessonMove(T(5), T(0))},
       {Card(2), Card(5)}},
      {jackOfClubs, {LessonMove(T(2), T(5))}, {T(2), Card(0)}},
      {jackOfClubs, {LessonMove(T(2), T(0))}, {Card(0), T(2)}},
      {Lines({"Another face-down card that we can flip is under the six of",
              "diamonds, which can go to the seven of diamonds."}),
       {LessonMove(T(2), T(0), 3), LessonTurnOver(T(2))},
       {Card(1, 4), Card(3)}},
      {Centred("If we move the queen of spades to the king of spades..."),
       {LessonMove(T(1), T(3), 5), LessonTurnOver(T(1))},
       {Card(3, 3), Card(6)}},
      {Lines({"...We can uncover the card under the five of diamonds by moving",
              "the five to the six of diamonds."}),
       {LessonMove(T(3), T(6), 4)},
       {Card(6, 7), Card(3)}},
      {Lines({"We can shrink that huge tableau stack by moving the two of",
              "hearts to the three of hearts we just flipped."}),
       {LessonMove(T(6), T(3), 8), LessonTurnOver(T(6))},
       {Card(3, 2), Card(6)}},
      {Lines(
           {"The jack of spades belongs on the queen of spades, and will", "set up a later move."}),
       {LessonMove(T(3), T(6), 3)},
       {Card(0), Card(3)}},
      {Centred("The three of diamonds can move to the four of diamonds."),
       {LessonMove(T(0), T(3))},
       {Card(0), Card(5, 2)}},
      {Lines({"We can move an ace to the foundation if we move the queen of",
              "diamonds to the king of diamonds."}),
       {LessonMove(T(5), T(0), 3)},
       {Card(4), Card(5)}},
      {Lines({"That's how you play Yukon with Russian rules.",
              "After the ace of clubs, a good next move is the seven of",
              "diamonds to the eight of diamonds.", "",
              "Russian Yukon is hard to win, but see if you can win this one!"}),
       {LessonMove(T(4), T(5))},
       {Card(4), F(2)}},
  };
}

}  // namespace

std::vector<LessonLabel> TCYukon::LessonLabels() const {
  return {LessonLabel::Over("Foundation", F(0), F(3)),
          LessonLabel::Over("Tableau", T(0), T(6)).BelowTop(35)};
}

// Makes the same Russian() test as LessonScoreOf(), so the captions and the scores belong to one
// rule set.
std::vector<LessonStep> TCYukon::LessonSteps() const {
  return Russian() ? RussianLesson() : NormalLesson();
}
