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

namespace {

// The rectangle of a lesson hole: a pile's top cards, or the strip above them.
TCRect HoleOf(const TCPile& pile, const LessonStrip& part) {
  TCRect r = TCCardGame::PlaceOf(pile);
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
LessonAction LessonRoute(std::vector<std::pair<PileId, PileId>> legs) {
  LessonAction action{LessonAction::Route, kPileNone, kPileNone, 0};
  action.legs = std::move(legs);
  return action;
}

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
    case LessonAction::Route: {
      std::vector<RouteLeg> legs;
      for (const auto& [a, b] : action.legs) {
        TCPile* legFrom = table.FromId(a);
        TCPile* legTo = table.FromId(b);
        if (legFrom == nullptr || legTo == nullptr) return;
        legs.push_back({legFrom, legTo});
      }
      PlayEffect(SelectCard, 1, 0);
      PutHandBack();
      BeginAction();
      MoveRoute(legs, glides.lesson);
      return;
    }
  }
}

TCPoint TCCardGame::LabelPoint(const LessonLabel& label) const {
  const TCPile* first = table.FromId(label.First());
  const TCPile* last = table.FromId(label.Last());
  if (label.TopRule() == LessonLabel::Top::Fixed && label.FixedX() >= 0) {
    return {label.FixedX(), label.By()};
  }
  if (first == nullptr || last == nullptr) return {-1, -1};
  const TCPile* measured = table.FromId(label.YPile());
  if (measured == nullptr) return {-1, -1};
  const TCRect a = PlaceOf(*first);
  const TCRect b = PlaceOf(*last);
  const TCRect m = PlaceOf(*measured);
  const int middle = (m.top + m.bottom) / 2;
  // The fullest pile of the row (every pile whose id lies from the first's to the last's).
  const TCPile* fullest = first;
  for (const TCPile* pile : table.All()) {
    const int id = IdOfPile(pile);
    if (id > label.First() && id <= label.Last() && pile->Count() > fullest->Count()) {
      fullest = pile;
    }
  }
  TCPoint at;
  at.x = label.FixedX() >= 0 ? label.FixedX() : (a.left + b.right) / 2 + label.DeltaX();
  switch (label.TopRule()) {
    case LessonLabel::Top::AboveMiddle:
      at.y = middle - label.By();
      break;
    case LessonLabel::Top::BelowMiddle:
      at.y = middle + label.By();
      break;
    case LessonLabel::Top::BelowTop:
      at.y = m.top + label.By();
      break;
    case LessonLabel::Top::BelowFullest:
      at.y = PlaceOf(*fullest).bottom + label.By();
      break;
    case LessonLabel::Top::Fixed:
      at.y = label.By();
      break;
  }
  return at;
}

void TCCardGame::DrawOverlayLabels(render::Surface& overlay,
                                   const std::vector<LessonLabel>& labels) {
  for (const LessonLabel& label : labels) {
    const TCPoint at = LabelPoint(label);
    if (at.x < 0) continue;
    const char* text = label.Text().c_str();
    DrawText(overlay, gLargeGlyphs.get(), text, at.x, at.y, kGlyphTextCentre, 0);
    lessonTexts.push_back({label.Text(), TextBox(true, text, at.x, at.y, kGlyphTextCentre), true});
  }
}

void TCCardGame::DrawCaption(render::Surface& overlay, const LessonCaption& c) {
  const int top = c.y == kCaptionUnderCards ? LessonCaptionTop() : c.y;
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    const int y = top + static_cast<int>(i) * c.lineStep;
    const bool right = i > 0 && c.rightX > 0;
    const int x = right ? c.rightX : (c.centred ? 400 : c.x);
    const int flags = right ? 8 | kGlyphTextRight : (c.centred ? 10 : 8);
    const char* text = c.lines[i].c_str();
    DrawText(overlay, gSmallGlyphs.get(), text, x, y, flags, 0);
    if (!c.lines[i].empty()) lessonTexts.push_back({c.lines[i], TextBox(false, text, x, y, flags)});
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
  lessonTexts.clear();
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
      for (const LessonHole& uncover : lessonStep.uncover) {
        const TCPile* pile = table.FromId(uncover.pile);
        if (pile == nullptr) continue;
        TCRect hole = PlaceOf(*pile);
        if (uncover.depth >= 0 && uncover.depth < pile->Count()) {
          const TCPoint at = pile->CardPosition(uncover.depth);
          hole.left = at.x;
          hole.top = at.y;
        }
        state.overlay->Fill(1, &hole);
      }
      for (const LessonStrip& part : lessonStep.strips) {
        if (const TCPile* pile = table.FromId(part.pile)) {
          TCRect hole = HoleOf(*pile, part);
          state.overlay->Fill(1, &hole);
        }
      }
      DrawCaption(*state.overlay, lessonStep.caption);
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

int TCCardGame::LessonCaptionTop() {
  int bottom = 0;
  for (const TCPile* pile : table.All()) bottom = std::max(bottom, PlaceOf(*pile).bottom);
  return bottom + 5;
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
