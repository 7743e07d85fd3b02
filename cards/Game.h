// TCGame, the base class of every game and every full-screen screen. The window procedure
// knows only this class: it turns paint requests, mouse buttons, double-clicks, mouse moves,
// key releases and the loss of mouse capture into calls of its virtual operations. The base
// supplies the fields every game shares, the first half of every new game, drag following,
// the cancelled drag, peeking, the hand-over-pile test, the end of a game, and the glyph-set
// text routine. What the card games share beyond that is the game kit (cards/GameKit.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
  // The rectangle a line drawn by DrawText with the small or large set takes: from where its
  // first glyph starts to the end of its last advance, the set's cell height high.
  static TCRect TextBox(bool large, const char* text, int x, int y, int flags, int tighten = 0);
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

 private:
  bool hasGraphics = false;
};
