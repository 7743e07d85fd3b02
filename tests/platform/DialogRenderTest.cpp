// Pictures of the dialog kit: every control and the game dialogs drawn over a presented frame,
// written to PNG files for a person to look at, with a few checks of the dialogs' own look.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Screen.h"
#include "tests/platform/SampleDialogs.h"
#include "tests/platform/TestWindow.h"
#include "tests/support/Png.h"

namespace {

using namespace platform;

// A felt-green frame with a lighter band, as a game table would present it.
void PresentTable() {
  std::vector<std::uint16_t> frame(kScreenWidth * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // The sum of x and y makes the bands diagonal, each 32 pixels wide, with green alternating
      // between 28 and 24.
      const unsigned g = 24 + static_cast<unsigned>((x + y) % 64 < 32 ? 4 : 0);
      // Packs 5-6-5 bits: red 2 from bit 11, the green from bit 5, blue 6 at the bottom.
      frame[static_cast<std::size_t>(y * kScreenWidth + x)] =
          static_cast<std::uint16_t>(2u << 11 | g << 5 | 6u);
    }
  }
  // The pitch is in bytes, two for each 16-bit pixel.
  PresentFrame(frame.data(), kScreenWidth * 2, FrameFormat::Rgb565);
}

// Claims only WmInitDialog and leaves the rest to the kit, so each test fills in the controls
// itself after CreateDialog.
LResult Quiet(HDialog, std::uint32_t message, WParam, LParam) { return message == WmInitDialog; }

// Writes the screen as composed at this moment, so it has to come after the dialogs are filled and
// placed, and before CloseAll.
void Save(const char* name) {
  EXPECT_TRUE(testsupport::WritePng(ComposedFrame(), testsupport::ScreenshotDir() / name));
}

// Modeless dialogs stay open until destroyed. Without this they would show up in the next test's
// picture.
void CloseAll() {
  for (HDialog h : OpenDialogs()) DestroyDialog(h);
}

TEST(DialogRender, ControlSampler) {
  PresentTable();
  const HDialog h = CreateDialog(nullptr, samples::Controls(), Quiet);
  ASSERT_TRUE(h);
  for (const char* item :
       {"Klondike.tsc", "Golf.tsc", "Yukon.tsc", "[..]", "[decks]", "a.tsc", "b.tsc", "c.tsc"}) {
    ListBoxAdd(h, 14, item);
  }
  ListBoxSelect(h, 14, 1);
  // Has to overflow the field in both directions of interest: long lines to show wrapping, and
  // enough of them to give the scroll bar a thumb.
  SetDlgItemText(h, 15,
                 "A read-only text with a scroll bar. It wraps its words at the field's width "
                 "and scrolls by lines, pages and the thumb.\n\nA second paragraph follows to "
                 "make it long enough to scroll, with some more words in it so that the thumb "
                 "gets smaller than the track.");
  CheckDlgButton(h, 12, true);
  SetDlgItemFocus(h, 17);
  Save("controls.png");

  // The probes below are taken relative to the dialog's own rectangle, so they do not depend on
  // where the kit places it.
  const Rect r = DialogRect(h);
  const Canvas& frame = ComposedFrame();
  EXPECT_EQ(frame.At(r.left + 10, r.bottom - 6), look::kFace);
  EXPECT_EQ(frame.At(r.left + 4, r.top + 3), look::kCaptionStart);
  EXPECT_EQ(frame.At(r.left - 1, r.top - 1) & 0xFF00u, frame.At(r.left - 2, r.top - 2) & 0xFF00u);
  CloseAll();
}

// The first and last column of the selection's highlight along the dialog's row y, inside the
// focused field's frame (drawn in the same colour, its sides are the row's outermost pixels of
// that colour); {-1, -1} when there is none.
std::pair<int, int> HighlightColumns(HDialog h, int y) {
  const Rect r = DialogRect(h);
  const Canvas& frame = ComposedFrame();
  std::vector<int> xs;
  for (int x = r.left; x < r.right; ++x) {
    if (frame.At(x, y) == look::kSelection) xs.push_back(x);
  }
  std::pair<int, int> band{-1, -1};
  for (int x : xs) {
    // Drops the frame, which is whatever lies within 2 pixels of the outermost matches. With
    // matches at 50, 60 to 90 and 120 the band is 60 to 90.
    if (x <= xs.front() + 2 || x >= xs.back() - 2) continue;
    if (band.first < 0) band.first = x;
    // Only the first and last match count, so gaps where letters cover the highlight do not split
    // the band.
    band.second = x;
  }
  return band;
}

// The middle row of the highlight behind the field's text.
int HighlightRow(HDialog h) {
  const Rect r = DialogRect(h);
  std::vector<int> rows;
  for (int y = r.top; y < r.bottom; ++y) {
    const auto band = HighlightColumns(h, y);
    // The minimum width leaves out rows with just a few pixels of the colour.
    if (band.first >= 0 && band.second - band.first > 20) rows.push_back(y);
  }
  // Returns -1 when no row qualifies, so callers must check before they measure along it.
  return rows.empty() ? -1 : rows[rows.size() / 2];
}

TEST(DialogRender, OnlyTheSelectedPartOfATextFieldIsHighlighted) {
  platform::Window* main = testwindow::Main({});
  PresentTable();
  const HDialog h = CreateDialog(nullptr, samples::Controls(), Quiet);
  ASSERT_TRUE(h);
  SetDlgItemText(h, 10, "alpha beta");
  // Focusing the field selects its whole text, so the first measurement gives the full width to
  // compare with.
  SetDlgItemFocus(h, 10);
  const int row = HighlightRow(h);
  ASSERT_GE(row, 0);
  const auto all = HighlightColumns(h, row);
  // Shift+Left four times from the end: "beta".
  test::PostKey(VkEnd);
  // Shift is posted by hand so that it stays down over all four presses of Left.
  PostMessage(main, WmKeyDown, VkShift, 1);
  for (int i = 0; i < 4; ++i) test::PostKey(VkLeft);
  // The two top bits mark a key release, and the low 1 is the repeat count.
  PostMessage(main, WmKeyUp, VkShift, static_cast<LParam>(0xC0000001u));
  Msg msg;
  while (PeekMessage(&msg, PmRemove)) {
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  // Checks the selection itself before any pixels: "alpha " takes positions 0 to 5, so "beta" is 6
  // to 10.
  ASSERT_EQ(EditSelection(h, 10), std::make_pair(std::size_t{6}, std::size_t{10}));
  Save("edit-selection.png");
  // The same row still serves, because the dialog has not moved since it was found.
  const auto part = HighlightColumns(h, row);
  // "alpha " is more than a third of the text's width, "beta" the rest.
  EXPECT_GT(part.first, all.first + (all.second - all.first) / 3) << all.first << "-" << all.second;
  // The selection still ends at the end of the text, so the right edge must stay put, give or take
  // a pixel.
  EXPECT_NEAR(part.second, all.second, 1);
  CloseAll();
}

TEST(DialogRender, GameDialogs) {
  PresentTable();
  const HDialog again = CreateDialog(nullptr, samples::PlayAgain(), Quiet);
  SetDlgItemText(again, 1003, "Your score is $-52.\nYour time is 03:07.\nPlay Klondike Again?");
  SetDlgItemFocus(again, 1);
  MoveDialog(again, 20, 20);

  const HDialog howTo = CreateDialog(nullptr, samples::HowToPlay(), Quiet);
  SetDialogCaption(howTo, "How to Play Golf");
  EnableDlgItem(howTo, 1005, false);
  // The width is known only once the dialog exists, so it is created first and then centred along
  // the top edge.
  const Rect hr = DialogRect(howTo);
  MoveDialog(howTo, (kScreenWidth - hr.Width()) / 2, 0);

  const HDialog name = CreateDialog(nullptr, samples::HighScore(), Quiet);
  SetDlgItemText(name, 1008, "You made the top ten list!\nEnter your name below.");
  SetDlgItemText(name, 1007, "Your Score:\t1234\nRank:\t\t3\nTime:\t\t04:09");
  SetDlgItemText(name, 1006, "Winner");
  SetDlgItemFocus(name, 1006);
  MoveDialog(name, 430, 330);
  Save("game-dialogs.png");

  // The tutorial strip's disabled default button is drawn etched; the caption was replaced.
  EXPECT_EQ(DialogCaption(howTo), "How to Play Golf");
  EXPECT_EQ(DialogRect(name).left, 430);
  CloseAll();
}

TEST(DialogRender, LicenceAndMessageBoxes) {
  PresentTable();
  const HDialog licence = CreateDialog(nullptr, samples::Licence(), Quiet);
  std::string text = "VELLORA END USER LICENCE\r\n\r\n";
  // Twelve paragraphs overflow the field, so that the scroll by 4 below has somewhere to go.
  for (int i = 1; i <= 12; ++i) {
    text += std::to_string(i) +
            ". This paragraph of the licence notice stands for the text "
            "of the program's string table.\r\n\r\n";
  }
  SetDlgItemText(licence, 1014, text);
  MoveDialog(licence, 10, 10);
  // Must follow the text, since an empty field has no lines to scroll.
  ScrollDlgItem(licence, 1014, 4);

  // The boxes are created modeless so that all of them stand in one picture; a modal call would
  // wait on the first.
  const HDialog box = CreateDialog(
      nullptr,
      MessageBoxTemplate({nullptr,
                          "The game you have selected is a Canfield game.  Do you wish to "
                          "switch to Canfield now?",
                          "Saved game is not the current game type", MbYesNo | MbIconQuestion}),
      MessageBoxProc);
  MoveDialog(box, 370, 60);
  const HDialog error =
      CreateDialog(nullptr,
                   MessageBoxTemplate({nullptr,
                                       "Sorry, there was a problem loading your game.\n"
                                       "The cards in the file are invalid.",
                                       "", MbOk | MbIconExclamation}),
                   MessageBoxProc);
  MoveDialog(error, 370, 250);
  const HDialog info = CreateDialog(
      nullptr,
      MessageBoxTemplate({nullptr, "Deck didn't verify!", "SERIOUS ERROR!", MbOk | MbIconError}),
      MessageBoxProc);
  MoveDialog(info, 370, 400);
  const HDialog plain = CreateDialog(
      nullptr,
      MessageBoxTemplate({nullptr, "Error parsing seed value.", "", MbOk | MbIconInformation}),
      MessageBoxProc);
  MoveDialog(plain, 600, 400);
  Save("licence-and-boxes.png");
  EXPECT_GT(FirstVisibleLine(licence, 1014), 0);
  CloseAll();
}

}  // namespace
