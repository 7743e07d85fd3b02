// The Freecell lesson: its fixed deck and its twelve scripted steps, each a list of card
// flights making one move record, the parts of the table it uncovers, and its caption.
#include <algorithm>

#include "cards/ScoreKeeper.h"
#include "games/Freecell.h"

const std::vector<int> gFreecellTutorialDeck = {36, 2,  1,  39, 7,  49, 16, 44, 40, 25, 8,  28, 32,
                                                35, 21, 4,  9,  6,  41, 22, 46, 47, 24, 23, 18, 17,
                                                15, 43, 11, 42, 13, 30, 51, 20, 14, 10, 48, 34, 33,
                                                27, 29, 38, 31, 26, 3,  12, 5,  19, 45, 50, 37, 0};

namespace {

// Places of the script: 0..7 columns, 8..11 cells, 12..15 foundations.
constexpr int kCell = kFreecellColumns;
constexpr int kFoundation = kFreecellPlaces;

PileId IdOfPlace(int place) {
  if (place < kFreecellColumns) return TableauId(place);
  if (place < kFoundation) return static_cast<PileId>(kPileWaste + place - kCell);
  return FoundationId(place - kFoundation);
}

// A part of the table a step uncovers: the top `cards` cards of a place (0 = the whole pile),
// or with `above` the strip above them.
struct Part {
  int place;
  int cards;
  bool above;
};

struct Script {
  std::vector<std::pair<int, int>> flights;  // in order: one card from a place to a place
  std::vector<Part> parts;
  std::vector<std::string> lines;
};

std::pair<int, int> F(int from, int to) { return {from, to}; }

const std::vector<Script>& Steps() {
  static const std::vector<Script> steps = {
      {{},
       {{3, 1, false}, {kFoundation + 0, 0, false}},
       {"The object of Freecell is to move all the cards to the Foundation.",
        "Each Foundation pile is built up in one suit, from ace to king.",
        "Here the ace of spades can go from the Tableau straight to the", "Foundation."}},
      {{F(3, kFoundation + 0)},
       {{3, 1, false}, {kFoundation + 2, 0, false}},
       {"The next obvious move is the ace of clubs."}},
      {{F(3, kFoundation + 2)},
       {{3, 1, false}, {1, 1, false}},
       {"You can move one card onto another in descending order and",
        "alternating colour, red on black or black on red. For example,",
        "the jack of spades can go on the queen of diamonds."}},
      {{F(3, 1)},
       {{4, 1, false}, {3, 1, false}},
       {"The four of spades is one less than the five of diamonds, and",
        "of the other colour, so it can go there."}},
      {{F(4, 3)},
       {{4, 1, false}, {1, 1, false}},
       {"The ten of diamonds to jack of spades looks like a good move."}},
      {{F(4, 1)},
       {{7, 1, false}, {6, 1, false}},
       {"If we move the six of spades to the seven of hearts..."}},
      {{F(6, 7)},
       {{6, 1, false}, {7, 2, false}, {kCell + 0, 0, false}},
       {"...we can move the six and seven to the eight of clubs. Freecell",
        "uses open Deposit cells and Tableau spaces to move several",
        "cards at once. Such a move cannot be dragged: click the first",
        "card of the run, then the card it goes on (here the six of",
        "spades, then the eight of clubs)."}},
      {{F(7, kCell + 0), F(7, 6), F(kCell + 0, 6)},
       {{5, 3, true}, {6, 3, false}, {5, 1, false}, {kCell + 0, 0, false}},
       {"See that sequence from jack to nine? Let's move the eight",
        "through six onto it. Other cards must move out of the way",
        "first, starting with the king of spades."}},
      {{F(5, kCell + 0)}, {{5, 1, false}, {kCell + 1, 0, false}}, {"Next, the nine of clubs."}},
      {{F(5, kCell + 1)},
       {{5, 1, false}, {kCell + 2, 0, false}},
       {"Finally, the four of diamonds."}},
      {{F(5, kCell + 2)},
       {{5, 0, false}, {6, 3, false}, {0, 1, false}, {kCell + 3, 0, false}},
       {"Now you can move the eight of clubs to the nine of diamonds.",
        "With Expert Move on, Vellora moves the run there directly,",
        "parking the six on the seven of diamonds on the way, without",
        "your moving the six to the seven of diamonds first."}},
      {{F(6, 0), F(6, kCell + 3), F(6, 5), F(kCell + 3, 5), F(0, 5)},
       {{6, 1, false}, {1, 1, false}, {kCell + 1, 0, false}, {kFoundation + 1, 0, false}},
       {"Those are the moves you can make in Freecell. Next, move the",
        "ace of hearts to the Foundation, and free a Deposit cell by",
        "bringing the nine of clubs to the ten of diamonds. Press F1", "for Help to learn more."}},
  };
  return steps;
}

}  // namespace

std::vector<std::vector<std::string>> TCFreecell::LessonCaptions() {
  std::vector<std::vector<std::string>> captions;
  for (const Script& s : Steps()) captions.push_back(s.lines);
  return captions;
}

int TCFreecell::CaptionTop(const std::vector<std::pair<int, int>>& flights) const {
  int counts[kFreecellColumns];
  for (int i = 0; i < kFreecellColumns; ++i) counts[i] = tableau[i]->Count();
  for (const auto& [from, to] : flights) {
    if (from < kFreecellColumns) --counts[from];
    if (to < kFreecellColumns) ++counts[to];
  }
  // The bottom of the column holding the most cards, the first such in order.
  const int tallest =
      static_cast<int>(std::max_element(counts, counts + kFreecellColumns) - counts);
  const TCTableau& column = *tableau[tallest];
  return column.y + std::max(counts[tallest] - 1, 0) * column.upDy + column.cardHeight;
}

std::vector<LessonStep> TCFreecell::LessonSteps() const {
  std::vector<LessonStep> steps;
  const std::vector<Script>& script = Steps();
  for (std::size_t k = 0; k < script.size(); ++k) {
    const Script& s = script[k];
    LessonStep step;
    // The caption lies under the tallest column as the step leaves the table: after its
    // moves when the player comes forward, as it is when the step is shown again.
    const bool forward = gFreecellTutorial.lastStep == static_cast<int>(k) - 1;
    const int y = CaptionTop(forward ? s.flights : std::vector<std::pair<int, int>>{}) + 5;
    const std::vector<std::string>& lines = s.lines;
    step.caption = lines.size() == 1 ? Centred(lines[0], y) : Lines(lines, 15, y);
    if (k == 0) step.actions.push_back(LessonPutBack());
    if (s.flights.size() == 1) {
      step.actions.push_back(
          LessonMove(IdOfPlace(s.flights[0].first), IdOfPlace(s.flights[0].second)));
    } else if (!s.flights.empty()) {
      std::vector<std::pair<PileId, PileId>> legs;
      for (const auto& [from, to] : s.flights) legs.push_back({IdOfPlace(from), IdOfPlace(to)});
      step.actions.push_back(LessonRoute(legs));
    }
    for (const Part& part : s.parts)
      step.strips.push_back({IdOfPlace(part.place), part.cards, part.above});
    steps.push_back(step);
  }
  return steps;
}

std::vector<LessonLabel> TCFreecell::LessonLabels() const {
  return {LessonLabel::Over("Deposit", IdOfPlace(kCell), IdOfPlace(kCell + 3)),
          LessonLabel::Over("Foundation", FoundationId(0), FoundationId(3)),
          LessonLabel::Over("Tableau", TableauId(0), TableauId(7)).BelowTop(35)};
}

int TCFreecell::TutorialStep(int step) {
  // Every step after the first counts as a move, also a step shown again after Back. A step
  // that makes its move scores through that move, whose record Back then takes back.
  const std::vector<LessonStep> steps = LessonSteps();
  const bool forward = gFreecellTutorial.lastStep == step - 1;
  const bool moves =
      step >= 0 && step < static_cast<int>(steps.size()) && forward &&
      std::any_of(steps[static_cast<std::size_t>(step)].actions.begin(),
                  steps[static_cast<std::size_t>(step)].actions.end(),
                  [](const LessonAction& a) { return a.kind != LessonAction::PutBack; });
  if (step > 0 && !moves) ApplyScore(1);
  const int ended = TCCardGame::TutorialStep(step);
  gFreecellCaptionY = CaptionTop({});
  return ended;
}
