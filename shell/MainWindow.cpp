// MainWndProc: messages to the current screen, the menu bar, the keys kept here, activation.
//
// The current screen is looked up afresh for every message and again after every call into it:
// a screen's handler may switch screens (a saved game of another kind replaces the game), and
// the replaced game is deleted only once the outermost message is handled.
#include "shell/MainWindow.h"

#include "cards/Deck.h"
#include "cards/GameDialogs.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "platform/Video.h"
#include "render/Display.h"
#include "shell/Application.h"
#include "shell/MusicPanel.h"
#include "shell/ScreenSwitch.h"

using namespace platform;

std::unique_ptr<render::TDAImage> gMenuBarImage;

namespace {

enum MenuBarButton { kBarGameMenu, kBarOptions, kBarMinimize, kBarHelp, kBarQuit };

int gDepth = 0;  // nesting of MainWndProc calls (repaints are sent from inside handlers)

TCGame* S() { return CurrentScreen(); }

bool Drawable() {
  return gGraphicsReady == 1 && S() != nullptr && gDisplay && gDisplay->HasPrimary();
}

void Repaint() { SendMessage(gMainWindow, WmPaint, 0, 0); }

void FullRedraw() {
  if (TCGame* s = S()) s->BuildScreen(1, 1);
}

// Frame 0 into the bar's surface, then the lit button's frame over it.
void DrawBarFrames(int litButton) {
  if (!gMenuBarSurface || !gMenuBarImage) return;
  gMenuBarImage->DrawFrame(*gMenuBarSurface, 0, 0, 0);
  if (litButton >= 0) gMenuBarImage->DrawFrame(*gMenuBarSurface, litButton + 1, 0, 0);
}

void ShowBar() {
  gMenuBarShown = 1;
  DrawBarFrames(-1);
}

// The bar goes onto the display over the frame the screen has just presented.
void DrawBarOnDisplay() {
  if (gMenuBarShown != 1 || gScreenState == ScreenGameMenu || gGraphicsReady != 1 ||
      !gMenuBarSurface || !gDisplay) {
    return;
  }
  gDisplay->Blit(*gMenuBarSurface, 0, 0, 0, 0);
}

bool DialogOpen() { return static_cast<bool>(gHowToPlayDialog); }

bool ScreenIsDragging() {
  TCGame* s = S();
  return s != nullptr && s->dragging != 0;
}

void RunBarButton(int button) {
  switch (button) {
    case kBarGameMenu:
      SwitchScreen(ScreenGameMenu, 0, nullptr);
      break;
    case kBarOptions:
      SwitchScreen(ScreenOptions, 0, nullptr);
      break;
    case kBarMinimize:
      // The screen is drawn without the bar first: without a window manager the window stays
      // on the screen, and it must not keep the bar with Minimize lit.
      FullRedraw();
      MinimizeMainWindow();
      break;
    case kBarHelp:
      SwitchScreen(ScreenHelp, 0, nullptr);
      break;
    case kBarQuit:
      PostQuitMessage(0);
      break;
    default:
      FullRedraw();
      break;
  }
}

void LeftButtonUp(int x, int y) {
  TCGame* s = S();
  if (s != nullptr && gMenuBarShown == 0) {
    s->OnLButtonUp(x, y);
  } else {
    Repaint();
  }
  if (gMenuBarShown == 1 && y < kMenuBarHeight) {
    gMenuBarShown = 0;
    RunBarButton(MenuBarButtonAt(x));
  } else if (gMenuBarShown == 1) {
    gMenuBarShown = 0;
    FullRedraw();
  }
}

void RightButtonDown(int x, int y) {
  TCGame* s = S();
  if (s == nullptr) return;
  const int used = s->OnRButtonDown(x, y);
  if (used != 0) return;
  if (gMenuBarShown == 0 && !DialogOpen() && gScreenState == ScreenGame && S() != nullptr &&
      !ScreenIsDragging()) {
    ShowBar();
  } else {
    gMenuBarShown = 0;
    FullRedraw();
  }
}

void KeyUp(std::uint32_t key) {
  switch (key) {
    case VkEscape:
      if (gMenuBarShown == 1) {
        gMenuBarShown = 0;
        FullRedraw();
      } else if (!DialogOpen() && gScreenState == ScreenGame && !ScreenIsDragging()) {
        ShowBar();
        FullRedraw();
      }
      break;
    case VkLeft:
    case VkRight:
      // Kept from the screens, and nothing is drawn for them.
      break;
    case 'N':
    case 'O':
    case 'R':
    case 'S':
    case 'Z':
      if (ControlHeldForKeyUp(key)) {
        if (TCGame* s = S()) s->OnKeyUp(static_cast<int>(key));
      }
      break;
    case 'X':
      PostQuitMessage(0);
      break;
    case VkF1:
      if (gScreenState != ScreenOptions) SwitchScreen(ScreenHelp, 0, nullptr);
      break;
    case VkF3:
      DrawBarFrames(-1);
      FullRedraw();
      break;
    case VkF4:
      if (gScreenState != ScreenOptions) SwitchScreen(ScreenOptions, 0, nullptr);
      break;
    case VkF6:
      gPrefs.Autothrow = gPrefs.Autothrow == 0 ? 1 : 0;
      break;
    default:
      if (TCGame* s = S()) s->OnKeyUp(static_cast<int>(key));
      break;
  }
  Repaint();
}

void Activate(bool active) {
  const bool hasPrimary = gDisplay && gDisplay->HasPrimary();
  if (!active) {
    if (!hasPrimary) return;
    if (gScreenState == ScreenGame) gScoreKeeper.PauseClock();
    gDisplay->RestoreDisplayMode();
    PauseMusic(MusicPause::Background);
    // A window on the desktop stays where it is; full screen gives the desktop back.
    if (gDisplay->fullScreen == 1) MinimizeMainWindow();
    return;
  }
  if (hasPrimary) {
    if (gDisplay->fullScreen == 1) RestoreMainWindow();
    gDisplay->Reactivate();
    if (gDeck && !gDeck->faces.empty() && gDeck->faces[0]) {
      gDisplay->CopyPaletteFrom(*gDeck->faces[0], 0);
    }
    gDisplay->SetOrigin(0, 0);
    if (gScreenState == ScreenGame) gScoreKeeper.ResumeClock();
    ResumeMusic(MusicPause::Background);
  }
  FullRedraw();
}

LResult Handle(Window* window, std::uint32_t message, WParam wParam, LParam lParam) {
  const int x = PointX(lParam);
  const int y = PointY(lParam);
  switch (message) {
    case WmDestroy:
      PostQuitMessage(0);
      return 0;
    case WmClose:
      DestroyWindow(window);
      return 0;
    case WmPaint:
      ComposeScreen(Redraw::Paint);
      break;
    case WmCommand:
      if (LowWord(wParam) == kCmdFullRedraw) ComposeScreen(Redraw::Full);
      break;
    case WmMove:
      if (gDisplay && gGraphicsReady == 1) {
        gDisplay->SetOrigin(x, y);
        Repaint();
      }
      break;
    case WmActivateApp:
      Activate(wParam != 0);
      break;
    case MmMciNotify:
      if (gMusicPanel) gMusicPanel->OnMidiNotice(wParam, lParam);
      break;
    case WmKeyUp:
      KeyUp(static_cast<std::uint32_t>(wParam));
      break;
    case WmMouseMove:
      if (gMenuBarShown == 0) {
        if (TCGame* s = S()) s->OnMouseMove(static_cast<int>(wParam), x, y);
      } else if (y < kMenuBarHeight && wParam == MkLButton) {
        DrawBarFrames(MenuBarButtonAt(x));
        Repaint();
      }
      break;
    case WmLButtonDown:
      if (gMenuBarShown == 0) {
        if (TCGame* s = S()) s->OnLButtonDown(x, y);
      } else if (y < kMenuBarHeight) {
        DrawBarFrames(MenuBarButtonAt(x));
        Repaint();
      }
      break;
    case WmLButtonUp:
      LeftButtonUp(x, y);
      break;
    case WmLButtonDblClk:
      if (TCGame* s = S()) s->OnLButtonDblClk(x, y);
      Repaint();
      break;
    case WmRButtonDown:
      RightButtonDown(x, y);
      Repaint();
      break;
    case WmRButtonUp:
      if (TCGame* s = S()) {
        s->OnRButtonUp(x, y);
      } else {
        gMenuBarShown = 0;
      }
      Repaint();
      break;
    case WmCaptureChanged:
      if (TCGame* s = S()) s->CancelDrag();
      Repaint();
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void ComposeScreen(Redraw what) {
  // X quits at once: also in the middle of an animation (a deal), which composes many frames
  // inside one message and would only see the key once it has ended. Not while a modal dialog
  // has the keys.
  if (gDepth > 0 && IsWindowEnabled(gMainWindow) && KeyUpWaiting(gMainWindow, 'X')) QuitAtOnce();
  if (Drawable()) {
    switch (what) {
      case Redraw::Paint:
        S()->BuildScreen(0, 1);
        break;
      case Redraw::ComposeOnly:
        S()->BuildScreen(0, 0);
        break;
      case Redraw::Full:
        S()->BuildScreen(1, 1);
        break;
    }
  }
  DrawBarOnDisplay();
  // The real window shows the finished frame once per composition, the bar included.
  if (gDisplay && gGraphicsReady == 1) gDisplay->Flush();
}

int MenuBarButtonAt(int x) {
  for (int i = 0; i < 5; ++i) {
    if (kMenuBarEdges[i] < x && x < kMenuBarEdges[i + 1]) return i;
  }
  return -1;
}

LResult MainWndProc(Window* window, std::uint32_t message, WParam wParam, LParam lParam) {
  ++gDepth;
  const LResult result = Handle(window, message, wParam, lParam);
  // The real window shows the finished frame once per message, the bar included.
  if (gDisplay && gGraphicsReady == 1) gDisplay->Flush();
  if (--gDepth == 0) ReleaseReplacedGames();
  return result;
}
