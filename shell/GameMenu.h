// The game menu, the title screen: the ten games as two columns of buttons, a preview of the
// game under the pointer with a short sound, and the web link, help and quit areas.
#pragma once

#include "cards/Game.h"
#include "render/Surface.h"
#include "render/TdaImage.h"

// The game buttons (TDA 201: frame 2i game i, 2i + 1 lit) and the spare picture (TDA 183,
// loaded with the screen and never drawn).
extern render::TDAImage gMenuButtons;
extern render::TDAImage gMenuSpareImage;
// The last pointer position given to the menu, and whether the left button is held on it.
extern render::Point gMenuPoint;
extern int gMenuPressed;

inline constexpr int kMenuItemCount = 14;
enum MenuItem : int {
  kMenuWebPage = 11,
  kMenuHelp = 12,
  kMenuQuit = 13,
};

class TCGameMenu : public TCGame {
 public:
  TCGameMenu();
  ~TCGameMenu() override;

  // The item (0 to 13) under gMenuPoint, else -1.
  static int HitTest();
  // Items 0 to 9 are games: their game id.
  static int GameOfItem(int item);

  // Every composition is full: the title, the hovered game's preview, the buttons.
  void BuildScreen(int full, int present) override;
  void OnLButtonUp(int x, int y) override;
  void OnLButtonDown(int x, int y) override;
  void OnMouseMove(int flags, int x, int y) override;

  render::Surface background;
  render::Surface previews;
  int hovered = -1;
};
