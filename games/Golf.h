// Golf (game 5): seven columns of five face up, a stock of seventeen and a discard. A column's
// top card goes on the discard when it is one rank above or below the discard's top card, with
// no turn between Ace and King and nothing on a King. A deal is a hole scored in strokes (18,
// one more for every stock card, one less for every card played); nine holes make a round, and
// the round's total enters the top-ten table, lower first.
#pragma once

#include <memory>
#include <vector>

#include "cards/GameKit.h"
#include "render/TdaImage.h"

inline constexpr int kGolfHoles = 9;
inline constexpr int kGolfPar = 18;

// Statics of the game class; they outlive game objects, so a round goes on from deal to deal.
extern int gGolfHole;                    // 0 to 8, the hole being played; -1 before the first
extern int gGolfHoleScores[kGolfHoles];  // the strokes of each hole of the round
extern int gGolfHoleTimes[kGolfHoles];   // the seconds each finished hole took
extern std::uint32_t gGolfRoundSeed;     // the seed of the round's first hole
extern int gGolfRoundSeedKnown;          // 0 until the first round has begun
extern int gGolfRoundTotal;              // the total the score card shows
extern int gGolfLastAutothrow;           // the Autothrow value the composition saw last
extern TCPoint gGolfDragStart;
extern TutorialState gGolfTutorial;

// The lesson's fixed deck; value v is suit v / 13, rank v % 13.
extern const std::vector<int> gGolfTutorialDeck;

class TCGolf : public TCCardGame {
 public:
  TCGolf();

  void NewGame(int sameDeal, const char* path) override;
  void DrawBackground() override;
  void BuildScreen(int full, int present) override;
  void Undo() override;

  // Whether the card may go on the discard: one rank up or down, not on a King.
  bool CanPlay(const TCCard& card) const;
  // The strokes of a hole of the round as the score card shows them.
  int StrokesOf(int hole) const;

  TCTableau* tableau[7] = {};
  TCPile* stock = nullptr;
  TCPile* discard = nullptr;

 protected:
  std::vector<PileDecl> Piles() const override;
  PileDecl HandDecl() const override;
  std::vector<PileId> SavedOrder() const override;
  ScoreRules Scoring() const override;
  void ResetDeal() override;
  void Deal() override;
  void AfterNewGame() override {}
  std::vector<int> LessonDeck() const override { return gGolfTutorialDeck; }
  void LessonDeal() override;
  std::vector<LessonStep> LessonSteps() const override;
  std::vector<LessonLabel> LessonLabels() const override;
  void LessonStockAction() override;

  Lift LiftFrom(const TCPile& pile) const override;
  void OnLifted(TCPile& pile) override;
  bool MayDrop(const TCPile& target) const override;
  bool ShowsHint(const TCPile& pile) const override;
  void DropOn(TCPile& target) override;
  bool ReleaseAt(TCPile& pile) override;
  bool DoubleClick(TCPile& pile) override;
  void StockAction() override;
  int ScoreOf(const TCPile& from, const TCPile& to, int count) const override;
  void AfterUndoPlace(const TCMove& move) override;
  // A card from the stock was turned face up on its way.
  bool RecordFlip(const TCPile& from, const TCPile&) const override { return &from == stock; }
  AutoPass AutoMovePass() override;
  bool IsWon() const override;
  void GameEnds() override;

 private:
  // The shoe onto the stock, then five rows of seven face up.
  void DealRows();
  // The hand's card (or, with an empty hand, the pile's top card) onto the discard.
  void PlayToDiscard(TCPile& from, std::uint32_t glideMs);
  // The stock's top card onto the discard, turned over on its way.
  void TurnStockCard(std::uint32_t glideMs);
  void DrawScoreCard();
  void DrawStockCounter();

  std::unique_ptr<render::TDAImage> scoreCard;
  std::unique_ptr<render::TDAImage> counterPlate;
  std::unique_ptr<render::TDAImage> redealMark;
};
