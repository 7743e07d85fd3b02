// Lifting a number of top cards that the game's own run rule chose, and the step every lift of
// top cards into the hand ends with.
#include "audio/EffectTable.h"
#include "cards/GameKit.h"

void TCCardGame::LiftTopCards(TCPile& pile, int count, int x, int y) {
  PlayEffect(SelectCard, 1, 0);
  PutHandBack();
  if (HandHeld() || count < 1 || count > pile.Count() || count > hand->capacity) return;
  TakeIntoHand(pile, count, x, y);
}

void TCCardGame::TakeIntoHand(TCPile& pile, int count, int x, int y) {
  pile.Layout();
  DragStart() = pile.CardPosition(count - 1);
  grabX = x - DragStart().x;
  grabY = y - DragStart().y;
  pile.MoveTopTo(*hand, count, false);
  pile.Layout();
  hand->x = DragStart().x;
  hand->y = DragStart().y;
  hand->pressX = x;
  hand->pressY = y;
  hand->SetSource(&pile);
  OnLifted(pile);
  hand->Layout();
  pile.dirty = 1;
  hand->SaveBackground();
}
