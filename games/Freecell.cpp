// Freecell: layout, deal, the press, release and double-click rules, the run moves through the
// planner, keys, hints, peek, scoring, the automatic moves with the win and the stuck notice,
// and undo.
#include "games/Freecell.h"

#include <algorithm>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"

int gFreecellSelectedPile = 0;
int gFreecellLastAutothrow = -1;
TutorialState gFreecellTutorial;
int gFreecellCaptionY = 0;

namespace {

constexpr int kBackgroundJpeg = 259;
constexpr std::uint32_t kDealGlideMs = 50;
constexpr std::uint32_t kUndoGlideMs = 100;
constexpr int kColumnFan = 20;
constexpr const char* kStuckNotice = "Sorry, you're finished.";

int DisplayDepth() {
  if (gBackBuffer == nullptr || !gBackBuffer->HasPixels()) return 16;
  if (gBackBuffer->bitsPerPixel == 16 && gBackBuffer->Is555()) return 16555;
  return gBackBuffer->bitsPerPixel;
}

PileId CellId(int i) { return static_cast<PileId>(kPileWaste + i); }

}  // namespace

bool TCFreecell::Expert() const { return gPrefs.Variant[GameFreecell] != 0; }

TCFreecell::TCFreecell() {
  ownedBackground = std::make_unique<render::Surface>();
  if (gBackBuffer != nullptr) ownedBackground->LoadJpegResource(kBackgroundJpeg, DisplayDepth());
  background = ownedBackground.get();

  const int w = gDeck && gDeck->cardWidth > 0 ? gDeck->cardWidth : 88;
  const int h = gDeck && gDeck->cardHeight > 0 ? gDeck->cardHeight : 132;
  for (int i = 0; i < kFreecellColumns; ++i) {
    const int x = 8 + 99 * i;
    ownedTableau.push_back(
        std::make_unique<TCTableau>(kFreecellColumnCapacity, x, 152, w, h, 0, 0, 0, kColumnFan,
                                    x + w, 596, kFreecellColumnCapacity, kAnyRank, kAnySuit));
    tableau[i] = ownedTableau.back().get();
  }
  for (int i = 0; i < kFreecellCells; ++i) {
    const int x = 8 + 95 * i;
    ownedCells.push_back(std::make_unique<TCTableau>(1, x, 8, w, h, 0, 0, 0, 0, x + w, 8 + h, 1,
                                                     kAnyRank, kAnySuit));
    cells[i] = ownedCells.back().get();
  }
  for (int i = 0; i < 4; ++i) {
    const int x = 420 + 95 * i;
    ownedFoundations.push_back(
        std::make_unique<TCFoundation>(x, 8, w, h, x + w, 8 + h, RankAce, i));
    foundations[i] = ownedFoundations.back().get();
  }
  ownedHand = std::make_unique<TCMovingPile>(platform::MainWindow(), gBackBuffer.get(), 52, 8, 8, w,
                                             h, 0, 0, 0, 0, 800, 600, 26, kAnyRank, kAnySuit);
  hand = ownedHand.get();
  dragging = 0;
  if (gDeck) {
    gDeck->Init(1, 52, 13);
    gDeck->Reset();
  }
  ownedHistory = std::make_unique<TCMoveHistory>();
  history = ownedHistory.get();
  gameId = GameFreecell;

  // The composition order: columns, foundations, cells.
  for (int i = 0; i < kFreecellColumns; ++i)
    AddPile(tableau[i], TableauId(i), kPileDrawn | kPilePeekable);
  for (int i = 0; i < 4; ++i) AddPile(foundations[i], FoundationId(i), kPileDrawn | kPilePeekable);
  for (int i = 0; i < kFreecellCells; ++i) AddPile(cells[i], CellId(i), kPileDrawn | kPilePeekable);
  BuildScreen(1, 1);
}

TCFreecell::~TCFreecell() { gFreecellTutorial.overlay.reset(); }

std::vector<TCPile*> TCFreecell::SavedPiles() {
  std::vector<TCPile*> list;
  for (TCTableau* column : tableau) list.push_back(column);
  for (TCFoundation* foundation : foundations) list.push_back(foundation);
  for (TCTableau* cell : cells) list.push_back(cell);
  return list;
}

TCPile* TCFreecell::Place(int place) const {
  if (place >= 0 && place < kFreecellColumns) return tableau[place];
  if (place >= kFreecellColumns && place < kFreecellPlaces) return cells[place - kFreecellColumns];
  return nullptr;
}

int TCFreecell::ColumnIndex(const TCPile* pile) const {
  for (int i = 0; i < kFreecellColumns; ++i) {
    if (tableau[i] == pile) return i;
  }
  return -1;
}

void TCFreecell::NewGame(int sameDeal, const char* path) {
  gScoreKeeper.SelectTable("Freecell");
  gScoreKeeper.SetScore(0);
  gScoreKeeper.SetLimits(0, 99999, 1);
  TCGame::NewGame(sameDeal, nullptr);

  for (TCTableau* column : tableau) column->Clear();
  for (TCFoundation* foundation : foundations) foundation->Clear();
  for (TCTableau* cell : cells) cell->Clear();
  hand->Clear();
  hand->SetSource(nullptr);
  hand->backgroundSaved = 0;
  moved = 0;

  if (gPrefs.Tutorial[GameFreecell] != 0) {
    DealTutorial();
    TutorialStep(0);
  } else if (path != nullptr) {
    LoadGame(path);
  } else {
    Deal();
  }
  SyncShadows();
}

void TCFreecell::BuildScreen(int full, int present) {
  ComposeTable(full, present, gFreecellTutorial.overlay.get(), gFreecellLastAutothrow);
}

void TCFreecell::DrawBackground() {
  if (gBackground == nullptr || background == nullptr || !background->HasPixels()) return;
  gBackground->Blit(*background, 0, 0, 0, 0);
}

void TCFreecell::DealFromShoe() {
  const int w = hand->cardWidth;
  TCPile pack(52, (800 - w) / 2, 8, w, hand->cardHeight, 0, 0, 0, 0, 800, 600, 1, kAnyRank,
              kAnySuit);
  PlayEffect(DealCard, -1, 0);
  for (int i = 0; i < 52; ++i) {
    TCCard card = gDeck->Deal();
    card.TurnFaceUp();
    pack.Push(card);
  }
  pack.Layout();
  for (int i = 0; i < 52; ++i) {
    hand->MoveTopAnimated(pack, *tableau[i % kFreecellColumns], kDealGlideMs, 0, kEndFaceUp);
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
}

void TCFreecell::Deal() {
  DealFromShoe();
  hand->upDx = 0;
  hand->upDy = kColumnFan;
  AfterMove();
}

void TCFreecell::SyncShadows() {
  const TCCard* held = nullptr;
  int heldPlace = -1;
  if (!hand->IsEmpty()) {
    held = &hand->CardAt(0);
    for (int p = 0; p < kFreecellPlaces; ++p) {
      if (Place(p) == hand->source) heldPlace = p;
    }
  }
  planner.Sync(tableau, cells, held, heldPlace);
}

int TCFreecell::CountFreeSpaces() const {
  int free = 0;
  for (const TCTableau* column : tableau) free += column->IsEmpty() ? 1 : 0;
  for (const TCTableau* cell : cells) free += cell->IsEmpty() ? 1 : 0;
  return free;
}

int TCFreecell::RunMoveCount(int s, int t) { return planner.RunMoveCount(s, t, Expert()); }

int TCFreecell::LowestFoundation() const {
  int low = RankKing;
  for (const TCFoundation* foundation : foundations) {
    if (foundation->IsEmpty()) return -1;
    low = std::min(low, foundation->Top()->rank);
  }
  return low;
}

bool TCFreecell::Hit(const TCPile* pile, int x, int y) const {
  return PointIn(pile, x, y) || (hand->source == pile && PointInHand(x, y));
}

bool TCFreecell::Accepts(const TCPile* pile, const TCCard& card, bool wrap) const {
  for (const TCTableau* cell : cells) {
    if (cell == pile) return cell->IsEmpty();
  }
  for (const TCFoundation* foundation : foundations) {
    if (foundation == pile)
      return const_cast<TCFoundation*>(foundation)->CanAcceptCard(card, wrap) != 0;
  }
  const int column = ColumnIndex(pile);
  return column >= 0 && tableau[column]->CanAcceptCard(card, true, false, false) != 0;
}

void TCFreecell::BeginDrag(TCPile* pile, int x, int y) { LiftTopCard(pile, x, y); }

void TCFreecell::Select(TCPile* pile, int x, int y) {
  PlayEffect(SelectCard, 1, 0);
  BeginDrag(pile, x, y);
  gFreecellSelectedPile = IdOfPile(pile);
}

void TCFreecell::OnLButtonDown(int x, int y) {
  moved = 0;
  if (gScoreKeeper.IsFinished()) return;
  const bool holding = HandHolds();
  const TCPile* source = hand->source;
  if (holding && PointInHand(x, y)) {
    // The selected card is dragged from where it waits.
    grabX = x - hand->x;
    grabY = y - hand->y;
    hand->pressX = x;
    hand->pressY = y;
    hand->SaveBackground();
    return;
  }
  for (TCFoundation* foundation : foundations) {
    if (!PointIn(foundation, x, y)) continue;
    if (holding && source != foundation && Accepts(foundation, hand->CardAt(0), true)) return;
    if (!foundation->IsEmpty() || source == foundation) Select(foundation, x, y);
    return;
  }
  for (TCTableau* cell : cells) {
    if (PointIn(cell, x, y) && !cell->IsEmpty()) {
      Select(cell, x, y);
      return;
    }
  }
  for (int i = 0; i < kFreecellColumns; ++i) {
    TCTableau* column = tableau[i];
    if (!PointIn(column, x, y)) continue;
    if (holding && source != column) {
      if (Accepts(column, hand->CardAt(0), false)) return;
      const int s = ColumnIndex(source);
      if (s >= 0 && RunMoveCount(s, i) != 0) return;
      if (!column->IsEmpty()) Select(column, x, y);
    } else if (!column->IsEmpty()) {
      Select(column, x, y);
    }
    return;
  }
}

void TCFreecell::DropHandCard(TCPile* target, int appliedScore) {
  if (hand->Count() != 1 || target == nullptr) return;
  TCPile* source = hand->source;
  PlayEffect(DropCard, 1, 0);
  if (!hand->backgroundSaved) hand->SaveBackground();
  hand->AnimateTo(*target, kGlideMs, 0);
  const int index = source != nullptr ? source->Count() : 0;
  if (hand->MoveTopTo(*target, 1, false) != 1) return;
  target->Layout();
  target->dirty = 1;
  hand->RestoreBackground();
  hand->backgroundSaved = 0;
  hand->SetSource(nullptr);
  hand->Clear();
  RecordMove(static_cast<PileId>(gFreecellSelectedPile), index, 1,
             static_cast<PileId>(IdOfPile(target)), 0, 0, appliedScore);
}

bool TCFreecell::RunMove(int s, int t, int n) {
  PutHandBack();
  SyncShadows();
  if (planner.RunMoveCount(s, t, Expert()) != n || planner.FlightCount() == 0) return false;
  const bool plain = planner.Form() == RunForm::Plain;
  const int before = tableau[s]->Count();
  int flown = 0;
  for (; flown < planner.FlightCount(); ++flown) {
    const TCFlight f = planner.Flights()[flown];
    PlayEffect(DropCard, 1, 0);
    if (hand->MoveTopAnimated(*Place(f.from), *Place(f.to), kGlideMs, 0, kFaceAsFlown) != 1) break;
  }
  if (flown < planner.FlightCount()) {
    // A flight the table refused: the cards already flown go back the way they came, so the
    // table is as before and nothing is recorded.
    hand->DropBack();
    for (int i = flown - 1; i >= 0; --i) {
      const TCFlight f = planner.Flights()[i];
      Place(f.to)->MoveTopTo(*Place(f.from), 1, false);
    }
    SyncShadows();
    RepaintMainWindow();
    return false;
  }
  const int applied = ApplyScore(1);
  RecordMove(TableauId(s), plain ? before - n : before, n, TableauId(t), 0, 0, applied);
  SyncShadows();
  return true;
}

void TCFreecell::OnLButtonUp(int x, int y) {
  if (gScoreKeeper.IsFinished()) {
    RepaintMainWindow();
    return;
  }
  const bool holding = HandHolds();
  TCPile* source = hand->source;
  const bool fromOwnFoundation =
      holding && source != nullptr && source == foundations[hand->CardAt(0).suit & 3];
  bool after = false;
  bool changed = false;
  const auto qualifies = [&](const TCPile* pile) {
    return PointIn(pile, x, y) || HandOverPile(pile);
  };
  const auto drop = [&](TCPile* target, bool runAfter) {
    DropHandCard(target, ApplyScore(1));
    after = after || runAfter;
    changed = true;
  };

  bool done = false;
  for (TCFoundation* foundation : foundations) {
    if (done || !qualifies(foundation)) continue;
    if (holding && source != foundation && Accepts(foundation, hand->CardAt(0), true)) {
      drop(foundation, true);
      done = true;
    } else if ((!holding && !foundation->IsEmpty()) || (holding && source == foundation)) {
      Select(foundation, x, y);
      done = true;
    }
  }
  for (TCTableau* cell : cells) {
    if (done || !qualifies(cell)) continue;
    if (holding && source != cell && cell->IsEmpty()) {
      drop(cell, !fromOwnFoundation);
      done = true;
    } else if ((!holding && !cell->IsEmpty()) || (holding && source == cell)) {
      Select(cell, x, y);
      done = true;
    }
  }
  for (int i = 0; i < kFreecellColumns && holding; ++i) {
    TCTableau* column = tableau[i];
    if (done || source == column || !qualifies(column)) continue;
    const TCCard card = hand->CardAt(0);
    if (hand->backgroundSaved) {
      // A dragged card is one card: it never starts a run move.
      if (Accepts(column, card, false)) {
        drop(column, !fromOwnFoundation);
        done = true;
      }
      continue;
    }
    done = true;
    const int s = ColumnIndex(source);
    if (!column->IsEmpty() && Accepts(column, card, false)) {
      drop(column, true);
    } else if (s >= 0) {
      const int n = RunMoveCount(s, i);
      if (n == 1) {
        drop(column, true);
      } else if (n > 1 && RunMove(s, i, n)) {
        after = true;
        changed = true;
      }
    } else if (column->IsEmpty()) {
      drop(column, true);
    }
  }
  EndRelease();
  if (after) AfterMove();
  if (changed) SyncShadows();
  RepaintMainWindow();
}

void TCFreecell::SendTop(TCPile* from, TCPile* to, int index, int faceMode) {
  const int applied = ApplyScore(1);
  PlayEffect(DropCard, 1, 0);
  hand->MoveTopAnimated(*from, *to, kGlideMs, 0, faceMode);
  RecordMove(static_cast<PileId>(IdOfPile(from)), index, 1, static_cast<PileId>(IdOfPile(to)), 0, 0,
             applied);
}

void TCFreecell::OnLButtonDblClk(int x, int y) {
  if (gScoreKeeper.IsFinished()) return;
  const int low = LowestFoundation();
  bool sent = false;
  bool allCellsFull = true;
  for (const TCTableau* cell : cells) allCellsFull = allCellsFull && !cell->IsEmpty();

  TCPile* pile = nullptr;
  bool isColumn = false;
  for (TCTableau* column : tableau) {
    if (pile == nullptr && Hit(column, x, y) && (!column->IsEmpty() || hand->source == column)) {
      pile = column;
      isColumn = true;
    }
  }
  for (TCTableau* cell : cells) {
    if (pile == nullptr && Hit(cell, x, y) && (!cell->IsEmpty() || hand->source == cell))
      pile = cell;
  }
  if (pile == nullptr) return;
  PutHandBack();
  if (pile->IsEmpty()) return;
  const TCCard card = *pile->Top();
  for (TCFoundation* foundation : foundations) {
    if (sent || !Accepts(foundation, card, false)) continue;
    // A column's card goes up only when it is safe, or when no cell is left to park it.
    if (isColumn && card.rank > low + 2 && !allCellsFull) continue;
    SendTop(pile, foundation, isColumn ? pile->Count() - 2 : 1, kFaceAsFlown);
    sent = true;
  }
  for (TCTableau* cell : cells) {
    if (sent || !isColumn || !cell->IsEmpty()) continue;
    SendTop(pile, cell, pile->Count() - 1, kFaceAsFlown);
    sent = true;
  }
  if (!sent) {
    Select(pile, x, y);
    return;
  }
  AfterMove();
  SyncShadows();
}

AutoPass TCFreecell::AutoMovePass() {
  if (gPrefs.Autothrow == 0) return AutoPass::Nothing;
  const int low = LowestFoundation();
  bool changed = false;
  std::vector<TCPile*> order(cells, cells + kFreecellCells);
  order.insert(order.end(), tableau, tableau + kFreecellColumns);
  for (TCPile* pile : order) {
    if (pile->IsEmpty() || (!hand->IsEmpty() && hand->source == pile)) continue;
    const TCCard card = *pile->Top();
    TCFoundation* foundation = foundations[card.suit & 3];
    if (card.rank > low + 2 || !foundation->CanAcceptCard(card, false)) continue;
    PutHandBack();
    SendTop(pile, foundation, pile->Count() - 1, kEndFaceUp);
    changed = true;
  }
  return changed ? AutoPass::Changed : AutoPass::Nothing;
}

bool TCFreecell::IsWon() const { return LowestFoundation() == RankKing; }

void TCFreecell::DeclareWin() {
  PlayEffect(WinGame, 1, 1);
  FinishAndOfferAgain(1, foundations);
}

bool TCFreecell::Stuck() const {
  if (CountFreeSpaces() != 0) return false;
  for (const TCTableau* from : tableau) {
    const TCCard card = *from->Top();
    for (const TCTableau* to : tableau) {
      if (to != from && Accepts(to, card, false)) return false;
    }
    if (Accepts(foundations[card.suit & 3], card, false)) return false;
  }
  for (const TCTableau* cell : cells) {
    const TCCard card = *cell->Top();
    for (const TCTableau* to : tableau) {
      if (Accepts(to, card, false)) return false;
    }
    if (Accepts(foundations[card.suit & 3], card, false)) return false;
  }
  return true;
}

void TCFreecell::AfterMove() {
  RunAfterMove();
  SyncShadows();
  if (gScoreKeeper.IsFinished() || !Stuck()) return;
  PlayEffect(LoseGame, 1, 0);
  ShowMessage(kStuckNotice, "");
}

int TCFreecell::UndoScoreFallback(const TCMove&) { return 1; }

void TCFreecell::Undo() {
  UndoMoves(kUndoGlideMs);
  SyncShadows();
}

int TCFreecell::OnRButtonDown(int x, int y) {
  std::vector<TCPile*> columns(tableau, tableau + kFreecellColumns);
  return PeekAt(x, y, columns);
}

void TCFreecell::OnRButtonUp(int, int) { EndPeek(); }

void TCFreecell::OnKeyUp(int key) { HandleGameKey(key); }

void TCFreecell::OnMouseMove(int flags, int x, int y) {
  bool over = false;
  if (gPrefs.Hints != 0 && HandHolds()) {
    const TCPile* source = hand->source;
    const TCCard card = hand->CardAt(0);
    const int s = ColumnIndex(source);
    for (int i = 0; i < kFreecellColumns && !over; ++i) {
      if (tableau[i] == source || !PointIn(tableau[i], x, y)) continue;
      over = Accepts(tableau[i], card, false) || (s >= 0 && RunMoveCount(s, i) != 0);
    }
    for (const TCFoundation* foundation : foundations) {
      over = over ||
             (foundation != source && PointIn(foundation, x, y) && Accepts(foundation, card, true));
    }
    for (const TCTableau* cell : cells) {
      over = over || (cell != source && PointIn(cell, x, y) && cell->IsEmpty());
    }
  }
  ShowHintCursor(over);
  TCGame::OnMouseMove(flags, x, y);
}
