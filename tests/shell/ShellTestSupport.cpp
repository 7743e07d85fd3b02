// The shell's test harness.
#include "tests/shell/ShellTestSupport.h"

#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "platform/Clock.h"
#include "platform/Video.h"
#include "render/Display.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/ScreenSwitch.h"

namespace shelltest {

using namespace platform;

// The log is created on first use and handed out by reference, so fakes can write to it from their
// constructors and tests can clear it in place.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Finding the prefix at position 0 means the entry starts with it. End a game's prefix with the
// dot: "game1" would also match entries of "game10", while "game1." does not.
std::vector<std::string> LogOf(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& e : Log()) {
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  }
  return out;
}

// Compares whole entries, so the arguments must match too: "game1.BuildScreen(1,1)" is not found
// by "game1.BuildScreen".
bool Logged(const std::string& entry) {
  for (const std::string& e : Log()) {
    if (e == entry) return true;
  }
  return false;
}

FakeScreen::FakeScreen(std::string screenName) : name(std::move(screenName)) { Note("made"); }
// The name can still be used here, as members are destroyed only after the destructor's body has
// run.
FakeScreen::~FakeScreen() { Note("deleted"); }

void FakeScreen::Note(const std::string& call) { Log().push_back(name + "." + call); }

void FakeScreen::NewGame(int sameDeal, const char* path) {
  // A null path is logged as "none", since it cannot be appended to a string. A saved game gives,
  // for example, "NewGame(0,saved.tsc)".
  Note("NewGame(" + std::to_string(sameDeal) + "," + (path ? path : "none") + ")");
}
void FakeScreen::BuildScreen(int full, int present) {
  Note("BuildScreen(" + std::to_string(full) + "," + std::to_string(present) + ")");
}
void FakeScreen::CancelDrag() { Note("CancelDrag"); }
void FakeScreen::OnLButtonUp(int x, int y) {
  Note("OnLButtonUp(" + std::to_string(x) + "," + std::to_string(y) + ")");
  if (onLButtonUp) {
    onLButtonUp();
    // Writes to the object after the hook has returned, which is valid only if a switch made in
    // the hook has not yet deleted this game. The entry below lets a test check that "deleted"
    // comes later.
    ++touched;
    Note("after switch");
  }
}
void FakeScreen::OnLButtonDown(int x, int y) {
  Note("OnLButtonDown(" + std::to_string(x) + "," + std::to_string(y) + ")");
}
int FakeScreen::OnRButtonDown(int x, int y) {
  Note("OnRButtonDown(" + std::to_string(x) + "," + std::to_string(y) + ")");
  return rightButtonResult;
}
void FakeScreen::OnRButtonUp(int x, int y) {
  Note("OnRButtonUp(" + std::to_string(x) + "," + std::to_string(y) + ")");
}
void FakeScreen::OnLButtonDblClk(int x, int y) {
  Note("OnLButtonDblClk(" + std::to_string(x) + "," + std::to_string(y) + ")");
}
void FakeScreen::OnKeyUp(int key) { Note("OnKeyUp(" + std::to_string(key) + ")"); }
void FakeScreen::OnMouseMove(int flags, int x, int y) {
  Note("OnMouseMove(" + std::to_string(flags) + "," + std::to_string(x) + "," + std::to_string(y) +
       ")");
}

void ShellTest::SetUpTestSuite() {
  // The static initialiser runs once per process, however many test suites derive from this class.
  // The window class can be registered only once, so later suites share the window and the result.
  static bool started = [] {
    RegisterWindowClass(kWindowTitle, MainWndProc);
    gMainWindow = CreateWindow(kWindowTitle, kWindowTitle, 0, 0, 800, 600);
    gFullScreen = 1;
    return InitApplication() == 1;
  }();
  ASSERT_TRUE(started);
}

void ShellTest::SetUp() {
  ResetScreens();
  test::ResetMessages();
  test::ClearVideoLog();
  gMenuBarShown = 0;
  gPrefs.Autothrow = 1;
  gamesMade = 0;
  // The factory captures this fixture, so TearDown has to replace it before the fixture is
  // destroyed. Ids outside 1 to 10 give no game, which is how tests ask for an unknown one.
  SetGameFactory([this](int id) -> std::unique_ptr<TCGame> {
    if (id < 1 || id > 10) return nullptr;
    // The clock runs again before the new game picks its score table.
    Log().push_back(std::string("clock ") + (gScoreKeeper.running ? "running" : "stopped"));
    auto game = std::make_unique<FakeScreen>("game" + std::to_string(++gamesMade));
    game->gameId = id;
    return game;
  });
  auto optionsScreen = std::make_unique<FakeScreen>("options");
  auto helpScreen = std::make_unique<FakeScreen>("help");
  // Plain pointers are kept before ownership moves to the globals; they stay valid until those
  // globals are reset or replaced.
  options = optionsScreen.get();
  help = helpScreen.get();
  gOptionsScreen = std::move(optionsScreen);
  gHelpScreen = std::move(helpScreen);
  // The clock starts out stopped, so a "clock running" entry shows that the switch itself started
  // it.
  gScoreKeeper.PauseClock();
  // Cleared last, to drop the entries written by resetting the screens and making the two fakes.
  Log().clear();
}

void ShellTest::TearDown() {
  ResetScreens();
  gOptionsScreen.reset();
  gHelpScreen.reset();
  // Drops the factory that points to this fixture.
  SetGameFactory({});
  test::ResetMessages();
  gMenuBarShown = 0;
}

FakeScreen* ShellTest::StartGame(int gameId) {
  SwitchScreen(ScreenGame, gameId, nullptr);
  // Deletes any game this switch replaced now, so its "deleted" entry is cleared here and does not
  // turn up later in the test.
  ReleaseReplacedGames();
  Log().clear();
  return Game();
}

// Null when there is no current game or when it is not a fake.
FakeScreen* ShellTest::Game() { return dynamic_cast<FakeScreen*>(gCurrentGame.get()); }

LResult ShellTest::Send(std::uint32_t message, WParam wParam, LParam lParam) {
  return SendMessage(gMainWindow, message, wParam, lParam);
}

void ShellTest::Move(int x, int y, WParam flags) { Send(WmMouseMove, flags, MakeLParam(x, y)); }
void ShellTest::Press(int x, int y) { Send(WmLButtonDown, MkLButton, MakeLParam(x, y)); }
void ShellTest::Release(int x, int y) { Send(WmLButtonUp, 0, MakeLParam(x, y)); }
void ShellTest::RightPress(int x, int y) { Send(WmRButtonDown, MkRButton, MakeLParam(x, y)); }

void ShellTest::KeyUp(std::uint32_t key, bool control) {
  // The key state is what the message loop saw: Control pressed before the key, released after.
  const auto note = [](std::uint32_t message, std::uint32_t vk) {
    detail::NoteKeyMessage(Msg{gMainWindow, message, vk, 1, GetTickCount()});
  };
  if (control) note(WmKeyDown, VkControl);
  note(WmKeyDown, key);
  note(WmKeyUp, key);
  // As in a Windows key-up message, the low word is a repeat count of 1, and bits 30 and 31 say
  // that the key was down and is now released. Control is noted as released only after this call,
  // so the handler still finds it held.
  Send(WmKeyUp, key, static_cast<LParam>(0xC0000001u));
  if (control) note(WmKeyUp, VkControl);
}

bool ShellTest::RunQueue() {
  Msg msg;
  bool quit = false;
  while (PeekMessage(&msg, PmRemove)) {
    if (msg.message == WmQuit) {
      quit = true;
      // Goes on after the quit message, so everything else in the queue is still delivered,
      // including messages posted by the handlers.
      continue;
    }
    DispatchMessage(msg);
  }
  return quit;
}

int ShellTest::QueuedPaints() {
  // Counting means taking every message off the queue. They are put back in their old order only
  // once it is empty, as posting inside the loop would keep it from ending; a quit message is
  // posted again last.
  std::vector<Msg> kept;
  Msg msg;
  int paints = 0;
  bool quit = false;
  while (PeekMessage(&msg, PmRemove)) {
    if (msg.message == WmQuit) {
      quit = true;
      continue;
    }
    if (msg.message == WmPaint) ++paints;
    kept.push_back(msg);
  }
  for (const Msg& m : kept) PostMessage(m.window, m.message, m.wParam, m.lParam);
  if (quit) PostQuitMessage(0);
  return paints;
}

}  // namespace shelltest
