// TCGame, the base class of every game and every full-screen screen. The window procedure
// knows only this class: it turns paint requests, mouse buttons, double-clicks, mouse moves,
// key releases and the loss of mouse capture into calls of its virtual operations. The base
// supplies the fields every game shares, the first half of every new game, drag following,
// the cancelled drag, peeking, the hand-over-pile test, the end of a game, and the glyph-set
// text routine; the protected part holds the pattern all ten games follow (the table of piles
// and its composition, lifting and dropping cards, recording moves with their score, undo
// replay, the automatic-move loop, the game keys and the tutorial protocol), so that a game
// supplies only its own rules.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/Foundation.h"
#include "cards/MoveHistory.h"
#include "cards/MovingPile.h"
#include "cards/Pile.h"
#include "cards/Tableau.h"
#include "render/Surface.h"
#include "render/TdaImage.h"

// The glyph sets of TDA resources 177 (small, 21 x 20 cells) and 175 (large, 37 x 36 cells):
// frame n is the character with code n + 32. Made at start-up and deleted at shutdown.
extern std::unique_ptr<render::TDAImage> gSmallGlyphs;
extern std::unique_ptr<render::TDAImage> gLargeGlyphs;

// Flags of TCGame::DrawText; every other bit is ignored.
enum GlyphTextFlags : int { kGlyphTextCentre = 2, kGlyphTextRight = 4 };

class TCGame;

// The object most recently constructed with graphics present; the game dialogs reach their
// game through it. Cleared when that object is deleted.
extern TCGame* gLatestGame;
// Score and seconds handed to the play-again dialog, and its answer (1 Yes).
extern int gFinalScore;
extern int gFinalSeconds;
extern int gPlayAgain;
// The seed of the current deal.
extern std::uint32_t gSeed;

// The settings-store key and value that record the last seed.
inline constexpr const char* kSeedKeyPath = "Software\\Tarnek\\Vellora\\Seed";

// The glide times of the common pattern, in milliseconds.
inline constexpr std::uint32_t kGlideMs = 150;
// How far the pointer must move from the press point before the hand follows it.
inline constexpr int kDragThreshold = 10;

// What one pass of a game's automatic moves did.
enum class AutoPass {
  Nothing,        // nothing changed: the loop ends
  Changed,        // something changed: full redraw, then another pass
  ChangedAgain,   // something changed and the next pass starts at once (no win test, no redraw)
};

// The roles of a pile in the game's table of piles.
enum PileRole : unsigned {
  kPileDrawn = 1,     // restored and drawn by the composition
  kPilePeekable = 2,  // its peek ends on the right-button release
};

// A part of a pile a lesson step uncovers: its top `cards` cards, from the deepest of them
// down to the bottom of the pile's bounds; or, with `above` set, the strip from the pile's top
// edge down to the top edge of the deepest of them (the cards beneath that show).
struct TutorialHole {
  const TCPile* pile = nullptr;
  int cards = 1;
  bool above = false;
};

// One step of a scripted lesson (see TCGame::RunTutorialStep).
struct TutorialStepSpec {
  // The step's moves, performed only when the player arrives by Next.
  std::function<void()> action;
  // The piles the caption talks about: their bounds stay uncovered.
  std::vector<const TCPile*> uncover;
  // Parts of piles it uncovers, after the whole piles.
  std::vector<TutorialHole> holes;
  // The caption: lines at a left margin (x, y, then lineStep apart), or one centred line at y.
  std::vector<std::string> lines;
  int x = 15;
  int y = 400;
  bool centred = false;
  int lineStep = 22;
};

// A pile label of a lesson: centred over a row of piles, 17 pixels above the middle of the first
// unless the label gives its own top.
struct TutorialLabel {
  std::string text;
  std::vector<const TCPile*> row;
  int y = -1;
};

// A game class's lesson state, kept in a static of the game class: it outlives game objects.
struct TutorialState {
  int lastStep = -1;
  std::unique_ptr<render::Surface> overlay;
};

class TCGame {
 public:
  TCGame();
  virtual ~TCGame();
  TCGame(const TCGame&) = delete;
  TCGame& operator=(const TCGame&) = delete;

  // The operations the window procedure, the screen switch, the keys, the options screen and
  // the dialogs call.
  virtual void Reserved() {}
  // The end of a game: the "Congratulations!" dialog with the score and time, and a new deal
  // when the player answers Yes. The three forms are the same; the piles are not used.
  virtual void GameOver(TCPile* pile, int score, int seconds);
  virtual void GameOver(TCFoundation** foundations, int score, int seconds);
  virtual void GameOver(TCFoundation* foundation, int score, int seconds);
  // The base half of a new deal: shoe reset, seed, shuffle, undo list cleared.
  virtual void NewGame(int sameDeal, const char* path);
  // Composes the screen into gBackBuffer; `present` shows it.
  virtual void BuildScreen(int full, int present);
  virtual void DrawBackground() {}
  virtual void BeginDrag(TCPile* pile, int x, int y);
  // The loss of mouse capture during a drag: the hand glides back to its source.
  virtual void CancelDrag();
  virtual void OnLButtonUp(int x, int y);
  virtual void OnLButtonDown(int x, int y);
  // 1 when the press was used (a peek); 0 lets the window procedure open the menu bar.
  virtual int OnRButtonDown(int x, int y);
  virtual void OnRButtonUp(int x, int y);
  virtual void OnLButtonDblClk(int x, int y);
  virtual void OnKeyUp(int key);
  // Drag following: the hand follows the pointer once it has left the 10-pixel square around
  // the press point, kept on the 800 x 600 table; a move with no button down ends `dragging`.
  virtual void OnMouseMove(int flags, int x, int y);
  virtual void SaveGame() {}
  virtual void LoadGame(const char* path);
  virtual void Undo() {}
  // A lesson step; 1 when the lesson has ended.
  virtual int TutorialStep(int step);
  virtual void DealTutorial() {}

  // The card under the point is drawn again on top of its pile at the next composition.
  void PeekCard(TCPile* pile, int x, int y);
  // 1 when the hand is in a live drag, holds cards and a corner of its card rectangle lies
  // inside the target's bounds.
  int HandOverPile(const TCPile* target) const;
  static void ShowMessage(const char* text, const char* caption);
  // The three centre piles are never filled; they are not made.
  void DrawCentrePiles() {}
  // Makes the surface a checkerboard of black and the key value 1 (a half-dark overlay).
  static void DimScreen(render::Surface& surface, int width = 0, int height = 0);

  // Draws one line of text with a glyph set at (x, y), its top-left corner; with
  // kGlyphTextCentre x is the centre, with kGlyphTextRight the right end. Advances come from
  // the fixed table of the set's size (large above 20 pixels high), less `tighten`. Glyphs are
  // clipped to the target; characters outside 32 to 126 are drawn as '?'.
  static void DrawText(render::Surface& target, render::TDAImage* glyphs, const char* text, int x,
                       int y, int flags, int tighten);
  // The advance of a character in the small or large set, before tightening.
  static int GlyphAdvance(bool large, unsigned char c);

  std::int32_t gameId = 0;
  TCMoveHistory* history = nullptr;
  TCMovingPile* hand = nullptr;
  int dragging = 0;
  int grabX = 0;
  int grabY = 0;
  int moved = 0;
  int restartPending = 0;
  TCPile* centrePiles[3] = {};
  int tutorialStep = 0;

 protected:
  // The table of piles, in composition order, with their move-record codes.
  void AddPile(TCPile* pile, PileId id, unsigned roles = kPileDrawn);
  // The pile of a move-record code, or none for a code the game does not use.
  TCPile* PileFromId(int id) const;
  // The code of a pile of the game; 0 for any other pile.
  int IdOfPile(const TCPile* pile) const;
  const TCPile* HandSource() const { return hand != nullptr ? hand->source : nullptr; }

  // The composition every game's BuildScreen runs: background, the top strip, the dirty
  // piles, the hand (outlined unless in a live drag), the menu bar, the lesson overlay, the
  // present, and the Autothrow watch, which runs the automatic moves when the preference
  // has changed since `lastAutothrow` (a static of the game class, -1 at program start).
  void ComposeTable(int full, int present, const render::Surface* overlay, int& lastAutothrow);

  // The game's lesson flag is on.
  bool LessonRunning() const;
  // A held hand goes back to its source. Games with rules for that (the waste fan) override.
  virtual void PutHandBack();
  // The point lies in the hand's bounds and the hand holds cards.
  bool PointInHand(int x, int y) const;
  static bool PointIn(const TCPile* pile, int x, int y);
  // Lifts the pile's top card into the hand at the card's place and starts a live drag;
  // `beforeDrag` runs once the card is in the hand, before the area under it is kept.
  void LiftTopCard(TCPile* pile, int x, int y, const std::function<void()>& beforeDrag = {});
  // Lifts the face-up run under the point into the hand and starts a live drag.
  void LiftRun(TCTableau* column, int x, int y, bool altColour, bool sameSuit, bool wrap);
  // The end of every release: a drag that found no target glides back to where it was lifted
  // (with DragBack), then the live drag ends and the cards stay in the hand, outlined.
  void EndRelease();
  // Whether the cards in the hand may show where they would go: not for a face-down card,
  // whose identity the hint would give away.
  bool HandShowsHints() const;
  // The cursor of a mouse move: the hint over a pile that would take the hand.
  void ShowHintCursor(bool overTarget);

  // Score changes, recorded with their move so that an undo gives back exactly what the move
  // changed (limits may have cut a penalty short).
  int ApplyScore(int delta);
  void RecordMove(PileId from, int index, int count, PileId to, int flip, std::uint32_t extra,
                  int appliedScore = 0);
  // The score an undo gives back for a record whose applied change is not known (a history
  // read from a saved game): the game's inverse of its scoring table.
  virtual int UndoScoreFallback(const TCMove& move);
  // Forgets the applied changes (the history was replaced or cleared).
  void ForgetAppliedScores() { appliedScores.clear(); }

  // The hooks of the undo replay; see UndoMoves.
  virtual void BeforeUndoFlight(const TCMove& move, const TCPile& from);
  virtual bool UndoReversesOneByOne(const TCMove& move) const;
  virtual void AfterUndoPlace(const TCMove& move);
  // The undo of the pattern: five seconds added, then records popped and flown back, one
  // record at a time and on through turn-overs in place. Damaged records (a pile the game
  // does not have, more cards than the pile holds) are dropped. The number undone.
  int UndoMoves(std::uint32_t glideMs);

  // The automatic-move loop run after drops, draws and deals: passes until nothing changes,
  // the win test after each pass, and a full redraw after each pass that changed something.
  // It does nothing once the game is finished.
  virtual AutoPass AutoMovePass() { return AutoPass::Nothing; }
  virtual bool IsWon() const { return false; }
  // The win: WinGame (waited for), the score keeper's finish, and the end-of-game dialog.
  virtual void DeclareWin();
  void RunAfterMove();
  // The end of a game with or without an entry in the top-ten table.
  void FinishAndOfferAgain(int entersTable, TCFoundation** foundations);

  // Z or Backspace undo, R the same deal, N or F2 a new deal, S save, O load. True when the
  // key was one of them.
  bool HandleGameKey(int key);
  // The right-button peek: the hand when the point is in it, else the given columns.
  int PeekAt(int x, int y, const std::vector<TCPile*>& columns);
  // Ends every peek of the table and the hand.
  void EndPeek();

  // One lesson step by the protocol every game follows; `steps` is the whole script and
  // `labels` the pile labels. Returns 1 when the lesson has ended.
  int RunTutorialStep(int step, TutorialState& state, const std::vector<TutorialStepSpec>& steps,
                      const std::vector<TutorialLabel>& labels);
  // Fills the shoe from a lesson's fixed deck, face down and unshuffled: shoe card i becomes
  // table[N - 1 - i], so the first card dealt is the table's last entry.
  static void FillShoeFromTable(const std::vector<int>& table);

  TCPoint dragStart;  // where the lifted cards lay: the target of a drag-back
  // Counts the deals of this object; a lesson step that finds it changed after its moves (the
  // moves ended the game and the player dealt again) stops there.
  int dealSerial = 0;

 private:
  void DrawOverlayLabels(render::Surface& overlay, const std::vector<TutorialLabel>& labels);

  struct GamePile {
    TCPile* pile;
    PileId id;
    unsigned roles;
  };
  std::vector<GamePile> piles;
  struct AppliedScore {
    int historyCount;  // the history's length right after the record was pushed
    int applied;
  };
  std::vector<AppliedScore> appliedScores;
  bool hasGraphics = false;
};
