// Yukon: its table, deal, the answers to the kit's rule questions under Normal and Russian
// rules, its scoring, the fitted fans, and the automatic moves with the win.
#include "games/Yukon.h"

#include <algorithm>
#include <string>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/FanFit.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"

// The statics of the game class, at their program-start values.
TCPoint gYukonDragStart;
int gYukonScoreBefore = 0;
int gYukonSuppressUp = 0;
int gYukonLastAutothrow = -1;
TutorialState gYukonTutorial;

namespace {

constexpr int kBackgroundJpeg = 256;
// The normal step between face-up cards. OnLifted() may give the hand another one for a while, and
// DropOn() brings this one back.
constexpr int kFanDy = 21;
constexpr int kTableBottom = 600;
constexpr std::uint32_t kDropGlideMs = 100;
constexpr std::uint32_t kAutoGlideMs = 50;
constexpr std::uint32_t kUndoGlideMs = 50;
constexpr std::uint32_t kLessonGlideMs = 300;

}  // namespace

// Reads the preference on each call, so pile rules, score key, lesson and automatic moves follow
// the value of that moment.
bool TCYukon::Russian() const { return gPrefs.Variant[GameYukon] != 0; }

TCYukon::TCYukon()
    : TCCardGame(GameYukon,
                 {&gYukonLastAutothrow, &gYukonTutorial, &gYukonDragStart, &gYukonSuppressUp}) {
  glides.drop = kDropGlideMs;
  glides.undo = kUndoGlideMs;
  glides.automatic = kAutoGlideMs;
  glides.lesson = kLessonGlideMs;
  // Called in this body, where virtual calls already reach overrides such as Piles(); from the
  // base constructor they would not. The pointers below are shortcuts to piles held elsewhere.
  SetUpTable(kBackgroundJpeg);
  for (int i = 0; i < 7; ++i) tableau[i] = &Column(i);
  for (int i = 0; i < 4; ++i) foundations[i] = &FoundationPile(i);
  stock = &Pile(kPileStock);
  BuildScreen(1, 1);
}

std::vector<PileDecl> TCYukon::Piles() const {
  const BuildRule rule = Russian() ? BuildRule::DownInSuit : BuildRule::DownAltColour;
  std::vector<PileDecl> piles;
  for (int i = 0; i < 7; ++i) {
    piles.push_back({.role = PileRole::Tableau,
                     .id = TableauId(i),
                     .x = 58 + 100 * i,
                     .y = 152,
                     .down = {0, 5},
                     .up = {0, kFanDy},
                     .capacity = 52,
                     .shown = 49,
                     .rule = rule,
                     .baseRank = RankKing,
                     .maxY = kTableBottom});
  }
  for (int i = 0; i < 4; ++i) {
    // Foundation i takes suit i and stands above column i + 3. FoundationFor() indexes by suit, so
    // this order must stay.
    piles.push_back({.role = PileRole::Foundation,
                     .id = FoundationId(i),
                     .x = 358 + 100 * i,
                     .y = 8,
                     .rule = BuildRule::UpInSuit,
                     .baseRank = RankAce,
                     .baseSuit = i});
  }
  // The stock holds the shoe during the deal only.
  piles.push_back({.role = PileRole::Stock, .id = kPileStock, .x = 58, .y = 8, .peekable = false});
  return piles;
}

PileDecl TCYukon::HandDecl() const {
  return {.x = 58, .y = 8, .down = {0, 5}, .up = {0, kFanDy}, .shown = 52};
}

// The stock is left out because the deal empties it: 28 + 24 = 52 cards.
std::vector<PileId> TCYukon::SavedOrder() const {
  std::vector<PileId> ids;
  for (int i = 0; i < 7; ++i) ids.push_back(TableauId(i));
  for (int i = 0; i < 4; ++i) ids.push_back(FoundationId(i));
  return ids;
}

ScoreRules TCYukon::Scoring() const {
  return {.key = std::string("Yukon") + (Russian() ? "R" : "N"), .start = 0, .min = 0, .max = 999};
}

bool TCYukon::IsFoundation(const TCPile& pile) const {
  const PileDecl* decl = table.DeclOf(&pile);
  return decl != nullptr && decl->role == PileRole::Foundation;
}

bool TCYukon::IsColumn(const TCPile& pile) const {
  const PileDecl* decl = table.DeclOf(&pile);
  return decl != nullptr && decl->role == PileRole::Tableau;
}

// Returns null for a hidden card or one that does not fit yet. The mask keeps the index within the
// four foundations.
TCFoundation* TCYukon::FoundationFor(const TCCard& card) const {
  TCFoundation* foundation = foundations[card.suit & 3];
  return card.faceUp && foundation->CanAcceptCard(card, false) ? foundation : nullptr;
}

void TCYukon::DealColumns() {
  for (int i = 0; i < 52; ++i) stock->Push(gDeck->Deal());
  stock->Layout();
  PlayEffect(DealCard, -1, 0);
  auto deal = [this](int column, bool faceUp) {
    // Takes the card pushed first, so cards reach the columns in deck order, which the lesson's
    // fixed deck relies on.
    TCCard card = stock->Remove(0);
    if (faceUp) card.TurnFaceUp();
    tableau[column]->Push(card);
    tableau[column]->Layout();
    stock->Layout();
    RepaintMainWindow();
  };
  // Row r starts at column r and only its first card is face up, so column j gets j hidden cards
  // and one open one. With the four rows that follow, column 0 holds 1 card and column 6 holds 6 +
  // 5 = 11.
  for (int r = 0; r < 7; ++r) {
    for (int j = r; j < 7; ++j) deal(j, j == r);
  }
  for (int row = 0; row < 4; ++row) {
    for (int j = 1; j < 7; ++j) deal(j, true);
  }
  if (gEffectTable[DealCard] != nullptr) gEffectTable[DealCard]->Stop();
}

void TCYukon::Deal() {
  DealColumns();
  RunAfterMove();
}

// Leaves out the RunAfterMove() of a normal deal, since the first step needs the table just as
// dealt, with the ace of spades still on column 6.
void TCYukon::LessonDeal() { DealColumns(); }

void TCYukon::RefitFans() {
  for (TCTableau* column : tableau) FitFanAbove(*column, kTableBottom, kFanDy);
  if (HandHeld()) FitFanAbove(*hand, kTableBottom, kFanDy);
}

// Has to run before the action changes the score, because RecordExtra() stores this value in the
// move's record.
void TCYukon::BeginAction() { gYukonScoreBefore = gScoreKeeper.GetScore(); }

std::uint32_t TCYukon::RecordExtra() const { return static_cast<std::uint32_t>(gYukonScoreBefore); }

// The result is a difference, not a score: 12 now and 2 before gives 10.
int TCYukon::UndoScoreFallback(const TCMove& move) {
  // A record read from a file keeps the score before its move.
  return gScoreKeeper.GetScore() - static_cast<int>(move.extra);
}

int TCYukon::ScoreOf(const TCPile& from, const TCPile& to, int) const {
  if (LessonRunning()) return LessonScoreOf(from, to);
  // Tested before the column rule, which would otherwise charge a turn-over 1 point.
  if (&from == &to) return 5;  // a turn-over
  if (IsFoundation(to)) return 10;
  // Taking a card back costs the 10 it earned plus the 1 of a column move, so up and down again
  // comes to 10 - 11 = -1.
  if (IsColumn(to)) return IsFoundation(from) ? -11 : -1;
  return 0;
}

Lift TCYukon::LiftFrom(const TCPile& pile) const {
  // A press on an empty foundation or on a hidden card (which the release turns) lifts nothing
  // but sounds like a lift.
  if (IsFoundation(pile) && pile.IsEmpty()) return Lift::SoundOnly;
  if (pile.IsEmpty()) return Lift::None;
  if (!pile.Top()->faceUp) return IsColumn(pile) ? Lift::SoundOnly : Lift::None;
  if (IsFoundation(pile)) return Lift::Top;
  return IsColumn(pile) ? Lift::Stack : Lift::None;
}

void TCYukon::OnLifted(TCPile& pile) {
  // The lifted run keeps the spacing it had in its column.
  if (IsColumn(pile)) hand->upDy = pile.upDy;
}

bool TCYukon::MayDrop(const TCPile& target) const {
  return HandShowsHints() && TCCardGame::MayDrop(target);
}

void TCYukon::DropOn(TCPile& target) {
  TCCardGame::DropOn(target);
  hand->upDy = kFanDy;
  RefitFans();
}

bool TCYukon::ReleaseAt(TCPile& pile) {
  if (!IsColumn(pile) || HandLive() || pile.IsEmpty() || pile.Top()->faceUp) return false;
  if (HandSource() == &pile) return false;
  // Notes the score before the turn-over adds its 5.
  BeginAction();
  return TurnOver(pile);
}

bool TCYukon::DoubleClick(TCPile& pile) {
  if (!IsColumn(pile)) return false;
  gYukonSuppressUp = 1;
  // The hand must be empty before the column is read: a card still held would leave the wrong top
  // card, or none, to test.
  PutHandBack();
  if (pile.IsEmpty()) return false;
  TCFoundation* foundation = FoundationFor(*pile.Top());
  return foundation != nullptr &&
         MoveCards({.from = &pile, .to = foundation, .glideMs = glides.drop, .face = kEndFaceUp});
}

bool TCYukon::StartsAutoMoves(const TCPile& from, const TCPile& to) const {
  // A card taken back from its foundation is not thrown straight back.
  return !(IsFoundation(from) && IsColumn(to));
}

void TCYukon::AfterUndoPlace(const TCMove&) { RefitFans(); }

AutoPass TCYukon::AutoMovePass() {
  PutHandBack();
  RefitFans();
  // Comes after the refit, so the fans are fitted even with automatic moves switched off.
  if (gPrefs.Autothrow == 0) return AutoPass::Nothing;
  // The lowest foundation top; an empty foundation counts as an Ace.
  int low = RankKing;
  for (const TCFoundation* f : foundations)
    low = std::min(low, f->IsEmpty() ? RankAce : f->Top()->rank);
  BeginAction();
  // Each call makes one change at most, so one noted score serves its record and the lowest
  // foundation is worked out afresh next time. Hidden tops come first, as FoundationFor() refuses
  // them.
  for (TCTableau* column : tableau) {
    if (!column->IsEmpty() && !column->Top()->faceUp) {
      // An automatic turn-over's record counts the card turned.
      TurnOver(*column, true, true, column->Count());
      RepaintMainWindow();
      return AutoPass::Changed;
    }
  }
  // Under Normal rules, with the lowest foundation at Four, Fives may go up but a Six waits, since
  // a Five still in play may need it to land on. Under Russian rules only the next lower card of
  // the same suit could land there, and it is already on the foundation when the card fits.
  for (TCTableau* column : tableau) {
    if (column->IsEmpty()) continue;
    const TCCard top = *column->Top();
    TCFoundation* foundation = FoundationFor(top);
    // Under Normal rules only low cards go up by themselves; under Russian rules any that fits.
    if (foundation == nullptr || (!Russian() && top.rank > low + 1)) continue;
    MoveCards({.from = column, .to = foundation, .glideMs = glides.automatic, .face = kEndFaceUp});
    RepaintMainWindow();
    return AutoPass::Changed;
  }
  return AutoPass::Nothing;
}

bool TCYukon::IsWon() const {
  // Four times 13 is the whole deck, so nothing is left in the columns or the hand.
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const TCFoundation* f) { return f->Count() == 13; });
}
