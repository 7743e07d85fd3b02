// The pattern every game follows, written once: the table of piles and its composition,
// lifting cards into the hand and the end of a release, moves recorded with the score they
// changed, the undo replay, the automatic-move loop with the win, the game keys and the peek.
#include <algorithm>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/Game.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "platform/VirtualKeys.h"

// Piles are registered here with an id and role bits, and the rest of the class reaches them
// through that list: drawing follows its order, and move records name piles by id. A press lifts
// cards into the hand and sets dragStart, which EndRelease uses to fly unplaced cards back.
// RecordMove keeps each applied score in a list beside the history, and UndoMoves must keep the
// two in step. The stored pointers are used without a null check when drawing, so registered piles
// must exist and stay alive.
void TCGame::AddPile(TCPile* pile, PileId id, unsigned roles) {
  piles.push_back({pile, id, roles});
}

// Null for an unknown id is what lets undo detect a record it cannot replay.
TCPile* TCGame::PileFromId(int id) const {
  if (id == kPileHand) return hand;
  for (const GamePile& p : piles) {
    if (p.id == id) return p.pile;
  }
  return nullptr;
}

// A pile that was never registered yields 0.
int TCGame::IdOfPile(const TCPile* pile) const {
  if (pile != nullptr && pile == hand) return kPileHand;
  for (const GamePile& p : piles) {
    if (p.pile == pile) return p.id;
  }
  return 0;
}

// Layers go from back to front: background, piles, hand, menu bar, lesson overlay, centre piles.
// Without the surfaces or the deck nothing is drawn, but the automatic-move setting is still
// checked.
void TCGame::ComposeTable(int full, int present, const render::Surface* overlay,
                          int& lastAutothrow) {
  if (gBackBuffer != nullptr && gBackground != nullptr && gDeck) {
    render::Surface& target = *gBackBuffer;
    if (full) {
      DrawBackground();
      // The whole table, the strip under the menu bar included.
      target.Blit(*gBackground, 0, 0, 0, 0);
    }
    for (const GamePile& p : piles) {
      TCPile& pile = *p.pile;
      if ((p.roles & kPileDrawn) == 0 || !(pile.dirty || full)) continue;
      // Background is restored over the pile's whole extent first, so cards that have left it do
      // not stay on screen. With x 100 and maxX 180 the strip is 80 wide.
      target.Blit(*gBackground, pile.x, pile.y, pile.x, pile.y, pile.maxX - pile.x,
                  pile.maxY - pile.y);
      pile.Draw(target, *gDeck, 0);
    }
    if (hand != nullptr && !hand->IsEmpty() && (hand->dirty || full)) {
      hand->Draw(target, *gDeck, hand->backgroundSaved == 0);
    }
    if (gMenuBarShown && gMenuBarSurface != nullptr) target.Blit(*gMenuBarSurface, 0, 0, 0, 0);
    // The overlay is held back while the hand has a saved background, that is, during a drag or
    // flight.
    if (LessonRunning() && overlay != nullptr && (hand == nullptr || !hand->backgroundSaved)) {
      target.Blit(*overlay, 0, 0, 0, 0);
    }
    DrawCentrePiles();
    if (present) PresentToDisplay(target);
  }
  if (gPrefs.Autothrow != lastAutothrow) {
    // Stored before RunAfterMove, which repaints; a nested composition then does not see the same
    // change again.
    lastAutothrow = gPrefs.Autothrow;
    // A lesson's script makes every move itself; automatic moves would leave it behind.
    if (gPrefs.Autothrow != 0 && !LessonRunning()) RunAfterMove();
  }
}

bool TCGame::LessonRunning() const {
  // The range test comes first because gameId indexes the Tutorial array; an id outside it counts
  // as no lesson.
  return gameId >= 1 && gameId <= kGameCount && gPrefs.Tutorial[gameId] != 0;
}

void TCGame::PutHandBack() {
  if (hand != nullptr && !hand->IsEmpty()) hand->DropBack();
}

bool TCGame::PointIn(const TCPile* pile, int x, int y) {
  if (pile == nullptr) return false;
  const TCRect& b = pile->bounds;
  // Right and bottom edges are excluded: bounds from 100 to 180 contain 100 but not 180, so two
  // piles that touch never both claim a point.
  return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
}

bool TCGame::PointInHand(int x, int y) const {
  return hand != nullptr && !hand->IsEmpty() && PointIn(hand, x, y);
}

// beforeDrag runs once the card is in the hand but before the background is saved, so the game can
// still adjust the table.
void TCGame::LiftTopCard(TCPile* pile, int x, int y, const std::function<void()>& beforeDrag) {
  if (pile == nullptr || hand == nullptr) return;
  PutHandBack();
  // Checked after the put-back, since returning cards can refill a pile that looked empty.
  if (pile->IsEmpty() || !hand->IsEmpty()) return;
  pile->Layout();
  dragStart = pile->CardPosition(0);
  // The grab offset keeps the card under the pointer at the same spot: a press at 130 on a card at
  // 100 gives 30.
  grabX = x - dragStart.x;
  grabY = y - dragStart.y;
  hand->x = dragStart.x;
  hand->y = dragStart.y;
  hand->pressX = x;
  hand->pressY = y;
  pile->MoveTopTo(*hand, 1, false);
  pile->Layout();
  hand->Layout();
  hand->SetSource(pile);
  if (beforeDrag) beforeDrag();
  pile->dirty = 1;
  hand->SaveBackground();
}

void TCGame::LiftRun(TCTableau* column, int x, int y, bool altColour, bool sameSuit, bool wrap) {
  if (column == nullptr || hand == nullptr) return;
  PutHandBack();
  if (!hand->IsEmpty()) return;
  hand->x = x;
  hand->y = y;
  hand->pressX = x;
  hand->pressY = y;
  // When no run can be lifted, dragStart and the grab offsets keep their earlier values.
  if (!column->PickUp(*hand, x, y, altColour, sameSuit, wrap)) return;
  // The pick-up laid the hand where the run's first card lay: the drag-back target.
  dragStart = {hand->x, hand->y};
  grabX = x - dragStart.x;
  grabY = y - dragStart.y;
  hand->SetSource(column);
  hand->SaveBackground();
}

// Cards still in the hand after a real drag found no place, so they glide back to dragStart. They
// stay in the hand; PutHandBack returns them to a pile. Without the test of moved, a plain click
// would set off the glide too.
void TCGame::EndRelease() {
  if (hand == nullptr) return;
  if (!hand->IsEmpty() && hand->backgroundSaved && moved) {
    moved = 0;
    PlayEffect(DragBack, 1, 0);
    hand->Animate(hand->x, hand->y, dragStart.x, dragStart.y, kGlideMs, 0);
    hand->Layout();
  }
  if (!hand->IsEmpty()) hand->RestoreBackground();
  hand->backgroundSaved = 0;
}

bool TCGame::HandShowsHints() const {
  if (hand == nullptr || hand->IsEmpty()) return false;
  for (std::int32_t i = 0; i < hand->Count(); ++i) {
    if (!hand->CardAt(i).faceUp) return false;
  }
  return true;
}

void TCGame::ShowHintCursor(bool overTarget) {
  SetGameCursor(overTarget ? GameCursor::Hint : GameCursor::Arrow);
}

// Returns the real change. If the keeper stopped at 0, a delta of -5 on a score of 3 would return
// -3, and undo would give back just that.
int TCGame::ApplyScore(int delta) {
  const std::int32_t before = gScoreKeeper.GetScore();
  gScoreKeeper.AddScore(delta);
  return gScoreKeeper.GetScore() - before;
}

void TCGame::RecordMove(PileId from, int index, int count, PileId to, int flip,
                        std::uint32_t extra, int appliedScore) {
  if (history == nullptr) return;
  auto byte = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
  history->Push(from, byte(index), byte(count), to, static_cast<std::uint32_t>(flip), extra);
  // The key is the history's length after the push, so the fifth record is filed under 5. The
  // caller must have applied the score already.
  appliedScores.push_back({history->Count(), appliedScore});
}

int TCGame::UndoScoreFallback(const TCMove&) { return 0; }
void TCGame::BeforeUndoFlight(const TCMove&, const TCPile&) {}
bool TCGame::UndoReversesOneByOne(const TCMove&) const { return false; }
void TCGame::AfterUndoPlace(const TCMove&) {}

// Returns the number of records taken back, turn-overs included; 0 means the table was not changed
// by a record.
int TCGame::UndoMoves(std::uint32_t glideMs) {
  gScoreKeeper.AddTime(5000);
  if (history == nullptr || hand == nullptr) return 0;
  int undone = 0;
  TCMove move;
  for (;;) {
    // Read before the pop, because this length is the key RecordMove filed the score under.
    const int countBefore = history->Count();
    if (!history->Pop(move)) break;
    // The score this record changed, when it was made in this run.
    int applied = 0;
    bool known = false;
    // Entries above the current length belong to records no longer in the history. With 4 records
    // and entries 4, 5 and 6, the last two are dropped and 4 is used.
    while (!appliedScores.empty() && appliedScores.back().historyCount > countBefore) {
      appliedScores.pop_back();
    }
    if (!appliedScores.empty() && appliedScores.back().historyCount == countBefore) {
      applied = appliedScores.back().applied;
      known = true;
      appliedScores.pop_back();
    }
    PlayEffect(SoundEffectId::Undo, 1, 0);
    PutHandBack();
    TCPile* from = PileFromId(move.from);
    TCPile* to = PileFromId(move.to);
    // A record from a damaged file may name a pile this game lacks, or more cards than are
    // there or fit; it is dropped without touching the table.
    const int n = move.count;
    const bool fits = from != nullptr && to != nullptr && from != hand && to != hand && n >= 1 &&
                      to->Count() >= n && hand->IsEmpty() && hand->capacity >= n &&
                      (from == to || from->Count() + n <= from->capacity);
    if (!fits) break;

    // BeforeUndoFlight may change the hand's offsets for this flight, so they are saved here and
    // put back after landing.
    const std::int32_t offsets[4] = {hand->downDx, hand->downDy, hand->upDx, hand->upDy};
    to->MoveTopTo(*hand, n, false);
    to->Layout();
    const TCPoint at = to->NextCardPosition();
    hand->x = at.x;
    hand->y = at.y;
    hand->SetSource(to);
    BeforeUndoFlight(move, *from);
    hand->Layout();
    hand->SaveBackground();
    hand->AnimateTo(*from, glideMs, 0);
    if (UndoReversesOneByOne(move)) {
      while (!hand->IsEmpty()) {
        TCCard card = hand->Remove(0);
        card.Flip();
        from->Push(card);
      }
    } else {
      hand->MoveTopTo(*from, n, move.flip != 0);
    }
    hand->downDx = offsets[0];
    hand->downDy = offsets[1];
    hand->upDx = offsets[2];
    hand->upDy = offsets[3];
    hand->SetSource(nullptr);
    hand->Clear();
    from->dirty = 1;
    to->dirty = 1;
    from->Layout();
    to->Layout();
    hand->RestoreBackground();
    AfterUndoPlace(move);
    // A known change of 0 stays 0; the fallback is only for records with no entry in the list.
    const int giveBack = known ? applied : UndoScoreFallback(move);
    if (giveBack != 0) gScoreKeeper.AddScore(-giveBack);
    ++undone;
    if (!move.IsTurnOver()) break;
    RepaintMainWindow();
  }
  RepaintMainWindow();
  return undone;
}

// Repeats automatic passes until one finds nothing, the game is won or it is already finished.
// ChangedAgain starts another pass at once, without a win check or repaint.
void TCGame::RunAfterMove() {
  for (;;) {
    // A finished game is not played on by the automatic moves, nor won a second time.
    if (gScoreKeeper.IsFinished()) return;
    const AutoPass pass = AutoMovePass();
    if (pass == AutoPass::ChangedAgain) continue;
    // Tested before the Nothing exit, so a winning move by the player counts even when no
    // automatic move follows it.
    if (IsWon()) {
      DeclareWin();
      return;
    }
    if (pass == AutoPass::Nothing) return;
    FullRedrawMainWindow();
    RepaintMainWindow();
  }
}

void TCGame::DeclareWin() {
  PlayEffect(WinGame, 1, 1);
  FinishAndOfferAgain(1, nullptr);
}

void TCGame::FinishAndOfferAgain(int entersTable, TCFoundation** foundations) {
  // The game is finished first, so the score and time passed on below are read from the finished
  // state.
  gScoreKeeper.FinishGame(entersTable);
  GameOver(foundations, gScoreKeeper.Score(-1), gScoreKeeper.Time(-1));
}

// True tells the caller the key was used. Letters arrive as virtual-key codes, which equal the
// capital letters.
bool TCGame::HandleGameKey(int key) {
  switch (key) {
    case 'Z':
    case platform::VkBack:
      Undo();
      return true;
    case 'R':
      NewGame(1, nullptr);
      return true;
    case 'N':
    case platform::VkF1 + 1:  // F2
      NewGame(0, nullptr);
      return true;
    case 'S':
      SaveGame();
      return true;
    case 'O':
      LoadGame(nullptr);
      return true;
    default:
      return false;
  }
}

// The hand lies above the piles, so it is asked first and hides any column beneath it. The repaint
// happens even when nothing was hit.
int TCGame::PeekAt(int x, int y, const std::vector<TCPile*>& columns) {
  int peeked = 0;
  if (PointInHand(x, y)) {
    PeekCard(hand, x, y);
    peeked = 1;
  } else {
    for (TCPile* column : columns) {
      if (column->IsEmpty() || !PointIn(column, x, y)) continue;
      PeekCard(column, x, y);
      peeked = 1;
    }
  }
  RepaintMainWindow();
  return peeked;
}

// Clears the highlight and marks every registered pile and the hand dirty, but does not repaint;
// that is up to the caller.
void TCGame::EndPeek() {
  for (const GamePile& p : piles) {
    p.pile->highlighted = -1;
    p.pile->dirty = 1;
  }
  if (hand != nullptr) {
    hand->highlighted = -1;
    hand->dirty = 1;
  }
}
