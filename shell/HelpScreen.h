// The help screen: the manual (TEXT 236, in the help mark-up) split into topics at its first-
// and second-level headings, the topics listed in the column on the left and the current one
// shown on the right page by page. The column's buttons leave the screen and step through the
// topics (held, they repeat every 100 ms); the page buttons turn the pages of a topic.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "cards/Game.h"
#include "platform/Messages.h"
#include "render/Surface.h"
#include "render/TdaImage.h"
#include "shell/HelpMarkup.h"

// The button codes of TCHelpScreen::HitTest.
enum HelpButton : int {
  kHelpNone = 0,
  kHelpPreviousTopic = 1,
  kHelpNextTopic = 3,
  kHelpPageBack = 4,
  kHelpNextPage = 5,
  kHelpExit = 6,
};

inline constexpr int kHelpTextId = 236;
inline constexpr std::uint32_t kHelpRepeatMs = 100;

class TCHelpScreen;

// The screen, for the repeat timer's procedure.
extern TCHelpScreen* gHelpScreenSelf;
// The pointer position of the last press.
extern render::Point gHelpPoint;
// The page shown (0 to 4), the highest page known, and where the known pages of the current
// topic begin (0: not known yet).
extern int gHelpPage;
extern int gHelpPageCount;
extern std::array<std::size_t, kHelpMaxPages> gHelpPageStarts;
// The dimming overlay of the column (180 x 600).
extern std::unique_ptr<render::Surface> gHelpOverlay;
// The repeat timer while a button is held (0: none), and whether it fired during this press.
extern std::uintptr_t gHelpRepeatTimer;
extern int gHelpRepeated;
// The button and topic at the last press (-1 at start), and the topic whose pages a click in the
// list set up last (-1 at start).
extern int gHelpLastPressed;
extern int gHelpLastTopic;
extern int gHelpShownTopic;

class TCHelpScreen : public TCGame {
 public:
  TCHelpScreen();
  ~TCHelpScreen() override;

  // The button under gHelpPoint; a point on a row of the topic list makes that topic current.
  int HitTest();
  void BuildScreen(int full, int present) override;
  void OnLButtonDown(int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  void OnMouseMove(int, int, int) override {}

  // Renders from `position` at (x0, y0). With `page` 0 to 4 an overflow records where the next
  // page begins; with a negative page (the topic list) the page state is left alone.
  HelpRenderResult DrawPage(int mode, std::size_t position, int x0, int y0, int tighten, int page);
  void DrawTopicList();
  // Page 0 of the current topic, the later pages not known yet.
  void StartTopic();
  // The topic the screen switch chooses (a game's or an options panel's); out of range is
  // ignored.
  void SelectTopic(int topic);

  int TopicCount() const { return static_cast<int>(topicStarts.size()); }
  int LineCount() const { return static_cast<int>(lineStarts.size()); }
  std::string_view Text() const { return text; }

  render::TDAImage pageImage;
  render::TDAImage columnImage;
  render::TDAImage pageButtonsImage;
  int buttonHeld = 0;
  int pressedButton = 0;
  std::string_view text;
  std::vector<std::size_t> lineStarts;
  std::vector<std::size_t> topicStarts;
  int currentTopic = 0;
  int pageEnded = 0;
  int textLoaded = 0;
  int unknownTags = 0;
};

void HelpRepeatTimerProc(platform::Window* window, std::uint32_t message, std::uintptr_t id,
                         std::uint32_t time);

// Makes `topic` current on the help screen, when the help screen is one (tests put others).
void SelectHelpTopic(int topic);
