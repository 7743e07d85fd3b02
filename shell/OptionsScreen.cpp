// The options screen's frame: the hit table, the composition, the press and release, the eight
// commands and the "Enter Game Number" dialog.
#include "shell/OptionsScreen.h"

#include <cctype>
#include <cstdio>

#include "cards/GameServices.h"
#include "cards/ScoreKeeper.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/Video.h"
#include "render/Display.h"
#include "shell/MusicPanel.h"
#include "shell/PromoScreen.h"
#include "shell/ScreenSwitch.h"

render::TDAImage gCheckImage;
render::TDAImage gSoundButtonsImage;
render::TDAImage gTalonArrowsImage;
render::TDAImage gScoreButtonsImage;
render::Point gOptionsPoint;
int gSoundPanelState = 0;

namespace {

constexpr int kGlyphFontTda = 177;
constexpr int kPageTda = 165;
constexpr int kColumnTda = 163;
constexpr int kTabsTda = 164;
constexpr int kBottomTda = 252;
constexpr int kCheckTda = 178;
constexpr int kSoundButtonsTda = 167;
constexpr int kTalonArrowsTda = 180;
constexpr int kScoreButtonsTda = 231;
constexpr int kDeckIconTda = 255;
constexpr int kColumnX = 38;
constexpr int kTabTop = 27;

struct Area {
  int code;
  render::Rect rect;
};

// Tested in this order, first hit wins; the top-ten area only while the game options show.
constexpr Area kAreas[] = {
    {kOptionsResume, {20, 12, 160, 62}},       {kOptionsNew, {20, 86, 160, 136}},
    {kOptionsPickNumber, {20, 160, 160, 210}}, {kOptionsRestart, {20, 234, 160, 284}},
    {kOptionsPause, {20, 308, 160, 358}},      {kOptionsSave, {20, 382, 160, 432}},
    {kOptionsLoad, {20, 456, 160, 506}},       {kOptionsExit, {20, 530, 160, 580}},
    {kOptionsGamePanel, {223, 27, 331, 63}},   {kOptionsSoundPanel, {366, 27, 474, 63}},
    {kOptionsMusicPanel, {509, 27, 617, 63}},  {kOptionsDeckPanel, {652, 27, 760, 63}},
    {kOptionsLicence, {425, 530, 565, 600}},   {kOptionsPromotion, {627, 530, 767, 600}},
};
constexpr render::Rect kTopTenArea{450, 417, 534, 453};

bool Inside(const render::Rect& r, render::Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void Repaint() { platform::SendMessage(platform::MainWindow(), platform::WmPaint, 0, 0); }

// The commands that act on the game go back with the history; when that is not the game (the
// screen was opened from the game menu, say) they show the live game first, so a deal, a save
// or a load never happens on a game that is not on the screen. Without a game they only go
// back, and the answer is none.
TCGame* BackToGame() {
  GoBack();
  if (gCurrentGame == nullptr) return nullptr;
  if (gScreenState != ScreenGame) ShowCurrentGame();
  return gCurrentGame.get();
}

void Restart(TCGame* game) {
  if (game == nullptr) return;
  game->NewGame(1, nullptr);
  game->restartPending = 0;
}

}  // namespace

TCOptionsScreen::TCOptionsScreen() {
  pageImage.LoadResource(kPageTda);
  columnImage.LoadResource(kColumnTda);
  tabImage.LoadResource(kTabsTda);
  bottomImage.LoadResource(kBottomTda);
  deckIcon.LoadResource(kDeckIconTda);
  gCheckImage.LoadResource(kCheckTda);
  gSoundButtonsImage.LoadResource(kSoundButtonsTda);
  gTalonArrowsImage.LoadResource(kTalonArrowsTda);
  gScoreButtonsImage.LoadResource(kScoreButtonsTda);
  font = std::make_unique<render::BitmapFont>(static_cast<std::uint16_t>(kGlyphFontTda));
}

TCOptionsScreen::~TCOptionsScreen() = default;

int TCOptionsScreen::HitTest() const {
  for (const Area& area : kAreas) {
    if (Inside(area.rect, gOptionsPoint)) return area.code;
  }
  if (panel == kOptionsGamePanel && Inside(kTopTenArea, gOptionsPoint)) return kOptionsScoresPanel;
  if (gOptionsPoint.x < 201 || gOptionsPoint.y >= 524) return kOptionsNothing;
  return panel;
}

bool TCOptionsScreen::PressedOn(const render::Rect& rect) const {
  return pressedFlag != 0 && Inside(rect, gOptionsPoint);
}

void TCOptionsScreen::BuildScreen(int, int present) {
  if (!gBackBuffer) return;
  render::Surface& target = *gBackBuffer;
  pageImage.DrawFrame(target, 0, 0, 0);
  columnImage.DrawFrame(target, 0, kColumnX, 0);
  // Only while the button is down is a command lit: a dialog the command opens shows over the
  // column at rest.
  if (pressedFlag != 0 && pressedControl >= kOptionsResume && pressedControl <= kOptionsExit) {
    columnImage.DrawFrame(target, pressedControl - kOptionsResume + 1, kColumnX, 0);
  }
  for (int i = 0; i < 4; ++i) {
    tabImage.DrawFrame(target, panel == i + 1 ? 2 * i : 2 * i + 1, kAreas[8 + i].rect.left,
                       kTabTop);
  }
  bottomImage.DrawFrame(target, pressedControl == kOptionsLicence ? 3 : 2, 425, 530);
  bottomImage.DrawFrame(target, pressedControl == kOptionsPromotion ? 5 : 4, 627, 530);
  switch (panel) {
    case kOptionsGamePanel:
      DrawGameOptionsPanel(gGameType);
      break;
    case kOptionsSoundPanel:
      DrawSoundPanel();
      break;
    case kOptionsMusicPanel:
      if (gMusicPanel) gMusicPanel->DrawMusicPanel(target);
      break;
    case kOptionsDeckPanel:
      if (deckListMode == 1) {
        DrawDeckList();
      } else {
        DrawDeckPanel();
      }
      break;
    case kOptionsScoresPanel:
      DrawScoresPanel(gGameType);
      break;
    default:
      break;
  }
  if (present != 0 && DisplayExists()) PresentToDisplay(target);
}

void TCOptionsScreen::OnLButtonDown(int x, int y) {
  gOptionsPoint = {x, y};
  pressedControl = HitTest();
  if (pressedControl == kOptionsMusicPanel && gMusicPanel) {
    // The music panel's press (and the fast seek it may start) only while it is the panel
    // shown; a press on its tab from another panel only gives it the point.
    if (panel == kOptionsMusicPanel) {
      gMusicPanel->OnLButtonDown(x, y);
    } else {
      gMusicPanel->pressX = x;
      gMusicPanel->pressY = y;
    }
  }
  pressedFlag = 1;
  Repaint();
}

void TCOptionsScreen::OnLButtonUp(int, int) {
  pressedFlag = 0;
  RunCommand(HitTest());
  pressedControl = 0;
  Repaint();
  if (gMusicPanel) gMusicPanel->AfterRelease(panel == kOptionsMusicPanel);
}

void TCOptionsScreen::RunCommand(int code) {
  if (code >= kOptionsResume && code <= kOptionsRestart && panel == kOptionsScoresPanel) {
    panel = kOptionsGamePanel;
  }
  switch (code) {
    case kOptionsGamePanel:
      panel = code;
      GameOptionsHit(gGameType);
      break;
    case kOptionsSoundPanel:
      panel = code;
      gSoundPanelState = SoundPanelHit();
      break;
    case kOptionsMusicPanel:
      panel = code;
      if (gMusicPanel) gMusicPanel->OnLButtonUp();
      break;
    case kOptionsDeckPanel:
      panel = code;
      if (deckListMode == 1) {
        DeckListHit();
      } else {
        DeckPanelHit();
      }
      break;
    case kOptionsResume:
      GoBack();
      // A pending restart is the game's only when the game is what Resume went back to.
      if (gCurrentGame != nullptr && gScreenState == ScreenGame &&
          gCurrentGame->restartPending != 0) {
        Restart(gCurrentGame.get());
      }
      break;
    case kOptionsNew:
      if (TCGame* game = BackToGame()) {
        game->NewGame(0, nullptr);
        game->restartPending = 0;
      }
      break;
    case kOptionsPickNumber:
      platform::DialogBox(platform::MainWindow(), SeedDialogTemplate(), SeedDlgProc);
      Restart(BackToGame());
      break;
    case kOptionsRestart:
      Restart(BackToGame());
      break;
    case kOptionsPause:
      if (gDisplay && gDisplay->HasPrimary()) {
        gDisplay->RestoreDisplayMode();
        platform::MinimizeMainWindow();
        // The program is put in the background: its return (the next activation) resumes.
        PauseMusic(MusicPause::Background);
      }
      break;
    case kOptionsSave:
      if (TCGame* game = BackToGame()) {
        game->SaveGame();
        if (game == gCurrentGame.get() && game->restartPending != 0) Restart(game);
      }
      break;
    case kOptionsLoad:
      if (TCGame* game = BackToGame()) game->LoadGame(nullptr);
      break;
    case kOptionsExit:
      platform::PostQuitMessage(0);
      break;
    case kOptionsScoresPanel:
      panel = code;
      ScoresPanelHit();
      break;
    case kOptionsPromotion:
      SwitchScreen(ScreenPromotion, 0, nullptr);
      break;
    case kOptionsLicence:
      ShowLicenceNotice();
      break;
    default:
      break;
  }
}

int OptionsHelpTopic() {
  const auto* screen = dynamic_cast<const TCOptionsScreen*>(gOptionsScreen.get());
  const int panel = screen != nullptr ? screen->panel : kOptionsGamePanel;
  // The top-ten table belongs with the game options.
  return 4 + (panel >= kOptionsGamePanel && panel <= kOptionsDeckPanel ? panel : kOptionsGamePanel);
}

bool ParseSeed(const std::string& text, std::uint32_t& seed) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  if (begin == end) return false;
  std::uint64_t value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!std::isdigit(c)) return false;
    value = value * 10 + (c - '0');
    if (value > 0xFFFFFFFFull) return false;
  }
  seed = static_cast<std::uint32_t>(value);
  return true;
}

const platform::DialogTemplate& SeedDialogTemplate() {
  using platform::ControlKind;
  static const platform::DialogTemplate dialog = {
      "Enter Game Number",
      150,
      58,
      "MS Sans Serif",
      8,
      {
          {ControlKind::Edit, kIdSeedField, "", 15, 12, 120, 13, 0},
          {ControlKind::Button, platform::IdOk, "OK", 50, 34, 50, 14, platform::CsDefault},
      },
      true,
  };
  return dialog;
}

platform::LResult SeedDlgProc(platform::HDialog dialog, std::uint32_t message,
                              platform::WParam wParam, platform::LParam) {
  using namespace platform;
  switch (message) {
    case WmInitDialog: {
      CenterDialog(dialog);
      char text[16];
      std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(gSeed));
      SetDlgItemText(dialog, kIdSeedField, text);
      SetDlgItemFocus(dialog, kIdSeedField);
      return 0;
    }
    case WmClose:
      // Only OK closes the dialog.
      return 1;
    case WmCommand: {
      const int id = LowWord(wParam);
      if (id == kIdSeedField && HighWord(wParam) == EnChange) {
        SetDefaultButton(dialog, IdOk);
        return 1;
      }
      if (id == IdOk) {
        std::uint32_t seed = 0;
        if (ParseSeed(DlgItemText(dialog, kIdSeedField), seed)) {
          gSeed = seed;
        } else {
          gSeed = 0;
          MessageBox(MainWindow(), "Error parsing seed value.", "", MbOk);
        }
        EndDialog(dialog, IdOk);
        return 1;
      }
      // Esc and the close box come as Cancel: ignored.
      return 1;
    }
    default:
      return 0;
  }
}
