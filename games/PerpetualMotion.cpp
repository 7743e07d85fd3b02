// Perpetual Motion: its table, the deal onto the draw pile, dealing four, moves to the left,
// discards of four, the re-deal, the F9 play, hints, and the undo of its own records.
#include "games/PerpetualMotion.h"

#include <algorithm>
#include <array>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "platform/Messages.h"
#include "platform/VirtualKeys.h"
#include "render/TdaImage.h"

// The statics of the game class, at their program-start values.
int gPerpetualMotionCardsLeft = 52;
int gPerpetualMotionLastAutothrow = -1;
int gPerpetualMotionAutoPlay = 0;
int gPerpetualMotionSourceColumn = 0;
TCPoint gPerpetualMotionDragStart;
int gPerpetualMotionSuppressUp = 0;
TutorialState gPerpetualMotionTutorial;

namespace {

constexpr int kBackgroundJpeg = 263;
constexpr int kMarkTda = 270;
constexpr int kMarkX = 570;
constexpr int kMarkY = 40;
// This pile holds cards only while Redeal runs; it is filled and emptied again there.
constexpr PileId kRedealPileId = kPileReserve;
constexpr std::uint32_t kFlightMs = 100;
constexpr std::uint32_t kGatherMs = 200;
// Both amounts are used in two places, when the play scores and in ScoreOf, so the two stay in
// step.
constexpr int kDiscardScore = 100;
constexpr int kRedealScore = -10;

// Whether the player asked the F9 play to stop: a key released, or the window asked to close.
bool StopAsked() {
  platform::Window* window = platform::MainWindow();
  // The quit message belongs to the thread and not to a window, so it is looked for with a null
  // window.
  return platform::MessageWaiting(window, platform::WmKeyUp) ||
         platform::MessageWaiting(window, platform::WmClose) ||
         platform::MessageWaiting(nullptr, platform::WmQuit);
}

// The order in which a discard's four cards fly: the dragged card's column first, then the
// others left to right (a click discards left to right).
std::array<int, 4> DiscardOrder(int firstColumn) {
  // For column 2 the order is 2, 0, 1, 3. The column must lie in 0 to 3: with another value no
  // index is skipped and k would run past the end of the array. Both callers pass a value in that
  // range.
  std::array<int, 4> order{firstColumn};
  for (int i = 0, k = 1; i < 4; ++i) {
    if (i != firstColumn) order[static_cast<std::size_t>(k++)] = i;
  }
  return order;
}

}  // namespace

TCPerpetualMotion::TCPerpetualMotion()
    : TCCardGame(GamePerpetualMotion, {&gPerpetualMotionLastAutothrow, &gPerpetualMotionTutorial,
                                       &gPerpetualMotionDragStart, &gPerpetualMotionSuppressUp}) {
  glides.drop = kFlightMs;
  glides.lesson = 300;
  SetUpTable(kBackgroundJpeg);
  // The rest of the class tells piles apart by comparing with these pointers, so they have to be
  // the kit's own piles.
  for (int i = 0; i < 4; ++i) tableau[i] = &Column(i);
  stock = &Pile(kPileStock);
  discard = &Pile(kPileWaste);
  redealPile = &Pile(kRedealPileId);
  BuildScreen(1, 1);
}

std::vector<PileDecl> TCPerpetualMotion::Piles() const {
  // The deck may not be loaded yet, so a card size of 88 by 132 stands in; the re-deal pile is
  // then centred at 356, 234. Redeal sets its x again from the number of cards.
  const int w = gDeck && gDeck->cardWidth > 0 ? gDeck->cardWidth : 88;
  const int h = gDeck && gDeck->cardHeight > 0 ? gDeck->cardHeight : 132;
  std::vector<PileDecl> piles;
  for (int i = 0; i < 4; ++i) {
    piles.push_back({.role = PileRole::Tableau,
                     .id = TableauId(i),
                     .x = 58 + 100 * i,
                     .y = 8,
                     .down = {0, 5},
                     .up = {0, 5},
                     .capacity = 52,
                     .shown = 52,
                     .baseRank = RankKing,
                     .maxY = 600});
  }
  piles.push_back({.role = PileRole::Reserve,
                   .id = kRedealPileId,
                   .x = 400 - w / 2,
                   .y = 300 - h / 2,
                   .up = {5, 0},
                   .capacity = 52,
                   .shown = 52,
                   .maxX = 558,
                   .peekable = false});
  piles.push_back({.role = PileRole::Stock,
                   .id = kPileStock,
                   .x = 558,
                   .y = 8,
                   .down = {0, 5},
                   .up = {0, 5},
                   .capacity = 52,
                   .shown = 52,
                   .maxY = 600,
                   .peekable = false});
  piles.push_back({.role = PileRole::Waste,
                   .id = kPileWaste,
                   .x = 658,
                   .y = 8,
                   .up = {0, 5},
                   .capacity = 52,
                   .shown = 52,
                   .maxY = 600,
                   .peekable = false});
  return piles;
}

PileDecl TCPerpetualMotion::HandDecl() const {
  return {.x = 58, .y = 8, .down = {0, 5}, .up = {0, 5}, .capacity = 52, .shown = 52};
}

std::vector<PileId> TCPerpetualMotion::SavedOrder() const {
  return {kPileStock,   kRedealPileId, kPileWaste,  TableauId(0),
          TableauId(1), TableauId(2),  TableauId(3)};
}

ScoreRules TCPerpetualMotion::Scoring() const {
  return {.key = "Perpetual Motion", .start = 0, .min = 0, .max = 9999};
}

// The count is set before the drawing, because DrawBackground picks the frame of the mark from it.
void TCPerpetualMotion::ResetDeal() {
  gPerpetualMotionCardsLeft = 52;
  gPerpetualMotionSourceColumn = 0;
  DrawBackground();
}

void TCPerpetualMotion::AfterLoad() {
  // The mark shows the loaded table at once, not the table before the load.
  gPerpetualMotionSourceColumn = 0;
  // The count has to be brought up to date before DrawBackground reads it.
  UpdateCardsLeft();
  DrawBackground();
}

void TCPerpetualMotion::DrawBackground() {
  if (gBackground == nullptr || Background() == nullptr || !Background()->HasPixels()) return;
  // The base class paints first and the mark goes on top; the other way round the mark would be
  // covered.
  TCCardGame::DrawBackground();
  render::TDAImage mark(static_cast<std::uint16_t>(kMarkTda));
  if (!mark.IsEmpty()) {
    mark.DrawFrame(*gBackground, gPerpetualMotionCardsLeft == 0 ? 1 : 0, kMarkX, kMarkY);
  }
}

// Gives -1 for a pile outside the tableau, a null pointer included. Callers use that as their test
// for a tableau pile.
int TCPerpetualMotion::ColumnOf(const TCPile* pile) const {
  for (int i = 0; i < 4; ++i) {
    if (pile == tableau[i]) return i;
  }
  return -1;
}

void TCPerpetualMotion::UpdateCardsLeft() {
  // A held card has left its pile, so it is added here; otherwise lifting the last card would look
  // like an empty table.
  int left = stock->Count() + (HandHeld() ? hand->Count() : 0);
  for (const TCTableau* column : tableau) left += column->Count();
  // Compared before the static is overwritten. The mark has just two frames, so a redraw is needed
  // only when the count reaches zero or leaves it, not when it goes from 52 to 48.
  const bool markChanges = (left == 0) != (gPerpetualMotionCardsLeft == 0);
  gPerpetualMotionCardsLeft = left;
  if (markChanges) RedrawPlace(*stock);
}

// All 52 cards go onto the draw pile and the tableau stays empty; the first four are dealt later
// by DealFour. Repainting after each card lets the pile be seen growing.
void TCPerpetualMotion::Deal() {
  PlayEffect(DealCard, -1, 0);
  for (int i = 0; i < 52; ++i) {
    stock->Push(gDeck->Deal());
    stock->Layout();
    RepaintMainWindow();
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
  stock->Layout();
}

int TCPerpetualMotion::DealFour() {
  int dealt = 0;
  // A held draw pile card counts as the first of the four, so the loop below starts at pile 1. A
  // card held from elsewhere goes back first, since the hand is needed for the flights.
  if (HandSource() == stock) {
    // The card the press lifted flies first, turning over on its way.
    PlayEffect(DealCard, 1, 0);
    if (!hand->backgroundSaved) hand->SaveBackground();
    hand->AnimateTo(*tableau[0], kFlightMs, kSqueezeX);
    TCCard card = hand->Remove(0);
    card.TurnFaceUp();
    tableau[0]->Push(card);
    tableau[0]->Layout();
    tableau[0]->dirty = 1;
    hand->Clear();
    hand->SetSource(nullptr);
    hand->backgroundSaved = 0;
    dealt = 1;
  } else {
    PutHandBack();
  }
  for (; dealt < 4 && !stock->IsEmpty(); ++dealt) {
    PlayEffect(DealCard, 1, 0);
    hand->MoveTopAnimated(*stock, *tableau[dealt], kFlightMs, kSqueezeX, kEndFaceUp);
    hand->SetSource(nullptr);
  }
  stock->Layout();
  stock->dirty = 1;
  // One record covers the whole deal and names only pile 0. UndoOwn works out the other piles from
  // the count: with 3 dealt, it takes one card each from piles 2, 1 and 0.
  if (dealt > 0) Record(*stock, stock->Count(), dealt, *tableau[0], true, 0);
  RepaintMainWindow();
  return dealt;
}

// Pile 0 has nothing to its left, so only 1 to 3 are accepted. The hand is emptied first so that
// the tops compared are the real ones. The search runs from pile 0: with tops 7, 7, 2, 7, the card
// of pile 3 goes to pile 0.
bool TCPerpetualMotion::MoveToLeft(int i) {
  PutHandBack();
  if (i < 1 || i > 3 || tableau[i]->IsEmpty()) return false;
  const int rank = tableau[i]->Top()->rank;
  for (int j = 0; j < i; ++j) {
    if (tableau[j]->IsEmpty() || tableau[j]->Top()->rank != rank) continue;
    return MoveCards({.from = tableau[i],
                      .to = tableau[j],
                      .glideMs = kFlightMs,
                      .face = kFaceAsFlown,
                      .scored = false});
  }
  return false;
}

bool TCPerpetualMotion::FourOfOneRank() const {
  int rank = -1;
  for (const TCTableau* column : tableau) {
    // When the held card came from this pile, it is compared in place of the card beneath it. A
    // pile whose only card is held therefore still counts as showing a rank.
    const TCCard* top = HandSource() == column ? &hand->CardAt(0) : column->Top();
    if (top == nullptr || (column->IsEmpty() && HandSource() != column)) return false;
    if (rank >= 0 && top->rank != rank) return false;
    rank = top->rank;
  }
  return true;
}

// Expects that FourOfOneRank has just held, as it does not check the tops itself. The column whose
// card is in the hand flies from where the hand is; the others fly from their piles.
void TCPerpetualMotion::SendFour(int firstColumn) {
  firstColumn = std::clamp(firstColumn, 0, 3);
  PlayEffect(DropCard, 4, 0);
  for (const int i : DiscardOrder(firstColumn)) {
    if (HandSource() == tableau[i]) {
      hand->DropAnimated(*discard, kFlightMs, 0, kEndFaceUp);
      hand->Clear();
      hand->SetSource(nullptr);
      hand->backgroundSaved = 0;
    } else {
      hand->MoveTopAnimated(*tableau[i], *discard, kFlightMs, 0, kEndFaceUp);
      hand->SetSource(nullptr);
    }
    tableau[i]->Layout();
    tableau[i]->dirty = 1;
  }
  discard->Layout();
  const int applied = ApplyScore(kDiscardScore);
  // The first column is kept on the record, so that an undo puts every card back on its pile.
  recordExtra = static_cast<std::uint32_t>(firstColumn);
  Record(*tableau[0], tableau[0]->Count(), 4, *discard, false, applied);
  // RecordExtra hands this field to each record, so it is cleared for the records that follow.
  recordExtra = 0;
  gPerpetualMotionSourceColumn = 0;
  RepaintMainWindow();
}

// The held card goes back before the test, so all four cards then leave from their piles, left to
// right.
bool TCPerpetualMotion::DiscardFours() {
  PutHandBack();
  if (!FourOfOneRank()) return false;
  SendFour(0);
  return true;
}

// Call it only with an empty draw pile: the last record takes its card count from the whole stock.
// Each gathering hop gets its own record without a score, and the turn into the stock carries the
// penalty, so an undo can go back through them in turn.
void TCPerpetualMotion::Redeal() {
  const int applied = ApplyScore(kRedealScore);
  PutHandBack();
  // Each hop carries along what came before. With 2, 3, 4 and 5 cards on piles 0 to 3, the hops
  // move 5, 9 and 12 cards and pile 0 ends with 14.
  for (int k = 3; k >= 1; --k) {
    TCTableau& from = *tableau[k];
    TCTableau& onto = *tableau[k - 1];
    const int n = from.Count();
    if (n == 0) continue;
    PlayEffect(SelectCard, 1, 0);
    Record(from, 0, n, onto, false, 0);
    hand->x = from.x;
    hand->y = from.y;
    from.MoveTopTo(*hand, n, false);
    from.Layout();
    from.dirty = 1;
    hand->SetSource(&from);
    hand->Layout();
    hand->SaveBackground();
    hand->AnimateTo(onto, kGatherMs, 0);
    hand->MoveTopTo(onto, n, false);
    hand->SetSource(nullptr);
    hand->Clear();
    hand->RestoreBackground();
    hand->backgroundSaved = 0;
    onto.Layout();
    onto.dirty = 1;
  }
  // The gathered cards pass through the middle of the table on their way to the draw pile.
  TCTableau& gathered = *tableau[0];
  // Centres the fan on x 400, and must run while the cards are still on pile 0, whose count it
  // uses. Twenty cards with a step of 5 and a width of 88 give 400 - 188 / 2 = 306.
  redealPile->x = 400 - (gathered.Count() * redealPile->upDx + redealPile->cardWidth) / 2;
  PlayEffect(DealCard, -1, 0);
  // Taking cards from the top turns the order round here, and the second loop turns it round
  // again. The draw pile thus keeps the order of the gathered pile, with the same card on top.
  while (!gathered.IsEmpty()) {
    TCCard card = gathered.Remove(0);
    card.TurnFaceUp();
    redealPile->Push(card);
    gathered.Layout();
    gathered.dirty = 1;
    redealPile->Layout();
    redealPile->dirty = 1;
    RepaintMainWindow();
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
  PlayEffect(DealCard, -1, 0);
  while (!redealPile->IsEmpty()) {
    TCCard card = redealPile->Remove(0);
    card.TurnFaceDown();
    stock->Push(card);
    stock->Layout();
    stock->dirty = 1;
    redealPile->Layout();
    redealPile->dirty = 1;
    RepaintMainWindow();
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
  // The centre piles lay over the tableau: everything is drawn again.
  FullRedrawMainWindow();
  Record(gathered, 0, stock->Count(), *stock, true, applied);
}

std::uint32_t TCPerpetualMotion::RecordExtra() const { return recordExtra; }

int TCPerpetualMotion::ScoreOf(const TCPile& from, const TCPile& to, int) const {
  if (&to == discard) return kDiscardScore;
  // Only the final step of a re-deal goes from pile 0 to the stock; the gathering hops fall
  // through to 0.
  if (&from == tableau[0] && &to == stock) return kRedealScore;
  return 0;
}

// The discard and the re-deal pile give nothing to the hand. The draw pile's card is lifted
// silently because OnLifted plays its own sound for it.
Lift TCPerpetualMotion::LiftFrom(const TCPile& pile) const {
  if (pile.IsEmpty()) return Lift::None;
  if (&pile == stock) return Lift::TopSilent;
  return ColumnOf(&pile) >= 0 ? Lift::Top : Lift::None;
}

void TCPerpetualMotion::OnLifted(TCPile& pile) {
  if (&pile == stock) PlayEffect(DrawCard, 1, 0);
  // Remembered so that DropOn can let the dragged card lead the discard.
  if (ColumnOf(&pile) >= 0) gPerpetualMotionSourceColumn = ColumnOf(&pile);
}

void TCPerpetualMotion::PressWithoutLift(TCPile&) { PutHandBack(); }

bool TCPerpetualMotion::MayDrop(const TCPile& target) const {
  if (Hand() != HandState::Dragged) return false;
  const TCPile* source = hand->source;
  // A draw pile card can't go to the discard, since its source is no tableau pile.
  if (&target == discard) return ColumnOf(source) >= 0 && FourOfOneRank();
  const int j = ColumnOf(&target);
  if (j < 0) return false;
  // The draw pile's card dropped on the tableau deals four.
  if (source == stock) return true;
  const int s = ColumnOf(source);
  // Cards move only leftward and only onto an equal rank, so a card from pile 2 may go to pile 0
  // or 1 but not to 3, nor onto an empty pile.
  return s > j && !target.IsEmpty() && target.Top()->rank == hand->CardAt(0).rank;
}

void TCPerpetualMotion::DropOn(TCPile& target) {
  if (&target == discard) {
    SendFour(gPerpetualMotionSourceColumn);
    return;
  }
  if (HandSource() == stock) {
    DealFour();
    return;
  }
  MoveCards({.from = hand->source, .to = &target, .glideMs = kFlightMs, .scored = false});
  gPerpetualMotionSourceColumn = 0;
}

bool TCPerpetualMotion::ReleaseAt(TCPile& pile) {
  if (&pile == stock) {
    // The draw pile deals four to a release with nothing held or with its own card, also at
    // the end of a drag.
    if (!stock->IsEmpty() || HandSource() == stock) {
      if (HandHeld() && HandSource() != stock) return false;
      DealFour();
      return true;
    }
    // The end of a drag over the empty draw pile must not cost the player a re-deal.
    if (moved) return false;
    PutHandBack();
    const bool anyCards =
        std::any_of(std::begin(tableau), std::end(tableau), [](auto* t) { return !t->IsEmpty(); });
    if (!anyCards) return false;
    Redeal();
    return true;
  }
  // The end of a drag makes no click.
  if (moved) return false;
  const int i = ColumnOf(&pile);
  if (i < 0) return false;
  // A discard is tried before a single move. With four equal tops MoveToLeft would also find a
  // match, and moving that card would break up the four.
  if (DiscardFours()) return true;
  return MoveToLeft(i);
}

bool TCPerpetualMotion::DoubleClick(TCPile& pile) {
  if (ColumnOf(&pile) >= 0) PlayEffect(SelectCard, 1, 0);
  return false;
}

void TCPerpetualMotion::StockAction() {
  if (gScoreKeeper.IsFinished()) return;
  if (stock->IsEmpty()) {
    PutHandBack();
    // With every card discarded there is nothing to gather, and a re-deal would only take points
    // off.
    if (discard->Count() == 52) return;
    Redeal();
  } else {
    DealFour();
  }
  RunAfterMove();
}

void TCPerpetualMotion::OnKeyUp(int key) {
  if (key != platform::VkF9) {
    TCCardGame::OnKeyUp(key);
    return;
  }
  // Each release of F9 switches the automatic play on or off; RunAfterMove then lets AutoMovePass
  // act on the new value.
  gPerpetualMotionAutoPlay = gPerpetualMotionAutoPlay == 0 ? 1 : 0;
  RunAfterMove();
  RepaintMainWindow();
}

bool TCPerpetualMotion::ShowsHint(const TCPile& pile) const {
  // A pile whose top card the held card, or the top of a pile to its right, may go onto.
  const int i = ColumnOf(&pile);
  if (i < 0 || pile.IsEmpty() || HandSource() == &pile) return false;
  const int rank = pile.Top()->rank;
  if (HandHeld()) {
    // The held card marks only piles to the left of its own, the same direction and rank that
    // MayDrop asks for.
    return HandShowsHints() && ColumnOf(hand->source) > i && hand->CardAt(0).rank == rank;
  }
  for (int j = 0; j < i; ++j) {
    if (!tableau[j]->IsEmpty() && tableau[j]->Top()->rank == rank) return true;
  }
  return false;
}

int TCPerpetualMotion::OnRButtonDown(int x, int y) {
  if (discard->IsEmpty() || !PointIn(discard, x, y)) return TCCardGame::OnRButtonDown(x, y);
  PeekCard(discard, x, y);
  RepaintMainWindow();
  return 1;
}

OwnUndo TCPerpetualMotion::UndoOwn(const TCMove& move) {
  // This must mirror DealFour: card i went to pile i, so taking them back from the highest pile
  // down leaves the first card dealt on top of the stock.
  if (move.from == kPileStock && move.to == kPileTableau) {
    // Four dealt: each card back face down, the last dealt first.
    const int n = std::min<int>(move.count, 4);
    for (int i = n - 1; i >= 0; --i) {
      if (tableau[i]->IsEmpty() || stock->IsFull()) continue;
      TCCard card = tableau[i]->Remove(0);
      card.TurnFaceDown();
      stock->Push(card);
      tableau[i]->Layout();
      tableau[i]->dirty = 1;
    }
    stock->Layout();
    stock->dirty = 1;
    return OwnUndo::Undone;
  }
  if (move.from == kPileTableau && move.to == kPileWaste) {
    // Four discarded: each card back on the pile it came from, the last discarded first.
    const int first = std::clamp(static_cast<int>(move.extra), 0, 3);
    // The same function that ordered the flights, walked backwards. If the discard began with
    // column 2, the order was 2, 0, 1, 3 and the cards return to 3, 1, 0, 2.
    const std::array<int, 4> order = DiscardOrder(first);
    for (int k = 3; k >= 0; --k) {
      TCTableau& column = *tableau[order[static_cast<std::size_t>(k)]];
      if (discard->IsEmpty() || column.IsFull()) continue;
      column.Push(discard->Remove(0));
      column.Layout();
      column.dirty = 1;
    }
    discard->Layout();
    discard->dirty = 1;
    return OwnUndo::Undone;
  }
  return OwnUndo::NotOwn;
}

AutoPass TCPerpetualMotion::AutoMovePass() {
  if (LessonRunning() || discard->Count() == 52) {
    // The lesson's script makes every move itself; a won game is not played on.
    if (discard->Count() == 52) gPerpetualMotionAutoPlay = 0;
    UpdateCardsLeft();
    return AutoPass::Nothing;
  }
  // A pile whose only card is being held is not taken as empty, so lifting it does not set off a
  // deal.
  const bool tableauEmpty = std::all_of(std::begin(tableau), std::end(tableau), [this](auto* t) {
    return t->IsEmpty() && HandSource() != t;
  });
  if (gPrefs.Autothrow != 0 && tableauEmpty && !stock->IsEmpty()) {
    DealFour();
    return AutoPass::Changed;
  }
  if (gPerpetualMotionAutoPlay != 0) {
    // One pass makes one play: a discard if there is one, else the first pile from the left that
    // can move, else four new cards or a re-deal. Each attempt also puts a held card back, so the
    // stock test below sees the true draw pile.
    bool played = DiscardFours();
    for (int i = 1; i < 4 && !played; ++i) {
      played = MoveToLeft(i);
      // The automatic play's card lands with a second drop sound.
      if (played) PlayEffect(DropCard, 1, 0);
    }
    if (!played) {
      if (stock->IsEmpty()) {
        Redeal();
      } else {
        DealFour();
      }
    }
    UpdateCardsLeft();
    // The win ends the automatic play.
    if (discard->Count() == 52) gPerpetualMotionAutoPlay = 0;
    // Asked after each play, because without it the automatic play could go on through re-deals
    // while the player's key waits. Returning Nothing ends the run of passes.
    if (StopAsked()) {
      FullRedrawMainWindow();
      return AutoPass::Nothing;
    }
    return AutoPass::Changed;
  }
  UpdateCardsLeft();
  return AutoPass::Nothing;
}

bool TCPerpetualMotion::IsWon() const { return discard->Count() == 52; }
