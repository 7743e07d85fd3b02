// The kit's input, written once for every game: the press lifts cards into the hand, the
// release drops them or clicks, a refused drag glides back, the double-click, hints on mouse
// moves and the right-button peek. The game answers the rule questions (GameKit.h).
#include <algorithm>

#include "audio/EffectTable.h"
#include "cards/GameKit.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"

bool TCCardGame::PointIn(const TCPile* pile, int x, int y) {
  return pile != nullptr && PileTable::Contains(*pile, x, y);
}

HandState TCCardGame::Hand() const {
  if (hand == nullptr || hand->IsEmpty()) return HandState::Empty;
  if (hand->backgroundSaved == 0) return HandState::Selected;
  return moved != 0 ? HandState::Dragged : HandState::Lifted;
}

bool TCCardGame::PointInHand(int x, int y) const { return HandHeld() && PointIn(hand, x, y); }

Lift TCCardGame::LiftFrom(const TCPile& pile) const {
  const PileDecl* decl = table.DeclOf(&pile);
  if (decl == nullptr || pile.IsEmpty() || !pile.Top()->faceUp) return Lift::None;
  if (decl->role == PileRole::Stock) return Lift::None;
  return decl->role == PileRole::Tableau ? Lift::Run : Lift::Top;
}

bool TCCardGame::MayDrop(const TCPile& target) const {
  return HandHeld() && table.Accepts(target, *hand);
}

void TCCardGame::LiftTopCard(TCPile& pile, int x, int y, bool sound) {
  PutHandBack();
  if (pile.IsEmpty() || HandHeld()) return;
  if (sound) PlayEffect(SelectCard, 1, 0);
  pile.Layout();
  DragStart() = pile.CardPosition(0);
  grabX = x - DragStart().x;
  grabY = y - DragStart().y;
  hand->x = DragStart().x;
  hand->y = DragStart().y;
  hand->pressX = x;
  hand->pressY = y;
  pile.MoveTopTo(*hand, 1, false);
  pile.Layout();
  hand->Layout();
  hand->SetSource(&pile);
  // The composition that keeps the area under the hand must already see the lifted pile.
  OnLifted(pile);
  pile.dirty = 1;
  hand->SaveBackground();
}

void TCCardGame::LiftRun(TCTableau& column, int x, int y) {
  PlayEffect(SelectCard, 1, 0);
  PutHandBack();
  if (HandHeld()) return;
  hand->x = x;
  hand->y = y;
  hand->pressX = x;
  hand->pressY = y;
  const PileDecl* decl = table.DeclOf(&column);
  const BuildFlags f = FlagsOf(decl != nullptr ? decl->rule : BuildRule::None);
  if (!column.PickUp(*hand, x, y, f.altColour, f.sameSuit, f.wrap)) return;
  // The pick-up laid the hand where the run's first card lay: the drag-back target.
  DragStart() = {hand->x, hand->y};
  grabX = x - DragStart().x;
  grabY = y - DragStart().y;
  hand->SetSource(&column);
  OnLifted(column);
  hand->SaveBackground();
}

void TCCardGame::LiftStack(TCPile& pile, int x, int y) {
  PlayEffect(SelectCard, 1, 0);
  PutHandBack();
  if (HandHeld() || pile.IsEmpty()) return;
  int faceUp = 0;
  while (faceUp < pile.Count() && pile.CardAt(pile.Count() - 1 - faceUp).faceUp) ++faceUp;
  const int n = std::min(pile.FaceUpCountAt(x, y), faceUp);
  if (n < 1) return;
  TakeIntoHand(pile, n, x, y);
}

void TCCardGame::OnLButtonDown(int x, int y) {
  moved = 0;
  dragging = 0;
  if (gScoreKeeper.IsFinished()) return;
  // A press on the held cards puts them back; the point then lies over their source.
  if (PointInHand(x, y)) PutHandBack();
  BeginAction();
  TCPile* pile = PressedPile(x, y);
  if (pile == nullptr) {
    // A press on the empty felt lets go of a selection, as a press on it does.
    PutHandBack();
    return;
  }
  // Held cards that this pile takes wait for the release.
  if (HandHeld() && hand->source != pile && MayDrop(*pile)) return;
  if (HandHeld() && hand->source == pile) PutHandBack();
  switch (LiftFrom(*pile)) {
    case Lift::Top:
      LiftTopCard(*pile, x, y, true);
      break;
    case Lift::TopSilent:
      LiftTopCard(*pile, x, y, false);
      break;
    case Lift::Run:
      LiftRun(static_cast<TCTableau&>(*pile), x, y);
      break;
    case Lift::Stack:
      LiftStack(*pile, x, y);
      break;
    case Lift::Counted:
      LiftTopCards(*pile, LiftCount(*pile, x, y), x, y);
      break;
    case Lift::SoundOnly:
      PutHandBack();
      PlayEffect(SelectCard, 1, 0);
      PressWithoutLift(*pile);
      break;
    case Lift::None:
      PressWithoutLift(*pile);
      break;
  }
  // A live drag keeps the menu bar shut until the release.
  dragging = HandLive() ? 1 : 0;
}

void TCCardGame::DropOn(TCPile& target) {
  MoveCards({.from = hand->source, .to = &target, .count = hand->Count(), .glideMs = glides.drop});
}

void TCCardGame::OnLButtonUp(int x, int y) {
  int& suppress = *statics.suppressClicks;
  if (gScoreKeeper.IsFinished()) {
    suppress = 0;
    return;
  }
  bool handled = false;
  for (TCPile* hit : table.HitOrder()) {
    TCPile& pile = *hit;
    const bool atPoint = PointIn(&pile, x, y);
    // Only cards that followed the pointer are dropped where they lie; a click is at its point.
    const bool over = Hand() == HandState::Dragged && HandOverPile(&pile) != 0;
    if (!atPoint && !over) continue;
    if (HandHeld() && hand->source != &pile && MayDrop(pile)) {
      TCPile* from = hand->source;
      const bool starts = from == nullptr || StartsAutoMoves(*from, pile);
      DropOn(pile);
      if (starts) handled = true;
      continue;
    }
    if (atPoint && !suppress && ReleaseAt(pile)) handled = true;
  }
  EndRelease();
  suppress = 0;
  if (handled) RunAfterMove();
  RepaintMainWindow();
}

void TCCardGame::EndRelease() {
  dragging = 0;
  if (hand == nullptr) return;
  if (Hand() == HandState::Dragged) {
    moved = 0;
    PlayEffect(DragBack, 1, 0);
    hand->Animate(hand->x, hand->y, DragStart().x, DragStart().y, glides.drop, 0);
    hand->Layout();
  }
  if (HandHeld()) hand->RestoreBackground();
  hand->backgroundSaved = 0;
}

void TCCardGame::OnLButtonDblClk(int x, int y) {
  if (gScoreKeeper.IsFinished()) return;
  BeginAction();
  bool handled = false;
  for (TCPile* hit : table.HitOrder()) {
    if (handled) break;
    TCPile& pile = *hit;
    if (!PointIn(&pile, x, y) || (pile.IsEmpty() && HandSource() != &pile)) continue;
    handled = DoubleClick(pile);
  }
  if (handled) RunAfterMove();
  RepaintMainWindow();
}

bool TCCardGame::HandShowsHints() const {
  if (!HandHeld()) return false;
  for (std::int32_t i = 0; i < hand->Count(); ++i) {
    if (!hand->CardAt(i).faceUp) return false;
  }
  return true;
}

bool TCCardGame::ShowsHint(const TCPile& pile) const {
  return HandShowsHints() && &pile != hand->source && MayDrop(pile);
}

void TCCardGame::OnMouseMove(int flags, int x, int y) {
  bool over = false;
  if (gPrefs.Hints != 0) {
    for (const TCPile* pile : table.All()) {
      if (PointIn(pile, x, y) && ShowsHint(*pile)) over = true;
    }
  }
  SetGameCursor(over ? GameCursor::Hint : GameCursor::Arrow);
  TCGame::OnMouseMove(flags, x, y);
}

int TCCardGame::OnRButtonDown(int x, int y) {
  int peeked = 0;
  if (PointInHand(x, y)) {
    PeekCard(hand, x, y);
    peeked = 1;
  } else {
    for (TCPile* pile : table.All()) {
      const PileDecl* decl = table.DeclOf(pile);
      if (decl == nullptr || decl->role != PileRole::Tableau || !decl->peekable) continue;
      if (pile->IsEmpty() || !PointIn(pile, x, y)) continue;
      PeekCard(pile, x, y);
      peeked = 1;
    }
  }
  RepaintMainWindow();
  return peeked;
}

void TCCardGame::OnRButtonUp(int, int) { EndPeek(); }

void TCCardGame::EndPeek() {
  for (TCPile* pile : table.All()) {
    pile->highlighted = -1;
    pile->dirty = 1;
  }
  if (hand != nullptr) {
    hand->highlighted = -1;
    hand->dirty = 1;
  }
}
