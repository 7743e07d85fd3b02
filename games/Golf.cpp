// Golf: its table, the deal, the play onto the discard, the strokes of a hole and the round of
// nine holes with its score card, the answers to the kit's rule questions and the hole's end.
#include "games/Golf.h"

#include <numeric>
#include <string>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"

// The statics of the game class, at their program-start values.
int gGolfHole = -1;
int gGolfHoleScores[kGolfHoles] = {18, 18, 18, 18, 18, 18, 18, 18, 18};
int gGolfHoleTimes[kGolfHoles] = {};
std::uint32_t gGolfRoundSeed = 0;
int gGolfRoundSeedKnown = 0;
int gGolfRoundTotal = 0;
int gGolfLastAutothrow = -1;
TCPoint gGolfDragStart;
TutorialState gGolfTutorial;

namespace {

constexpr int kBackgroundJpeg = 261;
constexpr int kScoreCardTda = 116;
constexpr int kCounterPlateTda = 230;
constexpr int kRedealMarkTda = 270;
constexpr int kDiscardFan = 10;
constexpr int kDiscardLeast = 17;  // a hole ends with at least the stock's cards on the discard

// The score card along the top of the table, the counter over the stock.
constexpr int kCardStripX = 58, kCardStripY = 35, kCardStripW = 742, kCardStripH = 39;
constexpr int kFirstHoleX = 87, kHoleStep = 69, kTotalX = 710;
constexpr int kCounterX = 84, kCounterY = 434, kCounterW = 36, kCounterH = 23;
constexpr int kCounterTextX = 100, kCounterTextY = 437;

}  // namespace

TCGolf::TCGolf()
    : TCCardGame(GameGolf, {&gGolfLastAutothrow, &gGolfTutorial, &gGolfDragStart, nullptr}) {
  SetUpTable(kBackgroundJpeg);
  for (int i = 0; i < 7; ++i) tableau[i] = &Column(i);
  stock = &Pile(kPileStock);
  discard = &Pile(kPileWaste);
  if (gBackBuffer != nullptr) {
    scoreCard = std::make_unique<render::TDAImage>(static_cast<std::uint16_t>(kScoreCardTda));
    counterPlate = std::make_unique<render::TDAImage>(static_cast<std::uint16_t>(kCounterPlateTda));
    redealMark = std::make_unique<render::TDAImage>(static_cast<std::uint16_t>(kRedealMarkTda));
  }
  // A Golf table chosen again starts the round again at its first hole.
  gGolfHole = -1;
  BuildScreen(1, 1);
}

std::vector<PileDecl> TCGolf::Piles() const {
  std::vector<PileDecl> decls;
  for (int i = 0; i < 7; ++i) {
    decls.push_back({.role = PileRole::Tableau,
                     .id = TableauId(i),
                     .x = 58 + 100 * i,
                     .y = 90,
                     .up = {0, 26},
                     .capacity = 5,
                     .shown = 5,
                     .maxY = 326});
  }
  decls.push_back({.role = PileRole::Waste,
                   .id = kPileWaste,
                   .x = 158,
                   .y = 464,
                   .up = {kDiscardFan, 0},
                   .shown = 52,
                   .maxX = 800});
  decls.push_back({.role = PileRole::Stock, .id = kPileStock, .x = 58, .y = 464});
  return decls;
}

PileDecl TCGolf::HandDecl() const { return {.x = 58, .y = 6, .shown = 1}; }

std::vector<PileId> TCGolf::SavedOrder() const {
  std::vector<PileId> ids = {kPileStock, kPileWaste};
  for (int i = 0; i < 7; ++i) ids.push_back(TableauId(i));
  return ids;
}

ScoreRules TCGolf::Scoring() const {
  return {.key = "Golf", .start = kGolfPar, .min = -99, .max = 99, .lowIsBetter = 1};
}

void TCGolf::NewGame(int sameDeal, const char* path) {
  if (gPrefs.Variant[GameGolf] != 0) {
    // Clear Scorecard: the round again from its first hole, dealt as it was.
    gPrefs.Variant[GameGolf] = 0;
    gGolfHole = 0;
    if (gGolfRoundSeedKnown) {
      gSeed = gGolfRoundSeed;
      sameDeal = 1;
    }
  } else if (sameDeal == 0) {
    ++gGolfHole;
  }
  if (gGolfHole < 0) gGolfHole = 0;
  if (gGolfHole >= kGolfHoles) {
    // The round is complete: a new one begins.
    for (int i = 0; i < kGolfHoles; ++i) {
      gGolfHoleScores[i] = kGolfPar;
      gGolfHoleTimes[i] = 0;
    }
    gGolfHole = 0;
  }
  TCCardGame::NewGame(sameDeal, path);
  BuildScreen(1, 1);
}

void TCGolf::ResetDeal() {
  gGolfHoleScores[gGolfHole] = kGolfPar;
  gGolfHoleTimes[gGolfHole] = 0;
  // The first hole's seed is the round's: Clear Scorecard deals it again.
  if (gGolfHole == 0) {
    gGolfRoundSeed = gSeed;
    gGolfRoundSeedKnown = 1;
  }
}

void TCGolf::DrawBackground() {
  if (gBackground == nullptr || Background() == nullptr || !Background()->HasPixels()) return;
  TCCardGame::DrawBackground();
  if (counterPlate != nullptr && !counterPlate->IsEmpty()) {
    counterPlate->DrawFrame(*gBackground, gPrefs.Style, 81, 426);
  }
  // The discard never goes back: the mark under the stock says so.
  if (redealMark != nullptr && !redealMark->IsEmpty()) {
    redealMark->DrawFrame(*gBackground, 1, 70, 496);
  }
}

int TCGolf::StrokesOf(int hole) const {
  if (hole < 0 || hole >= kGolfHoles) return 0;
  // The hole in play counts on the score keeper until it has ended.
  if (hole == gGolfHole && !gScoreKeeper.IsFinished()) return gScoreKeeper.GetScore();
  return gGolfHoleScores[hole];
}

void TCGolf::DrawStockCounter() {
  gBackBuffer->Blit(*gBackground, kCounterX, kCounterY, kCounterX, kCounterY, kCounterW, kCounterH);
  const std::string count = std::to_string(stock->Count() + (HandSource() == stock ? 1 : 0));
  DrawText(*gBackBuffer, gSmallGlyphs.get(), count.c_str(), kCounterTextX, kCounterTextY,
           kGlyphTextCentre, 1);
}

void TCGolf::DrawScoreCard() {
  gBackBuffer->Blit(*gBackground, kCardStripX, kCardStripY, kCardStripX, kCardStripY, kCardStripW,
                    kCardStripH);
  // Before the first deal the card is empty.
  if (gGolfHole < 0 || scoreCard == nullptr || scoreCard->IsEmpty()) return;
  int total = 0;
  for (int i = 0; i <= gGolfHole && i < kGolfHoles; ++i) {
    const int strokes = StrokesOf(i);
    total += strokes;
    DrawText(*gBackBuffer, scoreCard.get(), std::to_string(strokes).c_str(),
             kFirstHoleX + kHoleStep * i, kCardStripY, kGlyphTextCentre, 1);
  }
  gGolfRoundTotal = total;
  DrawText(*gBackBuffer, scoreCard.get(), std::to_string(total).c_str(), kTotalX, kCardStripY,
           kGlyphTextCentre, 1);
}

void TCGolf::BuildScreen(int full, int present) {
  TCCardGame::BuildScreen(full, 0);
  if (gBackBuffer == nullptr || gBackground == nullptr || !gDeck) return;
  // The counter and the card are drawn where no lifted card keeps the area under it.
  if (!HandLive()) {
    DrawStockCounter();
    DrawScoreCard();
    const render::Surface* overlay = LessonState().overlay.get();
    if (LessonRunning() && overlay != nullptr) {
      gBackBuffer->Blit(*overlay, kCounterX, kCounterY, kCounterX, kCounterY, kCounterW, kCounterH);
      gBackBuffer->Blit(*overlay, kCardStripX, kCardStripY, kCardStripX, kCardStripY, kCardStripW,
                        kCardStripH);
    }
  }
  if (gMenuBarShown && gMenuBarSurface != nullptr) gBackBuffer->Blit(*gMenuBarSurface, 0, 0, 0, 0);
  if (present) PresentToDisplay(*gBackBuffer);
}

bool TCGolf::CanPlay(const TCCard& card) const {
  if (discard->IsEmpty()) return false;
  const TCCard& top = *discard->Top();
  if (top.rank == RankKing) return false;
  const int d = card.rank - top.rank;
  return d == 1 || d == -1;
}

void TCGolf::DealRows() {
  for (int i = 0; i < 52; ++i) stock->Push(gDeck->Deal());
  stock->Layout();
  PlayEffect(DealCard, -1, 0);
  for (int row = 0; row < 5; ++row) {
    for (TCTableau* column : tableau) {
      stock->MoveTopTo(*column, 1, false);
      column->Top()->TurnFaceUp();
      column->Layout();
      column->dirty = 1;
      stock->dirty = 1;
      RepaintMainWindow();
    }
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
}

void TCGolf::Deal() {
  DealRows();
  RunAfterMove();
}

void TCGolf::PlayToDiscard(TCPile& from, std::uint32_t glideMs) {
  const bool fromStock = &from == stock;
  MoveCards({.from = &from,
             .to = discard,
             .glideMs = glideMs,
             .flags = fromStock ? kSqueezeX : 0,
             .face = kEndFaceUp,
             .sound = !fromStock});
  if (!discard->IsEmpty()) discard->Top()->TurnFaceUp();
  discard->Layout();
}

void TCGolf::TurnStockCard(std::uint32_t glideMs) {
  PlayEffect(GolfSwing, 1, 0);
  if (HandSource() != stock) PutHandBack();
  if (stock->IsEmpty() && HandSource() != stock) return;
  PlayToDiscard(*stock, glideMs);
  if (stock->IsEmpty()) RedrawPlace(*stock);
}

Lift TCGolf::LiftFrom(const TCPile& pile) const {
  if (pile.IsEmpty() || &pile == discard) return Lift::None;
  return &pile == stock ? Lift::TopSilent : Lift::Top;
}

void TCGolf::OnLifted(TCPile& pile) {
  if (&pile == stock && HandSource() == stock) PlayEffect(GolfSwing, 1, 0);
}

bool TCGolf::MayDrop(const TCPile& target) const {
  if (&target != discard || !HandHeld()) return false;
  return hand->source == stock || CanPlay(*hand->Top());
}

bool TCGolf::ShowsHint(const TCPile& pile) const {
  // With nothing held, a column whose top card would fit; a held card, the discard it fits
  // (a stock card is drawn there).
  if (!HandHeld()) return Is(pile, PileRole::Tableau) && !pile.IsEmpty() && CanPlay(*pile.Top());
  return MayDrop(pile);
}

void TCGolf::DropOn(TCPile&) { PlayToDiscard(*hand->source, glides.drop); }

bool TCGolf::ReleaseAt(TCPile& pile) {
  // A click on the stock turns its card; a click on a column's top that fits plays it.
  if (HandSource() != &pile) return false;
  if (&pile != stock && !CanPlay(*hand->Top())) return false;
  PlayToDiscard(pile, glides.drop);
  return true;
}

bool TCGolf::DoubleClick(TCPile& pile) {
  if (&pile == discard) {
    if (!HandHeld() || !MayDrop(*discard)) return false;
    PlayToDiscard(*hand->source, glides.drop);
    return true;
  }
  if (!Is(pile, PileRole::Tableau) || HandHeld() || pile.IsEmpty() || !CanPlay(*pile.Top()))
    return false;
  PlayEffect(SelectCard, 1, 0);
  PlayToDiscard(pile, glides.drop);
  return true;
}

void TCGolf::StockAction() {
  // A hole that has ended stays as it ended.
  if (gScoreKeeper.IsFinished()) return;
  if (stock->IsEmpty() && HandSource() != stock) return;
  TurnStockCard(glides.drop);
  RunAfterMove();
}

void TCGolf::LessonStockAction() { TurnStockCard(glides.lesson); }

int TCGolf::ScoreOf(const TCPile& from, const TCPile& to, int) const {
  if (&to != discard) return 0;
  return &from == stock ? 1 : -1;
}

void TCGolf::AfterUndoPlace(const TCMove& move) {
  // A stock card goes back face down.
  if (move.from == kPileStock && !stock->IsEmpty()) stock->Top()->TurnFaceDown();
  if (move.from == kPileStock) RedrawPlace(*stock);
  discard->Layout();
}

void TCGolf::Undo() {
  // After the ninth hole the keeper holds the round's total and time: the hole's come back.
  if (gScoreKeeper.IsFinished() && gGolfHole >= 0 && gGolfHole < kGolfHoles) {
    gScoreKeeper.SetScore(gGolfHoleScores[gGolfHole]);
    gScoreKeeper.SetElapsed(gGolfHoleTimes[gGolfHole]);
  }
  TCCardGame::Undo();
}

AutoPass TCGolf::AutoMovePass() {
  PutHandBack();
  if (gPrefs.Autothrow == 0 || stock->IsEmpty()) return AutoPass::Nothing;
  if (!discard->IsEmpty() && discard->Top()->rank != RankKing) return AutoPass::Nothing;
  TurnStockCard(glides.automatic);
  return AutoPass::Changed;
}

bool TCGolf::IsWon() const {
  if (discard->Count() < kDiscardLeast) return false;
  bool cleared = true;
  bool playable = false;
  for (const TCTableau* column : tableau) {
    if (column->IsEmpty()) continue;
    cleared = false;
    if (CanPlay(*column->Top())) playable = true;
  }
  if (cleared) return true;
  return stock->IsEmpty() && HandSource() != stock && !playable;
}

void TCGolf::GameEnds() {
  RepaintMainWindow();
  PlayEffect(GolfWin, 1, 1);
  PutHandBack();
  gGolfHoleScores[gGolfHole] = gScoreKeeper.GetScore();
  gGolfHoleTimes[gGolfHole] = gScoreKeeper.Time(-1);
  if (gGolfHole == kGolfHoles - 1) {
    // The ninth hole settles the round: its total and time may enter the table.
    gScoreKeeper.SetScore(std::accumulate(gGolfHoleScores, gGolfHoleScores + kGolfHoles, 0));
    gScoreKeeper.SetElapsed(std::accumulate(gGolfHoleTimes, gGolfHoleTimes + kGolfHoles, 0));
    FinishAndOfferAgain(1);
  } else {
    FinishAndOfferAgain(0);
  }
}
