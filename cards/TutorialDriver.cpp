// The lesson protocol every game's TutorialStep follows, and the fixed deal of a lesson. A
// game supplies its script (moves, uncovered piles and caption per step) and its labels.
#include <algorithm>

#include "cards/Deck.h"
#include "cards/Game.h"
#include "cards/GameDialogs.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "platform/Dialog.h"

namespace {

// Where a pile lies on the table: its bounds, or one card at its place before any layout.
TCRect PlaceOf(const TCPile& pile) {
  TCRect r = pile.bounds;
  if (r.Width() <= 0 || r.Height() <= 0) r = {pile.x, pile.y, pile.x + pile.cardWidth, pile.y + pile.cardHeight};
  return r;
}

// The rectangle of a lesson hole: a pile's top cards, or the strip above them.
TCRect HoleOf(const TutorialHole& part) {
  const TCPile& pile = *part.pile;
  TCRect r = PlaceOf(pile);
  if (pile.IsEmpty() || part.cards < 1) return r;
  const TCPoint deepest = pile.CardPosition(std::min(part.cards, pile.Count()) - 1);
  if (part.above) {
    r.bottom = deepest.y;
  } else {
    r.top = deepest.y;
  }
  return r;
}

}  // namespace

void TCGame::DrawOverlayLabels(render::Surface& overlay, const std::vector<TutorialLabel>& labels) {
  for (const TutorialLabel& label : labels) {
    if (label.row.empty()) continue;
    const TCRect first = PlaceOf(*label.row.front());
    const TCRect last = PlaceOf(*label.row.back());
    const int centreX = (first.left + last.right) / 2;
    const int y = label.y >= 0 ? label.y : (first.top + first.bottom) / 2 - 17;
    DrawText(overlay, gLargeGlyphs.get(), label.text.c_str(), centreX, y, kGlyphTextCentre, 0);
  }
}

int TCGame::RunTutorialStep(int step, TutorialState& state,
                            const std::vector<TutorialStepSpec>& steps,
                            const std::vector<TutorialLabel>& labels) {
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

  const int count = static_cast<int>(steps.size());
  if (step >= 0 && step < count) {
    const TutorialStepSpec& stepSpec = steps[static_cast<std::size_t>(step)];
    if (state.lastStep == step - 1 && stepSpec.action) {
      const int serial = dealSerial;
      stepSpec.action();
      // The moves ended the game and a new deal has taken over (with its own lesson, when the
      // flag is still on): this step has nothing more to show.
      if (serial != dealSerial) return LessonRunning() ? 0 : 1;
    }
    if (state.overlay != nullptr) {
      for (const TCPile* pile : stepSpec.uncover) {
        TCRect hole = PlaceOf(*pile);
        state.overlay->Fill(1, &hole);
      }
      for (const TutorialHole& part : stepSpec.holes) {
        TCRect hole = HoleOf(part);
        state.overlay->Fill(1, &hole);
      }
      for (std::size_t i = 0; i < stepSpec.lines.size(); ++i) {
        if (stepSpec.centred) {
          DrawText(*state.overlay, gSmallGlyphs.get(), stepSpec.lines[i].c_str(), 400,
                   stepSpec.y + static_cast<int>(i) * stepSpec.lineStep, 10, 0);
        } else {
          DrawText(*state.overlay, gSmallGlyphs.get(), stepSpec.lines[i].c_str(), stepSpec.x,
                   stepSpec.y + static_cast<int>(i) * stepSpec.lineStep, 8, 0);
        }
      }
    }
  } else {
    if (validId) gPrefs.Tutorial[gameId] = 0;
    state.overlay.reset();
  }
  BuildScreen(1, 1);
  if (state.overlay != nullptr) DrawOverlayLabels(*state.overlay, labels);
  RepaintMainWindow();
  state.lastStep = step;

  // Only the first step, made by a new deal, opens the dialog: a step made from the dialog's
  // own buttons never opens a second one, even when the dialog has been closed under it.
  if (step == 0 && LessonRunning() && !gHowToPlayDialog) {
    platform::DialogBox(platform::MainWindow(), HowToPlayDialogTemplate(), HowToPlayDlgProc);
  }
  return LessonRunning() ? 0 : 1;
}

void TCGame::FillShoeFromTable(const std::vector<int>& table) {
  if (!gDeck) return;
  const int n = std::min(static_cast<int>(table.size()), gDeck->Count());
  const int ranks = gDeck->ranksPerSuit > 0 ? gDeck->ranksPerSuit : 13;
  for (int i = 0; i < n; ++i) {
    const int v = table[static_cast<std::size_t>(n - 1 - i)];
    gDeck->cards[static_cast<std::size_t>(i)] =
        TCCard(0, static_cast<std::int8_t>(v), v % ranks, v / ranks, false);
  }
  gDeck->dealPos = 0;
}
