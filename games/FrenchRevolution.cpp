// French Revolution: its table with the backups of the re-deals, the rotation deal, the
// re-deal with its own seeds, the answers to the kit's rule questions, its scoring, the
// automatic moves with the win, and the undo of a re-deal.
#include "games/FrenchRevolution.h"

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
int gFrenchRevolutionRedealsLeft = 0;
int gFrenchRevolutionGatherCount = 40;
int gFrenchRevolutionLastAutothrow = -1;
TCPoint gFrenchRevolutionDragStart;
int gFrenchRevolutionSuppressUp = 0;
TutorialState gFrenchRevolutionTutorial;

namespace {

constexpr int kBackgroundJpeg = 260;
constexpr int kMarkTda = 270;
constexpr int kMarkX = 320;
constexpr int kMarkY = 40;
constexpr int kShoe = 40;
constexpr int kRanks = 10;
constexpr int kTen = 9;
constexpr int kFoundationScore = 10;
constexpr int kGatherScore = -3;
constexpr int kWinScore = 100;
constexpr std::uint32_t kDropMs = 100;
constexpr std::uint32_t kAutomaticMs = 150;
// Backup (i, j) has the code 45 + 2 i + j: no record names it, a saved game does.
constexpr PileId BackupId(int i, int j) { return static_cast<PileId>(45 + 2 * i + j); }

}  // namespace

int TCFrenchRevolution::RedealsAllowed() { return std::clamp<int>(gPrefs.FrenchRedraw, 0, 2); }

TCFrenchRevolution::TCFrenchRevolution()
    : TCCardGame(GameFrenchRevolution,
                 {&gFrenchRevolutionLastAutothrow, &gFrenchRevolutionTutorial,
                  &gFrenchRevolutionDragStart, &gFrenchRevolutionSuppressUp}) {
  glides.drop = kDropMs;
  glides.automatic = kAutomaticMs;
  glides.lesson = 300;
  SetUpTable(kBackgroundJpeg, 1, kShoe, kRanks);
  for (int i = 0; i < kPiles; ++i) {
    tableau[i] = &Column(i);
    for (int j = 0; j < kSlots; ++j) backups[i][j] = &Pile(BackupId(i, j));
  }
  for (int i = 0; i < 4; ++i) foundations[i] = &FoundationPile(i);
  gather = &Pile(kPileStock);
  gFrenchRevolutionRedealsLeft = RedealsAllowed();
  BuildScreen(1, 1);
}

std::vector<PileDecl> TCFrenchRevolution::Piles() const {
  std::vector<PileDecl> piles;
  for (int i = 0; i < kPiles; ++i) {
    const int x = i == 0 ? 8 : 8 + 200 * ((i - 1) % 4);
    const int y = i == 0 ? 8 : 146 + 138 * ((i - 1) / 4);
    piles.push_back({.role = PileRole::Tableau,
                     .id = TableauId(i),
                     .x = x,
                     .y = y,
                     .up = {12, 0},
                     .capacity = 13,
                     .shown = 13,
                     .rule = BuildRule::DownInSuit,
                     .baseRank = RankKing,  // no King in the deck: an empty pile takes nothing
                     .maxX = x + 200});
  }
  for (int i = 0; i < 4; ++i) {
    piles.push_back({.role = PileRole::Foundation,
                     .id = FoundationId(i),
                     .x = 408 + 100 * i,
                     .y = 8,
                     .capacity = kRanks,
                     .rule = BuildRule::UpInSuit,
                     .baseRank = RankAce,
                     .baseSuit = i});
  }
  piles.push_back({.role = PileRole::Stock, .id = kPileStock, .x = 308, .y = 8, .capacity = kShoe});
  for (int i = 0; i < kPiles; ++i) {
    for (int j = 0; j < kSlots; ++j) {
      piles.push_back({.role = PileRole::Reserve,
                       .id = BackupId(i, j),
                       .capacity = 13,
                       .shown = 13,
                       .peekable = false,
                       .onTable = false});
    }
  }
  return piles;
}

PileDecl TCFrenchRevolution::HandDecl() const {
  return {.x = 8, .y = 8, .up = {12, 0}, .capacity = kShoe, .shown = kShoe};
}

std::vector<PileId> TCFrenchRevolution::SavedOrder() const {
  std::vector<PileId> ids;
  for (int i = 0; i < kPiles; ++i) ids.push_back(TableauId(i));
  for (int i = 0; i < 4; ++i) ids.push_back(FoundationId(i));
  for (int i = 0; i < kPiles; ++i) {
    for (int j = 0; j < kSlots; ++j) ids.push_back(BackupId(i, j));
  }
  return ids;
}

ScoreRules TCFrenchRevolution::Scoring() const {
  return {.key = "French Revolution" + std::to_string(RedealsAllowed()), .min = 0, .max = 999};
}

void TCFrenchRevolution::DrawRedealSeeds() {
  for (int i = 0; i < kPiles; ++i) {
    for (int j = 0; j < kSlots; ++j) {
      redealScore[j] = 0;
      redealSeed[j] = gDealGenerator.Next();
    }
  }
}

void TCFrenchRevolution::NewGame(int sameDeal, const char* path) {
  gFrenchRevolutionGatherCount = kShoe;
  if (gDeck) gDeck->Init(1, kShoe, kRanks);
  TCCardGame::NewGame(sameDeal, path);
}

void TCFrenchRevolution::ResetDeal() {
  gFrenchRevolutionGatherCount = kShoe;
  gFrenchRevolutionRedealsLeft = RedealsAllowed();
  bonusGiven = false;
  winBonus = 0;
  // Right after the shuffle of the new deal: the same deal gives the same re-deals.
  DrawRedealSeeds();
  DrawBackground();
}

void TCFrenchRevolution::AfterLoad() {
  // A re-deal's slot is used while its backups hold cards.
  int used = 0;
  for (int j = 0; j < kSlots; ++j) {
    bool filled = false;
    for (int i = 0; i < kPiles; ++i) filled = filled || !backups[i][j]->IsEmpty();
    used += filled ? 1 : 0;
  }
  gFrenchRevolutionRedealsLeft = std::max(0, RedealsAllowed() - used);
  // The re-deals' seeds come from the loaded deal's seed, drawn as its new game drew them.
  if (gDeck) gDeck->Reset();
  gDealGenerator.Seed(gSeed);
  if (gDeck) gDeck->Shuffle();
  DrawRedealSeeds();
  bonusGiven = FoundationsFull();
  DrawBackground();
}

void TCFrenchRevolution::DrawBackground() {
  if (gBackground == nullptr || Background() == nullptr || !Background()->HasPixels()) return;
  TCCardGame::DrawBackground();
  render::TDAImage mark(static_cast<std::uint16_t>(kMarkTda));
  if (!mark.IsEmpty()) {
    mark.DrawFrame(*gBackground, gFrenchRevolutionRedealsLeft > 0 ? 0 : 1, kMarkX, kMarkY);
  }
}

void TCFrenchRevolution::RotationDeal() {
  const int g = gFrenchRevolutionGatherCount;
  const int used = std::min(g / 3 + 1, kPiles);
  int k = 0;
  PlayEffect(DealCard, -1, 0);
  while (!gather->IsEmpty()) {
    TCCard card = gather->Remove(0);
    card.TurnFaceUp();
    tableau[k]->Push(card);
    tableau[k]->Layout();
    tableau[k]->dirty = 1;
    k = k + 1 >= used ? 0 : k + 1;
    RepaintMainWindow();
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
  gather->Layout();
  gather->dirty = 1;
}

void TCFrenchRevolution::Deal() {
  for (int i = 0; i < gFrenchRevolutionGatherCount; ++i) gather->Push(gDeck->Deal());
  RotationDeal();
}

void TCFrenchRevolution::Redeal() {
  // A finished game is not re-dealt: the re-deal would be spent on nothing.
  if (gFrenchRevolutionRedealsLeft <= 0 || gScoreKeeper.IsFinished()) return;
  PutHandBack();
  --gFrenchRevolutionRedealsLeft;
  const int r = std::clamp(gFrenchRevolutionRedealsLeft, 0, kSlots - 1);
  gDealGenerator.Seed(redealSeed[r]);
  gFrenchRevolutionGatherCount = 0;
  Record(*tableau[0], 0, 0, *gather, true, 0);
  for (int i = 0; i < kPiles; ++i) {
    backups[i][r]->Clear();
    tableau[i]->AppendTo(*backups[i][r]);
    gFrenchRevolutionGatherCount += tableau[i]->Count();
    tableau[i]->MoveAllTo(*gather, false);
    tableau[i]->Layout();
    tableau[i]->dirty = 1;
  }
  const int before = gScoreKeeper.Score(-1);
  redealScore[r] = before;
  if (gFrenchRevolutionGatherCount > 0) {
    const int applied = ApplyScore(kGatherScore * gFrenchRevolutionGatherCount);
    gather->Shuffle();
    RotationDeal();
    // The score before the re-deal goes with the record (and a saved game) for its undo.
    recordExtra = static_cast<std::uint32_t>(before);
    Record(*gather, 0, 0, *tableau[0], true, applied);
    recordExtra = 0;
  }
  RedrawPlace(*gather);
  RunAfterMove();
}

Lift TCFrenchRevolution::LiftFrom(const TCPile& pile) const {
  if (pile.IsEmpty() || &pile == gather) return Lift::None;
  return Is(pile, PileRole::Tableau) || Is(pile, PileRole::Foundation) ? Lift::Top : Lift::None;
}

void TCFrenchRevolution::PressWithoutLift(TCPile& pile) {
  if (&pile == gather && !HandLive()) Redeal();
}

bool TCFrenchRevolution::MayDrop(const TCPile& target) const {
  if (!HandHeld() || hand->Count() != 1 || hand->source == gather) return false;
  return TCCardGame::MayDrop(target);
}

bool TCFrenchRevolution::DoubleClick(TCPile& pile) {
  if (!Is(pile, PileRole::Tableau)) return false;
  PutHandBack();
  if (pile.IsEmpty()) return false;
  TCFoundation& foundation = *foundations[pile.Top()->suit & 3];
  if (!table.AcceptsCard(foundation, *pile.Top())) return false;
  return MoveCards({.from = &pile, .to = &foundation, .glideMs = kDropMs});
}

void TCFrenchRevolution::StockAction() { Redeal(); }

bool TCFrenchRevolution::StartsAutoMoves(const TCPile& from, const TCPile&) const {
  // A card taken back from its foundation is not thrown straight back.
  return !Is(from, PileRole::Foundation);
}

int TCFrenchRevolution::ScoreOf(const TCPile& from, const TCPile& to, int) const {
  if (Is(to, PileRole::Foundation)) return kFoundationScore;
  // A card taken back into play gives back what it earned, so that it earns it only once.
  if (Is(from, PileRole::Foundation)) return -kFoundationScore;
  return 0;
}

OwnUndo TCFrenchRevolution::UndoOwn(const TCMove& move) {
  if (!(move.from == kPileStock && move.to == kPileTableau && move.flip != 0))
    return OwnUndo::NotOwn;
  // The closing mark of a re-deal: the piles as they were, from the slot's backups, which are
  // emptied so that the slot counts as free again (also in a game saved after this).
  const int r = std::clamp(gFrenchRevolutionRedealsLeft, 0, kSlots - 1);
  for (int i = 0; i < kPiles; ++i) {
    tableau[i]->Clear();
    backups[i][r]->AppendTo(*tableau[i]);
    backups[i][r]->Clear();
    tableau[i]->Layout();
    tableau[i]->dirty = 1;
  }
  gDealGenerator.Seed(redealSeed[r]);
  gFrenchRevolutionRedealsLeft = std::min(gFrenchRevolutionRedealsLeft + 1, RedealsAllowed());
  RedrawPlace(*gather);
  return OwnUndo::Undone;
}

int TCFrenchRevolution::UndoScoreFallback(const TCMove& move) {
  // A re-deal read from a saved game: back to the score its record kept.
  if (move.from == kPileStock && move.to == kPileTableau && move.flip != 0) {
    return gScoreKeeper.Score(-1) - std::clamp<int>(static_cast<int>(move.extra), 0, 999);
  }
  return TCCardGame::UndoScoreFallback(move);
}

void TCFrenchRevolution::Undo() {
  if (gScoreKeeper.IsFinished()) {
    gScoreKeeper.AddScore(-winBonus);
    winBonus = 0;
    bonusGiven = false;
  }
  TCCardGame::Undo();
}

bool TCFrenchRevolution::FoundationsFull() const {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const TCFoundation* f) { return !f->IsEmpty() && f->Top()->rank == kTen; });
}

void TCFrenchRevolution::GiveWinBonus() {
  if (bonusGiven || !FoundationsFull()) return;
  bonusGiven = true;
  winBonus = ApplyScore(kWinScore);
}

AutoPass TCFrenchRevolution::AutoMovePass() {
  GiveWinBonus();
  if (gPrefs.Autothrow == 0 || LessonRunning() || FoundationsFull()) return AutoPass::Nothing;
  PutHandBack();
  for (TCTableau* column : tableau) {
    if (column->IsEmpty()) continue;
    TCFoundation& foundation = *foundations[column->Top()->suit & 3];
    if (!table.AcceptsCard(foundation, *column->Top())) continue;
    if (!MoveCards({.from = column, .to = &foundation, .glideMs = kAutomaticMs})) continue;
    GiveWinBonus();
    return AutoPass::Changed;  // one card a pass
  }
  return AutoPass::Nothing;
}

bool TCFrenchRevolution::IsWon() const { return FoundationsFull(); }
