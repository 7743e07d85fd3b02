// Freecell: the table, the deal, the rules the kit asks for (single cards lifted, drops, clicks
// that move runs through the planner, the double-click's safety rule), the automatic moves,
// the win and the stuck notice.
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
TCPoint gFreecellDragStart;
int gFreecellSuppressUp = 0;

namespace {

constexpr int kBackgroundJpeg = 259;
constexpr std::uint32_t kDealGlideMs = 50;
constexpr int kColumnFan = 20;
constexpr const char* kStuckNotice = "Sorry, you're finished.";

PileId CellId(int i) { return static_cast<PileId>(kPileWaste + i); }

}  // namespace

TCFreecell::TCFreecell()
    : TCCardGame(GameFreecell, {&gFreecellLastAutothrow, &gFreecellTutorial, &gFreecellDragStart,
                                &gFreecellSuppressUp}) {
  glides.drop = kGlideMs;
  glides.undo = 100;
  glides.automatic = kGlideMs;
  glides.lesson = 450;
  SetUpTable(kBackgroundJpeg);
  if (gDeck) gDeck->Reset();
  for (int i = 0; i < kFreecellColumns; ++i) tableau[i] = &Column(i);
  for (int i = 0; i < 4; ++i) foundations[i] = &FoundationPile(i);
  for (int i = 0; i < kFreecellCells; ++i) cells[i] = &Pile(CellId(i));
  BuildScreen(1, 1);
}

std::vector<PileDecl> TCFreecell::Piles() const {
  // Declared columns, cells, foundations: the piles never overlap, and a release looks at the
  // foundations first, then the cells, then the columns.
  std::vector<PileDecl> piles;
  for (int i = 0; i < kFreecellColumns; ++i) {
    piles.push_back({.role = PileRole::Tableau,
                     .id = TableauId(i),
                     .x = 8 + 99 * i,
                     .y = 152,
                     .up = {0, kColumnFan},
                     .capacity = kFreecellColumnCapacity,
                     .shown = kFreecellColumnCapacity,
                     .rule = BuildRule::DownAltColour,
                     .maxY = 596});
  }
  for (int i = 0; i < kFreecellCells; ++i) {
    piles.push_back({.role = PileRole::Cell,
                     .id = CellId(i),
                     .x = 8 + 95 * i,
                     .y = 8,
                     .capacity = 1,
                     .rule = BuildRule::OneCard,
                     .peekable = false});
  }
  for (int i = 0; i < 4; ++i) {
    piles.push_back({.role = PileRole::Foundation,
                     .id = FoundationId(i),
                     .x = 420 + 95 * i,
                     .y = 8,
                     .rule = BuildRule::UpInSuit,
                     .baseRank = RankAce,
                     .baseSuit = i,
                     .peekable = false});
  }
  return piles;
}

PileDecl TCFreecell::HandDecl() const {
  // The fan becomes a column's at the first deal.
  return {.x = 8, .y = 8, .shown = 26, .maxX = 800, .maxY = 600};
}

std::vector<PileId> TCFreecell::SavedOrder() const {
  std::vector<PileId> ids;
  for (int i = 0; i < kFreecellColumns; ++i) ids.push_back(TableauId(i));
  for (int i = 0; i < 4; ++i) ids.push_back(FoundationId(i));
  for (int i = 0; i < kFreecellCells; ++i) ids.push_back(CellId(i));
  return ids;
}

ScoreRules TCFreecell::Scoring() const {
  return {.key = "Freecell", .start = 0, .min = 0, .max = 99999, .lowIsBetter = 1};
}

bool TCFreecell::Expert() const { return gPrefs.Variant[GameFreecell] != 0; }

int TCFreecell::ColumnIndex(const TCPile* pile) const {
  for (int i = 0; i < kFreecellColumns; ++i) {
    if (tableau[i] == pile) return i;
  }
  return -1;
}

bool TCFreecell::IsFoundation(const TCPile* pile) const {
  return std::find(foundations, foundations + 4, pile) != foundations + 4;
}

bool TCFreecell::IsCell(const TCPile* pile) const {
  return std::find(cells, cells + kFreecellCells, pile) != cells + kFreecellCells;
}

TCPile* TCFreecell::Place(int place) const {
  if (place >= 0 && place < kFreecellColumns) return tableau[place];
  if (place >= kFreecellColumns && place < kFreecellPlaces) return cells[place - kFreecellColumns];
  return nullptr;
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
  // The pack's top card, the last one dealt, flies first.
  for (int i = 0; i < 52; ++i) {
    hand->MoveTopAnimated(pack, *tableau[i % kFreecellColumns], kDealGlideMs, 0, kEndFaceUp);
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
}

void TCFreecell::Deal() {
  DealFromShoe();
  hand->upDx = 0;
  hand->upDy = kColumnFan;
  RunAfterMove();
}

void TCFreecell::LessonDeal() { DealFromShoe(); }

void TCFreecell::SyncShadows() const {
  const TCCard* held = nullptr;
  int heldPlace = -1;
  if (HandHeld()) {
    held = &hand->CardAt(0);
    for (int p = 0; p < kFreecellPlaces; ++p) {
      if (Place(p) == hand->source) heldPlace = p;
    }
  }
  const TCPile* columns[kFreecellColumns];
  std::copy(tableau, tableau + kFreecellColumns, columns);
  const TCPile* places[kFreecellCells];
  std::copy(cells, cells + kFreecellCells, places);
  planner.Sync(columns, places, held, heldPlace);
}

int TCFreecell::CountFreeSpaces() const {
  int free = 0;
  for (const TCTableau* column : tableau) free += column->IsEmpty() ? 1 : 0;
  for (const TCPile* cell : cells) free += cell->IsEmpty() ? 1 : 0;
  return free;
}

int TCFreecell::RunMoveCount(int s, int t) const {
  SyncShadows();
  return planner.RunMoveCount(s, t, Expert());
}

int TCFreecell::LowestFoundation() const {
  int low = RankKing;
  for (const TCFoundation* foundation : foundations) {
    if (foundation->IsEmpty()) return -1;
    low = std::min(low, foundation->Top()->rank);
  }
  return low;
}

Lift TCFreecell::LiftFrom(const TCPile& pile) const {
  // Only single cards are ever lifted, from any pile; runs move by clicks.
  return pile.IsEmpty() ? Lift::None : Lift::Top;
}

void TCFreecell::OnLifted(TCPile& pile) { gFreecellSelectedPile = IdOfPile(&pile); }

bool TCFreecell::MayDrop(const TCPile& target) const {
  if (!HandHeld() || hand->Count() != 1) return false;
  const bool direct = table.AcceptsCard(target, hand->CardAt(0));
  const int t = ColumnIndex(&target);
  const int s = ColumnIndex(HandSource());
  // A dragged card is one card; a card selected from a column may also take its run along.
  if (t < 0 || HandLive() || s < 0 || (direct && !target.IsEmpty())) return direct;
  return RunMoveCount(s, t) != 0;
}

void TCFreecell::DropOn(TCPile& target) {
  const int t = ColumnIndex(&target);
  const int s = ColumnIndex(HandSource());
  const bool direct = table.AcceptsCard(target, hand->CardAt(0));
  if (t >= 0 && s >= 0 && !HandLive() && (target.IsEmpty() || !direct)) {
    // The second click of a click-click move onto a column: the run the planner can carry.
    const int n = RunMoveCount(s, t);
    if (n == 0) return;
    if (n > 1) {
      RunMove(s, t, n);
      return;
    }
  }
  MoveCards({.from = hand->source, .to = &target, .count = 1, .glideMs = glides.drop});
}

bool TCFreecell::RunMove(int s, int t, int n) {
  PutHandBack();
  if (RunMoveCount(s, t) != n || planner.FlightCount() == 0) return false;
  std::vector<RouteLeg> legs;
  for (int i = 0; i < planner.FlightCount(); ++i) {
    const TCFlight f = planner.Flights()[i];
    legs.push_back({Place(f.from), Place(f.to)});
  }
  // The plain form's record counts from the run's foot, the general form's from the top.
  const int before = tableau[s]->Count();
  const int index = planner.Form() == RunForm::Plain ? before - n : before;
  const bool carried = MoveRoute(legs, glides.drop, index);
  SyncShadows();
  return carried;
}

bool TCFreecell::StartsAutoMoves(const TCPile& from, const TCPile& to) const {
  // A card taken down from its foundation stays where it is put, unless it was clicked onto
  // a column.
  if (!IsFoundation(&from)) return true;
  if (IsCell(&to)) return false;
  return !HandLive();
}

bool TCFreecell::ReleaseAt(TCPile& pile) {
  // A release with nothing held over a foundation or a cell lifts its card.
  if (!HandHeld() && !pile.IsEmpty() && (IsFoundation(&pile) || IsCell(&pile))) {
    const TCPoint p = pile.CardPosition(0);
    LiftTopCard(pile, p.x + pile.cardWidth / 2, p.y + pile.cardHeight / 2, false);
  }
  return false;
}

bool TCFreecell::DoubleClick(TCPile& pile) {
  const bool column = ColumnIndex(&pile) >= 0;
  if (!column && !IsCell(&pile)) return false;
  PutHandBack();
  if (pile.IsEmpty()) return false;
  const TCCard card = *pile.Top();
  const int low = LowestFoundation();
  bool cellsFull = true;
  for (const TCPile* cell : cells) cellsFull = cellsFull && !cell->IsEmpty();
  // A column's card goes up when it is safe (at most two above the lowest foundation) or
  // when no cell is left; otherwise it waits in the first free cell.
  const bool safe = !column || card.rank <= low + 2 || cellsFull;
  TCPile* target = nullptr;
  for (TCFoundation* foundation : foundations) {
    if (target == nullptr && safe && table.AcceptsCard(*foundation, card)) target = foundation;
  }
  for (TCPile* cell : cells) {
    if (target == nullptr && column && cell->IsEmpty()) target = cell;
  }
  if (target == nullptr) {
    const TCPoint p = pile.CardPosition(0);
    LiftTopCard(pile, p.x + pile.cardWidth / 2, p.y + pile.cardHeight / 2, true);
    return false;
  }
  // The record's index: a column's count after the move less one for a card sent up (a byte,
  // so an emptied column gives 255), its count after the move for a card sent to a cell, and 1
  // for a cell's card.
  int index = kRecordAsGame;
  if (!column) index = 1;
  if (column && IsFoundation(target)) index = (pile.Count() - 2) & 0xFF;
  return MoveCards({.from = &pile,
                    .to = target,
                    .count = 1,
                    .glideMs = glides.drop,
                    .face = kFaceAsFlown,
                    .index = index});
}

AutoPass TCFreecell::AutoMovePass() {
  if (gPrefs.Autothrow == 0) return AutoPass::Nothing;
  const int low = LowestFoundation();
  bool changed = false;
  std::vector<TCPile*> order(cells, cells + kFreecellCells);
  order.insert(order.end(), tableau, tableau + kFreecellColumns);
  for (TCPile* pile : order) {
    if (pile->IsEmpty() || HandSource() == pile) continue;
    const TCCard card = *pile->Top();
    TCFoundation* foundation = foundations[card.suit & 3];
    if (card.rank > low + 2 || !table.AcceptsCard(*foundation, card)) continue;
    changed =
        MoveCards({.from = pile, .to = foundation, .count = 1, .glideMs = glides.automatic}) ||
        changed;
  }
  return changed ? AutoPass::Changed : AutoPass::Nothing;
}

bool TCFreecell::IsWon() const { return LowestFoundation() == RankKing; }

bool TCFreecell::Stuck() const {
  if (CountFreeSpaces() != 0) return false;
  std::vector<const TCPile*> sources(tableau, tableau + kFreecellColumns);
  sources.insert(sources.end(), cells, cells + kFreecellCells);
  for (const TCPile* from : sources) {
    const TCCard card = *from->Top();
    if (table.AcceptsCard(*foundations[card.suit & 3], card)) return false;
    for (const TCTableau* to : tableau) {
      if (to != from && table.AcceptsCard(*to, card)) return false;
    }
  }
  return true;
}

void TCFreecell::AfterAutoMoves() {
  SyncShadows();
  if (gScoreKeeper.IsFinished() || !Stuck()) return;
  // A notice only: the game stays on the table and undo still works.
  PlayEffect(LoseGame, 1, 0);
  ShowMessage(kStuckNotice, "");
}
