// The game kit: what every card game shares, so that writing a game is mostly declaring it.
//
// How a game is written on it:
//  1. Derive from TCCardGame and give its constructor the game id and the game's statics (the
//     ones that outlive the object, defined together in one place of the game's file).
//  2. Declare the table: Piles() returns one PileDecl per pile (role, pile id, place, fans,
//     capacity, building rule, base rank), in composition order; HandDecl() the hand. The
//     constructor calls SetUpTable(); the kit builds and owns the piles, the hand and the
//     history, and resets them for every deal. Layout, hit tests, composition, the pile ids
//     both ways and the saved-game order (SavedOrder()) all come from the table.
//  3. Answer the rule questions: Scoring() (score key, start, limits), Deal(), LiftFrom()
//     (what a press may lift from a pile), MayDrop() (may the hand go on a pile; by default the
//     pile's building rule), ReleaseAt() (a click on a pile), DoubleClick(), StockAction()
//     (Space), AutoMovePass() (one pass of automatic moves), IsWon(), and ScoreOf() (the score
//     of a move, a turn-over being a move from a pile to itself).
//  4. Make every move with MoveCards() and every turn-over with TurnOver(): they animate,
//     move, score and record together, with the score change kept on the move record, so
//     that Undo() gives back exactly what the move changed.
//  5. A lesson is data: LessonSteps() returns the steps (caption, moves, uncovered piles) built
//     with the Lesson* helpers, which make their moves with the same move step as play, and
//     LessonLabels() the pile labels; LessonDeck() gives the fixed deck.
//  6. Test it on tests/games/GameHarness.h: Start<TCYourGame>(seed) makes it the current screen
//     of the program's own window procedure; Lay() sets up a table by pile id, Describe()
//     writes one as text, and Click, Drag, DoubleClick and Key post the player's input.
// The press, drag, release, double-click, right-click peek, hints, keys, undo replay, the
// automatic-move loop with the win, the composition and the lesson protocol are written once
// here (GameKit.cpp, GameInput.cpp, GameMoves.cpp, TutorialDriver.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/Game.h"
#include "cards/PileTable.h"

// What one pass of a game's automatic moves did.
enum class AutoPass {
  Nothing,       // nothing changed: the loop ends
  Changed,       // something changed: full redraw, then another pass
  ChangedAgain,  // something changed and the next pass starts at once (no win test, no redraw)
};

// What a press on a pile lifts into the hand.
enum class Lift {
  None,       // nothing
  Top,        // the top card, with the SelectCard sound
  TopSilent,  // the top card without a sound (a stock card about to be drawn)
  Run,        // the face-up run under the point that the pile's building rule allows
  Stack,      // every card from the face-up one under the point to the top, in any order
  Counted,    // the top LiftCount() cards (the game's own run rule), with the SelectCard sound
  SoundOnly,  // nothing, with the SelectCard sound (a card only turned over, an empty place)
};

// The hand as one state, read from its cards, its save-under and the drag flag: empty; holding
// a selection (outlined, waiting for its target, or at the end of a flight); lifted by a press
// (a live drag that has not left the press point's square yet); or dragged.
enum class HandState { Empty, Selected, Lifted, Dragged };

// The glide times of a game, in milliseconds.
struct GlideTimes {
  std::uint32_t drop = kGlideMs;  // drops, drag-backs and double-click moves
  std::uint32_t undo = kGlideMs;
  std::uint32_t automatic = 100;
  std::uint32_t lesson = 450;
};

// The starting score and limits of a deal.
struct ScoreRules {
  std::string key;         // the top-ten table: the game's name and one letter per variant
  int start = 0;           // the score of a new deal
  bool carryOver = false;  // add `start` to the previous balance when the key stays the same
  int min = 0;
  int max = 999;
  int lowIsBetter = 0;
};

// A game class's statics that the kit keeps up to date; each game defines them in its file
// under the names it gives them.
struct GameStatics {
  int* lastAutothrow = nullptr;     // the Autothrow value the composition saw last (-1 first)
  TutorialState* lesson = nullptr;  // the last lesson step and the lesson's overlay
  TCPoint* dragStart = nullptr;     // where the lifted cards lay: the target of a drag-back
  int* suppressClicks = nullptr;    // set by a double-click: the next release makes no clicks
};

// What a game's own undo of a record did.
enum class OwnUndo { NotOwn, Undone, Refused };

// A move step's record field left to the game's own answer.
inline constexpr int kRecordAsGame = -1;

// One move made by the move step.
struct MoveStep {
  TCPile* from = nullptr;
  TCPile* to = nullptr;
  int count = 1;
  std::uint32_t glideMs = kGlideMs;
  int flags = 0;          // animation flags of a flight (AnimateFlags)
  int face = kEndFaceUp;  // how a flown single card ends (FaceMode)
  bool sound = true;      // DropCard
  bool scored = true;     // the move earns ScoreOf(); false for a move with no score
  // The record's fields where the game's rules give them for this move; kRecordAsGame leaves
  // them to RecordIndex(), RecordFlip() and RecordExtra().
  int index = kRecordAsGame;
  int flip = kRecordAsGame;
  std::int64_t extra = kRecordAsGame;
};

// A caption's y that follows the cards: the line under the lowest pile (LessonCaptionTop()).
inline constexpr int kCaptionUnderCards = -1;

// One card's flight in a route move: the top card of one pile to the top of another.
struct RouteLeg {
  TCPile* from = nullptr;
  TCPile* to = nullptr;
};

// A caption of a lesson step: lines at a left margin, or one centred line.
struct LessonCaption {
  std::vector<std::string> lines;
  int x = 15;
  int y = 400;
  bool centred = false;
  int lineStep = 22;
  int rightX = 0;  // when set, the lines after the first end at this x (a saying's source)
};

// One thing a lesson step does: a move, a turn-over, the stock action or putting the hand back.
struct LessonAction {
  enum Kind { Move, TurnOver, TurnOverSilent, Stock, PutBack, Route } kind = Move;
  PileId from = kPileNone;
  PileId to = kPileNone;
  int count = 1;
  // A route: single-card flights, each from its first pile to its second, made as one move.
  std::vector<std::pair<PileId, PileId>> legs{};
};

// A part of a pile a lesson step uncovers: its top `cards` cards, from the deepest of them down
// to the bottom of the pile's bounds; with `above`, the strip from the pile's top edge down to
// the top edge of the deepest of them; with `cards` 0, the whole pile.
struct LessonStrip {
  PileId pile = kPileNone;
  int cards = 1;
  bool above = false;
};

// What a lesson step uncovers: a pile's bounds, or a card (depth 0 the top card) with every
// card lying on it. A pile id alone names the pile.
struct LessonHole {
  LessonHole(PileId id) : pile(id) {}  // not explicit: a pile id in a step reads as its pile
  LessonHole(PileId id, int cardDepth) : pile(id), depth(cardDepth) {}
  PileId pile = kPileNone;
  int depth = -1;
};

struct LessonStep {
  LessonCaption caption;
  std::vector<LessonAction> actions;  // performed only when the player arrives by Next
  std::vector<LessonHole> uncover;    // the piles and cards the caption talks about
  std::vector<LessonStrip> strips{};  // parts of piles it talks about
};

// A pile label of a lesson, drawn centred in the large glyph set. A label is made with one of
// the named constructors and moved with the named setters, so that every number says what it is:
//   LessonLabel::Over("Draw", kPileStock)             centred over the pile, 17 above its middle
//   LessonLabel::Over("Foundation", F(0), F(3))       centred over the row, 17 above F(0)'s middle
//   LessonLabel::Over("Foundation", kF).MovedX(-10)   that centre 10 pixels to the left
//   LessonLabel::Over("Discard", kW).CentreX(400)     centred on x 400 instead
//   LessonLabel::Over("Tableau", T(0), T(6)).BelowTop(35)     its top 35 below T(0)'s top
//   LessonLabel::Over("Tableau", W(0), W(7)).BelowTopOf(W(3), 35)   35 below W(3)'s top
//   LessonLabel::Over("Draw", kPileStock).BelowMiddle(18)     its top 18 below the middle
//   LessonLabel::Over("Tableau", T(0), T(3)).BelowFullest(5)  5 below the fullest pile's bottom
//   LessonLabel::At("Tableau", 400, 35)               centred on x 400, its top at y 35
class LessonLabel {
 public:
  // Where the label's top lies.
  enum class Top {
    AboveMiddle,   // `by` pixels above the middle of the first pile (17 by default)
    BelowMiddle,   // `by` pixels below the middle of the first pile
    BelowTop,      // `by` pixels below the top of the first pile
    BelowFullest,  // `by` pixels below the bottom of the pile from first to last with the most
                   // cards (the first of equals)
    Fixed,         // at y `by`
  };

  static LessonLabel Over(std::string text, PileId first, PileId last) {
    return LessonLabel(std::move(text), first, last);
  }
  static LessonLabel Over(std::string text, PileId pile) {
    return Over(std::move(text), pile, pile);
  }
  static LessonLabel At(std::string text, int centreX, int top) {
    LessonLabel label(std::move(text), kPileNone, kPileNone);
    label.fixedX = centreX;
    label.top = Top::Fixed;
    label.by = top;
    return label;
  }

  LessonLabel MovedX(int pixels) const {
    return With([pixels](LessonLabel& l) { l.dx = pixels; });
  }
  LessonLabel CentreX(int x) const {
    return With([x](LessonLabel& l) { l.fixedX = x; });
  }
  LessonLabel BelowTop(int dy) const { return Placed(Top::BelowTop, dy); }
  // Its top `dy` below the top of another pile than the first.
  LessonLabel BelowTopOf(PileId pile, int dy) const {
    LessonLabel label = Placed(Top::BelowTop, dy);
    label.yPile = pile;
    return label;
  }
  LessonLabel BelowMiddle(int dy) const { return Placed(Top::BelowMiddle, dy); }
  LessonLabel AboveMiddle(int dy) const { return Placed(Top::AboveMiddle, dy); }
  LessonLabel BelowFullest(int dy) const { return Placed(Top::BelowFullest, dy); }
  LessonLabel AtY(int y) const { return Placed(Top::Fixed, y); }

  const std::string& Text() const { return text; }
  PileId First() const { return first; }
  PileId Last() const { return last; }
  // The pile the top is measured from.
  PileId YPile() const { return yPile == kPileNone ? first : yPile; }
  // The fixed centre x, or -1 for the row's centre moved by DeltaX().
  int FixedX() const { return fixedX; }
  int DeltaX() const { return dx; }
  Top TopRule() const { return top; }
  int By() const { return by; }

 private:
  LessonLabel(std::string labelText, PileId from, PileId to)
      : text(std::move(labelText)), first(from), last(to) {}
  template <typename F>
  LessonLabel With(F change) const {
    LessonLabel copy = *this;
    change(copy);
    return copy;
  }
  LessonLabel Placed(Top rule, int value) const {
    return With([rule, value](LessonLabel& l) {
      l.top = rule;
      l.by = value;
    });
  }

  std::string text;
  PileId first = kPileNone;
  PileId last = kPileNone;
  PileId yPile = kPileNone;
  int fixedX = -1;
  int dx = 0;
  Top top = Top::AboveMiddle;
  int by = 17;
};

// A line of text a lesson step drew: its text and the rectangle its glyphs take.
struct LessonText {
  std::string text;
  TCRect box;
  bool label = false;  // a pile label (large glyphs); otherwise a caption line
};

// The helpers lessons are written with.
LessonCaption Lines(std::vector<std::string> lines, int x = 15, int y = 400);
LessonCaption Centred(std::string line, int y = 400);
LessonAction LessonMove(PileId from, PileId to, int count = 1);
LessonAction LessonTurnOver(PileId pile, bool sound = true);
LessonAction LessonStock();
LessonAction LessonPutBack();
// Cards flown one at a time along the legs and recorded as one move from the first leg's
// source to the last leg's target.
LessonAction LessonRoute(std::vector<std::pair<PileId, PileId>> legs);

class TCCardGame : public TCGame {
 public:
  TCCardGame(int id, GameStatics statics);
  ~TCCardGame() override;

  // The operations the window procedure and the shell call, written once.
  void NewGame(int sameDeal, const char* path) override;
  void BuildScreen(int full, int present) override;
  // Copies the game's background picture whole onto gBackground; games with marks of their
  // own on the table draw them after it.
  void DrawBackground() override;
  // Lifts the pile's top card into the hand at the point, without a sound.
  void BeginDrag(TCPile* pile, int x, int y) override;
  void OnLButtonDown(int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  void OnLButtonDblClk(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  void OnRButtonUp(int x, int y) override;
  void OnMouseMove(int flags, int x, int y) override;
  void OnKeyUp(int key) override;
  void SaveGame() override;
  void LoadGame(const char* path) override;
  void Undo() override;
  int TutorialStep(int step) override;
  void DealTutorial() override;
  // The caption lines and labels the last lesson step drew, with their rectangles.
  const std::vector<LessonText>& LessonTexts() const { return lessonTexts; }
  // Where a label lies on the table as it is now: its centre x and top.
  TCPoint LabelPoint(const LessonLabel& label) const;

  const PileTable& Table() const { return table; }
  // Where a pile lies on the table: its bounds, or one card at its place before any layout.
  static TCRect PlaceOf(const TCPile& pile);
  // The piles a saved game holds, in their stored order.
  std::vector<TCPile*> SavedPiles() const { return table.InOrder(SavedOrder()); }
  // Saved games: `savedPiles` in the game's fixed stored order. Write asks for a file (nothing
  // happens on Cancel) and writes it whole or not at all, telling the player when it could
  // not. Read takes `path` or asks for a file, checks the whole file and applies it at once;
  // 1 when the file's game was loaded into this game. A refused file gets its message and
  // changes nothing; another game's file may switch to that game (0 here).
  void WriteSavedGame(TCMoveHistory& moves, TCPile** savedPiles, int count);
  int WriteSavedGameTo(const std::string& path, TCMoveHistory& moves, TCPile** savedPiles,
                       int count);
  int ReadSavedGame(TCMoveHistory& moves, TCPile** savedPiles, int count, const char* path);
  // Puts a held hand back and loads a file into this game; 1 when it was loaded.
  int LoadFrom(const char* path);
  // The pile of a move-record code (the hand included), or none.
  TCPile* PileFromId(int id) const;
  // The code of a pile of the game (the hand included); kPileNone for any other pile.
  int IdOfPile(const TCPile* pile) const;

 protected:
  // --- The table.
  virtual std::vector<PileDecl> Piles() const = 0;
  // The hand's geometry; its capacity, fans and window.
  virtual PileDecl HandDecl() const;
  // The stored order of a saved game; by default the composition order.
  virtual std::vector<PileId> SavedOrder() const;
  // The game's own repairs after a loaded game, of what the file does not carry (a fan
  // offset from the draw mode, a base rank from the foundations, redeals left).
  virtual void AfterLoad() {}
  // Loads the background picture (a "JPEG" resource; 0 none), builds the piles and the hand
  // from the table, makes the history and initialises the shoe.
  void SetUpTable(int backgroundJpeg, int decks = 1, int cards = 52, int ranks = 13);
  // A pile that the caller owns joins the table (screens and test tables).
  void AddPile(TCPile* pile, PileId id) { table.Add(pile, id, true); }
  TCPile& Pile(PileId id) const { return *table.FromId(id); }
  TCTableau& Column(int i) const { return static_cast<TCTableau&>(Pile(TableauId(i))); }
  TCFoundation& FoundationPile(int i) const {
    return static_cast<TCFoundation&>(Pile(FoundationId(i)));
  }
  render::Surface* Background() const { return background.get(); }

  // --- A deal.
  virtual ScoreRules Scoring() const = 0;
  virtual void Deal() = 0;
  // The game's own state of a new deal, set after the piles are reset and before the deal.
  virtual void ResetDeal() {}
  // The last step of a new deal: by default the automatic moves.
  virtual void AfterNewGame() { RunAfterMove(); }
  // The lesson's fixed deck (value v: suit v / ranks, rank v % ranks) and its deal.
  virtual std::vector<int> LessonDeck() const { return {}; }
  virtual void LessonDeal() {}
  virtual std::vector<LessonStep> LessonSteps() const { return {}; }
  virtual std::vector<LessonLabel> LessonLabels() const { return {}; }
  // The y of a caption that follows the cards (kCaptionUnderCards), asked once the step's
  // moves are made: by default just under the lowest pile of the table.
  virtual int LessonCaptionTop();

  // --- The rule questions of the input.
  // The pile a press at the point is for; by default the first pile in hit order whose bounds
  // hold it. A game whose piles overlap picks the one the player can reach.
  virtual TCPile* PressedPile(int x, int y) const { return table.Under(x, y); }
  // What a press lifts from a pile. By default: the run of a tableau column with a face-up
  // top, the face-up top card of any other pile but the stock.
  virtual Lift LiftFrom(const TCPile& pile) const;
  // How many top cards a Lift::Counted press at the point takes from the pile.
  virtual int LiftCount(const TCPile&, int, int) const { return 1; }
  // Runs once the cards are in the hand, before the area under the hand is kept.
  virtual void OnLifted(TCPile&) {}
  // A press on a pile that lifted nothing (the hand may still hold cards from elsewhere).
  virtual void PressWithoutLift(TCPile&) {}
  // Whether the hand's cards may go on the pile (never asked for the hand's own source). By
  // default the pile's building rule.
  virtual bool MayDrop(const TCPile& target) const;
  // The hand dropped on a pile: by default the move step from the hand's source.
  virtual void DropOn(TCPile& target);
  // A release at a pile where no drop was made: a click. True when it was a move that starts
  // the automatic moves.
  virtual bool ReleaseAt(TCPile&) { return false; }
  // A double-click on a pile; true when it was a move that starts the automatic moves.
  virtual bool DoubleClick(TCPile&) { return false; }
  // The draw key (Space).
  virtual void StockAction() {}
  // The draw of a lesson step: by default the draw key's action.
  virtual void LessonStockAction() { StockAction(); }
  // Whether a move starts the automatic moves.
  virtual bool StartsAutoMoves(const TCPile&, const TCPile&) const { return true; }

  // --- Moves and scores.
  // The score of a move of `count` cards (a turn-over is from a pile to itself).
  virtual int ScoreOf(const TCPile&, const TCPile&, int) const { return 0; }
  // Called by the move step once the cards lie on their target, before the score and the
  // record: a game whose pile shows its cards in its own way turns them here.
  virtual void Placed(TCPile&, TCPile&, int) {}
  // Called at the start of every action (press, double-click, automatic pass, lesson move).
  virtual void BeginAction() {}
  // The extra field of every move record.
  virtual std::uint32_t RecordExtra() const { return 0; }
  // The index of a move step's record, from the source's count when the step began (cards
  // already lifted into the hand are off it) and after the move: by default the count after.
  virtual int RecordIndex(const TCPile&, int /*before*/, int after) const { return after; }
  // The flip of a move step's record: by default 0.
  virtual bool RecordFlip(const TCPile&, const TCPile&) const { return false; }
  // The move step: glides the cards, places them, scores and records them. When the hand holds
  // cards lifted from `from`, those are the cards that move. False when nothing moved.
  bool MoveCards(const MoveStep& step);
  // The route step: a move of several cards made as single-card flights through other piles
  // (each leg the top card of its first pile to its second), recorded as one move of the cards
  // that left the first leg's source for the last leg's target, with ScoreOf() of that move,
  // so that one undo takes it back whole. `index` is the record's index (-1: the source's
  // count after the move). When a flight is refused, the cards already flown go back the way
  // they came and nothing is recorded: false.
  bool MoveRoute(const std::vector<RouteLeg>& legs, std::uint32_t glideMs, int index = -1);
  // The turn-over step: the top card face up, scored and recorded as a turn-over in place, with
  // the record's index given (kRecordAsGame: the pile's count less the card turned).
  bool TurnOver(TCPile& pile, bool sound = true, bool scored = true, int index = kRecordAsGame);
  // The draw step: up to `count` cards from the stock onto the waste, one flight each, turned
  // face up with a squeeze (a stock card a press lifted flies first and counts). A waste with a
  // face-up fan shows the drawn cards fanned, up to its declaration's window. One move record; the
  // last flight's target becomes the drag-back point. Each flight takes `glideMs`. The number
  // of cards drawn.
  int DrawToWaste(TCPile& stock, TCPile& waste, int count, std::uint32_t glideMs = kGlideMs);
  // The waste turned back onto the stock in one flight, face down, its first card on top
  // again; one move record with the score change given. A held hand is put back first.
  void TurnBack(TCPile& waste, TCPile& stock, int scoreChange);
  // The background picture changed under a pile (a mark drawn by DrawBackground): the pile's
  // place is drawn again from it.
  void RedrawPlace(TCPile& pile);
  // The role of a pile.
  bool Is(const TCPile& pile, PileRole role) const {
    const PileDecl* decl = table.DeclOf(&pile);
    return decl != nullptr && decl->role == role;
  }
  // A record of a move made by the game's own code (a draw, a redeal) with its score change;
  // its extra is RecordExtra() unless given.
  void Record(const TCPile& from, int index, int count, const TCPile& to, bool flip,
              int scoreChange, std::int64_t extra = kRecordAsGame);
  // Adds to the score within its limits; the change actually made.
  int ApplyScore(int delta);

  // --- Undo.
  virtual void BeforeUndoFlight(const TCMove&, const TCPile&) {}
  virtual bool UndoReversesOneByOne(const TCMove&) const { return false; }
  virtual void AfterUndoPlace(const TCMove&) {}
  // Whether the undo of a record goes on with the record before it (two records of one move).
  virtual bool UndoTakesNext(const TCMove&) const { return false; }
  // A record the game takes back itself (cards that did not come the way the record names, such
  // as one card dealt to each of several piles): Undone when the game has put the table back
  // (the kit then gives back the record's score change and, for a turn-over, goes on); Refused
  // for a record that does not fit, which leaves the table and the score alone.
  virtual OwnUndo UndoOwn(const TCMove&) { return OwnUndo::NotOwn; }
  // Whether the undo of a record gives no score back: a cost that stays paid, or a score the
  // game's own undo of the record has already set.
  virtual bool UndoKeepsScore(const TCMove&) const { return false; }
  // The score an undo gives back for a record whose change is not known (a history read from
  // a saved game): by default ScoreOf() of the move.
  virtual int UndoScoreFallback(const TCMove& move);

  // --- Automatic moves and the end.
  virtual AutoPass AutoMovePass() { return AutoPass::Nothing; }
  virtual bool IsWon() const { return false; }
  // Runs when the automatic-move loop has ended without a win (a game's stuck notice).
  virtual void AfterAutoMoves() {}
  // The end of a won game, run once by the automatic-move loop: by default the WinGame sound to
  // its end, then the finish with or without a top-ten entry and the play-again dialog.
  virtual void GameEnds();
  // Whether a won game may enter the top-ten table.
  virtual int WinEntersTable() const { return 1; }
  // The automatic-move loop: passes until nothing changes, the win test after each pass, and a
  // full redraw after each pass that changed something. Nothing once the game is finished.
  void RunAfterMove();
  // The end of a game with or without an entry in the top-ten table.
  void FinishAndOfferAgain(int entersTable);

  // --- The hand.
  // A held hand goes back to its source. Games with rules for that (a waste fan) override.
  virtual void PutHandBack();
  HandState Hand() const;
  bool HandHeld() const { return Hand() != HandState::Empty; }
  bool HandLive() const { return Hand() == HandState::Lifted || Hand() == HandState::Dragged; }
  const TCPile* HandSource() const { return HandHeld() ? hand->source : nullptr; }
  bool PointInHand(int x, int y) const;
  static bool PointIn(const TCPile* pile, int x, int y);
  // Lifts the top card or the run under the point into the hand and starts a live drag.
  void LiftTopCard(TCPile& pile, int x, int y, bool sound);
  void LiftRun(TCTableau& column, int x, int y);
  void LiftStack(TCPile& pile, int x, int y);
  // Lifts the top `count` cards of the pile (the game's own run rule chose them) at the point,
  // with the SelectCard sound, and starts a live drag.
  void LiftTopCards(TCPile& pile, int count, int x, int y);
  // The top `count` cards (checked by the caller) into the hand from where they lay, at the
  // point, and a live drag started.
  void TakeIntoHand(TCPile& pile, int count, int x, int y);
  // Whether the cards in the hand may show where they would go: not a face-down card.
  bool HandShowsHints() const;
  // Whether the pointer over the pile shows the hint cursor (with Hints on): by default when
  // the hand's face-up cards may go there.
  virtual bool ShowsHint(const TCPile& pile) const;
  TCPoint& DragStart() { return *statics.dragStart; }
  TutorialState& LessonState() { return *statics.lesson; }

  PileTable table;
  GlideTimes glides;
  bool LessonRunning() const;

 private:
  void Compose(int full, int present);
  void EndRelease();
  void RunLessonAction(const LessonAction& action);
  void DrawOverlayLabels(render::Surface& overlay, const std::vector<LessonLabel>& labels);
  void DrawCaption(render::Surface& overlay, const LessonCaption& caption);
  void EndPeek();
  // The score the undo of a record gives back.
  int UndoGiveBack(const TCMove& move);

  GameStatics statics;
  TutorialState ownLesson;
  int ownAutothrow = -1;
  TCPoint ownDragStart;
  int ownSuppress = 0;
  std::unique_ptr<TCMovingPile> ownedHand;
  std::unique_ptr<TCMoveHistory> ownedHistory;
  std::unique_ptr<render::Surface> background;
  std::vector<LessonText> lessonTexts;
  // Counts the deals of this object; a lesson step that finds it changed after its moves (the
  // moves ended the game and the player dealt again) stops there.
  int dealSerial = 0;
};
