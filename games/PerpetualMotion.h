// Perpetual Motion (game 9): the whole deck face down on a draw pile, dealt four at a time onto
// four piles. A top card may go onto a pile to its left with a top card of its rank; four tops
// of one rank go to the discard together. An empty draw pile is made again from the four piles,
// gathered right to left without a shuffle, as often as the player likes. F9 plays by itself
// until the next key.
#pragma once

#include <cstdint>
#include <vector>

#include "cards/GameKit.h"

// Statics of the game class; they outlive game objects.
extern int gPerpetualMotionCardsLeft;      // draw pile and tableau cards after the last moves
extern int gPerpetualMotionLastAutothrow;  // the Autothrow value the composition saw last
extern int gPerpetualMotionAutoPlay;       // F9 plays by itself
extern int gPerpetualMotionSourceColumn;   // the tableau pile the held card was lifted from
extern TCPoint gPerpetualMotionDragStart;
extern int gPerpetualMotionSuppressUp;
extern TutorialState gPerpetualMotionTutorial;

// The lesson's fixed deck; value v is suit v / 13, rank v % 13.
extern const std::vector<int> gPerpetualMotionTutorialDeck;

class TCPerpetualMotion : public TCCardGame {
 public:
  TCPerpetualMotion();

  void DrawBackground() override;
  void OnKeyUp(int key) override;
  // The discard may be peeked at too, before the tableau.
  int OnRButtonDown(int x, int y) override;

  // Four cards from the draw pile, one face up onto each tableau pile (fewer when it runs out);
  // a card the press lifted off the draw pile flies first. One move record; the cards dealt.
  int DealFour();
  // Moves pile i's top card onto the leftmost pile that shows its rank; false when none does.
  bool MoveToLeft(int i);
  // Four tops of one rank go to the discard (+100); false when the tops differ.
  bool DiscardFours();
  // Gathers piles 3, 2 and 1 onto pile 0 and turns the lot into the new draw pile (-10). The
  // caller runs the automatic moves (the lesson's re-deal does not).
  void Redeal();

  TCTableau* tableau[4] = {};
  TCPile* stock = nullptr;
  TCPile* discard = nullptr;
  TCPile* redealPile = nullptr;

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
  void LessonStockAction() override;

  Lift LiftFrom(const TCPile& pile) const override;
  void OnLifted(TCPile& pile) override;
  void PressWithoutLift(TCPile& pile) override;
  bool MayDrop(const TCPile& target) const override;
  bool ShowsHint(const TCPile& pile) const override;
  void DropOn(TCPile& target) override;
  bool ReleaseAt(TCPile& pile) override;
  bool DoubleClick(TCPile& pile) override;
  void StockAction() override;
  std::uint32_t RecordExtra() const override;
  // The score of a discard and a re-deal, for the undo of a record read from a saved game.
  int ScoreOf(const TCPile& from, const TCPile& to, int count) const override;
  OwnUndo UndoOwn(const TCMove& move) override;
  AutoPass AutoMovePass() override;
  bool IsWon() const override;

 private:
  int ColumnOf(const TCPile* pile) const;
  // The four tops show one rank (the held card standing in for its pile's top).
  bool FourOfOneRank() const;
  // The four cards of a discard fly in this order; an undo puts them back the other way.
  void SendFour(int firstColumn);
  void UpdateCardsLeft();

  std::uint32_t recordExtra = 0;  // the extra field of the record being made
};
