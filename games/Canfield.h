// Canfield (game 2): a reserve of thirteen cards, four tableau columns filled from it, four
// foundations built up in suit from the rank of a dealt base card (King turning to Ace), and a
// stock turned onto a waste one or three cards at a time. Standard scoring, or Vegas scoring
// with a running balance and limited redeals; a scripted lesson in both draw modes.
#pragma once

#include <vector>

#include "cards/GameKit.h"
#include "cards/WasteFan.h"

// Statics of the game class; they outlive game objects.
extern TCPoint gCanfieldDragStart;  // where the lifted card lay: the target of a drag-back
extern int gCanfieldWasteShown;     // the waste's shown count before the current action
extern int gCanfieldSuppressUp;     // set by a double-click: the next release makes no clicks
extern int gCanfieldRedealUsed;     // Vegas scoring, draw three: the one redeal was made
extern int gCanfieldLastAutothrow;  // the Autothrow value the composition saw last
extern TutorialState gCanfieldTutorial;
extern int gCanfieldCaptionY;  // where the lesson's next caption starts

// The lesson's fixed decks; value v is suit v / 13, rank v % 13.
extern const std::vector<int> gCanfieldTutorialDeckDrawOne;
extern const std::vector<int> gCanfieldTutorialDeckDrawThree;

class TCCanfield : public TCCardGame {
 public:
  TCCanfield();

  void DrawBackground() override;
  // Turns one or three stock cards onto the waste, with one move record.
  void DrawCards();
  // Turns the waste back into the stock; with Vegas scoring the redeals are limited and a
  // refused one ends the game.
  void Redeal();
  bool DrawThree() const;
  bool Vegas() const;
  // The rank the foundations are built from in this deal.
  int BaseRank() const { return foundations[0]->baseRank; }
  // What a saved game does not carry, recovered once its table and history are loaded: the
  // base rank from the foundations (or, when every base card has come down, from the deal of
  // the file's seed), and whether the Vegas redeal was used from the history.
  void RecoverAfterLoad();

  TCTableau* tableau[4] = {};
  TCPile* stock = nullptr;
  TCPile* waste = nullptr;
  TCFoundation* foundations[4] = {};
  TCPile* reserve = nullptr;

 protected:
  std::vector<PileDecl> Piles() const override;
  PileDecl HandDecl() const override;
  std::vector<PileId> SavedOrder() const override;
  ScoreRules Scoring() const override;
  void Deal() override;
  void ResetDeal() override;
  void AfterNewGame() override;
  void AfterLoad() override { RecoverAfterLoad(); }
  std::vector<int> LessonDeck() const override;
  void LessonDeal() override;
  std::vector<LessonStep> LessonSteps() const override;
  std::vector<LessonLabel> LessonLabels() const override;
  int LessonCaptionTop() override;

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
  // A record counts the source's cards as the move began.
  int RecordIndex(const TCPile&, int before, int) const override { return before; }
  void PutHandBack() override;
  void BeforeUndoFlight(const TCMove& move, const TCPile& from) override;
  bool UndoReversesOneByOne(const TCMove& move) const override;
  void AfterUndoPlace(const TCMove& move) override;
  AutoPass AutoMovePass() override;
  bool IsWon() const override;
  int WinEntersTable() const override { return Vegas() ? 0 : 1; }

 private:
  WasteFan Fan() const;
  // The deal of the columns, the reserve and the base card, as the lesson deals it too.
  void LayOut();
  // The foundation of a card's suit, when it takes the card.
  TCFoundation* FoundationFor(const TCCard& card) const;
  // Whether Autothrow sends the pile's top card up: while its foundation is at most one card
  // ahead of the emptiest one.
  bool CanAutoPlay(const TCPile& pile, int lowest) const;
  bool SendUp(TCPile& pile);
};
