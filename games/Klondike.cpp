// Klondike: its table, deal, draw and redeal, the answers to the kit's rule questions, its
// scoring, the automatic moves with the win, and the undo of the waste and the stock.
#include "games/Klondike.h"

#include <algorithm>
#include <string>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "render/TdaImage.h"

// The statics of the game class, at their program-start values.
TCPoint gKlondikeDragStart;
int gKlondikeWasteShown = 1;
int gKlondikeSuppressUp = 0;
int gKlondikeMinFoundation = -1;
int gKlondikeRedealsLeft = 2;
int gKlondikeLastAutothrow = -1;
TutorialState gKlondikeTutorial;

namespace {

constexpr int kBackgroundJpeg = 262;
constexpr int kIndicatorTda = 270;
constexpr int kIndicatorX = 69;
constexpr int kIndicatorY = 44;
constexpr int kWasteFan = 20;
constexpr std::uint32_t kDealGlideMs = 50;

}  // namespace

bool TCKlondike::DrawThree() const { return gPrefs.Variant[GameKlondike] != 0; }
bool TCKlondike::Vegas() const { return gPrefs.KlondikeScoring != 0; }

TCKlondike::TCKlondike()
    : TCCardGame(GameKlondike, {&gKlondikeLastAutothrow, &gKlondikeTutorial, &gKlondikeDragStart,
                                &gKlondikeSuppressUp}) {
  SetUpTable(kBackgroundJpeg);
  for (int i = 0; i < 7; ++i) tableau[i] = &Column(i);
  for (int i = 0; i < 4; ++i) foundations[i] = &FoundationPile(i);
  stock = &Pile(kPileStock);
  waste = &Pile(kPileWaste);
  BuildScreen(1, 1);
}

std::vector<PileDecl> TCKlondike::Piles() const {
  const bool three = DrawThree();
  std::vector<PileDecl> piles;
  for (int i = 0; i < 7; ++i) {
    piles.push_back({.role = PileRole::Tableau,
                     .id = TableauId(i),
                     .x = 57 + 100 * i,
                     .y = 152,
                     .down = {0, 6},
                     .up = {0, 26},
                     .capacity = 13 + i,
                     .shown = 13 + i,
                     .rule = BuildRule::DownAltColour,
                     .baseRank = RankKing,
                     .maxY = 600});
  }
  for (int i = 0; i < 4; ++i) {
    piles.push_back({.role = PileRole::Foundation,
                     .id = FoundationId(i),
                     .x = 357 + 100 * i,
                     .y = 7,
                     .rule = BuildRule::UpInSuit,
                     .baseRank = RankAce,
                     .baseSuit = i});
  }
  piles.push_back({.role = PileRole::Waste,
                   .id = kPileWaste,
                   .x = 157,
                   .y = 7,
                   .up = {three ? kWasteFan : 0, 0},
                   .capacity = 24,
                   .shown = three ? 3 : 1,
                   .maxX = 357});
  piles.push_back({.role = PileRole::Stock, .id = kPileStock, .x = 57, .y = 7});
  return piles;
}

PileDecl TCKlondike::HandDecl() const {
  return {.x = 57, .y = 12, .down = {0, 6}, .up = {0, 26}, .shown = 13};
}

std::vector<PileId> TCKlondike::SavedOrder() const {
  std::vector<PileId> ids = {kPileStock, kPileWaste};
  for (int i = 0; i < 7; ++i) ids.push_back(TableauId(i));
  for (int i = 0; i < 4; ++i) ids.push_back(FoundationId(i));
  return ids;
}

ScoreRules TCKlondike::Scoring() const {
  const std::string key =
      std::string("Klondike") + (Vegas() ? "V" : "S") + (DrawThree() ? "3" : "1");
  if (Vegas()) return {.key = key, .start = -52, .carryOver = true, .min = -999, .max = 999};
  return {.key = key, .start = 0, .min = 0, .max = 999};
}

void TCKlondike::ResetDeal() {
  if (Vegas()) gKlondikeRedealsLeft = DrawThree() ? 2 : 0;
}

void TCKlondike::AfterLoad() {
  // A file keeps the cards, not the fan nor the passes: the waste fans by the draw mode in
  // force, and the Vegas passes left are those its history has not used.
  waste->upDx = DrawThree() ? kWasteFan : 0;
  waste->Layout();
  if (Vegas()) {
    int used = 0;
    for (const TCMove* move = history->Oldest(); move != nullptr; move = move->Newer()) {
      if (move->from == kPileWaste && move->to == kPileStock) ++used;
    }
    gKlondikeRedealsLeft = std::max(0, (DrawThree() ? 2 : 0) - used);
  }
  DrawBackground();
}

void TCKlondike::DrawBackground() {
  if (gBackground == nullptr || Background() == nullptr || !Background()->HasPixels()) return;
  TCCardGame::DrawBackground();
  const bool noRedeal = (Vegas() && (!DrawThree() || gKlondikeRedealsLeft == 0)) ||
                        (stock->IsEmpty() && waste->IsEmpty());
  render::TDAImage indicator(static_cast<std::uint16_t>(kIndicatorTda));
  if (!indicator.IsEmpty()) {
    indicator.DrawFrame(*gBackground, noRedeal ? 1 : 0, kIndicatorX, kIndicatorY);
  }
}

TCFoundation* TCKlondike::FoundationFor(const TCCard& card) const {
  TCFoundation* foundation = foundations[card.suit & 3];
  return foundation->CanAcceptCard(card, false) ? foundation : nullptr;
}

int TCKlondike::CanTurnOver(const TCPile* pile) const {
  if (pile == nullptr || pile->IsEmpty() || pile->Top()->faceUp) return 0;
  return HandSource() == pile ? 0 : 1;
}

int TCKlondike::TakeWasteShown() const {
  if (HandSource() == waste) return (hand->x - waste->x) / kWasteFan + 1;
  return waste->visibleCount;
}

void TCKlondike::BeginAction() { gKlondikeWasteShown = TakeWasteShown(); }

std::uint32_t TCKlondike::RecordExtra() const {
  return static_cast<std::uint32_t>(gKlondikeWasteShown);
}

void TCKlondike::PutHandBack() {
  if (!HandHeld()) return;
  if (hand->source == waste && DrawThree() && waste->visibleCount < 3) ++waste->visibleCount;
  hand->DropBack();
}

int TCKlondike::ScoreOf(const TCPile& from, const TCPile& to, int) const {
  const bool vegas = Vegas();
  if (&from == &to) return vegas ? 0 : 5;  // a turn-over
  if (&from == waste && &to == stock) return vegas ? 0 : (DrawThree() ? -20 : -100);
  if (Is(to, PileRole::Foundation)) return &from == waste ? (vegas ? 5 : 15) : (vegas ? 5 : 10);
  if (Is(to, PileRole::Tableau) && &from == waste) return vegas ? 0 : 5;
  if (Is(to, PileRole::Tableau) && Is(from, PileRole::Foundation)) return vegas ? -5 : -15;
  return 0;
}

void TCKlondike::Deal() {
  PlayEffect(DealCard, -1, 0);
  for (int i = 0; i < 52; ++i) stock->Push(gDeck->Deal());
  stock->Layout();
  RepaintMainWindow();
  for (int r = 0; r < 7; ++r) {
    for (int c = r; c < 7; ++c) {
      const int flags = r == c ? (c < 3 ? kSqueezeY : kSqueezeX) : 0;
      hand->MoveTopAnimated(*stock, *tableau[c], kDealGlideMs, flags, kFaceAsFlown);
      if (r == c) {
        tableau[c]->Top()->TurnFaceUp();
        tableau[c]->dirty = 1;
      }
    }
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
  RunAfterMove();
}

void TCKlondike::DrawCards() {
  PlayEffect(DrawCard, 1, 0);
  BeginAction();
  DrawToWaste(*stock, *waste, DrawThree() ? 3 : 1);
  if (stock->IsEmpty()) RedrawPlace(*stock);
  RepaintMainWindow();
}

void TCKlondike::Redeal() {
  gKlondikeWasteShown = TakeWasteShown();
  int applied = 0;
  if (!Vegas()) {
    if (!waste->IsEmpty()) applied = ApplyScore(ScoreOf(*waste, *stock, waste->Count()));
  } else if (!DrawThree() || gKlondikeRedealsLeft < 1) {
    // No pass is left: the game is lost (once; a finished game is not ended again).
    gKlondikeRedealsLeft = 0;
    if (gScoreKeeper.IsFinished()) return;
    PutHandBack();
    FinishAndOfferAgain(0);
    return;
  } else {
    --gKlondikeRedealsLeft;
    // A pass over an empty waste still uses one up: its record lets undo give it back.
    if (waste->IsEmpty()) {
      PutHandBack();
      Record(*waste, 0, 0, *stock, true, 0);
    }
  }
  TurnBack(*waste, *stock, applied);
  RedrawPlace(*stock);
  RunAfterMove();
  RepaintMainWindow();
}

Lift TCKlondike::LiftFrom(const TCPile& pile) const {
  if (pile.IsEmpty()) return Lift::None;
  if (&pile == stock) return Lift::TopSilent;
  if (&pile == waste) return Lift::Top;
  // A foundation that would take the held card keeps its own for the drop.
  if (Is(pile, PileRole::Foundation)) {
    return HandHeld() &&
                   static_cast<const TCFoundation&>(pile).CanAcceptCard(hand->CardAt(0), false)
               ? Lift::None
               : Lift::Top;
  }
  return pile.Top()->faceUp ? Lift::Run : Lift::None;
}

void TCKlondike::OnLifted(TCPile& pile) {
  // Lifting off the waste shows one card fewer in the fan.
  if (&pile == waste && waste->visibleCount > 1) --waste->visibleCount;
}

void TCKlondike::PressWithoutLift(TCPile& pile) {
  // Cards held from elsewhere stay in the hand while the column's card is turned over.
  if (!Is(pile, PileRole::Tableau) || !HandHeld() || hand->source == stock || !CanTurnOver(&pile))
    return;
  PlayEffect(SelectCard, 1, 0);
  TurnOver(pile, false);
}

bool TCKlondike::MayDrop(const TCPile& target) const {
  if (!HandHeld() || &target == stock) return false;
  // A stock card dragged onto the waste is drawn.
  if (&target == waste) return HandLive() && hand->source == stock;
  if (hand->source == stock) return false;
  if (Is(target, PileRole::Foundation)) return hand->Count() == 1 && TCCardGame::MayDrop(target);
  return TCCardGame::MayDrop(target);
}

void TCKlondike::DropOn(TCPile& target) {
  if (&target != waste) return TCCardGame::DropOn(target);
  if (!moved) PutHandBack();
  DrawCards();
}

bool TCKlondike::ReleaseAt(TCPile& pile) {
  if (&pile == stock) {
    if (HandSource() == stock) {
      if (!moved) PutHandBack();
      DrawCards();
      return true;
    }
    if (stock->IsEmpty() && !waste->IsEmpty()) Redeal();
    return false;
  }
  if (Is(pile, PileRole::Foundation)) {
    // A click on a foundation with a run or a card it cannot take selects its top card.
    const bool single = hand->Count() == 1 && hand->source != &pile && hand->source != stock;
    if (!HandHeld() || HandLive() || single) return false;
    PutHandBack();
    if (!pile.IsEmpty() && static_cast<TCFoundation&>(pile).PickUpTop(*hand))
      hand->SetSource(&pile);
    return false;
  }
  return Is(pile, PileRole::Tableau) && !HandLive() && CanTurnOver(&pile) && TurnOver(pile);
}

bool TCKlondike::DoubleClick(TCPile& pile) {
  if (&pile != waste && !Is(pile, PileRole::Tableau)) return false;
  PutHandBack();
  if (pile.IsEmpty()) return false;
  if (!pile.Top()->faceUp) {
    TurnOver(pile, true, false);  // turned with no score, and recorded so that undo turns it back
    return false;
  }
  if (Is(pile, PileRole::Tableau)) gKlondikeSuppressUp = 1;
  TCFoundation* foundation = FoundationFor(*pile.Top());
  // A double-click's record names no count of its source.
  return foundation != nullptr &&
         MoveCards({.from = &pile, .to = foundation, .glideMs = glides.drop, .index = 0});
}

void TCKlondike::StockAction() {
  if (stock->IsEmpty()) {
    Redeal();
    return;
  }
  PutHandBack();
  DrawCards();
  RunAfterMove();
}

bool TCKlondike::StartsAutoMoves(const TCPile& from, const TCPile& to) const {
  // A card taken back from its foundation is not thrown straight back.
  return !(Is(from, PileRole::Foundation) && Is(to, PileRole::Tableau));
}

void TCKlondike::BeforeUndoFlight(const TCMove&, const TCPile& from) {
  if (&from == waste || &from == stock) {
    hand->downDy = 0;
    hand->upDy = 0;
  }
}

bool TCKlondike::UndoReversesOneByOne(const TCMove& move) const {
  const bool redeal = move.from == kPileWaste && move.to == kPileStock;
  const bool drawOfThree = move.from == kPileStock && move.to == kPileWaste && DrawThree();
  return redeal || drawOfThree;
}

OwnUndo TCKlondike::UndoOwn(const TCMove& move) {
  // A pass over an empty waste moved no card: only the pass comes back.
  if (!(move.from == kPileWaste && move.to == kPileStock && move.count == 0)) {
    return OwnUndo::NotOwn;
  }
  if (Vegas() && DrawThree() && gKlondikeRedealsLeft < 2) {
    ++gKlondikeRedealsLeft;
    RedrawPlace(*stock);
  }
  return OwnUndo::Undone;
}

void TCKlondike::AfterUndoPlace(const TCMove& move) {
  // The shown count the record kept; a damaged value from a file stays within the fan.
  waste->visibleCount = DrawThree() ? std::clamp(static_cast<int>(move.extra), 1, 3) : 1;
  waste->Layout();
  if (stock->Count() + waste->Count() < 3) RedrawPlace(*stock);
  if (Vegas() && DrawThree() && move.from == kPileWaste && move.to == kPileStock &&
      stock->IsEmpty()) {
    ++gKlondikeRedealsLeft;
    if (gKlondikeRedealsLeft == 1) RedrawPlace(*stock);
  }
}

AutoPass TCKlondike::AutoMovePass() {
  gKlondikeMinFoundation = RankKing;
  for (const TCFoundation* foundation : foundations) {
    if (foundation->IsEmpty()) {
      gKlondikeMinFoundation = -1;
      break;
    }
    gKlondikeMinFoundation = std::min(gKlondikeMinFoundation, foundation->Top()->rank);
  }
  if (stock->Count() + waste->Count() <= 1) RedrawPlace(*stock);
  if (gPrefs.Autothrow == 0) return AutoPass::Nothing;

  PutHandBack();
  BeginAction();
  if (!stock->IsEmpty() && waste->IsEmpty()) {
    PlayEffect(DrawCard, 1, 0);
    DrawCards();
    return AutoPass::ChangedAgain;
  }
  bool changed = false;
  for (TCTableau* column : tableau) {
    if (CanTurnOver(column)) changed = TurnOver(*column) || changed;
  }
  // Only cards up to two ranks above the lowest foundation go up by themselves.
  const int bound = gKlondikeMinFoundation + 2;
  auto sendUp = [&](TCPile& from) {
    if (from.IsEmpty() || !from.Top()->faceUp || from.Top()->rank > bound) return false;
    TCFoundation* foundation = FoundationFor(*from.Top());
    return foundation != nullptr &&
           MoveCards({.from = &from, .to = foundation, .glideMs = glides.automatic});
  };
  if (sendUp(*waste)) return AutoPass::ChangedAgain;
  for (TCTableau* column : tableau) changed = sendUp(*column) || changed;
  return changed ? AutoPass::Changed : AutoPass::Nothing;
}

bool TCKlondike::IsWon() const { return gKlondikeMinFoundation == RankKing; }
