// The entry point, the start-up in its fixed order, the graphics set-up and the shutdown.
#include "shell/Application.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "audio/EffectTable.h"
#include "audio/MidiPlayer.h"
#include "cards/DealGenerator.h"
#include "cards/Deck.h"
#include "cards/Game.h"
#include "cards/GameDialogs.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "platform/Clock.h"
#include "platform/FileProblems.h"
#include "platform/MessageBox.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsStore.h"
#include "render/Display.h"
#include "shell/GameMenu.h"
#include "shell/HelpScreen.h"
#include "shell/MainWindow.h"
#include "shell/MusicPanel.h"
#include "shell/OptionsScreen.h"
#include "shell/PromoScreen.h"
#include "shell/ScreenSwitch.h"

platform::Window* gMainWindow = nullptr;
int gGraphicsReady = 0;
int gFullScreen = 1;
std::string gMusicFolder;
platform::Cursor* gArrowCursor = nullptr;
platform::Cursor* gHintCursor = nullptr;

namespace {

constexpr const char* kInstallFile = "tarnek.ini";
constexpr const char* kInstallKey = "installDir";
constexpr int kSmallGlyphsTda = 177;
constexpr int kLargeGlyphsTda = 175;
constexpr int kMenuBarTda = 269;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

void Fail(const std::string& text) {
  platform::MessageBox(nullptr, text, kWindowTitle, platform::MbOk | platform::MbIconError);
}

void ShowGameCursor(GameCursor cursor) {
  platform::SetCursor(cursor == GameCursor::Hint ? gHintCursor : gArrowCursor);
}

// Texts about files wait until the message that led to them has been handled, so that their box
// stands over the whole new screen (a dealt table, not one still being laid out).
std::mutex gFileProblemsMutex;
std::deque<std::string> gFileProblems;
bool gFileProblemsWait = false;  // while the message loop runs

void TellFileProblem(const std::string& text) {
  {
    std::lock_guard lock(gFileProblemsMutex);
    if (gFileProblemsWait) {
      gFileProblems.push_back(text);
      return;
    }
  }
  platform::MessageBox(gMainWindow, text, kWindowTitle,
                       platform::MbOk | platform::MbIconExclamation);
}

void ShowFileProblems() {
  for (;;) {
    std::string text;
    {
      std::lock_guard lock(gFileProblemsMutex);
      if (gFileProblems.empty()) return;
      text = std::move(gFileProblems.front());
      gFileProblems.pop_front();
    }
    platform::MessageBox(gMainWindow, text, kWindowTitle,
                         platform::MbOk | platform::MbIconExclamation);
  }
}

}  // namespace

void ReadInstallFile() {
  // A file that cannot be read is moved aside, and that, or a write-back that fails, is told.
  platform::ProfileDocument install;
  std::string notice;
  install.Load(platform::ProfilePath(kInstallFile), true, &notice);
  if (!notice.empty()) platform::ReportFileNotice(platform::StoredFile::InstallFile, notice);
  const std::string folder =
      std::string(install.Value(kWindowTitle, kInstallKey).value_or(gInstallDir)).substr(0, 255);
  if (folder == gInstallDir) {
    install.SetValue(kWindowTitle, kInstallKey, gInstallDir);
    std::string reason;
    if (!install.Save(&reason)) {
      platform::ReportWriteFailure(platform::StoredFile::InstallFile, reason);
    }
  }
  gMusicFolder = folder;
}

int LoadCards() {
  // The back is brought into 0 to 3 and a deck that does not load gives way to deck 1; the
  // corrected choice is what the preferences save.
  DeckChoice choice{gPrefs.CardBack, gPrefs.CurrentDeck, gPrefs.DeckPath, gPrefs.DeckStartPath};
  const int cards = gDeck->SelectDeck(*gDisplay, choice);
  gPrefs.CardBack = choice.cardBack;
  gPrefs.CurrentDeck = choice.currentDeck;
  if (cards == 0) {
    Fail("The cards could not be loaded.");
    return 0;
  }
  return 1;
}

int CreateGraphics(int cardsNow) {
  if (gGraphicsReady == 1) return 1;
  gGraphicsReady = 1;
  gDisplay = std::make_unique<render::Display>();
  // A screen that cannot be set up would show nothing at all: the player is told so, and the
  // program ends.
  if (gDisplay->SetMode(gMainWindow, kScreenWidth, kScreenHeight, 16, 0, 1) == 0 ||
      gDisplay->SetMode(gMainWindow, kScreenWidth, kScreenHeight, 16, gFullScreen, 1) == 0) {
    Fail("The screen could not be set up.\n" + gDisplay->modeError);
    return 0;
  }
  gDisplay->SetOrigin(0, 0);
  gDisplay->Fill(0);
  gDisplay->MarkChanged();
  gDisplay->SaveSystemPalette(gMainWindow);

  gBackBuffer = std::make_unique<render::Surface>();
  gBackBuffer->CreateCompatible(*gDisplay, kScreenWidth, kScreenHeight);
  if (cardsNow != 0 && LoadCards() == 0) return 0;

  gBackground = std::make_unique<render::Surface>();
  gBackground->CreateCompatible(*gDisplay, kScreenWidth, kScreenHeight);
  gMenuBarSurface = std::make_unique<render::Surface>();
  gMenuBarSurface->CreateCompatible(*gDisplay, kScreenWidth, 50);
  gMenuBarImage = std::make_unique<render::TDAImage>();
  gMenuBarImage->LoadResource(kMenuBarTda);
  gMenuBarImage->DrawFrame(*gMenuBarSurface, 0, 0, 0);

  SetDisplayPresenter([](const render::Surface& frame) {
    if (gDisplay) gDisplay->Present(frame);
  });
  SetCompositor(ComposeScreen);
  return 1;
}

int InitApplication(int cardsNow) {
  // What the start-up stores (a first run's defaults and play list) is written at once, not key
  // by key.
  const platform::SettingsBatch startWrites;
  gSeed = platform::GetTickCount();
  gDealGenerator.Seed(gSeed);
  ReadInstallFile();
  gDeck = std::make_unique<TCDeck>(1, 52, 13);
  for (int& enabled : gEffectEnabled) enabled = 1;
  LoadPreferences();
  LoadSoundEffects();
  // The music panel reads the play lists and starts the music before the display exists.
  StartMusic();
  // The options screen needs no display: its pictures and its font's measures are its own.
  gOptionsScreen = std::make_unique<TCOptionsScreen>();
  if (CreateGraphics(cardsNow) == 0) return 0;
  gGameMenu = std::make_unique<TCGameMenu>();
  gHelpScreen = std::make_unique<TCHelpScreen>();
  gPromoScreen = std::make_unique<TCPromoScreen>();
  gArrowCursor = platform::ArrowCursor();
  gHintCursor = platform::HintCursor();
  SetCursorHandler(ShowGameCursor);
  gSmallGlyphs = std::make_unique<render::TDAImage>();
  gSmallGlyphs->LoadResource(kSmallGlyphsTda);
  gLargeGlyphs = std::make_unique<render::TDAImage>();
  gLargeGlyphs->LoadResource(kLargeGlyphsTda);
  // With the CD as the source, no MIDI song keeps playing from the start above.
  if (gPrefs.Music == MusicCd && gMidiPlayer) gMidiPlayer->Stop(0);
  return 1;
}

void ReleaseGraphics() {
  if (gGraphicsReady == 0) return;
  gGraphicsReady = 0;
  SetDisplayPresenter({});
  SetCompositor({});
  if (gDeck) {
    for (auto& back : gDeck->backs) {
      if (back) back->Release();
    }
    if (gDeck->rotatedBack) gDeck->rotatedBack->Release();
  }
  if (gDisplay) {
    gDisplay->Fill(0);
    gDisplay->RestoreSystemPalette(gMainWindow);
  }
  gBackBuffer.reset();
  gBackground.reset();
  gMenuBarSurface.reset();
  gMenuBarImage.reset();
}

void ShutdownApplication() {
  SavePreferences();
  gCurrentGame.reset();
  ReleaseReplacedGames();
  gGameMenu.reset();
  gOptionsScreen.reset();
  gHelpScreen.reset();
  gPromoScreen.reset();
  gScreenState = ScreenNone;
  SetCursorHandler({});
  ReleaseGraphics();
  gDeck.reset();
  EndMusic();
  DeleteSoundEffects();
  gLargeGlyphs.reset();
  gSmallGlyphs.reset();
}

void QuitAtOnce() {
  SavePreferences();
  if (const char* dump = std::getenv("VELLORA_FRAME_DUMP")) platform::SaveShownFrame(dump);
  CloseSoundDevice();
  platform::ShutdownPlatform();
  std::_Exit(0);
}

int RunVellora() {
  // Without a desktop there is nowhere to show anything, not even a message box: say so and end.
  std::string why;
  if (!platform::GraphicalDesktopReachable(&why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  if (!platform::RegisterWindowClass(kWindowTitle, MainWndProc)) {
    platform::MessageBox(nullptr, "No Window was registered", "Error", platform::MbOk);
    return -1;
  }
  gMainWindow =
      platform::CreateWindow(kWindowTitle, kWindowTitle, 0, 0, kScreenWidth, kScreenHeight);
  gFullScreen = platform::WindowedModeRequested() ? 0 : 1;
  int code = 1;
  int started = InitApplication(0);
  if (started == 1) {
    platform::ShowMainWindow();
    SwitchScreen(ScreenGameMenu, 0, nullptr);
    // The menu is on the screen; the cards, which it does not show, come now.
    started = LoadCards();
  }
  if (started == 1) {
    platform::FocusMainWindow();
    // Files that could not be written or read are told in a box over the game; what went wrong
    // during start-up is shown now, over the first screen.
    gFileProblemsWait = true;
    platform::SetFileProblemHandler(TellFileProblem);
    ShowFileProblems();
    platform::Msg msg;
    while (platform::GetMessage(&msg)) {
      // The open lesson dialog and its accelerators see the message first.
      if (gHowToPlayDialog &&
          (platform::IsDialogMessage(gHowToPlayDialog, msg) ||
           (gDialogAccel != nullptr &&
            platform::TranslateAccelerator(gHowToPlayDialog, *gDialogAccel, msg)))) {
        ShowFileProblems();
        continue;
      }
      platform::TranslateMessage(msg);
      platform::DispatchMessage(msg);
      ReleaseReplacedGames();
      ShowFileProblems();
    }
    ShowFileProblems();
    gFileProblemsWait = false;  // what the shutdown finds is told at once
    code = static_cast<int>(msg.wParam);
    // The end-to-end test compares what the window showed last with its screenshot.
    if (const char* dump = std::getenv("VELLORA_FRAME_DUMP")) platform::SaveShownFrame(dump);
  }
  ShutdownApplication();
  platform::SetFileProblemHandler({});
  gDisplay.reset();
  // The devices end inside main, before the platform closes, never from static destructors.
  CloseSoundDevice();
  platform::ShutdownPlatform();
  return code;
}
