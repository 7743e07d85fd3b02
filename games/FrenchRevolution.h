// French Revolution (game 10): a short deck of 40 cards, Ace to Ten, dealt face up in rotation
// onto thirteen piles fanned to the right. Only top cards move: onto a card of the same suit one
// rank higher, or up to the foundations from Ace to Ten; an emptied pile stays empty. The Draw
// button gathers the tableau, shuffles it and deals it again onto as few piles as it needs, as
// often as the preference allows (0 to 2); each re-deal keeps a copy of the piles for its undo.
#pragma once

#include <cstdint>
#include <vector>

#include "cards/GameKit.h"

// Statics of the game class; they outlive game objects.
extern int gFrenchRevolutionRedealsLeft;    // also the slot of the next re-deal (it counts down)
extern int gFrenchRevolutionGatherCount;    // cards gathered for the current deal or re-deal
extern int gFrenchRevolutionLastAutothrow;  // the Autothrow value the composition saw last
extern TCPoint gFrenchRevolutionDragStart;
extern int gFrenchRevolutionSuppressUp;
extern TutorialState gFrenchRevolutionTutorial;

// The lesson's fixed deck; value v is suit v / 10, rank v % 10.
extern const std::vector<int> gFrenchRevolutionTutorialDeck;

class TCFrenchRevolution : public TCCardGame {
 public:
  static constexpr int kPiles = 13;
  static constexpr int kSlots = 2;

  TCFrenchRevolution();
  // Every new game makes the shoe of forty cards afresh before the deal's seed is drawn.
  void NewGame(int sameDeal, const char* path) override;

  void DrawBackground() override;
  void Undo() override;

  // The re-deals a game allows: the preference, held to 0 to 2 wherever it is read.
  static int RedealsAllowed();
  // Gathers the tableau, shuffles it with the slot's seed and deals it in rotation again.
  void Redeal();
  // The gathered cards dealt in rotation over the first g / 3 + 1 piles (at most 13).
  void RotationDeal();

  TCTableau* tableau[kPiles] = {};
  TCPile* backups[kPiles][kSlots] = {};
  TCPile* gather = nullptr;
  TCFoundation* foundations[4] = {};
  int redealScore[kSlots] = {};
  std::uint32_t redealSeed[kSlots] = {};

 protected:
  std::vector<PileDecl> Piles() const override;
  PileDecl HandDecl() const override;
  std::vector<PileId> SavedOrder() const override;
  ScoreRules Scoring() const override;
  void Deal() override;
  void ResetDeal() override;
  void AfterLoad() override;
  std::vector<int> LessonDeck() const override;
  void LessonDeal() override;
  std::vector<LessonStep> LessonSteps() const override;
  std::vector<LessonLabel> LessonLabels() const override;

  Lift LiftFrom(const TCPile& pile) const override;
  void PressWithoutLift(TCPile& pile) override;
  bool MayDrop(const TCPile& target) const override;
  bool DoubleClick(TCPile& pile) override;
  void StockAction() override;
  bool StartsAutoMoves(const TCPile& from, const TCPile& to) const override;
  int ScoreOf(const TCPile& from, const TCPile& to, int count) const override;
  std::uint32_t RecordExtra() const override { return recordExtra; }
  OwnUndo UndoOwn(const TCMove& move) override;
  int UndoScoreFallback(const TCMove& move) override;
  AutoPass AutoMovePass() override;
  bool IsWon() const override;

 private:
  // The 26 generator values drawn right after the shuffle; the last pair are the slots' seeds.
  void DrawRedealSeeds();
  bool FoundationsFull() const;
  // The win's bonus, given once when the last Ten goes up.
  void GiveWinBonus();

  std::uint32_t recordExtra = 0;
  int winBonus = 0;
  bool bonusGiven = false;
};
