// The Klondike lesson: two fixed decks (draw one and draw three differ only in the stock), the
// lesson's deal, and the sixteen scripted steps run by the shared lesson protocol.
#include <string>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "games/Klondike.h"

const std::vector<int> gKlondikeTutorialDeckDrawOne = {
    0,  2,  1,  39, 41, 42, 43, 44, 40, 46, 47, 48, 50,  //
    3,  45, 4,  5,  6,  7,  8,  9,  10, 24, 14, 18, 12,  //
    15, 17, 13, 20, 11, 19, 31, 49, 23, 22, 28, 16, 21,  //
    30, 29, 32, 51, 25, 35, 34, 33, 27, 26, 38, 37, 36,
};
const std::vector<int> gKlondikeTutorialDeckDrawThree = {
    0,  2,  1,  39, 41, 42, 43, 44, 40, 46, 47, 48, 50,  //
    3,  45, 4,  5,  6,  7,  8,  9,  10, 24, 14, 18, 12,  //
    15, 17, 11, 49, 13, 30, 51, 20, 23, 22, 28, 16, 25,  //
    19, 29, 38, 31, 26, 35, 34, 33, 27, 21, 32, 37, 36,
};

namespace {

constexpr std::uint32_t kLessonGlideMs = 450;
constexpr std::uint32_t kLessonDealMs = 50;

}  // namespace

void TCKlondike::DealTutorial() {
  FillShoeFromTable(DrawThree() ? gKlondikeTutorialDeckDrawThree : gKlondikeTutorialDeckDrawOne);
  PlayEffect(DealCard, -1, 0);
  for (int i = 0; i < 52; ++i) stock->Push(gDeck->Deal());
  stock->Layout();
  for (int r = 0; r < 7; ++r) {
    for (int c = r; c < 7; ++c) {
      hand->MoveTopAnimated(*stock, *tableau[c], kLessonDealMs, 0,
                            r == c ? kEndFaceUp : kEndFaceDown);
      hand->SetSource(nullptr);
    }
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
}

void TCKlondike::LessonMove(TCPile& from, TCPile& to) {
  if (from.IsEmpty()) return;
  PlayEffect(SelectCard, 1, 0);
  gKlondikeWasteShown = TakeWasteShown();
  const PileId fromId = static_cast<PileId>(IdOfPile(&from));
  const PileId toId = static_cast<PileId>(IdOfPile(&to));
  if (&from == waste && waste->visibleCount > 1) --waste->visibleCount;
  if (!hand->MoveTopAnimated(from, to, kLessonGlideMs, 0, kEndFaceUp)) {
    PutHandBack();
    return;
  }
  hand->SetSource(nullptr);
  from.Layout();
  PlayEffect(DropCard, 1, 0);
  RecordMove(fromId, from.Count(), 1, toId, 0, static_cast<std::uint32_t>(gKlondikeWasteShown),
             ApplyScore(ScoreFor(fromId, toId)));
}

void TCKlondike::LessonRun(TCTableau& from, TCTableau& to) {
  PlayEffect(SelectCard, 1, 0);
  gKlondikeWasteShown = TakeWasteShown();
  PutHandBack();
  if (!from.PickUp(*hand, from.x, from.y, true, false, false)) return;
  hand->SetSource(&from);
  hand->SaveBackground();
  hand->AnimateTo(to, kLessonGlideMs, 0);
  const int count = hand->Count();
  // The run is placed only when the column takes it; otherwise it goes back where it lay.
  if (!to.AcceptFrom(*hand, true, false, false)) {
    PutHandBack();
    return;
  }
  hand->Clear();
  hand->SetSource(nullptr);
  PlayEffect(DropCard, 1, 0);
  const PileId fromId = static_cast<PileId>(IdOfPile(&from));
  RecordMove(fromId, from.Count(), count, static_cast<PileId>(IdOfPile(&to)), 0,
             static_cast<std::uint32_t>(gKlondikeWasteShown),
             ApplyScore(ScoreFor(fromId, static_cast<PileId>(IdOfPile(&to)))));
}

void TCKlondike::LessonTurnOver(TCTableau& column, bool withSound) {
  if (!CanTurnOver(&column, hand)) return;
  if (withSound) PlayEffect(FlipCard, 1, 0);
  column.Top()->TurnFaceUp();
  column.dirty = 1;
  const PileId id = static_cast<PileId>(IdOfPile(&column));
  RecordMove(id, column.Count() - 1, 1, id, 1, static_cast<std::uint32_t>(TakeWasteShown()),
             ApplyScore(Vegas() ? 0 : 5));
}

std::vector<TutorialLabel> TCKlondike::LessonLabels() const {
  return {
      {"Draw", {stock}},
      {"Foundation", {foundations[0], foundations[3]}},
      {"Tableau", {tableau[0], tableau[6]}},
  };
}

std::vector<TutorialStepSpec> TCKlondike::LessonSteps() {
  const bool three = DrawThree();
  TCTableau** t = tableau;
  TCFoundation** f = foundations;
  auto centred = [](std::string line) {
    TutorialStepSpec stepSpec;
    stepSpec.lines = {std::move(line)};
    stepSpec.centred = true;
    return stepSpec;
  };
  auto lines = [](std::vector<std::string> text, int x = 15, int y = 400) {
    TutorialStepSpec stepSpec;
    stepSpec.lines = std::move(text);
    stepSpec.x = x;
    stepSpec.y = y;
    return stepSpec;
  };
  const std::string noMoves = three ? "No valid moves: Draw three new cards."
                                    : "No valid moves: Draw another card.";
  const std::vector<std::string> sixOfClubs = {
      "Six of clubs to seven of hearts, then five of hearts to the six of",
      "clubs. The four of spades goes along with the five of hearts.",
  };

  std::vector<TutorialStepSpec> steps;
  steps.push_back(lines(
      {"The object of Klondike is to move all the cards to the Foundation.",
       "Each suit is built up in order, from the Ace to the King.",
       "Here the Ace of Spades can go up to the Foundation right away.",
       "Press Next >> to see it move."},
      25));
  steps.back().action = [this] { PutHandBack(); };
  steps.back().uncover = {t[0], f[0]};

  steps.push_back(lines({"Face-up cards can be moved on top of other face-up cards if they",
                         "are one lower in rank and of the other color. The Queen of Hearts",
                         "can go on the King of Spades, and the card that was under the",
                         "Queen can then be turned over."}));
  steps.back().action = [this, t, f] { LessonMove(*t[0], *f[0]); };
  steps.back().uncover = {t[4], t[5]};

  steps.push_back(lines({"You can move kings to open spaces, and flip over the card",
                         "that was under the king."}));
  steps.back().action = [this, t] {
    LessonMove(*t[4], *t[5]);
    LessonTurnOver(*t[4], true);
  };
  steps.back().uncover = {t[0], t[5]};

  steps.push_back(lines({"The four of spades is one less than the five of hearts, and has",
                         "the other color, so it can go on the five of hearts."}));
  steps.back().action = [this, t] {
    LessonRun(*t[5], *t[0]);
    LessonTurnOver(*t[5], true);
  };
  steps.back().uncover = {t[2], t[6]};

  steps.push_back(centred(three ? "There aren't any valid moves to make, so Draw three new cards."
                                : "There aren't any valid moves to make, so Draw a new card."));
  steps.back().action = [this, t] {
    LessonMove(*t[2], *t[6]);
    LessonTurnOver(*t[2], false);
  };
  steps.back().uncover = {stock, waste};

  steps.push_back(centred("Another ace! Move it to the Foundation."));
  steps.back().action = [this] { DrawCards(); };
  steps.back().uncover = {waste, f[1]};

  steps.push_back(lines({"Now that the Hearts Foundation has an ace, you can move the two",
                         "of hearts up to it, and then turn over the card under it."}));
  steps.back().action = [this, f] { LessonMove(*waste, *f[1]); };
  steps.back().uncover = {t[5], f[1]};

  steps.push_back(centred(three ? "No moves right now, draw three more cards."
                                : "No moves right now, draw another card."));
  steps.back().action = [this, t, f] {
    LessonMove(*t[5], *f[1]);
    LessonTurnOver(*t[5], true);
  };
  steps.back().uncover = {stock, waste};

  steps.push_back(centred("Eight of hearts: one less than the nine of spades, and different color."));
  steps.back().action = [this] { DrawCards(); };
  steps.back().uncover = {waste, t[4]};

  steps.push_back(centred(noMoves));
  steps.back().action = [this, t] { LessonMove(*waste, *t[4]); };
  steps.back().uncover = {stock, waste};

  steps.push_back(centred(noMoves));
  steps.back().action = [this] { DrawCards(); };
  steps.back().uncover = {stock, waste};

  steps.push_back(centred("You can play the seven of hearts onto the eight of spades."));
  steps.back().action = [this] { DrawCards(); };
  steps.back().uncover = {waste, t[3]};

  steps.push_back(centred(noMoves));
  steps.back().action = [this, t] { LessonMove(*waste, *t[3]); };
  steps.back().uncover = {stock, waste};

  steps.push_back(lines(sixOfClubs));
  steps.back().action = [this] {
    DrawCards();
    waste->Layout();
  };
  steps.back().uncover = {waste, t[3], t[6]};

  steps.push_back(lines(sixOfClubs));
  steps.back().action = [this, t] { LessonMove(*waste, *t[3]); };
  steps.back().uncover = {waste, t[3], t[6]};

  steps.push_back(lines({"That's how you play Klondike. You can continue by moving",
                         "the three of hearts onto the four of spades, or up to the Foundation.",
                         "Auto-Throw makes the simple moves to the Foundation for you.",
                         "Press F1 at any time for Help."},
                        15, 435));
  steps.back().action = [this, t] {
    LessonRun(*t[6], *t[3]);
    LessonTurnOver(*t[6], true);
  };
  steps.back().uncover = {t[3], t[6]};
  return steps;
}

int TCKlondike::TutorialStep(int step) {
  return RunTutorialStep(step, gKlondikeTutorial, LessonSteps(), LessonLabels());
}
