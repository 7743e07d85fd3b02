// The shell's test harness: the program started once per test program on the test backend
// (its real resources, display in memory, test audio device), fake screens and games that
// write every call into one log, and the window messages a player's mouse and keys send.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/Game.h"
#include "platform/Messages.h"

namespace shelltest {

// The calls of every fake, in order: "<name>.<call>", e.g. "game1.BuildScreen(1,1)".
std::vector<std::string>& Log();
// The entries of the log that start with `prefix`.
std::vector<std::string> LogOf(const std::string& prefix);
bool Logged(const std::string& entry);

// A screen or game that records what the window procedure and the screen switch do with it.
class FakeScreen : public TCGame {
 public:
  explicit FakeScreen(std::string screenName);
  ~FakeScreen() override;

  void NewGame(int sameDeal, const char* path) override;
  void BuildScreen(int full, int present) override;
  void CancelDrag() override;
  void OnLButtonUp(int x, int y) override;
  void OnLButtonDown(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  void OnRButtonUp(int x, int y) override;
  void OnLButtonDblClk(int x, int y) override;
  void OnKeyUp(int key) override;
  void OnMouseMove(int flags, int x, int y) override;

  std::string name;
  int rightButtonResult = 0;
  // Run inside OnLButtonUp (a handler that switches screens), after which the fake still
  // writes to itself, as a game's handler goes on after the switch returns.
  std::function<void()> onLButtonUp;
  int touched = 0;

 private:
  void Note(const std::string& call);
};

// Games made by the fake factory are named "game<N>", N counting from 1 in each test.
class ShellTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A game shown with its bar hidden, made through the screen switch (the log is cleared).
  FakeScreen* StartGame(int gameId = 1);
  static FakeScreen* Game();

  // Messages as the platform delivers them: sent to the window procedure at once.
  static platform::LResult Send(std::uint32_t message, platform::WParam wParam = 0,
                                platform::LParam lParam = 0);
  static void Move(int x, int y, platform::WParam flags = 0);
  static void Press(int x, int y);
  static void Release(int x, int y);
  static void RightPress(int x, int y);
  static void KeyUp(std::uint32_t key, bool control = false);
  // Hands every queued message to its window, as the message loop does; true when the quit
  // message was among them.
  static bool RunQueue();
  static int QueuedPaints();

  FakeScreen* options = nullptr;
  FakeScreen* help = nullptr;
  int gamesMade = 0;
};

}  // namespace shelltest
