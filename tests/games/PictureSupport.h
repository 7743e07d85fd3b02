// Pictures of a game for a person to look at: the back buffer presented into the platform's
// frame, its pixels read back, and the lesson's How-to-Play dialog over the dimmed table
// written as a PNG after a number of steps.
#pragma once

#include <functional>
#include <string>

#include "cards/Game.h"
#include "cards/GameDialogs.h"
#include "cards/GameServices.h"
#include "platform/Dialog.h"
#include "platform/Screen.h"
#include "tests/games/LessonPlaces.h"
#include "tests/support/Png.h"

namespace picturesupport {

inline void PresentBackBuffer() {
  platform::PresentFrame(gBackBuffer->Bits(), gBackBuffer->pitch, platform::FrameFormat::Rgb565);
}

inline std::uint32_t FrameRgb(int x, int y) {
  return platform::ComposedFrame().At(x, y) & 0xFFFFFF;
}

inline bool WriteFrame(const std::string& file) {
  return testsupport::WritePng(platform::ComposedFrame(), testsupport::ScreenshotDir() / file);
}

// Scripts the lesson's dialog: `nexts` presses of Next, then the picture (with the dialog over
// the table) written to `file` and `look` given the game, then Exit. The lesson runs when the
// test starts its game.
inline void LessonPicture(const std::string& file, int nexts, std::function<void(TCGame&)> look,
                          bool& written) {
  auto& script = platform::test::ScriptDialog("How to Play");
  for (int i = 0; i < nexts; ++i) script.Press(kIdTutorialNext);
  script
      .Do([file, look, &written](platform::HDialog) {
        PresentBackBuffer();
        written = WriteFrame(file);
        look(*gLatestGame);
      })
      .Press(kIdTutorialExit);
}

// What a lesson picture shows of its texts: the labels at the places given, every label and
// caption line drawn where its rectangle says, and the caption's first line at (x, y); a y of
// -1 is not checked (a caption that follows the cards).
struct LessonTextsSeen {
  ::testing::AssertionResult labels = ::testing::AssertionFailure() << "not looked at";
  ::testing::AssertionResult drawn = ::testing::AssertionFailure() << "not looked at";
  TCRect firstLine{-1, -1, -1, -1};
};

inline LessonTextsSeen LookAtLessonTexts(
    const TCGame& game,
    const std::function<std::vector<lessonplaces::LabelPlace>(const TCCardGame&)>& places) {
  const auto& kit = dynamic_cast<const TCCardGame&>(game);
  LessonTextsSeen seen;
  seen.labels = lessonplaces::LabelsAt(kit.LessonTexts(), places(kit));
  seen.drawn = lessonplaces::TextsShowWhereTheySay(kit.LessonTexts());
  for (const LessonText& t : kit.LessonTexts()) {
    if (!t.label) {
      seen.firstLine = t.box;
      break;
    }
  }
  return seen;
}

}  // namespace picturesupport
