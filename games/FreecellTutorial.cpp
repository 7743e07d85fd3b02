// The Freecell lesson: its fixed deck and its twelve scripted steps, each a list of card
// flights with one move record, the parts of the table it uncovers, and its caption.
#include <algorithm>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "games/Freecell.h"

const std::vector<int> gFreecellTutorialDeck = {36, 2,  1,  39, 7,  49, 16, 44, 40, 25, 8,  28, 32,
                                                35, 21, 4,  9,  6,  41, 22, 46, 47, 24, 23, 18, 17,
                                                15, 43, 11, 42, 13, 30, 51, 20, 14, 10, 48, 34, 33,
                                                27, 29, 38, 31, 26, 3,  12, 5,  19, 45, 50, 37, 0};

namespace {

constexpr std::uint32_t kLessonGlideMs = 450;
constexpr int kLineStep = 22;

// Places of the script: 0..7 columns, 8..11 cells, 12..15 foundations.
constexpr int kCell = kFreecellColumns;
constexpr int kFoundation = kFreecellPlaces;

// A part of the table a step uncovers: the top `cards` cards of a place (0 = the whole pile),
// or with `above` the strip above them.
struct Part {
  int place;
  int cards;
  bool above;
};

struct Script {
  std::vector<TCFlight> flights;  // in order; the first card's source is the record's source
  std::vector<Part> parts;
  std::vector<const char*> lines;
};

TCFlight F(int from, int to) {
  return {static_cast<std::int8_t>(from), static_cast<std::int8_t>(to)};
}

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

TCPile* TCFreecell::LessonPlace(int place) const {
  if (place >= kFoundation && place < kFoundation + 4) return foundations[place - kFoundation];
  return Place(place);
}

void TCFreecell::DealTutorial() {
  FillShoeFromTable(gFreecellTutorialDeck);
  DealFromShoe();
}

void TCFreecell::LessonFlights(const std::vector<TCFlight>& flights, int appliedScore) {
  if (flights.empty()) return;
  TCPile* source = LessonPlace(flights.front().from);
  TCPile* target = LessonPlace(flights.back().to);
  const int before = source->Count();
  PutHandBack();
  PlayEffect(SelectCard, 1, 0);
  for (const TCFlight& f : flights) {
    TCPile* from = LessonPlace(f.from);
    TCPile* to = LessonPlace(f.to);
    hand->MoveTopAnimated(*from, *to, kLessonGlideMs, 0, kEndFaceUp);
    PlayEffect(DropCard, 1, 0);
    from->Layout();
    to->Layout();
  }
  // A run is every card that left the source; a single card is recorded with the source's
  // count after the move.
  const int count = before - source->Count();
  const int index = count == 1 ? source->Count() : before - count;
  RecordMove(static_cast<PileId>(IdOfPile(source)), index, count,
             static_cast<PileId>(IdOfPile(target)), 0, 0, appliedScore);
  SyncShadows();
}

int TCFreecell::CaptionTop(const std::vector<TCFlight>& flights) const {
  int counts[kFreecellColumns];
  for (int i = 0; i < kFreecellColumns; ++i) counts[i] = tableau[i]->Count();
  for (const TCFlight& f : flights) {
    if (f.from < kFreecellColumns) --counts[f.from];
    if (f.to < kFreecellColumns) ++counts[f.to];
  }
  // The bottom of the column holding the most cards, the first such in order.
  const int tallest =
      static_cast<int>(std::max_element(counts, counts + kFreecellColumns) - counts);
  const TCTableau& column = *tableau[tallest];
  return column.y + std::max(counts[tallest] - 1, 0) * column.upDy + column.cardHeight;
}

int TCFreecell::TutorialStep(int step) {
  const std::vector<Script>& script = Steps();
  int applied = 0;
  if (step > 0) applied = ApplyScore(1);
  if (step == 0) PutHandBack();
  const bool forward = gFreecellTutorial.lastStep == step - 1;

  std::vector<TutorialStepSpec> specs(script.size());
  if (step >= 0 && step < static_cast<int>(script.size())) {
    const Script& s = script[static_cast<std::size_t>(step)];
    // The caption lies under the tallest column as the step leaves the table.
    gFreecellCaptionY = CaptionTop(forward ? s.flights : std::vector<TCFlight>{});
    TutorialStepSpec& spec = specs[static_cast<std::size_t>(step)];
    spec.action = [this, &s, applied] { LessonFlights(s.flights, applied); };
    for (const Part& part : s.parts) {
      spec.holes.push_back({LessonPlace(part.place), part.cards > 0 ? part.cards : 0, part.above});
    }
    spec.lines.assign(s.lines.begin(), s.lines.end());
    spec.centred = s.lines.size() == 1;
    spec.x = 15;
    spec.y = gFreecellCaptionY + 5;
    spec.lineStep = kLineStep;
  }
  const int ended = RunTutorialStep(step, gFreecellTutorial, specs, LessonLabels());
  gFreecellCaptionY = CaptionTop({});
  return ended;
}

std::vector<TutorialLabel> TCFreecell::LessonLabels() const {
  return {{"Deposit", {cells[0], cells[3]}},
          {"Foundation", {foundations[0], foundations[3]}},
          {"Tableau", {tableau[0], tableau[7]}, tableau[0]->y + 35}};
}
