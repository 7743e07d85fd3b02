// Pyramid: its table, deal, the cover rule and the pairs, the draw and the redeal, the answers
// to the kit's rule questions, its scoring with the win bonus, and the undo of a pair.
#include "games/Pyramid.h"

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"

// The statics of the game class, at their program-start values.
TCPoint gPyramidDragStart;
int gPyramidPeekPile = -1;
int gPyramidLastAutothrow = -1;
TutorialState gPyramidTutorial;

namespace {

constexpr int kBackgroundJpeg = 264;
constexpr int kRedealMarkTda = 270;
constexpr int kRedealMarkX = 70;
constexpr int kRedealMarkY = 498;
constexpr int kCardWidth = 88;
constexpr int kPairSum = 11;   // ranks from 0: face values adding up to thirteen
constexpr int kPairScore = 5;  // each card of a pair, and a King
constexpr int kRedealScore = -100;
constexpr int kWinScore = 100;
constexpr int kClearScore = 500;

}  // namespace

TCPyramid::TCPyramid()
    : TCCardGame(GamePyramid,
                 {&gPyramidLastAutothrow, &gPyramidTutorial, &gPyramidDragStart, nullptr}) {
  SetUpTable(kBackgroundJpeg);
  for (int k = 0; k < kPyramidCards; ++k) piles[k] = &Column(k);
  stock = &Pile(kPileStock);
  waste = &Pile(kPileWaste);
  foundation = &Pile(kPileFoundation);
  gPyramidPeekPile = -1;
  if (gBackBuffer != nullptr) {
    redealMark = std::make_unique<render::TDAImage>(static_cast<std::uint16_t>(kRedealMarkTda));
  }
  BuildScreen(1, 1);
}

int TCPyramid::RowOf(int k) {
  int row = 0;
  while ((row + 1) * (row + 2) / 2 <= k) ++row;
  return row;
}

int TCPyramid::FirstCoverOf(int k) { return k + RowOf(k) + 1; }

std::vector<PileDecl> TCPyramid::Piles() const {
  std::vector<PileDecl> decls;
  for (int k = 0; k < kPyramidCards; ++k) {
    const int r = RowOf(k);
    const int j = k - r * (r + 1) / 2;
    decls.push_back({.role = PileRole::Tableau,
                     .id = TableauId(k),
                     .x = 400 - (kCardWidth * r + kCardWidth) / 2 + kCardWidth * j,
                     .y = 9 + 50 * r,
                     .capacity = 1});
  }
  decls.push_back({.role = PileRole::Waste, .id = kPileWaste, .x = 158, .y = 466});
  decls.push_back({.role = PileRole::Stock, .id = kPileStock, .x = 58, .y = 466});
  decls.push_back({.role = PileRole::Foundation, .id = kPileFoundation, .x = 658, .y = 466});
  return decls;
}

PileDecl TCPyramid::HandDecl() const { return {.x = 58, .y = 9, .shown = 1}; }

std::vector<PileId> TCPyramid::SavedOrder() const {
  std::vector<PileId> ids = {kPileStock, kPileWaste};
  for (int k = 0; k < kPyramidCards; ++k) ids.push_back(TableauId(k));
  ids.push_back(kPileFoundation);
  return ids;
}

ScoreRules TCPyramid::Scoring() const {
  return {.key = "Pyramid", .start = 0, .min = 0, .max = 999};
}

void TCPyramid::DrawBackground() {
  if (gBackground == nullptr || Background() == nullptr || !Background()->HasPixels()) return;
  TCCardGame::DrawBackground();
  // The waste can always be turned back: the mark under the stock says so.
  if (redealMark != nullptr && !redealMark->IsEmpty()) {
    redealMark->DrawFrame(*gBackground, 0, kRedealMarkX, kRedealMarkY);
  }
}

void TCPyramid::BuildScreen(int full, int present) {
  // The rows overlap: a pyramid card drawn again would cut into its neighbours, so the pyramid
  // is drawn whole, bottom row last, and the selection over it.
  bool pyramidChanged = full != 0;
  for (const TCTableau* pile : piles) pyramidChanged = pyramidChanged || pile->dirty != 0;
  if (pyramidChanged) {
    for (TCTableau* pile : piles) pile->dirty = 1;
    // The composition that keeps the area under a lifted card (nothing shown) leaves it out.
    if (HandHeld() && (full != 0 || present != 0)) hand->dirty = 1;
  }
  TCCardGame::BuildScreen(full, 0);
  if (gBackBuffer == nullptr || !gDeck) return;
  if (gPyramidPeekPile >= 0 && gPyramidPeekPile < kPyramidCards &&
      !piles[gPyramidPeekPile]->IsEmpty()) {
    piles[gPyramidPeekPile]->Draw(*gBackBuffer, *gDeck, 0);
    if (gMenuBarShown && gMenuBarSurface != nullptr)
      gBackBuffer->Blit(*gMenuBarSurface, 0, 0, 0, 0);
  }
  if (present) PresentToDisplay(*gBackBuffer);
}

int TCPyramid::OnRButtonDown(int x, int y) {
  for (int k = 0; k < kPyramidCards; ++k) {
    if (!piles[k]->IsEmpty() && PointIn(piles[k], x, y)) {
      gPyramidPeekPile = k;
      RepaintMainWindow();
      return 1;
    }
  }
  return 0;
}

void TCPyramid::OnRButtonUp(int, int) {
  if (gPyramidPeekPile < 0) return;
  gPyramidPeekPile = -1;
  for (TCTableau* pile : piles) pile->dirty = 1;
  RepaintMainWindow();
}

int TCPyramid::IndexOf(const TCPile* pile) const {
  for (int k = 0; k < kPyramidCards; ++k) {
    if (piles[k] == pile) return k;
  }
  return -1;
}

bool TCPyramid::IsPileFree(int k) const {
  if (k < 0 || k >= kPyramidCards) return false;
  const int first = RowOf(k) < 6 ? FirstCoverOf(k) : -1;
  if (first < 0) return true;
  const TCPile* a = piles[first];
  const TCPile* b = piles[first + 1];
  if (HandSource() == a || HandSource() == b) return false;
  return a->IsEmpty() && b->IsEmpty();
}

const TCCard* TCPyramid::Held() const { return HandHeld() ? hand->Top() : nullptr; }

bool TCPyramid::PairsWithHand(const TCCard& card) const {
  const TCCard* held = Held();
  return held != nullptr && held->rank + card.rank == kPairSum;
}

bool TCPyramid::HoldsKingFrom(const TCPile* pile) const {
  return HandSource() == pile && Held() != nullptr && Held()->rank == RankKing;
}

std::uint32_t TCPyramid::RemovalMs() const { return LessonRunning() ? glides.lesson : glides.drop; }

void TCPyramid::SelectWasteTop() {
  PutHandBack();
  if (waste->IsEmpty()) return;
  waste->MoveTopTo(*hand, 1, false);
  hand->x = hand->pressX = waste->x;
  hand->y = hand->pressY = waste->y;
  hand->SetSource(waste);
  hand->backgroundSaved = 0;
  hand->Layout();
  hand->dirty = 1;
  waste->Layout();
  waste->dirty = 1;
  DragStart() = {waste->x, waste->y};
}

void TCPyramid::Deal() {
  for (int i = 0; i < 52; ++i) stock->Push(gDeck->Deal());
  stock->Layout();
  PlayEffect(DealCard, -1, 0);
  for (TCTableau* pile : piles) {
    stock->MoveTopTo(*pile, 1, false);
    pile->Top()->TurnFaceUp();
    pile->Layout();
    pile->dirty = 1;
    stock->dirty = 1;
    RepaintMainWindow();
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
  RunAfterMove();
}

TCPile* TCPyramid::PressedPile(int x, int y) const {
  for (TCPile* pile : {stock, waste, foundation}) {
    if (PointIn(pile, x, y)) return pile;
  }
  // Where cards overlap, the uncovered one is the one the player reaches.
  for (int k = 0; k < kPyramidCards; ++k) {
    if (!piles[k]->IsEmpty() && IsPileFree(k) && PointIn(piles[k], x, y)) return piles[k];
  }
  return nullptr;
}

Lift TCPyramid::LiftFrom(const TCPile& pile) const {
  if (pile.IsEmpty()) return Lift::None;
  if (&pile == stock) return Lift::TopSilent;
  if (&pile == foundation) return Lift::None;
  if (PairsWithHand(*pile.Top())) return Lift::None;
  if (&pile == waste) return Lift::Top;
  return IsPileFree(IndexOf(&pile)) ? Lift::Top : Lift::None;
}

void TCPyramid::OnLifted(TCPile& pile) {
  if (&pile == stock && HandSource() == stock) PlayEffect(DrawCard, 1, 0);
}

bool TCPyramid::MayDrop(const TCPile& target) const {
  const TCCard* held = Held();
  if (held == nullptr) return false;
  // A stock card is only ever drawn: dragged onto the waste.
  if (hand->source == stock) return &target == waste && HandLive();
  if (&target == foundation) return held->rank == RankKing;
  if (&target == stock || target.IsEmpty()) return false;
  if (&target == waste) return PairsWithHand(*waste->Top());
  return IsPileFree(IndexOf(&target)) && PairsWithHand(*target.Top());
}

void TCPyramid::DropOn(TCPile& target) {
  if (hand->source == stock) {
    DrawOne(false);
  } else if (&target == foundation) {
    RemoveKing(*hand->source, true);
  } else {
    RemovePair(target);
  }
}

bool TCPyramid::ReleaseAt(TCPile& pile) {
  if (&pile == stock) {
    if (HandSource() == stock || (!HandLive() && !stock->IsEmpty())) {
      DrawOne(true);
      return true;
    }
    if (!HandLive() && stock->IsEmpty()) {
      Redeal();
      return true;
    }
    return false;
  }
  // A King clicked where it lies goes to the foundation.
  if (&pile == waste && HoldsKingFrom(waste)) {
    RemoveKing(*waste, true);
    return true;
  }
  if (IndexOf(&pile) >= 0 && HoldsKingFrom(&pile)) {
    RemoveKing(pile, false);
    return true;
  }
  return false;
}

bool TCPyramid::DoubleClick(TCPile& pile) {
  // The second press of a double-click on the stock only sounds; its release draws again.
  if (&pile == stock) PlayEffect(DrawCard, 1, 0);
  return false;
}

void TCPyramid::StockAction() {
  // A finished game stays as it ended.
  if (gScoreKeeper.IsFinished()) return;
  // A held card goes back first, also a stock card lifted by a press: the draw is recorded.
  PutHandBack();
  if (!stock->IsEmpty()) {
    PlayEffect(DrawCard, 1, 0);
    DrawOne(true);
  } else {
    Redeal();
  }
  RunAfterMove();
}

void TCPyramid::DrawOne(bool select) {
  if (HandHeld() && hand->source != stock) PutHandBack();
  if (DrawToWaste(*stock, *waste, 1) > 0 && select) SelectWasteTop();
  RepaintMainWindow();
}

void TCPyramid::Redeal() {
  PutHandBack();
  const int applied = ApplyScore(ScoreOf(*waste, *stock, waste->Count()));
  if (waste->IsEmpty()) {
    // A turn of an empty waste still costs its points and is recorded, so undo gives them back.
    PlayEffect(FlipCard, 1, 0);
    Record(*waste, 0, 0, *stock, true, applied);
  } else {
    TurnBack(*waste, *stock, applied);
  }
  RepaintMainWindow();
}

void TCPyramid::RemoveKing(TCPile& pile, bool select) {
  const int flags = &pile == waste ? kSqueezeX : kSqueezeY;
  MoveCards({.from = &pile,
             .to = foundation,
             .glideMs = RemovalMs(),
             .flags = flags,
             .face = kEndFaceDown});
  if (select) SelectWasteTop();
}

void TCPyramid::RemovePair(TCPile& other) {
  TCPile* first = hand->source;
  MoveCards({.from = first,
             .to = foundation,
             .glideMs = RemovalMs(),
             .flags = first == waste ? kSqueezeX : kSqueezeY,
             .face = kEndFaceDown});
  MoveCards({.from = &other,
             .to = foundation,
             .glideMs = RemovalMs(),
             .flags = &other == waste ? kSqueezeX : kSqueezeY,
             .face = kEndFaceDown});
  SelectWasteTop();
}

int TCPyramid::ScoreOf(const TCPile& from, const TCPile& to, int count) const {
  if (&to == foundation) return kPairScore * count;
  if (&from == waste && &to == stock) return kRedealScore;
  return 0;
}

void TCPyramid::Placed(TCPile&, TCPile& to, int count) {
  if (&to != foundation) return;
  // Removed cards lie face down.
  for (int i = 0; i < count && i < to.Count(); ++i) to.CardAt(to.Count() - 1 - i).TurnFaceDown();
  to.dirty = 1;
}

bool TCPyramid::UndoReversesOneByOne(const TCMove& move) const {
  return move.from == kPileWaste && move.to == kPileStock;
}

void TCPyramid::AfterUndoPlace(const TCMove& move) {
  if (move.to != kPileFoundation) return;
  TCPile* from = PileFromId(move.from);
  if (from == nullptr) return;
  for (int i = 0; i < move.count && i < from->Count(); ++i) {
    from->CardAt(from->Count() - 1 - i).TurnFaceUp();
  }
  from->dirty = 1;
}

OwnUndo TCPyramid::UndoOwn(const TCMove& move) {
  // A redeal of an empty waste moved no card: its undo only gives the points back.
  if (move.count == 0 && move.from == IdOfPile(waste) && move.to == IdOfPile(stock)) {
    return OwnUndo::Undone;
  }
  return OwnUndo::NotOwn;
}

bool TCPyramid::UndoTakesNext(const TCMove& move) const {
  // A pair's two records go back together: a record that names no stock and whose card, now
  // back, is not a King takes the record before it along, and that one nothing more.
  if (undoTookNext) return false;
  const TCPile* from = PileFromId(move.from);
  if (move.from == kPileStock || move.to == kPileStock || from == nullptr || from->IsEmpty() ||
      from->Top()->rank == RankKing) {
    return false;
  }
  undoTookNext = true;
  return true;
}

void TCPyramid::Undo() {
  undoTookNext = false;
  TCCardGame::Undo();
  // A lesson's script takes its cards from the piles: it selects nothing.
  if (!LessonRunning()) SelectWasteTop();
  RepaintMainWindow();
}

AutoPass TCPyramid::AutoMovePass() {
  if (gPrefs.Autothrow == 0) return AutoPass::Nothing;
  if (!stock->IsEmpty() && waste->IsEmpty() && HandSource() != waste) {
    PlayEffect(DrawCard, 1, 0);
    DrawOne(true);
    return AutoPass::Changed;
  }
  if (HoldsKingFrom(waste)) {
    RemoveKing(*waste, true);
    return AutoPass::Changed;
  }
  for (int k = 0; k < kPyramidCards; ++k) {
    const bool king =
        HoldsKingFrom(piles[k]) || (!piles[k]->IsEmpty() && piles[k]->Top()->rank == RankKing);
    if (king && IsPileFree(k)) {
      RemoveKing(*piles[k], true);
      return AutoPass::Changed;
    }
  }
  return AutoPass::Nothing;
}

bool TCPyramid::IsWon() const {
  // Cleared, not merely empty before the deal: the pyramid's cards lie on the foundation.
  if (foundation->Count() < kPyramidCards) return false;
  for (int k = 0; k < kPyramidCards; ++k) {
    if (!piles[k]->IsEmpty() || HandSource() == piles[k]) return false;
  }
  return true;
}

void TCPyramid::GameEnds() {
  PutHandBack();
  const int bonus = kWinScore + (stock->IsEmpty() && waste->IsEmpty() ? kClearScore : 0);
  // The bonus belongs to the move that won: its undo takes the bonus back too.
  const int applied = ApplyScore(bonus);
  if (TCMove* last = history->Newest()) last->score += applied;
  TCCardGame::GameEnds();
}
