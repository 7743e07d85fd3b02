// Klondike (game 1): seven columns dealt from one deck, a stock turned to a waste one or three
// cards at a time, four foundations built up in suit from the Ace. Standard scoring (0 to 999)
// or Vegas scoring (a running balance, -52 a deal); a scripted lesson in both draw modes.
#pragma once

#include <memory>
#include <vector>

#include "cards/Game.h"

// Statics of the game class; they outlive game objects.
extern int gKlondikeWasteShown;      // the waste's shown count before the current action
extern int gKlondikeSuppressUp;      // a double-click on a column: the next release ignores clicks
extern int gKlondikeMinFoundation;   // the lowest foundation top rank, -1 while one is empty
extern int gKlondikeRedealsLeft;     // Vegas redeals left
extern int gKlondikeLastAutothrow;   // the Autothrow value the composition saw last
extern TutorialState gKlondikeTutorial;

// The lesson's fixed decks; value v is suit v / 13, rank v % 13.
extern const std::vector<int> gKlondikeTutorialDeckDrawOne;
extern const std::vector<int> gKlondikeTutorialDeckDrawThree;

class TCKlondike : public TCGame {
 public:
  TCKlondike();
  ~TCKlondike() override;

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
  void SaveGame() override;
  void LoadGame(const char* path) override;
  void Undo() override;
  int TutorialStep(int step) override;
  void DealTutorial() override;

  void Deal();
  // Turns one or three stock cards onto the waste (the card in the hand first, when the press
  // lifted one), with one move record.
  void DrawCards();
  // Turns the waste back into the stock; in Vegas scoring the passes are limited.
  void Redeal();
  void AfterMove() { RunAfterMove(); }
  // 1 when the pile holds cards, its top card is face down and the hand holds nothing of it.
  int CanTurnOver(const TCPile* pile, const TCMovingPile* movingPile) const;
  bool DrawThree() const;
  bool Vegas() const;
  // The piles a saved game holds, in their stored order.
  std::vector<TCPile*> SavedPiles();

  TCTableau* tableau[7] = {};
  TCPile* stock = nullptr;
  TCPile* waste = nullptr;
  TCFoundation* foundations[4] = {};
  render::Surface* background = nullptr;

 protected:
  // The waste rule: a card going back to the waste shows again in the fan.
  void PutHandBack() override;
  AutoPass AutoMovePass() override;
  bool IsWon() const override;
  void DeclareWin() override;
  int UndoScoreFallback(const TCMove& move) override;
  void BeforeUndoFlight(const TCMove& move, const TCPile& from) override;
  bool UndoReversesOneByOne(const TCMove& move) const override;
  void AfterUndoPlace(const TCMove& move) override;

 private:
  // The waste's shown count as an action begins: where the held waste card lay in the fan.
  int TakeWasteShown() const;
  // The redeal indicator changed: the stock's place is redrawn from the new background.
  void RefreshStockPlace();
  int ScoreFor(PileId from, PileId to) const;
  // The lesson's moves.
  void LessonMove(TCPile& from, TCPile& to);
  void LessonRun(TCTableau& from, TCTableau& to);
  void LessonTurnOver(TCTableau& column, bool withSound);
  std::vector<TutorialStepSpec> LessonSteps();
  std::vector<TutorialLabel> LessonLabels() const;

  std::vector<std::unique_ptr<TCTableau>> ownedTableau;
  std::vector<std::unique_ptr<TCFoundation>> ownedFoundations;
  std::unique_ptr<TCPile> ownedStock, ownedWaste;
  std::unique_ptr<TCMovingPile> ownedHand;
  std::unique_ptr<TCMoveHistory> ownedHistory;
  std::unique_ptr<render::Surface> ownedBackground;
};
