// The window procedure of the one main window: it turns window messages into calls of the
// current screen's operations, keeps the drop-down menu bar and a handful of keys to itself,
// follows the program's activation, and is where every repaint ends.
#pragma once

#include <memory>

#include "cards/GameServices.h"
#include "platform/Messages.h"
#include "render/TdaImage.h"

// The bar's five buttons lie between these x edges; an edge column belongs to no button.
inline constexpr int kMenuBarEdges[6] = {0, 198, 421, 576, 691, 800};
inline constexpr int kMenuBarHeight = 50;

// The menu bar's picture (TDA 269): frame 0 the bar, frame i + 1 lights button i.
extern std::unique_ptr<render::TDAImage> gMenuBarImage;

// The button (0 to 4) under x, or -1 on an edge or outside.
int MenuBarButtonAt(int x);

// The shell's compositor, which the card core's redraw requests call directly: composes the
// current screen as asked (and presents it unless only composing), shows the bar over it and
// hands the frame to the window. The window procedure's paint and full-redraw messages use it.
void ComposeScreen(Redraw what);

platform::LResult MainWndProc(platform::Window* window, std::uint32_t message,
                              platform::WParam wParam, platform::LParam lParam);
