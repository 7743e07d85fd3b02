// TCGame, the base class of every game and every full-screen screen. For now it holds the
// glyph-set text routine and the two glyph sets it draws with; the game operations (new game,
// drag and peek, saved games, the dialogs) join it with the rest of the card table.
#pragma once

#include <cstdint>
#include <memory>

#include "render/Surface.h"
#include "render/TdaImage.h"

// The glyph sets of TDA resources 177 (small, 21 x 20 cells) and 175 (large, 37 x 36 cells):
// frame n is the character with code n + 32. Made at start-up and deleted at shutdown.
extern std::unique_ptr<render::TDAImage> gSmallGlyphs;
extern std::unique_ptr<render::TDAImage> gLargeGlyphs;

// The seed of the current deal.
extern std::uint32_t gSeed;

// Flags of TCGame::DrawText; every other bit is ignored.
enum GlyphTextFlags : int { kGlyphTextCentre = 2, kGlyphTextRight = 4 };

class TCGame {
 public:
  TCGame() = default;
  virtual ~TCGame() = default;
  TCGame(const TCGame&) = delete;
  TCGame& operator=(const TCGame&) = delete;

  // The operations the window procedure and the screen switch call; a screen overrides what it
  // uses. The games' own behaviour of each arrives with the game base class.
  virtual void NewGame(int /*sameDeal*/, const char* /*path*/) {}
  // Composes the screen into gBackBuffer; `present` shows it.
  virtual void BuildScreen(int /*full*/, int /*present*/) {}
  virtual void CancelDrag() {}
  virtual void OnLButtonUp(int /*x*/, int /*y*/) {}
  virtual void OnLButtonDown(int /*x*/, int /*y*/) {}
  // 1 when the press was used (a peek); 0 lets the window procedure open the menu bar.
  virtual int OnRButtonDown(int /*x*/, int /*y*/) { return 0; }
  virtual void OnRButtonUp(int /*x*/, int /*y*/) {}
  virtual void OnLButtonDblClk(int /*x*/, int /*y*/) {}
  virtual void OnKeyUp(int /*key*/) {}
  virtual void OnMouseMove(int /*flags*/, int /*x*/, int /*y*/) {}

  // Draws one line of text with a glyph set at (x, y), its top-left corner; with
  // kGlyphTextCentre x is the centre, with kGlyphTextRight the right end. Advances come from
  // the fixed table of the set's size (large above 20 pixels high), less `tighten`. Glyphs are
  // clipped to the target; characters outside 32 to 126 are drawn as '?'.
  static void DrawText(render::Surface& target, render::TDAImage* glyphs, const char* text, int x,
                       int y, int flags, int tighten);

  // The advance of a character in the small or large set, before tightening.
  static int GlyphAdvance(bool large, unsigned char c);

  std::int32_t gameId = 0;
  int dragging = 0;
};
