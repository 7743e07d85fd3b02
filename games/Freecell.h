// Freecell (game 6): one deck dealt face up into eight columns, four free cells holding one
// card each, four foundations built up in suit from the Ace. Single cards are lifted; a click
// on a column's top card and then on another column moves a whole run through the free places
// by the planner. The score counts moves, fewer is better.
#pragma once

#include <memory>
#include <vector>

#include "cards/Game.h"
#include "games/FreecellPlanner.h"

// Statics of the game class; they outlive game objects.
extern int gFreecellSelectedPile;        // the code of the pile the held card was lifted from
extern int gFreecellLastAutothrow;       // the Autothrow value the composition saw last
extern TutorialState gFreecellTutorial;  // the last lesson step and the lesson's overlay
extern int gFreecellCaptionY;            // the top of the next lesson caption

// The lesson's fixed deck; value v is suit v / 13, rank v % 13.
extern const std::vector<int> gFreecellTutorialDeck;

class TCFreecell : public TCGame {
 public:
  TCFreecell();
  ~TCFreecell() override;

  void NewGame(int sameDeal, const char* path) override;
  void BuildScreen(int full, int present) override;
  void DrawBackground() override;
  // Lifts the pile's top card into the hand.
  void BeginDrag(TCPile* pile, int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  void OnLButtonDown(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  void OnRButtonUp(int x, int y) override;
  void OnLButtonDblClk(int x, int y) override;
  void OnKeyUp(int key) override;
  void OnMouseMove(int flags, int x, int y) override;
  void Undo() override;
  int TutorialStep(int step) override;
  void DealTutorial() override;

  void Deal();
  // Automatic moves, the win and the stuck notice.
  void AfterMove();
  // The shadows become copies of the columns and cells, the held card on its source.
  void SyncShadows();
  // Empty columns plus empty cells of the table.
  int CountFreeSpaces() const;
  // Cards a run move from column s to column t would carry (0 none, 1 the top card only).
  int RunMoveCount(int s, int t);
  // The piles a saved game holds, in their stored order.
  std::vector<TCPile*> SavedPiles();

  TCTableau* tableau[kFreecellColumns] = {};
  TCFoundation* foundations[4] = {};
  TCTableau* cells[kFreecellCells] = {};
  render::Surface* background = nullptr;
  TCFreecellPlanner planner;

 protected:
  AutoPass AutoMovePass() override;
  bool IsWon() const override;
  void DeclareWin() override;
  int UndoScoreFallback(const TCMove& move) override;

 private:
  bool Expert() const;
  // The lowest top rank of the foundations, -1 while one is empty.
  int LowestFoundation() const;
  // The pile lying under the point: its bounds, or the held card lifted from it.
  bool Hit(const TCPile* pile, int x, int y) const;
  bool Accepts(const TCPile* pile, const TCCard& card, bool wrap) const;
  bool HandHolds() const { return hand->Count() == 1; }
  int ColumnIndex(const TCPile* pile) const;
  // Drops the held card on the target with its one-card record.
  void DropHandCard(TCPile* target, int appliedScore);
  // Flies a pile's top card to a foundation or cell with the score and the record.
  void SendTop(TCPile* from, TCPile* to, int index, int faceMode);
  // Carries out the planned run move of n cards from column s to t with one record.
  bool RunMove(int s, int t, int n);
  void Select(TCPile* pile, int x, int y);
  // Every place is occupied and no single card can move.
  bool Stuck() const;
  // The deal's flights from the shoe onto the columns, one card at a time.
  void DealFromShoe();
  // The lesson's moves: one card, or a run through the listed places, with one record.
  void LessonFlights(const std::vector<TCFlight>& flights, int appliedScore);
  // The bottom of the tallest column once the flights are made.
  int CaptionTop(const std::vector<TCFlight>& flights) const;
  std::vector<TutorialLabel> LessonLabels() const;
  // A column or cell by its planner place number; the lesson adds 12 + i for foundation i.
  TCPile* Place(int place) const;
  TCPile* LessonPlace(int place) const;

  std::vector<std::unique_ptr<TCTableau>> ownedTableau;
  std::vector<std::unique_ptr<TCTableau>> ownedCells;
  std::vector<std::unique_ptr<TCFoundation>> ownedFoundations;
  std::unique_ptr<TCMovingPile> ownedHand;
  std::unique_ptr<TCMoveHistory> ownedHistory;
  std::unique_ptr<render::Surface> ownedBackground;
};
