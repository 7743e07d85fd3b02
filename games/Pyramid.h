// Pyramid (game 3): 28 cards dealt face up in a pyramid of seven rows, the other 24 in a stock
// turned one card at a time onto a waste. Two uncovered cards whose values add up to thirteen
// go to the foundation together, a King alone. The waste goes back into the stock as often as
// the player likes, at 100 points a time; the game is won when the pyramid is cleared.
#pragma once

#include <memory>
#include <vector>

#include "cards/GameKit.h"
#include "render/TdaImage.h"

// Statics of the game class; they outlive game objects.
extern TCPoint gPyramidDragStart;  // where the lifted card lay: the target of a drag-back
extern int gPyramidPeekPile;       // the pyramid pile shown on top by a right-button peek, -1
extern int gPyramidLastAutothrow;  // the Autothrow value the composition saw last
extern TutorialState gPyramidTutorial;

// The lesson's fixed deck; value v is suit v / 13, rank v % 13.
extern const std::vector<int> gPyramidTutorialDeck;

class TCPyramid : public TCCardGame {
 public:
  static constexpr int kPyramidCards = 28;

  TCPyramid();

  void DrawBackground() override;
  void BuildScreen(int full, int present) override;
  int OnRButtonDown(int x, int y) override;
  void OnRButtonUp(int x, int y) override;
  void Undo() override;

  // The row (0 at the apex) of pyramid pile k, and the first of the two piles of the row below
  // that cover it (k below 21; the second is the next one).
  static int RowOf(int k);
  static int FirstCoverOf(int k);
  // The index of a pyramid pile, -1 for any other pile.
  int IndexOf(const TCPile* pile) const;
  // Free: nothing of the row below lies on it. A covering card held in the hand still counts.
  bool IsPileFree(int k) const;
  // Whether the card and the card in the hand add up to thirteen.
  bool PairsWithHand(const TCCard& card) const;
  // The waste's top card becomes the selection (the hand holds it over the waste).
  void SelectWasteTop();

  TCTableau* piles[kPyramidCards] = {};
  TCPile* stock = nullptr;
  TCPile* waste = nullptr;
  TCPile* foundation = nullptr;

 protected:
  std::vector<PileDecl> Piles() const override;
  PileDecl HandDecl() const override;
  std::vector<PileId> SavedOrder() const override;
  ScoreRules Scoring() const override;
  void Deal() override;
  void AfterNewGame() override {}
  std::vector<int> LessonDeck() const override { return gPyramidTutorialDeck; }
  void LessonDeal() override;
  std::vector<LessonStep> LessonSteps() const override;
  std::vector<LessonLabel> LessonLabels() const override;
  void LessonStockAction() override;

  TCPile* PressedPile(int x, int y) const override;
  Lift LiftFrom(const TCPile& pile) const override;
  void OnLifted(TCPile& pile) override;
  bool MayDrop(const TCPile& target) const override;
  void DropOn(TCPile& target) override;
  bool ReleaseAt(TCPile& pile) override;
  bool DoubleClick(TCPile& pile) override;
  void StockAction() override;
  int ScoreOf(const TCPile& from, const TCPile& to, int count) const override;
  void Placed(TCPile& from, TCPile& to, int count) override;
  // Every record of this game says its cards were turned over: they lie face down on the
  // foundation and face up where they came from.
  bool RecordFlip(const TCPile&, const TCPile&) const override { return true; }
  bool UndoReversesOneByOne(const TCMove& move) const override;
  void AfterUndoPlace(const TCMove& move) override;
  bool UndoTakesNext(const TCMove& move) const override;
  OwnUndo UndoOwn(const TCMove& move) override;
  AutoPass AutoMovePass() override;
  bool IsWon() const override;
  void GameEnds() override;

 private:
  const TCCard* Held() const;
  bool HoldsKingFrom(const TCPile* pile) const;
  std::uint32_t RemovalMs() const;
  // One stock card onto the waste (the card a press lifted, when there is one), recorded;
  // with `select` it becomes the selection.
  void DrawOne(bool select);
  // The waste turned back into the stock, face down, for 100 points.
  void Redeal();
  // The King on the pile (or lifted from it) to the foundation.
  void RemoveKing(TCPile& pile, bool select);
  // The held card and the top card of `other` to the foundation, one record each.
  void RemovePair(TCPile& other);

  std::unique_ptr<render::TDAImage> redealMark;
  mutable bool undoTookNext = false;  // this undo has taken a pair's first record along
};
