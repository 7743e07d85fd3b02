// Eagle Wing (game 8): eight wings of up to three cards in a V, a talon (trunk) of 13 to 21
// cards that refills empty wings, a stock dealt one card at a time with 0 to 2 redeals, and four
// foundations built up in suit from the base rank the deal turns, turning the corner from King
// to Ace. A scripted lesson with a fixed deck.
#pragma once

#include <vector>

#include "cards/GameKit.h"

// Statics of the game class; they outlive game objects.
extern int gEagleWingRedealsLeft;    // redeals left in the current game
extern int gEagleWingLastAutothrow;  // the Autothrow value the composition saw last
extern TCPoint gEagleWingDragStart;  // where the lifted cards lay: the target of a drag-back
extern TutorialState gEagleWingTutorial;

// The lesson's fixed deck; value v is suit v / 13, rank v % 13.
extern const std::vector<int> gEagleWingTutorialDeck;

// The talon size and redeal count of the preferences, kept to the values the game allows
// (13 to 21 cards in steps of two; 0 to 2 redeals) whatever the stored numbers say.
int EagleWingTalonSize();
int EagleWingRedeals();

class TCEagleWing : public TCCardGame {
 public:
  TCEagleWing();

  void DrawBackground() override;
  // One card from the stock onto the waste (the card a press lifted first), with its record.
  void Draw();
  // The waste turned back onto the stock, -100, while redeals are left.
  void Redeal();

  TCTableau* wings[8] = {};
  TCPile* stock = nullptr;
  TCPile* waste = nullptr;
  TCFoundation* foundations[4] = {};
  TCPile* talon = nullptr;

 protected:
  std::vector<PileDecl> Piles() const override;
  PileDecl HandDecl() const override;
  std::vector<PileId> SavedOrder() const override;
  ScoreRules Scoring() const override;
  void Deal() override;
  void ResetDeal() override;
  void AfterLoad() override;
  void AfterNewGame() override;
  std::vector<int> LessonDeck() const override { return gEagleWingTutorialDeck; }
  void LessonDeal() override;
  std::vector<LessonStep> LessonSteps() const override;
  std::vector<LessonLabel> LessonLabels() const override;
  void LessonStockAction() override;

  Lift LiftFrom(const TCPile& pile) const override;
  bool MayDrop(const TCPile& target) const override;
  void DropOn(TCPile& target) override;
  bool ReleaseAt(TCPile& pile) override;
  bool DoubleClick(TCPile& pile) override;
  void StockAction() override;
  bool StartsAutoMoves(const TCPile& from, const TCPile& to) const override;
  int ScoreOf(const TCPile& from, const TCPile& to, int count) const override;
  // A record counts the source's cards as the move began.
  int RecordIndex(const TCPile&, int before, int) const override { return before; }
  bool UndoKeepsScore(const TCMove& move) const override;
  bool UndoReversesOneByOne(const TCMove& move) const override;
  void AfterUndoPlace(const TCMove& move) override;
  AutoPass AutoMovePass() override;
  bool IsWon() const override;

 private:
  // The foundation of the card's suit when it takes the card (wrap from King to Ace).
  TCFoundation* FoundationFor(const TCCard& card) const;
  // The top card to its foundation; `index` the record's (kRecordAsGame: the count before).
  bool PlayUp(TCPile& from, int index = kRecordAsGame);
  bool IsRedeal(const TCMove& move) const;
  void SetBaseRank(int rank);
};
