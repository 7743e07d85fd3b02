// Where every lesson's pile labels and caption lines land, at every step of all ten lessons (both
// rule sets or draw modes where a lesson has two): each label against its place worked out here
// from the piles' bounds, each caption line against its margin, first line and line step, every
// text inside the 800 x 600 table, and no label over another label or over a caption line.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/GameDialogs.h"
#include "games/Canfield.h"
#include "games/EagleWing.h"
#include "games/Freecell.h"
#include "games/FrenchRevolution.h"
#include "games/Golf.h"
#include "games/Klondike.h"
#include "games/PerpetualMotion.h"
#include "games/Pyramid.h"
#include "games/Spiderette.h"
#include "games/Yukon.h"
#include "tests/games/GameHarness.h"
#include "tests/games/LessonPlaces.h"

namespace {

using platform::test::ScriptDialog;
using namespace lessonplaces;

// The caption rule of a lesson: the left margin, the first line's y (-1: it follows the
// cards) and the line step.
struct CaptionRule {
  int x = 15;
  int y = -1;
  int lineStep = 22;
};

struct Lesson {
  std::string name;
  int gameId = 0;
  int variant = 0;
  int autothrow = 1;
  int steps = 0;
  std::function<TCCardGame&(gameharness::Table&)> start;
  TutorialState* statics = nullptr;
  std::function<std::vector<LabelPlace>(const TCCardGame&)> labels;
  std::function<CaptionRule(int step)> caption;
};

void PrintTo(const Lesson& lesson, std::ostream* out) { *out << lesson.name; }

CaptionRule Fixed(int y, int lineStep = 22) { return {15, y, lineStep}; }

template <typename Game>
std::function<TCCardGame&(gameharness::Table&)> Starter() {
  return [](gameharness::Table& t) -> TCCardGame& { return t.Start<Game>(7); };
}

std::vector<Lesson> Lessons() {
  std::vector<Lesson> all;
  for (int v = 0; v < 2; ++v) {
    all.push_back({"Klondike" + std::to_string(v), GameKlondike, v, 1, 16, Starter<TCKlondike>(),
                   &gKlondikeTutorial, KlondikeLabels, [](int step) {
                     CaptionRule rule = Fixed(step == 15 ? 435 : 400);
                     if (step == 0) rule.x = 25;
                     return rule;
                   }});
    all.push_back({"Canfield" + std::to_string(v), GameCanfield, v, 1, 15, Starter<TCCanfield>(),
                   &gCanfieldTutorial, CanfieldLabels, [](int) { return CaptionRule{}; }});
    all.push_back({"Yukon" + std::to_string(v), GameYukon, v, 1, v == 0 ? 14 : 13,
                   Starter<TCYukon>(), &gYukonTutorial, YukonLabels,
                   [](int) { return Fixed(400); }});
    all.push_back({"Spiderette" + std::to_string(v), GameSpiderette, v, 1, v == 0 ? 15 : 10,
                   Starter<TCSpiderette>(), &gSpideretteTutorial, SpideretteLabels,
                   [](int) { return CaptionRule{}; }});
    all.push_back({"Golf" + std::to_string(v), GameGolf, 0, 1 - v, 14, Starter<TCGolf>(),
                   &gGolfTutorial, GolfLabels, [](int) { return Fixed(335); }});
  }
  all.push_back({"Pyramid", GamePyramid, 0, 1, 17, Starter<TCPyramid>(), &gPyramidTutorial,
                 PyramidLabels, [](int) { return Fixed(105); }});
  all.push_back({"Freecell", GameFreecell, 0, 1, 12, Starter<TCFreecell>(), &gFreecellTutorial,
                 FreecellLabels, [](int) { return CaptionRule{}; }});
  all.push_back({"EagleWing", GameEagleWing, 0, 1, 17, Starter<TCEagleWing>(), &gEagleWingTutorial,
                 EagleWingLabels, [](int) { return Fixed(300, 18); }});
  all.push_back({"PerpetualMotion", GamePerpetualMotion, 0, 1, 18, Starter<TCPerpetualMotion>(),
                 &gPerpetualMotionTutorial, PerpetualMotionLabels, [](int) { return Fixed(300); }});
  all.push_back({"FrenchRevolution", GameFrenchRevolution, 0, 1, 14, Starter<TCFrenchRevolution>(),
                 &gFrenchRevolutionTutorial, FrenchRevolutionLabels,
                 [](int) { return Fixed(335); }});
  return all;
}

bool Overlap(const TCRect& a, const TCRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Show(const TCRect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// What one step drew and where its labels belong.
struct Seen {
  std::vector<LessonText> texts;
  std::vector<LabelPlace> expected;
};

class LessonLayout : public gameharness::Table, public testing::WithParamInterface<Lesson> {};

TEST_P(LessonLayout, EveryStepPlacesItsLabelsAndCaptionsOnTheTable) {
  const Lesson& lesson = GetParam();
  gPrefs.Variant[lesson.gameId] = lesson.variant;
  gPrefs.Autothrow = lesson.autothrow;
  gPrefs.Tutorial[lesson.gameId] = 1;
  lesson.statics->lastStep = -1;
  std::vector<Seen> seen;
  auto look = [&](platform::HDialog) {
    const auto& game = dynamic_cast<const TCCardGame&>(*gLatestGame);
    seen.push_back({game.LessonTexts(), lesson.labels(game)});
    EXPECT_TRUE(TextsShowWhereTheySay(game.LessonTexts())) << "step " << seen.size() - 1;
  };
  auto& script = ScriptDialog("How to Play");
  script.Do(look);
  for (int i = 1; i < lesson.steps; ++i) script.Press(kIdTutorialNext).Do(look);
  script.Press(kIdTutorialNext);
  lesson.start(*this);
  ASSERT_EQ(static_cast<int>(seen.size()), lesson.steps);
  EXPECT_EQ(gPrefs.Tutorial[lesson.gameId], 0);

  for (int step = 0; step < lesson.steps; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const Seen& s = seen[static_cast<std::size_t>(step)];
    std::vector<const LessonText*> labels, lines;
    for (const LessonText& t : s.texts) (t.label ? labels : lines).push_back(&t);

    // Each label where its place says, and nothing else labelled.
    ASSERT_EQ(labels.size(), s.expected.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const LessonText& got = *labels[i];
      const LabelPlace& want = s.expected[i];
      EXPECT_EQ(got.text, want.text);
      // A centred line that would start off the table starts at its left edge instead.
      int left = want.x - got.box.Width() / 2;
      if (left < 0 || left > 800) left = 0;
      EXPECT_EQ(got.box.left, left) << got.text << " " << Show(got.box);
      EXPECT_EQ(got.box.top, want.y) << got.text << " " << Show(got.box);
    }

    // The caption: its lines at the margin or centred, the first at the lesson's y, each next
    // a whole number of line steps lower.
    const CaptionRule rule = lesson.caption(step);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const LessonText& line = *lines[i];
      const TCRect& r = line.box;
      const bool centred = std::abs((r.left + r.right) / 2 - 400) <= 1;
      // A saying's source ends at x 785, measured with the glyphs' whole advances.
      int whole = 0;
      for (const char c : line.text) whole += TCGame::GlyphAdvance(false, c);
      const bool rightAligned = i > 0 && r.left == 785 - whole;
      EXPECT_TRUE(r.left == rule.x || centred || rightAligned)
          << "\"" << line.text << "\" " << Show(r);
      if (i == 0 && rule.y >= 0) {
        EXPECT_EQ(r.top, rule.y) << line.text;
      }
      if (i > 0) {
        const int gap = r.top - lines[i - 1]->box.top;
        EXPECT_TRUE(gap > 0 && gap % rule.lineStep == 0) << "\"" << line.text << "\" " << gap;
      }
    }

    // Everything inside the table; no label's ink over another label's or a caption line's.
    for (const LessonText& t : s.texts) {
      EXPECT_TRUE(t.box.left >= 0 && t.box.top >= 0 && t.box.right <= 800 && t.box.bottom <= 600)
          << "\"" << t.text << "\" " << Show(t.box);
    }
    std::vector<TCRect> ink;
    for (const LessonText& t : s.texts) ink.push_back(InkOf(t));
    for (std::size_t i = 0; i < s.texts.size(); ++i) {
      if (!s.texts[i].label) continue;
      for (std::size_t j = 0; j < s.texts.size(); ++j) {
        if (j == i || (s.texts[j].label && j < i)) continue;  // each pair of labels once
        EXPECT_FALSE(Overlap(ink[i], ink[j]))
            << "\"" << s.texts[i].text << "\" " << Show(ink[i]) << " over \"" << s.texts[j].text
            << "\" " << Show(ink[j]);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllLessons, LessonLayout, testing::ValuesIn(Lessons()),
                         [](const testing::TestParamInfo<Lesson>& lesson) {
                           return lesson.param.name;
                         });

}  // namespace

namespace {

// The lessons' draws fly at the lesson's own pace: the time on the program's clock from the
// step before a draw to the draw's step, against the flight the lesson gives it.
class LessonDraw : public gameharness::Table {};

template <typename Game>
std::uint32_t DrawStepTicks(gameharness::Table& table, int gameId, TutorialState& statics,
                            int drawStep) {
  gPrefs.Tutorial[gameId] = 1;
  statics.lastStep = -1;
  std::uint32_t before = 0, after = 0;
  auto& script = ScriptDialog("How to Play");
  for (int i = 1; i < drawStep; ++i) script.Press(kIdTutorialNext);
  script.Do([&](platform::HDialog) { before = platform::GetTickCount(); })
      .Press(kIdTutorialNext)
      .Do([&](platform::HDialog) { after = platform::GetTickCount(); })
      .Press(kIdTutorialExit);
  table.Start<Game>(7);
  return after - before;
}

TEST_F(LessonDraw, PyramidsDrawFliesForHalfASecondAndEagleWingsForAThird) {
  platform::test::SetTickStepPerReading(0);
  const std::uint32_t pyramid = DrawStepTicks<TCPyramid>(*this, GamePyramid, gPyramidTutorial, 8);
  const std::uint32_t eagle =
      DrawStepTicks<TCEagleWing>(*this, GameEagleWing, gEagleWingTutorial, 8);
  EXPECT_GE(pyramid, 450u);
  EXPECT_LT(pyramid, 600u);
  EXPECT_GE(eagle, 300u);
  EXPECT_LT(eagle, 450u);
}

}  // namespace
