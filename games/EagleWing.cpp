// Eagle Wing: its table, deal, draw and redeal, the answers to the kit's rule questions, its
// scoring, the automatic moves (talon, base cards, refills, Autothrow) with the win, and the
// repairs after a loaded game.
#include "games/EagleWing.h"

#include <algorithm>
#include <string>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "render/TdaImage.h"

// The statics of the game class, at their program-start values.
int gEagleWingRedealsLeft = 2;
int gEagleWingLastAutothrow = -1;
TCPoint gEagleWingDragStart;
TutorialState gEagleWingTutorial;

namespace {

constexpr int kBackgroundJpeg = 258;
constexpr int kMarkTda = 270;
constexpr int kMarkX = 20;
constexpr int kMarkY = 496;
constexpr int kTalonCapacity = 21;
constexpr int kWingRows[8] = {0, 1, 2, 3, 3, 2, 1, 0};
constexpr std::uint32_t kDealGlideMs = 20;
constexpr std::uint32_t kBaseGlideMs = 100;

}  // namespace

int EagleWingTalonSize() {
  const int t = std::clamp(gPrefs.EaglewingTalon, 13, kTalonCapacity);
  return t % 2 == 1 ? t : t - 1;
}

int EagleWingRedeals() { return std::clamp(gPrefs.EaglewingRedraw, 0, 2); }

TCEagleWing::TCEagleWing()
    : TCCardGame(GameEagleWing,
                 {&gEagleWingLastAutothrow, &gEagleWingTutorial, &gEagleWingDragStart, nullptr}) {
  SetUpTable(kBackgroundJpeg);
  for (int i = 0; i < 8; ++i) wings[i] = &Column(i);
  for (int i = 0; i < 4; ++i) foundations[i] = &FoundationPile(i);
  stock = &Pile(kPileStock);
  waste = &Pile(kPileWaste);
  talon = &Pile(kPileReserve);
  glides.drop = 100;
  glides.undo = 50;
  glides.automatic = 100;
  glides.lesson = 300;
  BuildScreen(1, 1);
}

std::vector<PileDecl> TCEagleWing::Piles() const {
  std::vector<PileDecl> piles;
  for (int i = 0; i < 8; ++i) {
    const int y = 152 + 90 * kWingRows[i];
    piles.push_back({.role = PileRole::Tableau,
                     .id = TableauId(i),
                     .x = 8 + 100 * i,
                     .y = y,
                     .down = {0, 5},
                     .up = {0, 26},
                     .capacity = 3,
                     .shown = 3,
                     .rule = BuildRule::DownInSuitWrap,
                     .maxY = y + 132 + 78});
  }
  for (int i = 0; i < 4; ++i) {
    piles.push_back({.role = PileRole::Foundation,
                     .id = FoundationId(i),
                     .x = 208 + 100 * i,
                     .y = 8,
                     .rule = BuildRule::UpInSuitWrap,
                     .baseSuit = i});
  }
  piles.push_back({.role = PileRole::Waste, .id = kPileWaste, .x = 104, .y = 464});
  piles.push_back({.role = PileRole::Stock, .id = kPileStock, .x = 8, .y = 464});
  piles.push_back({.role = PileRole::Reserve,
                   .id = kPileReserve,
                   .x = 400 - 44,
                   .y = 152,
                   .down = {0, 5},
                   .up = {0, 26},
                   .capacity = kTalonCapacity,
                   .shown = kTalonCapacity,
                   .maxY = 152 + 132 + 105});
  return piles;
}

PileDecl TCEagleWing::HandDecl() const {
  return {.x = 8, .y = 8, .down = {0, 5}, .up = {0, 26}, .shown = 13};
}

std::vector<PileId> TCEagleWing::SavedOrder() const {
  std::vector<PileId> ids = {kPileStock, kPileWaste, kPileReserve};
  for (int i = 0; i < 8; ++i) ids.push_back(TableauId(i));
  for (int i = 0; i < 4; ++i) ids.push_back(FoundationId(i));
  return ids;
}

ScoreRules TCEagleWing::Scoring() const {
  return {.key = "Eagle Wing" + std::to_string(EagleWingRedeals()) +
                 std::to_string(EagleWingTalonSize()),
          .start = 0,
          .min = 0,
          .max = 999};
}

void TCEagleWing::ResetDeal() { gEagleWingRedealsLeft = EagleWingRedeals(); }

void TCEagleWing::AfterNewGame() {
  DrawBackground();
  RedrawPlace(*stock);
}

void TCEagleWing::SetBaseRank(int rank) {
  for (TCFoundation* f : foundations) f->baseRank = rank;
}

void TCEagleWing::AfterLoad() {
  // A file keeps the cards, not the base rank nor the redeals: the base rank is the bottom card
  // of the first foundation that holds one, and the redeals left are those the history has not
  // used.
  for (const TCFoundation* f : foundations) {
    if (!f->IsEmpty()) {
      SetBaseRank(f->CardAt(0).rank);
      break;
    }
  }
  int used = 0;
  for (const TCMove* move = history->Oldest(); move != nullptr; move = move->Newer()) {
    if (IsRedeal(*move)) ++used;
  }
  gEagleWingRedealsLeft = std::max(0, EagleWingRedeals() - used);
  // The whole talon shows, as a deal leaves it (a file whose talon is longer than its own
  // preference gives shows all of it).
  talon->visibleCount = std::max(EagleWingTalonSize(), talon->Count());
  talon->Layout();
  DrawBackground();
  RedrawPlace(*stock);
}

void TCEagleWing::DrawBackground() {
  if (gBackground == nullptr || Background() == nullptr || !Background()->HasPixels()) return;
  TCCardGame::DrawBackground();
  const bool noRedeal = gEagleWingRedealsLeft <= 0 || (stock->IsEmpty() && waste->IsEmpty());
  render::TDAImage mark(static_cast<std::uint16_t>(kMarkTda));
  if (!mark.IsEmpty()) mark.DrawFrame(*gBackground, noRedeal ? 1 : 0, kMarkX, kMarkY);
}

void TCEagleWing::Deal() {
  for (int i = 0; i < 52; ++i) stock->Push(gDeck->Deal());
  stock->Layout();
  for (TCTableau* wing : wings) {
    PlayEffect(DealCard, 1, 0);
    hand->MoveTopAnimated(*stock, *wing, kDealGlideMs, kSqueezeX, kEndFaceUp);
    hand->SetSource(nullptr);
  }
  // The talon never holds more than it has room for, and the stock keeps cards to deal.
  const int size = EagleWingTalonSize();
  talon->visibleCount = size;
  PlayEffect(DealCard, -1, 0);
  for (int i = 0; i < size; ++i) {
    hand->MoveTopAnimated(*stock, *talon, kDealGlideMs, 0, kEndFaceDown);
    hand->SetSource(nullptr);
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
  talon->Top()->TurnFaceUp();
  talon->Layout();
  const TCCard base = *stock->Top();
  SetBaseRank(base.rank);
  ApplyScore(15);
  hand->MoveTopAnimated(*stock, *foundations[base.suit & 3], kBaseGlideMs, kSqueezeY, kEndFaceUp);
  hand->SetSource(nullptr);
  RunAfterMove();
}

void TCEagleWing::LessonDeal() {
  for (int i = 0; i < 52; ++i) stock->Push(gDeck->Deal());
  stock->Layout();
  for (TCTableau* wing : wings) {
    PlayEffect(DealCard, 1, 0);
    hand->MoveTopAnimated(*stock, *wing, kDealGlideMs, kSqueezeX, kEndFaceUp);
    hand->SetSource(nullptr);
  }
  PlayEffect(DealCard, -1, 0);
  for (int i = 0; i < 13; ++i) {
    hand->MoveTopAnimated(*stock, *talon, i < 12 ? kDealGlideMs : kBaseGlideMs,
                          i < 12 ? 0 : kSqueezeY, i < 12 ? kEndFaceDown : kEndFaceUp);
    hand->SetSource(nullptr);
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
  const TCCard base = *stock->Top();
  SetBaseRank(base.rank);
  PlayEffect(DropCard, 1, 0);
  hand->MoveTopAnimated(*stock, *foundations[base.suit & 3], kBaseGlideMs, kSqueezeX, kEndFaceUp);
  hand->SetSource(nullptr);
}

void TCEagleWing::Draw() {
  PlayEffect(DrawCard, 1, 0);
  BeginAction();
  DrawToWaste(*stock, *waste, 1);
  if (stock->IsEmpty()) RedrawPlace(*stock);
  RepaintMainWindow();
}

void TCEagleWing::Redeal() {
  if (gEagleWingRedealsLeft <= 0 || waste->IsEmpty() || !stock->IsEmpty()) return;
  --gEagleWingRedealsLeft;
  TurnBack(*waste, *stock, ApplyScore(ScoreOf(*waste, *stock, waste->Count())));
  RedrawPlace(*stock);
}

TCFoundation* TCEagleWing::FoundationFor(const TCCard& card) const {
  TCFoundation* f = foundations[card.suit & 3];
  return table.AcceptsCard(*f, card) ? f : nullptr;
}

Lift TCEagleWing::LiftFrom(const TCPile& pile) const {
  if (pile.IsEmpty()) return Lift::None;
  if (&pile == stock) return Lift::TopSilent;
  if (Is(pile, PileRole::Foundation)) {
    // The base card stays; a foundation that takes the held card keeps its own for the drop.
    if (pile.Count() < 2) return Lift::None;
    return HandHeld() && hand->Count() == 1 && MayDrop(pile) ? Lift::None : Lift::Top;
  }
  return TCCardGame::LiftFrom(pile);
}

bool TCEagleWing::MayDrop(const TCPile& target) const {
  if (!HandHeld() || &target == stock || &target == talon) return false;
  // A stock card goes only onto the waste, where it is drawn.
  if (&target == waste) return HandLive() && hand->source == stock;
  if (hand->source == stock || !HandShowsHints()) return false;
  if (Is(target, PileRole::Foundation)) return hand->Count() == 1 && TCCardGame::MayDrop(target);
  return TCCardGame::MayDrop(target);
}

void TCEagleWing::DropOn(TCPile& target) {
  if (&target != waste) return TCCardGame::DropOn(target);
  if (!moved) PutHandBack();
  Draw();
}

bool TCEagleWing::ReleaseAt(TCPile& pile) {
  if (&pile == stock) {
    if (HandSource() == stock) {
      // A click draws; the stock's card dragged away and brought back glides home.
      if (moved) return false;
      PutHandBack();
      Draw();
      return true;
    }
    if (HandLive() && HandSource() != waste) return false;
    if (!stock->IsEmpty() || gEagleWingRedealsLeft <= 0 || waste->IsEmpty()) return false;
    PutHandBack();
    Redeal();
    return true;
  }
  if (&pile == talon && !HandLive() && !talon->IsEmpty() && !talon->Top()->faceUp &&
      HandSource() != talon) {
    return TurnOver(*talon);
  }
  // A click with nothing held on a foundation above its base card selects its top card.
  if (Is(pile, PileRole::Foundation) && !HandHeld() && pile.Count() > 1) {
    if (static_cast<TCFoundation&>(pile).PickUpTop(*hand)) hand->SetSource(&pile);
  }
  return false;
}

bool TCEagleWing::DoubleClick(TCPile& pile) {
  if (&pile != waste && &pile != talon && !Is(pile, PileRole::Tableau)) return false;
  PutHandBack();
  if (pile.IsEmpty() || !pile.Top()->faceUp) return false;
  // The card is in the hand when the record is made.
  return PlayUp(pile, pile.Count() - 1);
}

bool TCEagleWing::PlayUp(TCPile& from, int index) {
  if (from.IsEmpty() || !from.Top()->faceUp) return false;
  TCFoundation* f = FoundationFor(*from.Top());
  return f != nullptr &&
         MoveCards({.from = &from, .to = f, .glideMs = glides.automatic, .index = index});
}

void TCEagleWing::StockAction() {
  PutHandBack();
  if (!stock->IsEmpty()) {
    Draw();
  } else if (gEagleWingRedealsLeft > 0 && !waste->IsEmpty()) {
    Redeal();
  } else {
    return;
  }
  RunAfterMove();
}

bool TCEagleWing::StartsAutoMoves(const TCPile& from, const TCPile& to) const {
  // A card taken back from its foundation is not thrown straight back.
  return !(Is(from, PileRole::Foundation) && Is(to, PileRole::Tableau));
}

int TCEagleWing::ScoreOf(const TCPile& from, const TCPile& to, int) const {
  const bool fromWasteOrTalon = &from == waste || &from == talon;
  if (&from == waste && &to == stock) return -100;
  if (Is(to, PileRole::Foundation)) return fromWasteOrTalon ? 15 : 10;
  if (Is(to, PileRole::Tableau)) {
    // The lesson's scripted moves to the wings earn nothing.
    if (fromWasteOrTalon) return LessonRunning() ? 0 : 5;
    if (Is(from, PileRole::Foundation)) return -15;
  }
  return 0;
}

bool TCEagleWing::IsRedeal(const TCMove& move) const {
  return move.from == kPileWaste && move.to == kPileStock;
}

bool TCEagleWing::UndoKeepsScore(const TCMove& move) const {
  // A card taken back from its foundation keeps its cost.
  return move.from >= FoundationId(0) && move.from <= FoundationId(3) && move.to >= TableauId(0) &&
         move.to <= TableauId(7);
}

bool TCEagleWing::UndoReversesOneByOne(const TCMove& move) const { return IsRedeal(move); }

void TCEagleWing::AfterUndoPlace(const TCMove& move) {
  if (IsRedeal(move))
    gEagleWingRedealsLeft = std::min(EagleWingRedeals(), gEagleWingRedealsLeft + 1);
  if (move.from == kPileStock || move.to == kPileStock || IsRedeal(move)) RedrawPlace(*stock);
}

AutoPass TCEagleWing::AutoMovePass() {
  PutHandBack();
  if (stock->Count() + waste->Count() <= 1) RedrawPlace(*stock);
  // The talon's top card is always face up.
  if (!talon->IsEmpty() && !talon->Top()->faceUp) {
    TurnOver(*talon, false, false, talon->Count());
    return AutoPass::ChangedAgain;
  }
  bool changed = false;
  // A card of the base rank goes to its empty foundation, one a pass.
  for (const TCFoundation* f : foundations) {
    if (changed) break;
    if (!f->IsEmpty()) continue;
    std::vector<TCPile*> sources(wings, wings + 8);
    sources.push_back(waste);
    sources.push_back(talon);
    for (TCPile* from : sources) {
      if (!from->IsEmpty() && from->Top()->faceUp && from->Top()->rank == f->baseRank &&
          from->Top()->suit == f->baseSuit && PlayUp(*from)) {
        changed = true;
        break;
      }
    }
  }
  // When no base card went up, the first empty wing takes the talon's top card.
  for (TCTableau* wing : wings) {
    if (changed || talon->IsEmpty()) break;
    if (!wing->IsEmpty()) continue;
    changed = MoveCards({.from = talon, .to = wing, .glideMs = glides.automatic});
    RepaintMainWindow();
  }
  // Autothrow follows in the same pass, whatever went before it.
  if (gPrefs.Autothrow == 0) return changed ? AutoPass::Changed : AutoPass::Nothing;
  if (!stock->IsEmpty() && waste->IsEmpty()) {
    Draw();
    return AutoPass::ChangedAgain;
  }
  for (TCTableau* wing : wings) changed = PlayUp(*wing) || changed;
  if (PlayUp(*waste) || PlayUp(*talon)) return AutoPass::ChangedAgain;
  return changed ? AutoPass::Changed : AutoPass::Nothing;
}

bool TCEagleWing::IsWon() const {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const TCFoundation* f) { return f->Count() == 13; });
}
