// Spiderette: its table, deal and row deal, the run rule of both rule sets, scoring, the
// automatic turn-overs, the carrying up of finished suits with the suit sort, and the undo of
// the records the kit's replay does not reverse.
#include "games/Spiderette.h"

#include <algorithm>
#include <string>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/FanFit.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "render/TdaImage.h"

// The statics of the game class, at their program-start values.
int gSpideretteLastAutothrow = -1;
TutorialState gSpideretteTutorial;

namespace {

constexpr int kBackgroundJpeg = 265;
constexpr int kMarkTda = 270;
constexpr int kMarkX = 20;
constexpr int kMarkY = 40;
constexpr int kFanDy = 21;
constexpr int kTableBottom = 600;
// Cards in one row deal, one for each column; not a number of rows.
constexpr int kRowsDealt = 7;
constexpr int kSuitCards = 13;
constexpr std::uint32_t kDealGlideMs = 10;
constexpr std::uint32_t kRowGlideMs = 100;
constexpr const char* kEmptyColumnMessage = "All stacks must have at least one card.";

}  // namespace

// Non-zero selects the stricter rule set: RunAt() then lifts runs of one suit only, and scores go
// under their own key. MayDrop() ignores suits in both.
bool TCSpiderette::Full() const { return gPrefs.Variant[GameSpiderette] != 0; }

TCSpiderette::TCSpiderette()
    : TCCardGame(GameSpiderette, {&gSpideretteLastAutothrow, &gSpideretteTutorial}) {
  SetUpTable(kBackgroundJpeg);
  for (int i = 0; i < 7; ++i) tableau[i] = &Column(i);
  stock = &Pile(kPileStock);
  foundation = &FoundationPile(0);
  glides.drop = 100;
  glides.undo = 50;
  glides.automatic = 100;
  glides.lesson = 300;
  BuildScreen(1, 1);
}

std::vector<PileDecl> TCSpiderette::Piles() const {
  std::vector<PileDecl> piles;
  for (int i = 0; i < 7; ++i) {
    piles.push_back({.role = PileRole::Tableau,
                     .id = TableauId(i),
                     .x = 108 + 100 * i,
                     .y = 8,
                     .down = {0, 5},
                     .up = {0, kFanDy},
                     .capacity = 52,
                     .shown = 52,
                     .rule = BuildRule::DownAnySuit,
                     .maxY = kTableBottom});
  }
  piles.push_back(
      {.role = PileRole::Foundation, .id = FoundationId(0), .x = 8, .y = 152, .maxY = 600});
  piles.push_back({.role = PileRole::Stock, .id = kPileStock, .x = 8, .y = 8});
  return piles;
}

PileDecl TCSpiderette::HandDecl() const {
  return {.x = 8, .y = 8, .down = {0, 5}, .up = {0, kFanDy}, .shown = 13};
}

std::vector<PileId> TCSpiderette::SavedOrder() const {
  std::vector<PileId> ids = {kPileStock};
  for (int i = 0; i < 7; ++i) ids.push_back(TableauId(i));
  ids.push_back(FoundationId(0));
  return ids;
}

// The limits 0 and 999 are repeated as clamps in UndoOwn() and UndoScoreFallback(); change them
// together.
ScoreRules TCSpiderette::Scoring() const {
  return {
      .key = std::string("Spiderette") + (Full() ? "F" : "B"), .start = 0, .min = 0, .max = 999};
}

void TCSpiderette::DrawBackground() {
  if (gBackground == nullptr || Background() == nullptr || !Background()->HasPixels()) return;
  TCCardGame::DrawBackground();
  render::TDAImage mark(static_cast<std::uint16_t>(kMarkTda));
  if (!mark.IsEmpty()) mark.DrawFrame(*gBackground, 1, kMarkX, kMarkY);
}

// Row r begins with a face-up card on column r and goes on face down to column 6, so column c ends
// with c + 1 cards, the top one face up. That takes 7 + 6 + 5 + 4 + 3 + 2 + 1 = 28 cards and
// leaves 24 in the stock.
void TCSpiderette::Deal() {
  for (int i = 0; i < 52; ++i) stock->Push(gDeck->Deal());
  stock->Layout();
  PlayEffect(DealCard, -1, 0);
  for (int row = 0; row < 7; ++row) {
    for (int c = row; c < 7; ++c) {
      const bool up = row == c;
      hand->MoveTopAnimated(*stock, *tableau[c], kDealGlideMs, up ? kSqueezeX : 0,
                            up ? kEndFaceUp : kEndFaceDown);
      hand->SetSource(nullptr);
    }
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
}

// Deals one stock card face up to each column from the left. The 24 cards left by the deal make
// three rows of seven and a last one of three, which reaches columns 0 to 2; even that one is
// refused while a column is empty.
void TCSpiderette::DealRow() {
  PutHandBack();
  if (stock->IsEmpty()) return;
  for (const TCTableau* column : tableau) {
    if (column->IsEmpty()) {
      ShowMessage(kEmptyColumnMessage, "");
      return;
    }
  }
  // Comes after the refusals and before ApplyScore(), so that scoreBefore holds the score from
  // before the row.
  BeginAction();
  const int n = std::min(kRowsDealt, stock->Count());
  int dealt = 0;
  for (int c = 0; c < n; ++c) {
    PlayEffect(FlipCard, 1, 0);
    if (hand->MoveTopAnimated(*stock, *tableau[c], kRowGlideMs, kSqueezeX, kEndFaceUp) == 0) {
      PutHandBack();
      break;
    }
    hand->SetSource(nullptr);
    ++dealt;
  }
  // The whole row is one record naming column 0; UndoOwn() finds the other columns from the count.
  // It is written after the loop because a failed flight can cut the row short.
  if (dealt > 0) Record(*stock, stock->Count(), dealt, *tableau[0], false, ApplyScore(-dealt));
  RefitFans();
  RepaintMainWindow();
}

void TCSpiderette::RefitFans() {
  for (TCTableau* column : tableau) FitFanAbove(*column, kTableBottom, kFanDy);
  if (HandHeld()) FitFanAbove(*hand, kTableBottom, kFanDy);
}

// Counts the cards a press takes, from the top card back toward the pressed one, and stops where
// the order breaks. With 9, 8, 6, 5 face up and a press on the 9, n is 4: the 5 fits the 6 and k
// becomes 2, the 6 does not fit the 8, so 2 is returned.
int TCSpiderette::RunAt(const TCPile& column, int x, int y) const {
  if (column.IsEmpty() || !column.Top()->faceUp) return 0;
  const int n = column.FaceUpCountAt(x, y);
  int k = 1;
  while (k < n) {
    const TCCard& upper = column.CardAt(column.Count() - k);
    const TCCard& lower = column.CardAt(column.Count() - k - 1);
    if (!lower.faceUp || upper.rank != lower.rank - 1) break;
    if (Full() && upper.suit != lower.suit) break;
    ++k;
  }
  return k;
}

Lift TCSpiderette::LiftFrom(const TCPile& pile) const {
  if (!Is(pile, PileRole::Tableau) || pile.IsEmpty()) return Lift::None;
  // A face-down top card is turned over by the release; it is never lifted.
  return pile.Top()->faceUp ? Lift::Counted : Lift::SoundOnly;
}

void TCSpiderette::OnLifted(TCPile& pile) {
  // The run keeps the spacing it had in its column.
  hand->upDy = pile.upDy;
}

bool TCSpiderette::MayDrop(const TCPile& target) const {
  // Only face-up runs from the columns go on a column.
  if (!HandHeld() || !Is(target, PileRole::Tableau) || !HandShowsHints()) return false;
  if (hand->source == nullptr || !Is(*hand->source, PileRole::Tableau)) return false;
  if (target.IsEmpty()) return true;
  // Card 0 of the hand is the highest of its run: a run that starts with a 7 goes on an 8 of
  // whatever suit.
  return target.Top()->faceUp && target.Top()->rank == hand->CardAt(0).rank + 1;
}

void TCSpiderette::DropOn(TCPile& target) {
  BeginAction();
  TCCardGame::DropOn(target);
}

bool TCSpiderette::ReleaseAt(TCPile& pile) {
  if (&pile == stock) {
    if (!HandLive() && !stock->IsEmpty()) DealRow();
    return false;
  }
  // Only a column whose top card was face down at the press is turned: a card the press
  // lifted off a face-down one stays selected.
  if (!Is(pile, PileRole::Tableau) || pile.IsEmpty() || pile.Top()->faceUp) return false;
  if (HandHeld()) return false;
  BeginAction();
  TurnOver(pile, true, true, pile.Count());
  return false;
}

void TCSpiderette::StockAction() {
  if (!stock->IsEmpty()) DealRow();
}

// A move from a pile to itself stands for a card turned over, worth 10. Row deals and carried
// suits get 0 here because DealRow() and CarryUp() apply their own points.
int TCSpiderette::ScoreOf(const TCPile& from, const TCPile& to, int) const {
  if (&from == &to) return 10;
  if (Is(from, PileRole::Tableau) && Is(to, PileRole::Tableau)) return -1;
  return 0;
}

void TCSpiderette::BeginAction() { scoreBefore = gScoreKeeper.GetScore(); }

// Returns the change since the move, not the old score: 42 now and 32 in the record give 10.
int TCSpiderette::UndoScoreFallback(const TCMove& move) {
  // The record keeps the score before the move.
  return gScoreKeeper.GetScore() - std::clamp(static_cast<int>(move.extra), 0, 999);
}

int TCSpiderette::ColumnIndex(int id) const {
  const int i = id - TableauId(0);
  return i >= 0 && i < 7 ? i : -1;
}

// Accepts three shapes: a dealt row (stock to column 0, 1 to 7 cards), a carried suit (column to
// foundation, exactly 13), and column to column, which may be the same column when a card was
// turned over.
bool TCSpiderette::RecordFits(const TCMove& move) const {
  if (move.from == kPileStock) {
    return move.to == TableauId(0) && move.count >= 1 && move.count <= kRowsDealt;
  }
  if (ColumnIndex(move.from) < 0) return false;
  if (move.to == FoundationId(0)) return move.count == kSuitCards;
  return ColumnIndex(move.to) >= 0 && move.count >= 1;
}

// Reverses row deals and carried suits, and leaves other records to the kit. In both branches the
// checks come before the first card moves, so a refusal leaves the table as it was.
OwnUndo TCSpiderette::UndoOwn(const TCMove& move) {
  const bool rowDealt = move.from == kPileStock;
  const bool carried = move.to == FoundationId(0);
  if (!rowDealt && !carried) return OwnUndo::NotOwn;
  if (!RecordFits(move)) return OwnUndo::Refused;
  const int n = move.count;
  if (rowDealt) {
    // The row's cards are the tops of the first n columns.
    if (stock->Count() + n > stock->capacity) return OwnUndo::Refused;
    for (int c = 0; c < n; ++c) {
      if (tableau[c]->IsEmpty()) return OwnUndo::Refused;
    }
    // Runs from right to left: column 0 was dealt the stock's top card first, so its card must go
    // back last to lie on top again.
    for (int c = n - 1; c >= 0; --c) {
      tableau[c]->MoveTopTo(*stock, 1, false);
      stock->Top()->TurnFaceDown();
      tableau[c]->Layout();
      tableau[c]->dirty = 1;
    }
    stock->Layout();
    stock->dirty = 1;
  } else {
    TCTableau& column = *tableau[ColumnIndex(move.from)];
    if (foundation->Count() < n || column.Count() + n > column.capacity) return OwnUndo::Refused;
    // The Ace was carried first and the King last, so taking cards off the foundation's top puts
    // the King at the bottom of the column again.
    for (int i = 0; i < n; ++i) foundation->MoveTopTo(column, 1, false);
    for (int i = 0; i < column.Count(); ++i) column.cards[static_cast<std::size_t>(i)].TurnFaceUp();
    column.Layout();
    column.dirty = 1;
    foundation->Layout();
    foundation->dirty = 1;
  }
  // Back to the score before the move, a win's bonus after the last carry included.
  gScoreKeeper.SetScore(std::clamp(static_cast<int>(move.extra), 0, 999));
  return OwnUndo::Undone;
}

bool TCSpiderette::UndoKeepsScore(const TCMove& move) const {
  // A dealt row and a carried suit set the score back themselves.
  return move.from == kPileStock || move.to == FoundationId(0);
}

void TCSpiderette::Undo() {
  TCCardGame::Undo();
  RefitFans();
  RepaintMainWindow();
}

void TCSpiderette::AfterLoad() {
  // Undo trusts the records to name what this game makes; a history with one that does not
  // fit is not kept (the table itself was checked as it was read).
  bool fits = true;
  for (const TCMove* move = history->Oldest(); move != nullptr; move = move->Newer()) {
    fits = fits && RecordFits(*move);
  }
  if (!fits) history->Clear();
  RefitFans();
}

// True for King to Ace and nothing else: index 0 must be rank 12 and index 12 rank 0. A finished
// run lying on other cards does not count; suits are left to IsOneSuit().
bool TCSpiderette::IsCompleteRun(const TCPile& column) const {
  if (column.Count() != kSuitCards) return false;
  for (int i = 0; i < kSuitCards; ++i) {
    if (column.CardAt(i).rank != RankKing - i) return false;
  }
  return true;
}

bool TCSpiderette::IsOneSuit(const TCPile& column) const {
  for (int i = 1; i < column.Count(); ++i) {
    if (column.CardAt(i).suit != column.CardAt(0).suit) return false;
  }
  return true;
}

void TCSpiderette::CarryUp(TCTableau& column) {
  BeginAction();
  // Recorded before the cards fly, while the column can still be counted: RecordFits() accepts a
  // carried suit only with 13 cards.
  Record(column, 0, column.Count(), *foundation, true, ApplyScore(50));
  while (!column.IsEmpty()) {
    PlayEffect(FlipCard, 1, 0);
    if (hand->MoveTopAnimated(column, *foundation, glides.automatic, kSqueezeX, kEndFaceDown) ==
        0) {
      PutHandBack();
      break;
    }
    hand->SetSource(nullptr);
  }
  column.dirty = 1;
  foundation->dirty = 1;
}

// Swaps the cards from index `level` to the top between two runs, by way of the empty column: n is
// 1 at level 12, just the Aces, and 12 at level 1, all but the Kings. A failed move stops the ones
// after it.
bool TCSpiderette::Exchange(TCTableau& a, TCTableau& b, TCTableau& parking, int level) {
  const int n = kSuitCards - level;
  auto move = [&](TCTableau& from, TCTableau& to) {
    BeginAction();
    return MoveCards({.from = &from, .to = &to, .count = n, .glideMs = glides.automatic});
  };
  return move(b, parking) && move(a, b) && move(parking, a);
}

// Regroups complete runs of mixed suits into runs of one suit, starting at the Ace end. Level 12
// brings each Ace onto the two of its suit, level 11 each two with its Ace onto the three, and so
// on up to the King, so the cards moved together already share a suit. It needs an empty column
// for parking and does nothing if another column is not a complete run.
void TCSpiderette::SortSuits() {
  std::vector<TCTableau*> runs;
  TCTableau* parking = nullptr;
  for (TCTableau* column : tableau) {
    if (column->IsEmpty()) {
      if (parking == nullptr) parking = column;
    } else if (IsCompleteRun(*column)) {
      runs.push_back(column);
    } else {
      return;
    }
  }
  if (parking == nullptr) return;
  auto suitAt = [](const TCPile& run, int level) { return run.CardAt(level).suit; };
  for (int level = kSuitCards - 1; level >= 1; --level) {
    // Each exchange makes one more run match at this level, so a few scans are enough.
    for (std::size_t scan = 0; scan <= runs.size(); ++scan) {
      bool exchanged = false;
      for (TCTableau* a : runs) {
        const int s = suitAt(*a, level);
        if (s == suitAt(*a, level - 1)) continue;
        TCTableau* b = nullptr;
        for (TCTableau* other : runs) {
          // If a ends in the two of hearts and the ace of spades, b is the run with the two of
          // spades; swapping the Aces completes b at this level.
          if (other != a && suitAt(*other, level - 1) == s) b = other;
        }
        if (b == nullptr) continue;
        if (!Exchange(*a, *b, *parking, level)) return;
        exchanged = true;
      }
      if (!exchanged) break;
    }
  }
}

AutoPass TCSpiderette::AutoMovePass() {
  // A lifted run would make its column look shorter, or empty, to the checks below.
  PutHandBack();
  RefitFans();
  if (gPrefs.Autothrow != 0) {
    for (TCTableau* column : tableau) {
      if (column->IsEmpty() || column->Top()->faceUp) continue;
      BeginAction();
      TurnOver(*column, true, true, column->Count());
      return AutoPass::Changed;
    }
  }
  int complete = 0;
  bool blocked = false;
  bool carried = false;
  for (TCTableau* column : tableau) {
    if (column->IsEmpty()) continue;
    if (IsCompleteRun(*column)) {
      ++complete;
      if (IsOneSuit(*column)) {
        CarryUp(*column);
        carried = true;
        continue;
      }
    }
    blocked = true;
  }
  // Four complete runs are all 52 cards, so what blocks here is a run of mixed suits. Suits
  // carried up in the loop above count among the four.
  if (blocked && complete == 4 && gPrefs.Autothrow != 0) {
    SortSuits();
    for (TCTableau* column : tableau) {
      if (IsCompleteRun(*column) && IsOneSuit(*column)) {
        CarryUp(*column);
        carried = true;
      }
    }
  }
  // `carried` keeps the bonus from being paid again on a later pass over a won table. UndoOwn()
  // takes the bonus back by restoring the score from before the last carry.
  if (carried && foundation->Count() == 52) ApplyScore(100);
  return AutoPass::Nothing;
}

bool TCSpiderette::IsWon() const { return foundation->Count() == 52; }
