// Freecell (game 6): one deck dealt face up into eight columns, four free cells holding one
// card each, four foundations built up in suit from the Ace. Single cards are lifted; a click
// on a column's top card and then on another column moves a whole run through the free places
// by the planner. The score counts moves, fewer is better.
#pragma once

#include <string>
#include <vector>

#include "cards/GameKit.h"
#include "games/FreecellPlanner.h"

// Statics of the game class; they outlive game objects.
extern int gFreecellSelectedPile;        // the code of the pile the held card was lifted from
extern int gFreecellLastAutothrow;       // the Autothrow value the composition saw last
extern TutorialState gFreecellTutorial;  // the last lesson step and the lesson's overlay
extern int gFreecellCaptionY;            // the top of the next lesson caption
extern TCPoint gFreecellDragStart;       // where the lifted card lay: the target of a drag-back
extern int gFreecellSuppressUp;          // set by a double-click: the next release makes no clicks

// The lesson's fixed deck; value v is suit v / 13, rank v % 13.
extern const std::vector<int> gFreecellTutorialDeck;

class TCFreecell : public TCCardGame {
 public:
  TCFreecell();

  int TutorialStep(int step) override;

  // The planner's shadows become copies of the columns and cells, the held card on its source.
  void SyncShadows() const;
  // Empty columns plus empty cells of the table.
  int CountFreeSpaces() const;
  // Cards a run move from column s to column t would carry (0 none, 1 the top card only); the
  // plan of a run stays in the planner.
  int RunMoveCount(int s, int t) const;
  const TCFreecellPlanner& Planner() const { return planner; }
  // The lines of the lesson's captions, step by step.
  static std::vector<std::vector<std::string>> LessonCaptions();

  TCTableau* tableau[kFreecellColumns] = {};
  TCFoundation* foundations[4] = {};
  TCPile* cells[kFreecellCells] = {};

 protected:
  std::vector<PileDecl> Piles() const override;
  PileDecl HandDecl() const override;
  std::vector<PileId> SavedOrder() const override;
  ScoreRules Scoring() const override;
  void Deal() override;
  void AfterNewGame() override {}
  std::vector<int> LessonDeck() const override { return gFreecellTutorialDeck; }
  void LessonDeal() override;
  std::vector<LessonStep> LessonSteps() const override;
  std::vector<LessonLabel> LessonLabels() const override;

  Lift LiftFrom(const TCPile& pile) const override;
  void OnLifted(TCPile& pile) override;
  bool MayDrop(const TCPile& target) const override;
  void DropOn(TCPile& target) override;
  bool ReleaseAt(TCPile& pile) override;
  bool DoubleClick(TCPile& pile) override;
  bool StartsAutoMoves(const TCPile& from, const TCPile& to) const override;
  int ScoreOf(const TCPile&, const TCPile&, int) const override { return 1; }
  void AfterUndoPlace(const TCMove&) override { SyncShadows(); }
  AutoPass AutoMovePass() override;
  bool IsWon() const override;
  void AfterAutoMoves() override;

 private:
  bool Expert() const;
  // The lowest top rank of the foundations, -1 while one is empty.
  int LowestFoundation() const;
  int ColumnIndex(const TCPile* pile) const;
  bool IsFoundation(const TCPile* pile) const;
  bool IsCell(const TCPile* pile) const;
  // A column or cell by its planner place number.
  TCPile* Place(int place) const;
  // The cards of the shoe flown one at a time onto the columns.
  void DealFromShoe();
  // Carries out the planned run of n cards from column s to t as one move.
  bool RunMove(int s, int t, int n);
  // Every place holds a card and no single card can move.
  bool Stuck() const;
  // The bottom of the tallest column once the flights of a lesson step are made.
  int CaptionTop(const std::vector<std::pair<int, int>>& flights) const;

  // Planning reads the table and writes only the planner's scratch piles.
  mutable TCFreecellPlanner planner;
};
