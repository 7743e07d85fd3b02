// The program's frame: the entry point with the main window and the message loop, the start-up
// that builds every long-lived object in a fixed order, the graphics set-up, and the shutdown
// that takes it all down again.
#pragma once

#include <string>

#include "platform/Messages.h"
#include "platform/Video.h"

inline constexpr const char* kWindowTitle = "Tarnek's Vellora";

// The one top-level window.
extern platform::Window* gMainWindow;
// 1 while the display and the shared surfaces exist; nothing is drawn otherwise.
extern int gGraphicsReady;
// 1 full screen, 0 windowed (VELLORA_WINDOWED=1).
extern int gFullScreen;
// The start folder of the add-song dialog: the install file's value.
extern std::string gMusicFolder;
// The system arrow and the up-arrow hint cursor.
extern platform::Cursor* gArrowCursor;
extern platform::Cursor* gHintCursor;

// The entry point: registers the window, starts up, shows the game menu, runs the message loop
// and shuts down. Returns the quit message's code, 1 when the start-up failed, -1 when there
// was no window.
int RunVellora();

// Builds everything in the start-up's order; 0 (after telling the player) when the screen or
// the cards cannot be set up. With `cardsNow` 0 the cards are left to LoadCards, which the
// entry point calls once the game menu's first frame is shown: the menu does not draw them.
int InitApplication(int cardsNow = 1);
int CreateGraphics(int cardsNow = 1);
// The deck the preferences choose (a deck that does not load gives way to deck 1); 0 after
// telling the player when no cards load.
int LoadCards();
// Saves the preferences and deletes everything the start-up made; safe to call once after a
// failed start-up too.
void ShutdownApplication();
void ReleaseGraphics();
// Ends the program at once from wherever it is (X in the middle of an animation): saves the
// preferences, as every quit does, shows the last frame to the end-to-end test when asked, lets
// go of the devices and exits with code 0. Nothing else is saved.
[[noreturn]] void QuitAtOnce();

// The install file "tarnek.ini": the folder of key "installDir", written back when it is the
// default. Sets gMusicFolder.
void ReadInstallFile();
