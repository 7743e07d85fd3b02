// The lesson protocol every game's lesson follows, the fixed deal of a lesson, and the helpers
// a lesson's steps are written with. A game supplies its steps, labels and fixed deck as data.
#include <algorithm>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameDialogs.h"
#include "cards/GameKit.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "platform/Dialog.h"

TCRect TCCardGame::PlaceOf(const TCPile& pile) {
  TCRect r = pile.bounds;
  if (r.Width() <= 0 || r.Height() <= 0) {
    r = {pile.x, pile.y, pile.x + pile.cardWidth, pile.y + pile.cardHeight};
  }
  return r;
}

LessonCaption Lines(std::vector<std::string> lines, int x, int y) {
  LessonCaption caption;
  caption.lines = std::move(lines);
  caption.x = x;
  caption.y = y;
  return caption;
}

LessonCaption Centred(std::string line, int y) {
  LessonCaption caption;
  caption.lines = {std::move(line)};
  caption.y = y;
  caption.centred = true;
  return caption;
}

LessonAction LessonMove(PileId from, PileId to, int count) {
  return {LessonAction::Move, from, to, count};
}
LessonAction LessonTurnOver(PileId pile, bool sound) {
  return {sound ? LessonAction::TurnOver : LessonAction::TurnOverSilent, pile, pile, 1};
}
LessonAction LessonStock() { return {LessonAction::Stock, kPileNone, kPileNone, 0}; }
LessonAction LessonPutBack() { return {LessonAction::PutBack, kPileNone, kPileNone, 0}; }

void TCCardGame::RunLessonAction(const LessonAction& action) {
  TCPile* from = table.FromId(action.from);
  TCPile* to = table.FromId(action.to);
  switch (action.kind) {
    case LessonAction::PutBack:
      PutHandBack();
      return;
    case LessonAction::Stock:
      LessonStockAction();
      return;
    case LessonAction::TurnOver:
    case LessonAction::TurnOverSilent:
      if (from == nullptr || HandSource() == from) return;
      BeginAction();
      TurnOver(*from, action.kind == LessonAction::TurnOver);
      return;
    case LessonAction::Move:
      if (from == nullptr || to == nullptr || from->Count() < action.count) return;
      PlayEffect(SelectCard, 1, 0);
      PutHandBack();
      BeginAction();
      MoveCards({.from = from, .to = to, .count = action.count, .glideMs = glides.lesson});
      return;
  }
}

void TCCardGame::DrawOverlayLabels(render::Surface& overlay,
                                   const std::vector<LessonLabel>& labels) {
  for (const LessonLabel& label : labels) {
    const TCPile* first = table.FromId(label.first);
    const TCPile* last = table.FromId(label.last);
    if (first == nullptr || last == nullptr) continue;
    const TCRect a = PlaceOf(*first);
    const TCRect b = PlaceOf(*last);
    const int centreX = (a.left + b.right) / 2 + label.dx;
    const int y = (a.top + a.bottom) / 2 - 17 + label.dy;
    DrawText(overlay, gLargeGlyphs.get(), label.text.c_str(), centreX, y, kGlyphTextCentre, 0);
  }
}

int TCCardGame::TutorialStep(int step) {
  TutorialState& state = *statics.lesson;
  const bool validId = gameId >= 1 && gameId <= kGameCount;
  if (step == 0) tutorialStep = 0;  // a lesson starts at its first step, also after an old one
  if (step == 0 && step != state.lastStep && state.overlay == nullptr && gBackBuffer != nullptr) {
    auto overlay = std::make_unique<render::Surface>();
    if (overlay->CreateCompatible(*gBackBuffer, 800, 600) == 1) {
      if (gDeck && !gDeck->faces.empty() && gDeck->faces[0]) {
        overlay->CopyPaletteFrom(*gDeck->faces[0], 0);
      }
      state.overlay = std::move(overlay);
    }
  }
  if (state.overlay != nullptr) DimScreen(*state.overlay);
  BuildScreen(1, 0);

  const std::vector<LessonStep> steps = LessonSteps();
  const int count = static_cast<int>(steps.size());
  if (step >= 0 && step < count) {
    const LessonStep& lessonStep = steps[static_cast<std::size_t>(step)];
    if (state.lastStep == step - 1) {
      const int serial = dealSerial;
      for (const LessonAction& action : lessonStep.actions) {
        RunLessonAction(action);
        // The moves ended the game and a new deal has taken over (with its own lesson, when
        // the flag is still on): this step has nothing more to show.
        if (serial != dealSerial) return LessonRunning() ? 0 : 1;
      }
    }
    if (state.overlay != nullptr) {
      for (PileId id : lessonStep.uncover) {
        if (const TCPile* pile = table.FromId(id)) {
          TCRect hole = PlaceOf(*pile);
          state.overlay->Fill(1, &hole);
        }
      }
      const LessonCaption& c = lessonStep.caption;
      for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const int y = c.y + static_cast<int>(i) * c.lineStep;
        DrawText(*state.overlay, gSmallGlyphs.get(), c.lines[i].c_str(), c.centred ? 400 : c.x, y,
                 c.centred ? 10 : 8, 0);
      }
    }
  } else {
    if (validId) gPrefs.Tutorial[gameId] = 0;
    state.overlay.reset();
  }
  BuildScreen(1, 1);
  if (state.overlay != nullptr) DrawOverlayLabels(*state.overlay, LessonLabels());
  RepaintMainWindow();
  state.lastStep = step;

  // Only the first step, made by a new deal, opens the dialog: a step made from the dialog's
  // own buttons never opens a second one, even when the dialog has been closed under it.
  if (step == 0 && LessonRunning() && !gHowToPlayDialog) {
    platform::DialogBox(platform::MainWindow(), HowToPlayDialogTemplate(), HowToPlayDlgProc);
  }
  return LessonRunning() ? 0 : 1;
}

void TCCardGame::DealTutorial() {
  const std::vector<int> deck = LessonDeck();
  if (gDeck) {
    const int n = std::min(static_cast<int>(deck.size()), gDeck->Count());
    const int ranks = gDeck->ranksPerSuit > 0 ? gDeck->ranksPerSuit : 13;
    // Shoe card i becomes table[N - 1 - i], so the first card dealt is the table's last entry.
    // Lesson cards carry deck number 1, which tells them apart from a shuffled deal's.
    for (int i = 0; i < n; ++i) {
      const int v = deck[static_cast<std::size_t>(n - 1 - i)];
      gDeck->cards[static_cast<std::size_t>(i)] =
          TCCard(1, static_cast<std::int8_t>(v), v % ranks, v / ranks, false);
    }
    gDeck->dealPos = 0;
  }
  LessonDeal();
}
