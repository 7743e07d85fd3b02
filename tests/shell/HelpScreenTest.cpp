// The help screen driven through the window messages of the test backend: the topic list, the
// column buttons and their repeat timer, the page buttons, the entry topic the screen switch
// chooses, the held state, and pictures of the screen with the manual the program ships.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/GameServices.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "shell/HelpScreen.h"
#include "shell/MainWindow.h"
#include "shell/ScreenSwitch.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/Png.h"

namespace shelltest {
namespace {

using namespace platform;

// Ten short topics (H2 for every third), topic 2 three pages long and topic 3 seven.
std::string SmallManual() {
  std::string text = "The manual of the help screen's tests.\r\n";
  for (int i = 0; i < 10; ++i) {
    const std::string level = i % 3 == 1 ? "2" : "1";
    text += "<H" + level + ">Topic " + std::to_string(i) + "</H" + level + ">\r\n<P>Topic " +
            std::to_string(i) + " text.\r\n";
    const int lines = i == 2 ? 60 : i == 3 ? 200 : 0;
    for (int n = 1; n <= lines; ++n) text += "<BR>Line " + std::to_string(n) + "\r\n";
    text += "<PAGE>\r\n";
  }
  return text;
}

void UseManual(const std::string& text) {
  test::AddResource("TEXT", kHelpTextId,
                    {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

class HelpScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    UseManual(SmallManual());
    gHelpScreen = std::make_unique<TCHelpScreen>();
    test::ClearAddedResources();
    help = nullptr;
  }
  void TearDown() override {
    gHelpScreen.reset();
    ShellTest::TearDown();
  }
  static TCHelpScreen& Help() { return static_cast<TCHelpScreen&>(*gHelpScreen); }
  static void Open() {
    SwitchScreen(ScreenHelp, 0, nullptr);
    RunQueue();
  }
  static void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
    RunQueue();
  }
  // Presses at (x, y), lets the repeat timer fire `ticks` times, then releases.
  static void Hold(int x, int y, int ticks) {
    Press(x, y);
    Msg msg;
    int fired = 0;
    while (fired < ticks && GetMessage(&msg)) {
      if (msg.message == WmTimer) ++fired;
      DispatchMessage(msg);
    }
    Release(x, y);
    RunQueue();
  }
  static constexpr int kColumnX = 90;
  static constexpr int kNextTopicY = 560;
  static constexpr int kPreviousTopicY = 110;
};

TEST_F(HelpScreenTest, IndexesTheTextIntoLinesAndTopics) {
  EXPECT_EQ(Help().textLoaded, 1);
  EXPECT_EQ(Help().TopicCount(), 10);
  EXPECT_EQ(Help().LineCount(), 10 * 3 + 60 + 200);
  EXPECT_EQ(TopicHeading(Help().Text(), Help().topicStarts[4]), "Topic 4");
  EXPECT_EQ(Help().unknownTags, 0);
}

TEST_F(HelpScreenTest, AShortClickOnATopicButtonMovesOneTopicAndStopsAtTheEnds) {
  Open();
  ASSERT_EQ(Help().currentTopic, 0);
  Click(kColumnX, kPreviousTopicY);
  EXPECT_EQ(Help().currentTopic, 0);
  Click(kColumnX, kNextTopicY);
  EXPECT_EQ(Help().currentTopic, 1);
  EXPECT_EQ(gHelpPage, 0);
  EXPECT_EQ(gHelpPageStarts[0], Help().topicStarts[1]);
  Help().currentTopic = 9;
  Click(kColumnX, kNextTopicY);
  EXPECT_EQ(Help().currentTopic, 9);
  Click(kColumnX, kPreviousTopicY);
  EXPECT_EQ(Help().currentTopic, 8);
  EXPECT_EQ(gHelpRepeatTimer, 0u);
}

TEST_F(HelpScreenTest, HoldingATopicButtonRepeatsEveryTickAndTheReleaseAddsNone) {
  Open();
  Hold(kColumnX, kNextTopicY, 3);
  EXPECT_EQ(Help().currentTopic, 3);
  Hold(kColumnX, kPreviousTopicY, 2);
  EXPECT_EQ(Help().currentTopic, 1);
  // Held past the last topic, the repeat stops there.
  Help().currentTopic = 7;
  Hold(kColumnX, kNextTopicY, 5);
  EXPECT_EQ(Help().currentTopic, 9);
  EXPECT_EQ(gHelpRepeated, 0);
  EXPECT_EQ(gHelpRepeatTimer, 0u);
}

TEST_F(HelpScreenTest, WhileAButtonIsHeldThePageShowsNoTextAndItComesBackAtTheRelease) {
  Open();
  const std::vector<std::uint8_t> withText(gBackBuffer->Bits(),
                                           gBackBuffer->Bits() + gBackBuffer->pitch * 600);
  auto pageArea = [] {
    std::vector<std::uint32_t> area;
    for (int y = 30; y < 120; ++y) {
      for (int x = 212; x < 760; ++x) area.push_back(gBackBuffer->ReadPixel(x, y));
    }
    return area;
  };
  const auto textShown = pageArea();
  Press(kColumnX, 40);  // the exit button, held
  EXPECT_EQ(Help().buttonHeld, 1);
  EXPECT_EQ(QueuedPaints(), 1);  // the press asked for one later paint
  RunQueue();
  const auto held = pageArea();
  EXPECT_NE(held, textShown);
  // Only the page picture is there: every pixel of the area is the page's own.
  render::Surface page;
  page.CreateCompatible(*gBackBuffer, 800, 600);
  Help().pageImage.DrawFrame(page, 0, 0, 0);
  std::vector<std::uint32_t> background;
  for (int y = 30; y < 120; ++y) {
    for (int x = 212; x < 760; ++x) background.push_back(page.ReadPixel(x, y));
  }
  EXPECT_EQ(held, background);
  // Released elsewhere: the press point decides, so the exit still acts.
  Release(700, 300);
  EXPECT_EQ(gScreenState, ScreenNone);
}

TEST_F(HelpScreenTest, ARowOfTheListPicksItsTopicAndTheRowEdgesPickNothing) {
  Open();
  Click(100, 290);  // the 8th row
  EXPECT_EQ(Help().currentTopic, 7);
  EXPECT_EQ(gHelpShownTopic, 7);
  EXPECT_EQ(gHelpPageStarts[0], Help().topicStarts[7]);
  Click(100, 305);  // between rows 8 and 9
  EXPECT_EQ(Help().currentTopic, 7);
  Click(100, 150);
  EXPECT_EQ(Help().currentTopic, 0);
  Click(100, 400);  // below the last topic's row
  EXPECT_EQ(Help().currentTopic, 0);
  // In the column but beside a button's row: neither the button nor a topic.
  Click(10, kNextTopicY);
  EXPECT_EQ(Help().currentTopic, 0);

  struct Case {
    int x, y, code;
  };
  const Case cases[] = {
      {21, 7, kHelpExit},   {159, 70, kHelpExit},      {20, 40, kHelpNone},
      {90, 6, kHelpNone},   {90, 71, kHelpNone},       {90, 82, kHelpPreviousTopic},
      {90, 145, kHelpNone}, {90, 531, kHelpNextTopic}, {160, 560, kHelpNone},
      {90, 596, kHelpNone}, {231, 560, kHelpNone},     {650, 560, kHelpNone},
  };
  for (const Case& c : cases) {
    gHelpPoint = {c.x, c.y};
    EXPECT_EQ(Help().HitTest(), c.code) << c.x << "," << c.y;
  }
}

TEST_F(HelpScreenTest, PageButtonsShowOnlyOnceThereIsAPageToGoTo) {
  Open();
  Click(100, 200);  // topic 2, three pages
  ASSERT_EQ(Help().currentTopic, 2);
  EXPECT_EQ(gHelpPage, 0);
  EXPECT_EQ(gHelpPageCount, 1);  // page 0 ran over: page 1 is known
  gHelpPoint = {300, 560};
  EXPECT_EQ(Help().HitTest(), kHelpNone);
  gHelpPoint = {650, 560};
  EXPECT_EQ(Help().HitTest(), kHelpNextPage);

  render::Surface page;
  page.CreateCompatible(*gBackBuffer, 800, 600);
  Help().pageImage.DrawFrame(page, 0, 0, 0);
  auto shown = [&](int x, int y) { return gBackBuffer->ReadPixel(x, y) != page.ReadPixel(x, y); };
  EXPECT_TRUE(shown(670, 562));
  EXPECT_FALSE(shown(347, 562));

  Click(650, 560);
  EXPECT_EQ(gHelpPage, 1);
  EXPECT_EQ(gHelpPageCount, 2);
  EXPECT_TRUE(shown(347, 562));
  Click(650, 560);
  EXPECT_EQ(gHelpPage, 2);
  EXPECT_EQ(gHelpPageCount, 2);  // the last page ends at its page tag
  EXPECT_FALSE(shown(670, 562));
  Click(650, 560);
  EXPECT_EQ(gHelpPage, 2);
  Click(300, 560);
  EXPECT_EQ(gHelpPage, 1);
  // A click on the text keeps the page.
  Click(500, 300);
  EXPECT_EQ(gHelpPage, 1);
  // A new topic starts at its first page, the later ones not known yet.
  Click(kColumnX, kNextTopicY);
  EXPECT_EQ(Help().currentTopic, 3);
  EXPECT_EQ(gHelpPage, 0);
  EXPECT_EQ(gHelpPageCount, 1);
  EXPECT_EQ(gHelpPageStarts[2], 0u);
  Click(650, 560);
  Click(500, 300);
  EXPECT_EQ(gHelpPage, 1);
}

TEST_F(HelpScreenTest, ATopicShowsAtMostFivePages) {
  Open();
  Help().currentTopic = 3;  // seven pages of text
  Help().StartTopic();
  RepaintMainWindow();
  for (int i = 0; i < 8; ++i) Click(650, 560);
  EXPECT_EQ(gHelpPage, kHelpMaxPages - 1);
  EXPECT_EQ(gHelpPageCount, kHelpMaxPages - 1);
  // The list is drawn from its own copies of the headings and leaves the page state alone.
  const auto starts = gHelpPageStarts;
  Help().DrawTopicList();
  EXPECT_EQ(gHelpPageStarts, starts);
  EXPECT_EQ(gHelpPageStarts[0], Help().topicStarts[3]);
  for (int i = 1; i < kHelpMaxPages; ++i) {
    const std::size_t s = gHelpPageStarts[static_cast<std::size_t>(i)];
    EXPECT_TRUE(s > gHelpPageStarts[static_cast<std::size_t>(i - 1)] && s < Help().topicStarts[4])
        << i;
  }
}

TEST_F(HelpScreenTest, ExitGoesBackToTheGameItWasOpenedFrom) {
  StartGame(GameSpiderette);
  KeyUp(VkF1);
  EXPECT_EQ(gScreenState, ScreenHelp);
  Log().clear();
  Click(kColumnX, 40);
  EXPECT_EQ(gScreenState, ScreenGame);
  EXPECT_TRUE(Logged("game1.BuildScreen(1,1)"));
}

TEST_F(HelpScreenTest, AManualWithAnUnknownTagIsToldOnceNotAtEveryPaint) {
  test::ClearMessageBoxesShown();
  UseManual("x\r\n<H1>A</H1><P>One <Q> two<PAGE>\r\n");
  gHelpScreen = std::make_unique<TCHelpScreen>();
  test::ClearAddedResources();
  ASSERT_EQ(test::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(test::MessageBoxesShown()[0].text, "Unknown tag.");
  EXPECT_EQ(test::MessageBoxesShown()[0].caption, "");
  Open();
  for (int i = 0; i < 3; ++i) RepaintMainWindow();
  EXPECT_EQ(test::MessageBoxesShown().size(), 1u);
}

TEST_F(HelpScreenTest, ATextWithoutTopicsShowsNoPage) {
  UseManual("The first line is never shown.\r\nNor is a line without a heading.\r\n");
  gHelpScreen = std::make_unique<TCHelpScreen>();
  test::ClearAddedResources();
  EXPECT_EQ(Help().TopicCount(), 0);
  Open();
  render::Surface page;
  page.CreateCompatible(*gBackBuffer, 800, 600);
  Help().pageImage.DrawFrame(page, 0, 0, 0);
  for (int y = 20; y < 520; y += 7) {
    for (int x = 212; x < 780; x += 5) {
      ASSERT_EQ(gBackBuffer->ReadPixel(x, y), page.ReadPixel(x, y)) << x << "," << y;
    }
  }
}

TEST_F(HelpScreenTest, WithoutItsTextTheScreenStillLeaves) {
  test::AddResource("TEXT", kHelpTextId, {});
  gHelpScreen = std::make_unique<TCHelpScreen>();
  test::ClearAddedResources();
  EXPECT_EQ(Help().textLoaded, 0);
  StartGame(GameKlondike);
  KeyUp(VkF1);
  EXPECT_EQ(gScreenState, ScreenHelp);
  Click(kColumnX, kNextTopicY);
  Click(100, 200);
  Click(kColumnX, 40);
  EXPECT_EQ(gScreenState, ScreenGame);
}

// With the manual the program ships.
class HelpWithManualTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gHelpScreen = std::make_unique<TCHelpScreen>();
    help = nullptr;
  }
  void TearDown() override {
    gHelpScreen.reset();
    ShellTest::TearDown();
  }
  static TCHelpScreen& Help() { return static_cast<TCHelpScreen&>(*gHelpScreen); }
  static void Picture(const std::string& name) {
    PresentFrame(gBackBuffer->Bits(), gBackBuffer->pitch, FrameFormat::Rgb565);
    ASSERT_TRUE(testsupport::WritePng(ComposedFrame(), testsupport::ScreenshotDir() / name));
  }
};

TEST_F(HelpWithManualTest, HelpOpensOnTheTopicOfTheGameItIsAskedFrom) {
  Help().currentTopic = 2;
  StartGame(GameSpiderette);
  KeyUp(VkF1);
  EXPECT_EQ(gScreenState, ScreenHelp);
  EXPECT_EQ(Help().currentTopic, 15);
  EXPECT_EQ(gHelpPage, 0);
  EXPECT_EQ(gHelpPageStarts[0], Help().topicStarts[15]);
  // From another screen help keeps its topic.
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  Help().currentTopic = 4;
  SwitchScreen(ScreenHelp, 0, nullptr);
  EXPECT_EQ(Help().currentTopic, 4);
  // The menu bar's Help button asks from the game too.
  StartGame(GameFrenchRevolution);
  KeyUp(VkEscape);
  ASSERT_EQ(gMenuBarShown, 1);
  Press(630, 20);
  Release(630, 20);
  EXPECT_EQ(gScreenState, ScreenHelp);
  EXPECT_EQ(gMenuBarShown, 0);
  EXPECT_EQ(Help().currentTopic, 18);
}

TEST_F(HelpWithManualTest, PicturesOfEveryPageOfTheManual) {
  SwitchScreen(ScreenHelp, 0, nullptr);
  for (int topic = 0; topic < Help().TopicCount(); ++topic) {
    Help().currentTopic = topic;
    Help().BuildScreen(1, 1);
    for (int page = 0;; ++page) {
      Picture("help-" + std::to_string(topic) + "-" + std::to_string(page) + ".png");
      if (gHelpPage >= gHelpPageCount) break;
      ++gHelpPage;
      Help().BuildScreen(0, 1);
    }
  }
  // The picture of a game's page with the list beside it.
  StartGame(GameKlondike);
  KeyUp(VkF1);
  Picture("help-klondike.png");
  // The current row stays bright: its wood is the page's own, the rows around it are dimmed.
  render::Surface page;
  page.CreateCompatible(*gBackBuffer, 800, 600);
  Help().pageImage.DrawFrame(page, 0, 0, 0);
  const int row = 145 + 20 * 9;
  EXPECT_EQ(gBackBuffer->ReadPixel(170, row + 2), page.ReadPixel(170, row + 2));
  // The dimming is a checkerboard: of two neighbours one is darkened.
  EXPECT_TRUE(gBackBuffer->ReadPixel(170, row - 18) != page.ReadPixel(170, row - 18) ||
              gBackBuffer->ReadPixel(171, row - 18) != page.ReadPixel(171, row - 18));
}

}  // namespace
}  // namespace shelltest
