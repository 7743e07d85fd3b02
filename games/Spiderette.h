// Spiderette (game 7): seven columns dealt as a triangle from one deck, the other 24 cards dealt
// out a row at a time. Runs are built down by one rank in any suit; a column that holds exactly
// a King-to-Ace run of one suit is carried to the foundation. Baby rules lift runs of any suits,
// Full rules only runs of one suit. A scripted lesson under both rule sets.
#pragma once

#include <vector>

#include "cards/GameKit.h"

// Statics of the game class; they outlive game objects.
extern int gSpideretteLastAutothrow;  // the Autothrow value the composition saw last
extern TutorialState gSpideretteTutorial;

// The lesson's fixed decks; value v is suit v / 13, rank v % 13.
extern const std::vector<int> gSpideretteTutorialDeckBaby;
extern const std::vector<int> gSpideretteTutorialDeckFull;

class TCSpiderette : public TCCardGame {
 public:
  TCSpiderette();

  void DrawBackground() override;
  void Undo() override;
  // One card from the stock onto each column (fewer when the stock runs short), refused with a
  // message while a column is empty.
  void DealRow();
  // Fits the columns (and a held run) above the bottom of the table.
  void RefitFans();
  // How many top cards a press at the point lifts from the column: the run from the pressed
  // card up, as far down as it descends by one (in one suit under Full rules).
  int RunAt(const TCPile& column, int x, int y) const;
  bool Full() const;

  TCTableau* tableau[7] = {};
  TCPile* stock = nullptr;
  TCFoundation* foundation = nullptr;

 protected:
  std::vector<PileDecl> Piles() const override;
  PileDecl HandDecl() const override;
  std::vector<PileId> SavedOrder() const override;
  ScoreRules Scoring() const override;
  void Deal() override;
  void AfterLoad() override;
  void AfterNewGame() override {}
  std::vector<int> LessonDeck() const override;
  void LessonDeal() override { Deal(); }
  std::vector<LessonStep> LessonSteps() const override;
  std::vector<LessonLabel> LessonLabels() const override;
  int LessonCaptionTop() override;

  Lift LiftFrom(const TCPile& pile) const override;
  int LiftCount(const TCPile& pile, int x, int y) const override { return RunAt(pile, x, y); }
  void OnLifted(TCPile& pile) override;
  bool MayDrop(const TCPile& target) const override;
  void DropOn(TCPile& target) override;
  bool ReleaseAt(TCPile& pile) override;
  void StockAction() override;
  int ScoreOf(const TCPile& from, const TCPile& to, int count) const override;
  void BeginAction() override;
  std::uint32_t RecordExtra() const override { return static_cast<std::uint32_t>(scoreBefore); }
  int UndoScoreFallback(const TCMove& move) override;
  OwnUndo UndoOwn(const TCMove& move) override;
  bool UndoKeepsScore(const TCMove& move) const override;
  AutoPass AutoMovePass() override;
  bool IsWon() const override;

 private:
  // Whether the column is exactly a King-to-Ace run (13 cards, each one rank below the last).
  bool IsCompleteRun(const TCPile& column) const;
  bool IsOneSuit(const TCPile& column) const;
  // The column's 13 cards fly to the foundation card by card, with one record and +50.
  void CarryUp(TCTableau& column);
  // Exchanges the tops of complete runs of mixed suits through an empty column until every run
  // is of one suit.
  void SortSuits();
  bool Exchange(TCTableau& a, TCTableau& b, TCTableau& parking, int level);
  // A history read from a file whose records this game never makes is dropped.
  bool RecordFits(const TCMove& move) const;
  int ColumnIndex(int id) const;

  int scoreBefore = 0;  // the score as the current action began: the records' extra
};
