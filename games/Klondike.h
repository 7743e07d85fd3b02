// Klondike (game 1): seven columns dealt from one deck, a stock turned to a waste one or three
// cards at a time, four foundations built up in suit from the Ace. Standard scoring (0 to 999)
// or Vegas scoring (a running balance, -52 a deal); a scripted lesson in both draw modes.
#pragma once

#include <vector>

#include "cards/GameKit.h"

// Statics of the game class; they outlive game objects.
extern TCPoint gKlondikeDragStart;  // where the lifted cards lay: the target of a drag-back
extern int gKlondikeWasteShown;     // the waste's shown count before the current action
extern int gKlondikeSuppressUp;     // a double-click on a column: the next release ignores clicks
extern int gKlondikeMinFoundation;  // the lowest foundation top rank, -1 while one is empty
extern int gKlondikeRedealsLeft;    // Vegas redeals left
extern int gKlondikeLastAutothrow;  // the Autothrow value the composition saw last
extern TutorialState gKlondikeTutorial;

// The lesson's fixed decks; value v is suit v / 13, rank v % 13.
extern const std::vector<int> gKlondikeTutorialDeckDrawOne;
extern const std::vector<int> gKlondikeTutorialDeckDrawThree;

class TCKlondike : public TCCardGame {
 public:
  TCKlondike();

  void DrawBackground() override;
  // Turns one or three stock cards onto the waste (the card in the hand first, when the press
  // lifted one), with one move record.
  void DrawCards();
  // Turns the waste back into the stock; in Vegas scoring the passes are limited.
  void Redeal();
  // 1 when the pile holds cards, its top card is face down and the hand holds nothing of it.
  int CanTurnOver(const TCPile* pile) const;
  bool DrawThree() const;
  bool Vegas() const;

  TCTableau* tableau[7] = {};
  TCPile* stock = nullptr;
  TCPile* waste = nullptr;
  TCFoundation* foundations[4] = {};

 protected:
  std::vector<PileDecl> Piles() const override;
  PileDecl HandDecl() const override;
  std::vector<PileId> SavedOrder() const override;
  ScoreRules Scoring() const override;
  void Deal() override;
  void ResetDeal() override;
  void AfterLoad() override;
  void AfterNewGame() override { DrawBackground(); }
  std::vector<int> LessonDeck() const override;
  void LessonDeal() override;
  std::vector<LessonStep> LessonSteps() const override;
  std::vector<LessonLabel> LessonLabels() const override;

  Lift LiftFrom(const TCPile& pile) const override;
  void OnLifted(TCPile& pile) override;
  void PressWithoutLift(TCPile& pile) override;
  bool MayDrop(const TCPile& target) const override;
  void DropOn(TCPile& target) override;
  bool ReleaseAt(TCPile& pile) override;
  bool DoubleClick(TCPile& pile) override;
  void StockAction() override;
  void LessonStockAction() override { DrawCards(); }
  bool StartsAutoMoves(const TCPile& from, const TCPile& to) const override;
  int ScoreOf(const TCPile& from, const TCPile& to, int count) const override;
  void BeginAction() override;
  std::uint32_t RecordExtra() const override;
  // The waste rule: a card going back to the waste shows again in the fan.
  void PutHandBack() override;
  void BeforeUndoFlight(const TCMove& move, const TCPile& from) override;
  bool UndoReversesOneByOne(const TCMove& move) const override;
  void AfterUndoPlace(const TCMove& move) override;
  OwnUndo UndoOwn(const TCMove& move) override;
  AutoPass AutoMovePass() override;
  bool IsWon() const override;
  int WinEntersTable() const override { return Vegas() ? 0 : 1; }

 private:
  // The waste's shown count as an action begins: where the held waste card lay in the fan.
  int TakeWasteShown() const;
  // The foundation of a card's suit, when it takes the card.
  TCFoundation* FoundationFor(const TCCard& card) const;
};
