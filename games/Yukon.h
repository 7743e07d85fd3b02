// Yukon (game 4): the whole deck dealt into seven columns, face-down cards under face-up ones;
// any face-up card moves with every card on it, whatever their order, onto a card one rank
// higher of the other colour (Normal rules) or of the same suit (Russian rules), a King onto
// an empty column; four foundations built up in suit from the Ace. A scripted lesson for each
// rule set.
#pragma once

#include <vector>

#include "cards/GameKit.h"

// Statics of the game class; they outlive game objects.
extern TCPoint gYukonDragStart;  // where the lifted cards lay: the target of a drag-back
extern int gYukonScoreBefore;    // the score as the current action began: the records' extra
extern int gYukonSuppressUp;     // set by a double-click: the next release turns nothing
extern int gYukonLastAutothrow;  // the Autothrow value the composition saw last
extern TutorialState gYukonTutorial;

// The lesson's fixed deck; value v is suit v / 13, rank v % 13.
extern const std::vector<int> gYukonTutorialDeck;

class TCYukon : public TCCardGame {
 public:
  TCYukon();

  // Russian rules: the "Yukon Normal" preference (Variant entry 4) is not 0.
  bool Russian() const;
  // Keeps every column (and a held run) above the bottom of the screen.
  void RefitFans();

  TCTableau* tableau[7] = {};
  TCFoundation* foundations[4] = {};
  TCPile* stock = nullptr;

 protected:
  std::vector<PileDecl> Piles() const override;
  PileDecl HandDecl() const override;
  std::vector<PileId> SavedOrder() const override;
  ScoreRules Scoring() const override;
  void Deal() override;
  void AfterNewGame() override {}
  std::vector<int> LessonDeck() const override { return gYukonTutorialDeck; }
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
  int ScoreOf(const TCPile& from, const TCPile& to, int count) const override;
  // The lessons' own scores: a card to a foundation earns 10, a turn-over 5 in the Normal
  // lesson and nothing in the Russian one, any other move nothing.
  int LessonScoreOf(const TCPile& from, const TCPile& to) const;
  void BeginAction() override;
  std::uint32_t RecordExtra() const override;
  int UndoScoreFallback(const TCMove& move) override;
  void AfterUndoPlace(const TCMove& move) override;
  // A loaded table gets the fans that keep its columns on the screen.
  void AfterLoad() override { RefitFans(); }
  AutoPass AutoMovePass() override;
  bool IsWon() const override;

 private:
  // The deal from the stock: the triangle, then four face-up rows on columns 1 to 6.
  void DealColumns();
  bool IsFoundation(const TCPile& pile) const;
  bool IsColumn(const TCPile& pile) const;
  TCFoundation* FoundationFor(const TCCard& card) const;
};
