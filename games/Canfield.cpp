// Canfield: its table, deal, draw and redeal, the answers to the kit's rule questions, its
// scoring, the automatic moves (reserve turn-over, base cards, reserve fill, Autothrow) with
// the win, and the undo of the waste and the stock.
#include "games/Canfield.h"

#include <algorithm>
#include <string>

#include "audio/EffectTable.h"
#include "cards/DealGenerator.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "render/TdaImage.h"

// The statics of the game class, at their program-start values.
TCPoint gCanfieldDragStart;
int gCanfieldWasteShown = 1;
int gCanfieldSuppressUp = 0;
int gCanfieldRedealUsed = 0;
int gCanfieldLastAutothrow = -1;
TutorialState gCanfieldTutorial;
int gCanfieldCaptionY = 0;

namespace {

constexpr int kBackgroundJpeg = 267;
constexpr int kIndicatorTda = 270;
constexpr int kIndicatorX = 70;
constexpr int kIndicatorY = 40;
constexpr int kWasteFan = 20;
constexpr std::uint32_t kDealGlideMs = 30;
constexpr std::uint32_t kBaseGlideMs = 150;

}  // namespace

bool TCCanfield::DrawThree() const { return gPrefs.Variant[GameCanfield] != 0; }
bool TCCanfield::Vegas() const { return gPrefs.CanfieldScoring != 0; }

TCCanfield::TCCanfield()
    : TCCardGame(GameCanfield, {&gCanfieldLastAutothrow, &gCanfieldTutorial, &gCanfieldDragStart,
                                &gCanfieldSuppressUp}) {
  glides.automatic = kGlideMs;
  glides.undo = 50;
  SetUpTable(kBackgroundJpeg);
  for (int i = 0; i < 4; ++i) tableau[i] = &Column(i);
  for (int i = 0; i < 4; ++i) foundations[i] = &FoundationPile(i);
  stock = &Pile(kPileStock);
  waste = &Pile(kPileWaste);
  reserve = &Pile(kPileReserve);
  BuildScreen(1, 1);
}

std::vector<PileDecl> TCCanfield::Piles() const {
  const bool three = DrawThree();
  std::vector<PileDecl> piles;
  for (int i = 0; i < 4; ++i) {
    piles.push_back({.role = PileRole::Tableau,
                     .id = TableauId(i),
                     .x = 358 + 100 * i,
                     .y = 152,
                     .up = {0, 26},
                     .capacity = 13,
                     .shown = 13,
                     .rule = BuildRule::DownAltColourWrap,
                     .maxY = 600});
  }
  for (int i = 0; i < 4; ++i) {
    piles.push_back({.role = PileRole::Foundation,
                     .id = FoundationId(i),
                     .x = 358 + 100 * i,
                     .y = 8,
                     .rule = BuildRule::UpInSuitWrap,
                     .baseSuit = i});
  }
  piles.push_back({.role = PileRole::Waste,
                   .id = kPileWaste,
                   .x = 158,
                   .y = 8,
                   .up = {three ? kWasteFan : 0, 0},
                   .shown = three ? 3 : 1,
                   .maxX = 358});
  piles.push_back({.role = PileRole::Stock, .id = kPileStock, .x = 58, .y = 8});
  piles.push_back({.role = PileRole::Reserve,
                   .id = kPileReserve,
                   .x = 58,
                   .y = 152,
                   .down = {0, 5},
                   .up = {0, 26},
                   .capacity = 13,
                   .shown = 13,
                   .maxY = 389});
  return piles;
}

PileDecl TCCanfield::HandDecl() const {
  return {.x = 800, .y = 600, .down = {0, 5}, .up = {0, 26}, .shown = 13};
}

std::vector<PileId> TCCanfield::SavedOrder() const {
  std::vector<PileId> ids = {kPileStock, kPileWaste, kPileReserve};
  for (int i = 0; i < 4; ++i) ids.push_back(TableauId(i));
  for (int i = 0; i < 4; ++i) ids.push_back(FoundationId(i));
  return ids;
}

ScoreRules TCCanfield::Scoring() const {
  const std::string key =
      std::string("Canfield") + (Vegas() ? "V" : "S") + (DrawThree() ? "3" : "1");
  if (Vegas()) return {.key = key, .start = -52, .carryOver = true, .min = -999, .max = 999};
  return {.key = key, .start = 0, .min = 0, .max = 999};
}

void TCCanfield::ResetDeal() { gCanfieldRedealUsed = 0; }

void TCCanfield::AfterNewGame() { RedrawPlace(*stock); }

WasteFan TCCanfield::Fan() const { return {*waste, *hand, DrawThree() ? 3 : 1}; }

TCFoundation* TCCanfield::FoundationFor(const TCCard& card) const {
  TCFoundation* foundation = foundations[card.suit & 3];
  return card.faceUp && foundation->CanAcceptCard(card, true) ? foundation : nullptr;
}

void TCCanfield::DrawBackground() {
  if (gBackground == nullptr || Background() == nullptr || !Background()->HasPixels()) return;
  TCCardGame::DrawBackground();
  const bool noRedeal = (stock->IsEmpty() && waste->IsEmpty()) ||
                        (Vegas() && (!DrawThree() || gCanfieldRedealUsed != 0));
  render::TDAImage indicator(static_cast<std::uint16_t>(kIndicatorTda));
  if (!indicator.IsEmpty()) {
    indicator.DrawFrame(*gBackground, noRedeal ? 1 : 0, kIndicatorX, kIndicatorY);
  }
}

void TCCanfield::BeginAction() { gCanfieldWasteShown = Fan().ShownBefore(); }

std::uint32_t TCCanfield::RecordExtra() const {
  return static_cast<std::uint32_t>(gCanfieldWasteShown);
}

void TCCanfield::PutHandBack() {
  if (!HandHeld()) return;
  Fan().GoingBack();
  TCCardGame::PutHandBack();
}

int TCCanfield::ScoreOf(const TCPile& from, const TCPile& to, int) const {
  const bool vegas = Vegas();
  const bool fromWasteOrReserve = &from == waste || &from == reserve;
  if (&from == &to) return 0;  // a turn-over
  if (&from == waste && &to == stock) return vegas ? 0 : (DrawThree() ? -20 : -100);
  if (Is(to, PileRole::Foundation)) return vegas ? 5 : (fromWasteOrReserve ? 15 : 10);
  if (Is(to, PileRole::Tableau) && fromWasteOrReserve) return vegas ? 0 : 5;
  if (Is(to, PileRole::Tableau) && Is(from, PileRole::Foundation)) return vegas ? -5 : -15;
  return 0;
}

void TCCanfield::LayOut() {
  for (TCTableau* column : tableau) {
    PlayEffect(FlipCard, 1, 0);
    hand->MoveTopAnimated(*stock, *column, kDealGlideMs, kSqueezeX, kEndFaceUp);
    hand->SetSource(nullptr);
  }
  PlayEffect(DealCard, -1, 0);
  for (int i = 0; i < 12; ++i) {
    hand->MoveTopAnimated(*stock, *reserve, kDealGlideMs, 0, kEndFaceDown);
    hand->SetSource(nullptr);
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
  hand->MoveTopAnimated(*stock, *reserve, kBaseGlideMs, kSqueezeY, kEndFaceUp);
  hand->SetSource(nullptr);
  // The next card fixes the foundations' base rank and goes up to the foundation of its suit.
  const TCCard base = *stock->Top();
  for (TCFoundation* foundation : foundations) foundation->baseRank = base.rank;
}

void TCCanfield::Deal() {
  for (int i = 0; i < 52; ++i) stock->Push(gDeck->Deal());
  stock->Layout();
  RepaintMainWindow();
  LayOut();
  ApplyScore(Vegas() ? 5 : 15);  // the base card is not recorded: it is never taken back
  PlayEffect(DropCard, 1, 0);
  hand->MoveTopAnimated(*stock, *foundations[stock->Top()->suit & 3], kBaseGlideMs, kSqueezeX,
                        kEndFaceUp);
  hand->SetSource(nullptr);
  RunAfterMove();
}

void TCCanfield::DrawCards() {
  PlayEffect(DrawCard, 1, 0);
  BeginAction();
  DrawToWaste(*stock, *waste, DrawThree() ? 3 : 1);
  if (stock->IsEmpty()) RedrawPlace(*stock);
  RepaintMainWindow();
}

void TCCanfield::Redeal() {
  BeginAction();
  if (Vegas()) {
    if (!DrawThree() || gCanfieldRedealUsed != 0) {
      // No redeal is left: the game is lost (once; a finished game is not ended again).
      if (gScoreKeeper.IsFinished()) return;
      PutHandBack();
      FinishAndOfferAgain(0);
      return;
    }
    gCanfieldRedealUsed = 1;
  }
  PutHandBack();
  const int applied = waste->IsEmpty() ? 0 : ApplyScore(ScoreOf(*waste, *stock, waste->Count()));
  TurnBack(*waste, *stock, applied);
  RedrawPlace(*stock);
  RepaintMainWindow();
}

void TCCanfield::RecoverAfterLoad() {
  int base = -1;
  for (const TCFoundation* foundation : foundations) {
    if (!foundation->IsEmpty()) {
      base = foundation->CardAt(0).rank;
      break;
    }
  }
  if (base < 0 && gDeck && gDeck->Count() == 52) {
    // The deal of the seed names the base card: the eighteenth card dealt. The generator goes
    // back to where it was, so the next new deal is the one it would have been.
    const std::uint32_t state = gDealGenerator.State();
    gDeck->Reset();
    gDealGenerator.Seed(gSeed);
    gDeck->Shuffle();
    base = gDeck->cards[52 - 18].rank;
    gDealGenerator.Seed(state);
  }
  if (base >= 0) {
    for (TCFoundation* foundation : foundations) foundation->baseRank = base;
  }
  gCanfieldRedealUsed = 0;
  for (const TCMove* move = history->Oldest(); move != nullptr; move = move->Newer()) {
    if (move->from == kPileWaste && move->to == kPileStock) gCanfieldRedealUsed = 1;
  }
  RedrawPlace(*stock);
}

Lift TCCanfield::LiftFrom(const TCPile& pile) const {
  if (pile.IsEmpty()) return Lift::None;
  // The stock's face-down card is lifted without a sound: released there it is drawn.
  if (&pile == stock) return Lift::TopSilent;
  if (!pile.Top()->faceUp) return Lift::None;
  // A foundation's base card is never dragged; a click selects it (ReleaseAt).
  if (Is(pile, PileRole::Foundation)) return pile.Count() > 1 ? Lift::Top : Lift::None;
  return Is(pile, PileRole::Tableau) ? Lift::Run : Lift::Top;
}

void TCCanfield::OnLifted(TCPile& pile) { Fan().Lifted(pile); }

bool TCCanfield::MayDrop(const TCPile& target) const {
  if (HandSource() == stock) {
    // The stock's card dragged onto the waste is drawn; onto a foundation that takes it, it
    // is played there face up.
    if (&target == waste) return HandLive();
    if (!Is(target, PileRole::Foundation) || hand->Count() != 1) return false;
    TCCard card = hand->CardAt(0);
    card.TurnFaceUp();
    return static_cast<const TCFoundation&>(target).CanAcceptCard(card, true);
  }
  // Only face-up cards go anywhere: a hidden card can only be turned.
  if (!HandShowsHints()) return false;
  if (Is(target, PileRole::Foundation)) return hand->Count() == 1 && TCCardGame::MayDrop(target);
  return Is(target, PileRole::Tableau) && TCCardGame::MayDrop(target);
}

void TCCanfield::DropOn(TCPile& target) {
  if (HandSource() != stock) return TCCardGame::DropOn(target);
  if (&target == waste) {
    if (!moved) PutHandBack();
    DrawCards();
    return;
  }
  hand->CardAt(0).TurnFaceUp();
  MoveCards({.from = stock, .to = &target, .glideMs = glides.drop, .face = kEndFaceUp});
  RedrawPlace(*stock);
}

void TCCanfield::PressWithoutLift(TCPile& pile) {
  // A press on the stock puts a selection back: the release then draws.
  if (&pile == stock) PutHandBack();
}

bool TCCanfield::ReleaseAt(TCPile& pile) {
  if (&pile == stock) {
    if (!stock->IsEmpty() || HandSource() == stock) {
      // A click draws; so does the stock's card dragged and released over the stock.
      if (HandHeld() && HandSource() != stock) return false;
      if (!moved) PutHandBack();
      DrawCards();
      return true;
    }
    // Any release over the empty stock turns the waste over; cards held go back first.
    if (waste->IsEmpty()) return false;
    Redeal();
    return !stock->IsEmpty() || !waste->IsEmpty();
  }
  if (Is(pile, PileRole::Foundation)) {
    // A click on a foundation selects its top card, the base card too.
    if (HandHeld() || pile.IsEmpty()) return false;
    if (static_cast<TCFoundation&>(pile).PickUpTop(*hand)) hand->SetSource(&pile);
    return false;
  }
  if (&pile == reserve) {
    if (HandLive() || HandSource() == reserve || pile.IsEmpty() || pile.Top()->faceUp) return false;
    return TurnOver(pile, true, true, pile.Count());
  }
  return false;
}

bool TCCanfield::DoubleClick(TCPile& pile) {
  gCanfieldSuppressUp = 1;
  if (&pile != waste && &pile != reserve && !Is(pile, PileRole::Tableau)) return false;
  PutHandBack();
  if (pile.IsEmpty()) return false;
  TCFoundation* foundation = FoundationFor(*pile.Top());
  // The card is in the hand when the record is made: a column or the reserve counts without
  // it, the waste gives 0.
  const int index = &pile == waste ? 0 : pile.Count() - 1;
  return foundation != nullptr && MoveCards({.from = &pile,
                                             .to = foundation,
                                             .glideMs = glides.drop,
                                             .face = kEndFaceUp,
                                             .index = index});
}

void TCCanfield::StockAction() {
  if (gScoreKeeper.IsFinished()) return;
  PutHandBack();
  if (!stock->IsEmpty()) {
    DrawCards();
  } else if (!waste->IsEmpty()) {
    Redeal();
  } else {
    return;
  }
  RunAfterMove();
}

bool TCCanfield::StartsAutoMoves(const TCPile& from, const TCPile& to) const {
  // A card taken back from its foundation is not thrown straight back.
  return !(Is(from, PileRole::Foundation) && Is(to, PileRole::Tableau));
}

void TCCanfield::BeforeUndoFlight(const TCMove&, const TCPile& from) {
  if (&from == waste || &from == stock) {
    hand->downDy = 0;
    hand->upDy = 0;
  }
}

bool TCCanfield::UndoReversesOneByOne(const TCMove& move) const {
  return (move.from == kPileWaste && move.to == kPileStock) ||
         (move.from == kPileStock && move.to == kPileWaste);
}

void TCCanfield::AfterUndoPlace(const TCMove& move) {
  // A stock card played straight to a foundation goes back face down, as the stock holds them.
  if (move.from == kPileStock && !stock->IsEmpty()) stock->Top()->TurnFaceDown();
  // The shown count the record kept; a damaged value from a file stays within the fan.
  waste->visibleCount = DrawThree() ? std::clamp(static_cast<int>(move.extra), 1, 3) : 1;
  waste->Layout();
  if (stock->Count() + waste->Count() < 3) RedrawPlace(*stock);
  if (Vegas() && DrawThree() && move.from == kPileWaste && move.to == kPileStock &&
      stock->IsEmpty()) {
    gCanfieldRedealUsed = 0;
    RedrawPlace(*stock);
  }
}

bool TCCanfield::CanAutoPlay(const TCPile& pile, int lowest) const {
  if (pile.IsEmpty() || FoundationFor(*pile.Top()) == nullptr) return false;
  const TCFoundation& foundation = *foundations[pile.Top()->suit & 3];
  return foundation.IsEmpty() || foundation.Count() <= lowest + 1;
}

bool TCCanfield::SendUp(TCPile& pile) {
  TCFoundation* foundation = pile.IsEmpty() ? nullptr : FoundationFor(*pile.Top());
  return foundation != nullptr &&
         MoveCards(
             {.from = &pile, .to = foundation, .glideMs = glides.automatic, .face = kEndFaceUp});
}

AutoPass TCCanfield::AutoMovePass() {
  int lowest = 13;
  for (const TCFoundation* foundation : foundations) lowest = std::min(lowest, foundation->Count());
  if (lowest == 13) return AutoPass::Nothing;
  PutHandBack();
  BeginAction();
  if (stock->IsEmpty() && waste->IsEmpty()) RedrawPlace(*stock);
  if (!reserve->IsEmpty() && !reserve->Top()->faceUp) {
    TurnOver(*reserve, true, true, reserve->Count());
    RepaintMainWindow();
    return AutoPass::Changed;
  }
  bool changed = false;
  // Base cards go up with or without Autothrow: one a pass, columns before waste and reserve.
  for (int i = 0; i < 4 && !changed; ++i) {
    if (!foundations[i]->IsEmpty()) continue;
    for (TCPile* pile :
         {static_cast<TCPile*>(tableau[0]), static_cast<TCPile*>(tableau[1]),
          static_cast<TCPile*>(tableau[2]), static_cast<TCPile*>(tableau[3]), waste, reserve}) {
      if (!pile->IsEmpty() && pile->Top()->suit == i && SendUp(*pile)) {
        changed = true;
        break;
      }
    }
  }
  // The reserve fills every empty column in the same pass while it lasts; a card it shows
  // face down lands face up.
  for (TCTableau* column : tableau) {
    if (!column->IsEmpty() || reserve->IsEmpty()) continue;
    MoveCards({.from = reserve, .to = column, .glideMs = glides.automatic, .face = kEndFaceUp});
    RepaintMainWindow();
    changed = true;
  }
  if (gPrefs.Autothrow == 0 || changed) return changed ? AutoPass::Changed : AutoPass::Nothing;
  if (!stock->IsEmpty() && waste->IsEmpty()) {
    DrawCards();
    return AutoPass::ChangedAgain;
  }
  for (TCTableau* column : tableau) {
    if (CanAutoPlay(*column, lowest)) changed = SendUp(*column) || changed;
  }
  if (CanAutoPlay(*waste, lowest) && SendUp(*waste)) return AutoPass::ChangedAgain;
  if (CanAutoPlay(*reserve, lowest) && SendUp(*reserve)) return AutoPass::ChangedAgain;
  return changed ? AutoPass::Changed : AutoPass::Nothing;
}

bool TCCanfield::IsWon() const {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const TCFoundation* f) { return f->Count() == 13; });
}
