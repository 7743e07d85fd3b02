// The game menu's items, composition and clicks.
#include "shell/GameMenu.h"

#include "audio/EffectTable.h"
#include "cards/GameServices.h"
#include "platform/Messages.h"
#include "render/Display.h"
#include "shell/PromoScreen.h"
#include "shell/ScreenSwitch.h"

// Draws the title menu into the shared back buffer and turns pointer input into a screen switch, a
// quit or the web page. The mouse handlers store the position in gMenuPoint, and HitTest turns it
// into an index into kItems that also picks the lit button, the preview cell and the game id.
// BuildScreen records the item it drew in hovered, and OnMouseMove asks for a repaint only when
// the pointer's item differs from that. The constructor loads the pictures, so the composition
// only copies them.
render::TDAImage gMenuButtons;
render::TDAImage gMenuSpareImage;
render::Point gMenuPoint;
int gMenuPressed = 0;

namespace {

constexpr int kTitleJpeg = 266;
constexpr int kPreviewJpeg = 275;
constexpr int kButtonsTda = 201;
constexpr int kSpareTda = 183;
constexpr int kPreviewWidth = 200;
constexpr int kPreviewHeight = 150;
constexpr render::Point kPreviewAt{300, 199};
// Blacked out over the web-link plate on every composition.
constexpr render::Rect kLinkStrip{327, 442, 472, 469};

struct Item {
  render::Rect hit;  // left and top inside, right and bottom outside
  render::Point button;
  render::Point preview;  // the cell in the preview sheet
  int gameId;
};

// The row number is the item number: the games must fill the first kGameCount rows, and rows 11 to
// 13 must match the MenuItem values. Row 10 has an empty rectangle, which no point can hit.
// Neighbouring buttons share an edge that belongs to the lower one: (100, 225) is Pyramid, not
// Golf.
constexpr Item kItems[kMenuItemCount] = {
    {{40, 175, 279, 225}, {40, 188}, {600, 150}, GameGolf},
    {{40, 225, 279, 275}, {40, 238}, {600, 0}, GamePyramid},
    {{40, 275, 279, 325}, {40, 288}, {400, 150}, GameFreecell},
    {{40, 325, 279, 375}, {40, 338}, {200, 150}, GameEagleWing},
    {{40, 375, 279, 425}, {40, 388}, {800, 0}, GamePerpetualMotion},
    {{539, 175, 760, 225}, {539, 188}, {0, 150}, GameYukon},
    {{539, 225, 760, 275}, {539, 238}, {200, 0}, GameCanfield},
    {{539, 275, 760, 325}, {539, 288}, {800, 150}, GameKlondike},
    {{539, 325, 760, 375}, {539, 338}, {400, 0}, GameSpiderette},
    {{539, 375, 760, 425}, {539, 388}, {0, 0}, GameFrenchRevolution},
    {{0, 0, 0, 0}, {}, {}, GameNone},
    {{307, 441, 492, 577}, {}, {}, GameNone},
    {{70, 455, 191, 577}, {}, {}, GameNone},
    {{604, 455, 731, 578}, {}, {}, GameNone},
};

bool Inside(const render::Rect& r, render::Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool IsGameItem(int item) { return item >= 0 && item < kGameCount; }

}  // namespace

TCGameMenu::TCGameMenu() {
  const int depth = gDisplay ? gDisplay->bitsPerPixel : 16;
  background.LoadJpegResource(kTitleJpeg, depth, 800, 600);
  previews.LoadJpegResource(kPreviewJpeg, depth, 1000, 300);
  gMenuButtons.LoadResource(kButtonsTda);
  gMenuSpareImage.LoadResource(kSpareTda);
}

TCGameMenu::~TCGameMenu() = default;

int TCGameMenu::HitTest() {
  for (int i = 0; i < kMenuItemCount; ++i) {
    if (Inside(kItems[i].hit, gMenuPoint)) return i;
  }
  return -1;
}

int TCGameMenu::GameOfItem(int item) { return IsGameItem(item) ? kItems[item].gameId : GameNone; }

void TCGameMenu::BuildScreen(int, int present) {
  if (!gBackBuffer) return;
  const int item = HitTest();
  // Compared before hovered is updated below, so the sound marks a change to another game and a
  // repaint over the same one stays silent.
  if (IsGameItem(item) && item != hovered) PlayEffect(SelectGame, 1, 0);
  gBackBuffer->Blit(background, 0, 0, 0, 0);
  if (IsGameItem(item)) {
    const Item& it = kItems[item];
    gBackBuffer->Blit(previews, kPreviewAt.x, kPreviewAt.y, it.preview.x, it.preview.y,
                      kPreviewWidth, kPreviewHeight);
  }
  render::Rect strip = kLinkStrip;
  gBackBuffer->Fill(0, &strip);
  for (int i = 0; i < kGameCount; ++i) {
    // Each game has two frames side by side: game 3 uses frame 6, or 7 when it is lit.
    const int frame = 2 * i + (i == item ? 1 : 0);
    gMenuButtons.DrawFrame(*gBackBuffer, frame, kItems[i].button.x, kItems[i].button.y);
  }
  hovered = item;
  if (present != 0 && DisplayExists()) PresentToDisplay(*gBackBuffer);
}

void TCGameMenu::OnMouseMove(int, int x, int y) {
  gMenuPoint = {x, y};
  // Without this test each small move within one button would post another paint message.
  if (HitTest() != hovered) {
    platform::PostMessage(platform::MainWindow(), platform::WmPaint, 0, 0);
  }
}

void TCGameMenu::OnLButtonDown(int x, int y) {
  gMenuPoint = {x, y};
  gMenuPressed = 1;
  RepaintMainWindow();
}

void TCGameMenu::OnLButtonUp(int x, int y) {
  gMenuPoint = {x, y};
  gMenuPressed = 0;
  // Must be read before the point is reset, because HitTest works from gMenuPoint. The reset point
  // (0, 0) lies in no rectangle, so the next composition finds no item.
  const int item = HitTest();
  // After a choice no button stays lit when the menu is shown again.
  if (item != -1) gMenuPoint = {0, 0};
  if (gEffectTable[GameMenu] != nullptr) gEffectTable[GameMenu]->Stop();
  if (IsGameItem(item)) {
    SwitchScreen(ScreenGame, kItems[item].gameId, nullptr);
  } else if (item == kMenuHelp) {
    SwitchScreen(ScreenHelp, 0, nullptr);
  } else if (item == kMenuQuit) {
    platform::PostQuitMessage(0);
  } else if (item == kMenuWebPage) {
    OpenWebPage();
  }
}
