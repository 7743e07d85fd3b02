// Klondike: layout, deal, draw and redeal, the press, release and double-click rules, keys,
// hints, peek, scoring, the automatic moves with the win, and undo.
#include "games/Klondike.h"

#include <algorithm>
#include <string>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "platform/Messages.h"
#include "platform/VirtualKeys.h"
#include "render/TdaImage.h"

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
constexpr std::uint32_t kAutoGlideMs = 100;
constexpr std::uint32_t kDealGlideMs = 50;
constexpr bool kAltColour = true;

// The pixel depth to load pictures at: the back buffer's, 555 included.
int DisplayDepth() {
  if (gBackBuffer == nullptr || !gBackBuffer->HasPixels()) return 16;
  if (gBackBuffer->bitsPerPixel == 16 && gBackBuffer->Is555()) return 16555;
  return gBackBuffer->bitsPerPixel;
}

bool IsColumnId(int id) { return id >= kPileTableau && id < kPileTableau + 7; }
bool IsFoundationId(int id) { return id >= kPileFoundation && id < kPileFoundation + 4; }

}  // namespace

bool TCKlondike::DrawThree() const { return gPrefs.Variant[GameKlondike] != 0; }
bool TCKlondike::Vegas() const { return gPrefs.KlondikeScoring != 0; }

TCKlondike::TCKlondike() {
  ownedBackground = std::make_unique<render::Surface>();
  if (gBackBuffer != nullptr) ownedBackground->LoadJpegResource(kBackgroundJpeg, DisplayDepth());
  background = ownedBackground.get();

  const int w = gDeck && gDeck->cardWidth > 0 ? gDeck->cardWidth : 88;
  const int h = gDeck && gDeck->cardHeight > 0 ? gDeck->cardHeight : 132;
  const bool three = DrawThree();
  for (int i = 0; i < 7; ++i) {
    const int x = 57 + 100 * i;
    ownedTableau.push_back(std::make_unique<TCTableau>(13 + i, x, 152, w, h, 0, 6, 0, 26, x + w,
                                                       600, 13 + i, RankKing, kAnySuit));
    tableau[i] = ownedTableau.back().get();
  }
  ownedStock = std::make_unique<TCPile>(52, 57, 7, w, h, 0, 0, 0, 0, 57 + w, 7 + h, 1, kAnyRank,
                                        kAnySuit);
  stock = ownedStock.get();
  ownedWaste = std::make_unique<TCPile>(24, 157, 7, w, h, 0, 0, three ? kWasteFan : 0, 0, 357,
                                        7 + h, three ? 3 : 1, kAnyRank, kAnySuit);
  waste = ownedWaste.get();
  for (int i = 0; i < 4; ++i) {
    const int x = 357 + 100 * i;
    ownedFoundations.push_back(std::make_unique<TCFoundation>(x, 7, w, h, x + w, 7 + h, RankAce, i));
    foundations[i] = ownedFoundations.back().get();
  }
  ownedHand = std::make_unique<TCMovingPile>(platform::MainWindow(), gBackBuffer.get(), 52, 57, 12,
                                             w, h, 0, 6, 0, 26, 57 + w, 12 + h, 13, kAnyRank,
                                             kAnySuit);
  hand = ownedHand.get();
  dragging = 0;
  if (gDeck) gDeck->Init(1, 52, 13);
  ownedHistory = std::make_unique<TCMoveHistory>();
  history = ownedHistory.get();
  gameId = GameKlondike;

  // The composition order: columns, foundations, waste, stock.
  for (int i = 0; i < 7; ++i) AddPile(tableau[i], TableauId(i), kPileDrawn | kPilePeekable);
  for (int i = 0; i < 4; ++i) AddPile(foundations[i], FoundationId(i), kPileDrawn | kPilePeekable);
  AddPile(waste, kPileWaste, kPileDrawn | kPilePeekable);
  AddPile(stock, kPileStock, kPileDrawn | kPilePeekable);
  BuildScreen(1, 1);
}

TCKlondike::~TCKlondike() { gKlondikeTutorial.overlay.reset(); }

std::vector<TCPile*> TCKlondike::SavedPiles() {
  std::vector<TCPile*> list = {stock, waste};
  for (TCTableau* column : tableau) list.push_back(column);
  for (TCFoundation* foundation : foundations) list.push_back(foundation);
  return list;
}

void TCKlondike::NewGame(int sameDeal, const char* path) {
  const bool three = DrawThree();
  const std::string key = std::string("Klondike") + (Vegas() ? "V" : "S") + (three ? "3" : "1");
  const std::int32_t previous = gScoreKeeper.GetScore();
  const int same = gScoreKeeper.SelectTable(key.c_str());
  if (Vegas()) {
    gKlondikeRedealsLeft = three ? 2 : 0;
    gScoreKeeper.SetScore(same ? previous - 52 : -52);
    gScoreKeeper.SetLimits(-999, 999, 0);
  } else {
    gScoreKeeper.SetScore(0);
    gScoreKeeper.SetLimits(0, 999, 0);
  }
  TCGame::NewGame(sameDeal, nullptr);

  for (TCTableau* column : tableau) column->Clear();
  stock->Clear();
  waste->Clear();
  waste->upDx = three ? kWasteFan : 0;
  waste->visibleCount = three ? 3 : 1;
  for (TCFoundation* foundation : foundations) foundation->Clear();
  hand->Clear();
  hand->SetSource(nullptr);
  hand->backgroundSaved = 0;
  moved = 0;
  gKlondikeSuppressUp = 0;

  if (gPrefs.Tutorial[GameKlondike] != 0) {
    DealTutorial();
    TutorialStep(0);
  } else if (path != nullptr) {
    LoadGame(path);
  } else {
    Deal();
  }
  DrawBackground();
}

void TCKlondike::BuildScreen(int full, int present) {
  ComposeTable(full, present, gKlondikeTutorial.overlay.get(), gKlondikeLastAutothrow);
}

void TCKlondike::DrawBackground() {
  if (gBackground == nullptr || background == nullptr || !background->HasPixels()) return;
  gBackground->Blit(*background, 0, 0, 0, 0);
  const bool noRedeal = (Vegas() && (!DrawThree() || gKlondikeRedealsLeft == 0)) ||
                        (stock->IsEmpty() && waste->IsEmpty());
  render::TDAImage indicator(static_cast<std::uint16_t>(kIndicatorTda));
  if (!indicator.IsEmpty()) indicator.DrawFrame(*gBackground, noRedeal ? 1 : 0, kIndicatorX, kIndicatorY);
}

void TCKlondike::RefreshStockPlace() {
  DrawBackground();
  if (gBackBuffer != nullptr && gBackground != nullptr) {
    gBackBuffer->Blit(*gBackground, stock->x, stock->y, stock->x, stock->y, stock->cardWidth,
                      stock->cardHeight);
  }
  stock->dirty = 1;
}

int TCKlondike::CanTurnOver(const TCPile* pile, const TCMovingPile* movingPile) const {
  if (pile == nullptr || pile->IsEmpty() || pile->Top()->faceUp) return 0;
  if (movingPile != nullptr && !movingPile->IsEmpty() && movingPile->source == pile) return 0;
  return 1;
}

int TCKlondike::TakeWasteShown() const {
  if (!hand->IsEmpty() && hand->source == waste) return (hand->x - waste->x) / kWasteFan + 1;
  return waste->visibleCount;
}

void TCKlondike::PutHandBack() {
  if (hand->IsEmpty()) return;
  if (hand->source == waste && DrawThree() && waste->visibleCount < 3) ++waste->visibleCount;
  hand->DropBack();
}

int TCKlondike::ScoreFor(PileId from, PileId to) const {
  const bool vegas = Vegas();
  if (IsFoundationId(to)) {
    if (from == kPileWaste) return vegas ? 5 : 15;
    return vegas ? 5 : 10;
  }
  if (IsColumnId(to)) {
    if (from == kPileWaste) return vegas ? 0 : 5;
    if (IsFoundationId(from)) return vegas ? -5 : -15;
  }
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
  AfterMove();
}

void TCKlondike::DrawCards() {
  PlayEffect(DrawCard, 1, 0);
  gKlondikeWasteShown = TakeWasteShown();
  const bool three = DrawThree();
  waste->visibleCount = 1;
  TCPoint target{waste->x, waste->y};
  int extra = three ? 3 : 1;
  int drawn = 0;
  // The held card turns over on its way and lands on the waste face up.
  auto flyToWaste = [&] {
    hand->Animate(hand->x, hand->y, target.x, target.y, kGlideMs, kSqueezeX);
    TCCard card = hand->Remove(0);
    card.TurnFaceUp();
    waste->Push(card);
    hand->Clear();
    hand->SetSource(nullptr);
  };
  if (!hand->IsEmpty() && hand->source == stock) {
    // The card the press lifted flies first.
    if (!hand->backgroundSaved) hand->SaveBackground();
    flyToWaste();
    target.x += waste->upDx;
    extra = three ? 2 : 0;
    drawn = 1;
  }
  for (int i = 0; i < extra && !stock->IsEmpty() && !waste->IsFull(); ++i) {
    stock->MoveTopTo(*hand, 1, false);
    stock->Layout();
    hand->x = stock->x;
    hand->y = stock->y;
    hand->pressX = stock->x;
    hand->pressY = stock->y;
    hand->SetSource(stock);
    hand->Layout();
    hand->SaveBackground();
    flyToWaste();
    ++drawn;
    if (three && waste->visibleCount < 3) {
      target.x += waste->upDx;
      waste->visibleCount = drawn;
    }
    PlayEffect(DrawCard, 1, 0);
    waste->Layout();
    RepaintMainWindow();
  }
  hand->Layout();
  waste->Layout();
  dragStart = target;
  if (drawn > 0) {
    RecordMove(kPileStock, stock->Count(), three ? waste->visibleCount : 1, kPileWaste, 1,
               static_cast<std::uint32_t>(gKlondikeWasteShown));
  }
  if (stock->IsEmpty()) RefreshStockPlace();
  RepaintMainWindow();
}

void TCKlondike::Redeal() {
  const int shown = TakeWasteShown();
  int applied = 0;
  if (!Vegas()) {
    if (!waste->IsEmpty()) applied = ApplyScore(DrawThree() ? -20 : -100);
  } else if (!DrawThree() || gKlondikeRedealsLeft < 1) {
    // No pass is left: the game is lost (once; a finished game is not ended again).
    gKlondikeRedealsLeft = 0;
    if (gScoreKeeper.IsFinished()) return;
    PutHandBack();
    FinishAndOfferAgain(0, foundations);
    return;
  } else {
    --gKlondikeRedealsLeft;
  }
  PutHandBack();
  if (!waste->IsEmpty()) {
    PlayEffect(FlipCard, 1, 0);
    const std::int32_t downDy = hand->downDy;
    hand->downDy = 0;
    hand->x = waste->x;
    hand->y = waste->y;
    hand->SetSource(waste);
    waste->MoveAllTo(*hand, true);
    waste->Layout();
    hand->Layout();
    hand->SaveBackground();
    hand->AnimateTo(*stock, kGlideMs, 0);
    RecordMove(kPileWaste, 0, hand->Count(), kPileStock, 1, static_cast<std::uint32_t>(shown),
               applied);
    while (!hand->IsEmpty()) stock->Push(hand->Remove(0));
    hand->SetSource(nullptr);
    hand->downDy = downDy;
    hand->Layout();
    stock->Layout();
    waste->visibleCount = 1;
  }
  RefreshStockPlace();
  AfterMove();
  RepaintMainWindow();
}

void TCKlondike::BeginDrag(TCPile* pile, int x, int y) {
  PutHandBack();
  // Lifting off the waste shows one card fewer in the fan, which the composition that keeps
  // the area under the hand must already see.
  LiftTopCard(pile, x, y, [this, pile] {
    if (pile == waste && waste->visibleCount > 1) --waste->visibleCount;
  });
}

void TCKlondike::OnLButtonDown(int x, int y) {
  moved = 0;
  if (gScoreKeeper.IsFinished()) return;
  if (PointInHand(x, y)) PutHandBack();
  gKlondikeWasteShown = TakeWasteShown();
  if (PointIn(stock, x, y) && (!stock->IsEmpty() || HandSource() == stock)) {
    BeginDrag(stock, x, y);
    return;
  }
  if (PointIn(waste, x, y) && (!waste->IsEmpty() || HandSource() == waste)) {
    PlayEffect(SelectCard, 1, 0);
    BeginDrag(waste, x, y);
    return;
  }
  for (TCFoundation* foundation : foundations) {
    if (!PointIn(foundation, x, y) || foundation->IsEmpty()) continue;
    if (!hand->IsEmpty() && foundation->CanAcceptCard(hand->CardAt(0), false)) continue;
    PlayEffect(SelectCard, 1, 0);
    BeginDrag(foundation, x, y);
    return;
  }
  for (int i = 0; i < 7; ++i) {
    TCTableau* column = tableau[i];
    if (!PointIn(column, x, y)) continue;
    const TCPile* source = HandSource();
    if (hand->IsEmpty() || source == stock || source == column) {
      if (!column->IsEmpty() && !CanTurnOver(column, hand)) {
        PlayEffect(SelectCard, 1, 0);
        LiftRun(column, x, y, kAltColour, false, false);
      }
      // A face-down top with nothing held, or an empty column: the release turns it over.
    } else if (!column->CanAccept(*hand, kAltColour, false, false)) {
      if (column->IsEmpty()) return;
      PlayEffect(SelectCard, 1, 0);
      if (column->Top()->faceUp) {
        LiftRun(column, x, y, kAltColour, false, false);
      } else {
        // The held cards stay in the hand while the card under them is turned over.
        column->Top()->TurnFaceUp();
        column->dirty = 1;
        RecordMove(TableauId(i), column->Count() - 1, 1, TableauId(i), 1,
                   static_cast<std::uint32_t>(gKlondikeWasteShown), ApplyScore(Vegas() ? 0 : 5));
      }
    }
    return;
  }
}

void TCKlondike::OnLButtonUp(int x, int y) {
  if (gScoreKeeper.IsFinished()) {
    gKlondikeSuppressUp = 0;
    return;
  }
  bool handled = false;
  const auto shown = static_cast<std::uint32_t>(gKlondikeWasteShown);

  if (PointIn(stock, x, y) && !gKlondikeSuppressUp) {
    if (!hand->IsEmpty() && hand->source == stock) {
      if (!moved) PutHandBack();
      DrawCards();
      handled = true;
    } else if (stock->IsEmpty() && !waste->IsEmpty()) {
      Redeal();
    }
  }
  if ((PointIn(waste, x, y) || HandOverPile(waste)) && !hand->IsEmpty() && hand->backgroundSaved &&
      hand->source == stock) {
    if (!moved) PutHandBack();
    DrawCards();
    handled = true;
  }

  for (int i = 0; i < 4; ++i) {
    TCFoundation* foundation = foundations[i];
    if (hand->IsEmpty() || !(PointIn(foundation, x, y) || HandOverPile(foundation))) continue;
    TCPile* source = hand->source;
    if (hand->Count() == 1 && source != foundation && source != stock &&
        foundation->CanAcceptCard(hand->CardAt(0), false)) {
      PlayEffect(DropCard, 1, 0);
      if (!hand->backgroundSaved) hand->SaveBackground();
      const PileId from = static_cast<PileId>(IdOfPile(source));
      const int applied = ApplyScore(ScoreFor(from, FoundationId(i)));
      hand->AnimateTo(*foundation, kGlideMs, 0);
      foundation->Push(hand->Remove(0));
      foundation->Layout();
      hand->Clear();
      hand->SetSource(nullptr);
      RecordMove(from, source != nullptr ? source->Count() : 0, 1, FoundationId(i), 0, shown,
                 applied);
      handled = true;
    } else if ((hand->Count() != 1 || source == foundation || source == stock) &&
               !hand->backgroundSaved) {
      // A click on a foundation selects its top card instead.
      PutHandBack();
      if (!foundation->IsEmpty() && foundation->PickUpTop(*hand)) hand->SetSource(foundation);
    }
  }

  for (int i = 0; i < 7; ++i) {
    TCTableau* column = tableau[i];
    if (!((PointIn(column, x, y) && !gKlondikeSuppressUp) || HandOverPile(column))) continue;
    TCPile* source = hand->source;
    if (!hand->backgroundSaved && CanTurnOver(column, hand)) {
      PlayEffect(FlipCard, 1, 0);
      const int applied = ApplyScore(Vegas() ? 0 : 5);
      column->Top()->TurnFaceUp();
      column->dirty = 1;
      RecordMove(TableauId(i), column->Count() - 1, 1, TableauId(i), 1, shown, applied);
      handled = true;
    } else if (!hand->IsEmpty() && source != stock && source != column &&
               column->CanAccept(*hand, kAltColour, false, false)) {
      const PileId from = static_cast<PileId>(IdOfPile(source));
      // A card taken back from its foundation does not start the automatic moves, which
      // would throw it straight back.
      if (!IsFoundationId(from)) handled = true;
      PlayEffect(DropCard, 1, 0);
      if (!hand->backgroundSaved) hand->SaveBackground();
      hand->AnimateTo(*column, kGlideMs, 0);
      const int count = hand->Count();
      if (column->AcceptFrom(*hand, kAltColour, false, false)) {
        const int applied = ApplyScore(ScoreFor(from, TableauId(i)));
        RecordMove(from, source != nullptr ? source->Count() : 0, count, TableauId(i), 0, shown,
                   applied);
        hand->Clear();
        hand->SetSource(nullptr);
      }
    }
  }

  EndRelease();
  gKlondikeSuppressUp = 0;
  if (handled) AfterMove();
  RepaintMainWindow();
}

void TCKlondike::OnLButtonDblClk(int x, int y) {
  if (gScoreKeeper.IsFinished()) return;
  bool handled = false;
  gKlondikeWasteShown = TakeWasteShown();
  const auto shown = static_cast<std::uint32_t>(gKlondikeWasteShown);
  if (PointIn(waste, x, y) && (!waste->IsEmpty() || HandSource() == waste)) {
    PutHandBack();
    if (!waste->IsEmpty()) {
      const TCCard card = *waste->Top();
      TCFoundation* foundation = foundations[card.suit & 3];
      if (foundation->CanAcceptCard(card, false)) {
        const int applied = ApplyScore(ScoreFor(kPileWaste, FoundationId(card.suit & 3)));
        PlayEffect(DropCard, 1, 0);
        BeginDrag(waste, x, y);
        hand->DropAnimated(*foundation, kGlideMs, 0, kEndFaceUp);
        hand->SetSource(nullptr);
        RecordMove(kPileWaste, 0, 1, FoundationId(card.suit & 3), 0, shown, applied);
        handled = true;
      }
    }
  }
  for (int i = 0; i < 7 && !handled; ++i) {
    TCTableau* column = tableau[i];
    if (!PointIn(column, x, y) || (column->IsEmpty() && HandSource() != column)) continue;
    PutHandBack();
    if (column->IsEmpty()) continue;
    if (!column->Top()->faceUp) {
      // Recorded like every other turn-over, so that an undo turns it back.
      PlayEffect(FlipCard, 1, 0);
      column->Top()->TurnFaceUp();
      column->dirty = 1;
      RecordMove(TableauId(i), column->Count() - 1, 1, TableauId(i), 1, shown,
                 ApplyScore(Vegas() ? 0 : 5));
      continue;
    }
    const TCCard top = *column->Top();  // a copy: the lift below takes the card away
    TCFoundation* foundation = foundations[top.suit & 3];
    if (foundation->CanAcceptCard(top, false)) {
      const int applied = ApplyScore(ScoreFor(TableauId(i), FoundationId(top.suit & 3)));
      PlayEffect(DropCard, 1, 0);
      BeginDrag(column, x, y);
      hand->DropAnimated(*foundation, kGlideMs, 0, kEndFaceUp);
      hand->SetSource(nullptr);
      column->Layout();
      RecordMove(TableauId(i), 0, 1, FoundationId(top.suit & 3), 0, shown, applied);
      handled = true;
    }
    gKlondikeSuppressUp = 1;
  }
  if (handled) AfterMove();
  RepaintMainWindow();
}

void TCKlondike::OnKeyUp(int key) {
  if (HandleGameKey(key)) return;
  if (key != platform::VkSpace) return;
  if (stock->IsEmpty()) {
    Redeal();
  } else {
    PutHandBack();
    DrawCards();
    AfterMove();
  }
  RepaintMainWindow();
}

void TCKlondike::OnMouseMove(int flags, int x, int y) {
  bool over = false;
  if (gPrefs.Hints != 0 && HandShowsHints()) {
    const TCCard bottom = hand->CardAt(0);
    for (TCTableau* column : tableau) {
      if (column != hand->source && PointIn(column, x, y) &&
          column->CanAcceptCard(bottom, kAltColour, false, false)) {
        over = true;
      }
    }
    // Only one card at a time goes to a foundation.
    for (TCFoundation* foundation : foundations) {
      if (foundation != hand->source && hand->Count() == 1 && PointIn(foundation, x, y) &&
          foundation->CanAcceptCard(bottom, false)) {
        over = true;
      }
    }
  }
  ShowHintCursor(over);
  TCGame::OnMouseMove(flags, x, y);
}

int TCKlondike::OnRButtonDown(int x, int y) {
  std::vector<TCPile*> columns(tableau, tableau + 7);
  return PeekAt(x, y, columns);
}

void TCKlondike::OnRButtonUp(int, int) { EndPeek(); }

void TCKlondike::SaveGame() { PutHandBack(); }

void TCKlondike::LoadGame(const char*) { PutHandBack(); }

void TCKlondike::Undo() { UndoMoves(kGlideMs); }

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

void TCKlondike::AfterUndoPlace(const TCMove& move) {
  // The shown count the record kept; a damaged value from a file stays within the fan.
  waste->visibleCount =
      DrawThree() ? std::clamp(static_cast<int>(move.extra), 1, 3) : 1;
  waste->Layout();
  if (stock->Count() + waste->Count() < 3) RefreshStockPlace();
  if (Vegas() && DrawThree() && move.from == kPileWaste && move.to == kPileStock &&
      stock->IsEmpty()) {
    ++gKlondikeRedealsLeft;
    if (gKlondikeRedealsLeft == 1) RefreshStockPlace();
  }
}

int TCKlondike::UndoScoreFallback(const TCMove& move) {
  if (move.IsTurnOver()) return Vegas() ? 0 : 5;
  if (move.from == kPileWaste && move.to == kPileStock) {
    return Vegas() ? 0 : (DrawThree() ? -20 : -100);
  }
  return ScoreFor(move.from, move.to);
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
  if (stock->Count() + waste->Count() <= 1) RefreshStockPlace();
  if (gPrefs.Autothrow == 0) return AutoPass::Nothing;

  PutHandBack();
  gKlondikeWasteShown = TakeWasteShown();
  const auto shown = static_cast<std::uint32_t>(gKlondikeWasteShown);
  if (!stock->IsEmpty() && waste->IsEmpty()) {
    PlayEffect(DrawCard, 1, 0);
    DrawCards();
    return AutoPass::ChangedAgain;
  }
  bool changed = false;
  for (int i = 0; i < 7; ++i) {
    if (!CanTurnOver(tableau[i], hand)) continue;
    const int applied = ApplyScore(Vegas() ? 0 : 5);
    PlayEffect(FlipCard, 1, 0);
    tableau[i]->Top()->TurnFaceUp();
    tableau[i]->dirty = 1;
    RecordMove(TableauId(i), tableau[i]->Count() - 1, 1, TableauId(i), 1, shown, applied);
    changed = true;
  }
  const int bound = gKlondikeMinFoundation + 2;
  if (!waste->IsEmpty()) {
    const TCCard card = *waste->Top();
    TCFoundation* foundation = foundations[card.suit & 3];
    if (card.rank <= bound && foundation->CanAcceptCard(card, false)) {
      PlayEffect(DropCard, 1, 0);
      const int applied = ApplyScore(ScoreFor(kPileWaste, FoundationId(card.suit & 3)));
      if (waste->visibleCount > 1) --waste->visibleCount;
      hand->MoveTopAnimated(*waste, *foundation, kAutoGlideMs, 0, kEndFaceUp);
      hand->SetSource(nullptr);
      RecordMove(kPileWaste, waste->Count(), 1, FoundationId(card.suit & 3), 0, shown, applied);
      return AutoPass::ChangedAgain;
    }
  }
  for (int i = 0; i < 7; ++i) {
    TCTableau* column = tableau[i];
    if (column->IsEmpty() || !column->Top()->faceUp) continue;
    const TCCard card = *column->Top();
    TCFoundation* foundation = foundations[card.suit & 3];
    if (card.rank > bound || !foundation->CanAcceptCard(card, false)) continue;
    PlayEffect(DropCard, 1, 0);
    const int applied = ApplyScore(ScoreFor(TableauId(i), FoundationId(card.suit & 3)));
    hand->MoveTopAnimated(*column, *foundation, kAutoGlideMs, 0, kEndFaceUp);
    hand->SetSource(nullptr);
    column->Layout();
    RecordMove(TableauId(i), column->Count(), 1, FoundationId(card.suit & 3), 0, shown, applied);
    changed = true;
  }
  return changed ? AutoPass::Changed : AutoPass::Nothing;
}

bool TCKlondike::IsWon() const { return gKlondikeMinFoundation == RankKing; }

void TCKlondike::DeclareWin() {
  PlayEffect(WinGame, 1, 1);
  // A Vegas win makes no top-ten entry.
  FinishAndOfferAgain(Vegas() ? 0 : 1, foundations);
}
