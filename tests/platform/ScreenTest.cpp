// The shown frame: the 16-bit conversions against the widening rule written out another way,
// what goes to the output (only the changed rectangle, nothing for an unchanged present), and
// the dialogs composed over a frame that changes under them and restored when they close.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Screen.h"
#include "tests/platform/SampleDialogs.h"

namespace {

using namespace platform;

// A level of `bits` bits widened to 8 by repeating its high bits.
unsigned Widen(unsigned level, int bits) {
  unsigned out = level << (8 - bits);
  for (int shift = 8 - 2 * bits; shift > -bits; shift -= bits) {
    out |= shift >= 0 ? level << shift : level >> -shift;
  }
  return out & 0xFF;
}

TEST(Screen, EverySixteenBitValueWidensByRepeatingItsHighBits) {
  std::vector<std::uint16_t> all(65536);
  for (unsigned v = 0; v < 65536; ++v) all[v] = static_cast<std::uint16_t>(v);
  // The processor's wide vector code and the plain code of processors without it.
  for (const bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain code" : "vector code");
    test::UsePlainPixelCode(plain);
    std::vector<Color> got565(all.size()), got555(all.size());
    // Pieces of uneven lengths, so that the vector loops and the single pixels after them meet.
    for (std::size_t at = 0, n = 1; at < all.size(); at += n, n = n % 37 + 5) {
      const int count = static_cast<int>(std::min(n, all.size() - at));
      Convert565(all.data() + at, got565.data() + at, count);
      Convert555(all.data() + at, got555.data() + at, count);
    }
    int wrong = 0;
    for (unsigned v = 0; v < 65536; ++v) {
      const Color want565 = Rgb(Widen(v >> 11, 5), Widen((v >> 5) & 63, 6), Widen(v & 31, 5));
      const Color want555 =
          Rgb(Widen((v >> 10) & 31, 5), Widen((v >> 5) & 31, 5), Widen(v & 31, 5));
      if (got565[v] != want565 || got555[v] != want555) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(got565[0xFFFF], Rgb(255, 255, 255));
    EXPECT_EQ(got555[0x7FFF], Rgb(255, 255, 255));
  }
  test::UsePlainPixelCode(false);
}

class ScreenOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (HDialog h : OpenDialogs()) DestroyDialog(h);
    Present();
    SetScreenOutput([this](const Rect& changed) { outputs.push_back(changed); });
    FlushScreenOutput();
    outputs.clear();
  }
  void TearDown() override {
    for (HDialog h : OpenDialogs()) DestroyDialog(h);
    SetScreenOutput({});
  }
  void Present() { PresentFrame(frame.data(), kScreenWidth * 2, FrameFormat::Rgb565); }
  void Paint(const Rect& r, std::uint16_t value) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x)
        frame[static_cast<std::size_t>(y * kScreenWidth + x)] = value;
    }
  }
  // The frame as shown with no dialog.
  Color Plain(int x, int y) const {
    Color c;
    Convert565(&frame[static_cast<std::size_t>(y * kScreenWidth + x)], &c, 1);
    return c;
  }

  std::vector<std::uint16_t> frame =
      std::vector<std::uint16_t>(kScreenWidth * kScreenHeight, 0x0400);
  std::vector<Rect> outputs;
};

bool Holds(const Rect& outer, const Rect& inner) {
  return outer.Intersect(inner).Width() == inner.Width() &&
         outer.Intersect(inner).Height() == inner.Height();
}

TEST_F(ScreenOutputTest, OnlyTheChangedRectangleGoesOut) {
  Present();
  FlushScreenOutput();
  EXPECT_TRUE(outputs.empty()) << "an unchanged present reached the output";

  const Rect block{101, 200, 111, 230};
  Paint(block, 0xF800);
  Present();
  FlushScreenOutput();
  ASSERT_EQ(outputs.size(), 1u);
  // Found four pixels at a time: the rectangle holds the block and little more.
  EXPECT_TRUE(Holds(outputs[0], block));
  EXPECT_EQ(outputs[0].top, 200);
  EXPECT_EQ(outputs[0].bottom, 230);
  EXPECT_LE(outputs[0].Width(), block.Width() + 6);
  std::vector<Color> shown(static_cast<std::size_t>(block.Width()));
  ReadShownPixels({block.left, 210, block.right, 211}, shown.data(), block.Width());
  EXPECT_EQ(shown[0], Rgb(255, 0, 0));
  EXPECT_EQ(ComposedFrame().At(block.left, 210), Rgb(255, 0, 0));
  EXPECT_EQ(ComposedFrame().At(block.left - 1, 210), Plain(block.left - 1, 210));

  InvalidateScreenOutput();
  FlushScreenOutput();
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_TRUE(Holds(outputs[1], {0, 0, kScreenWidth, kScreenHeight}));
}

TEST_F(ScreenOutputTest, AFramePresentedInPlaceIsReadWhereItLiesUntilReleased) {
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  std::vector<std::uint16_t> lent = frame;
  PresentFrameInPlace(lent.data(), kScreenWidth * 2, FrameFormat::Rgb565, {});
  FlushScreenOutput();
  // Frames at another place than the last one may differ anywhere.
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_TRUE(Holds(outputs[0], whole));

  // Drawn into and said changed: that rectangle alone goes out, read from the caller's pixels.
  const Rect block{200, 100, 261, 180};
  for (int y = block.top; y < block.bottom; ++y) {
    for (int x = block.left; x < block.right; ++x)
      lent[static_cast<std::size_t>(y * kScreenWidth + x)] = 0x001F;
  }
  outputs.clear();
  PresentFrameInPlace(lent.data(), kScreenWidth * 2, FrameFormat::Rgb565, block);
  FlushScreenOutput();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_TRUE(outputs[0].left == block.left && outputs[0].top == block.top &&
              outputs[0].right == block.right && outputs[0].bottom == block.bottom);
  std::vector<Color> shown(static_cast<std::size_t>(block.Width()));
  ReadShownPixels({block.left, 150, block.right, 151}, shown.data(), block.Width());
  EXPECT_EQ(shown[0], Rgb(0, 0, 255));
  EXPECT_EQ(shown.back(), Rgb(0, 0, 255));

  // Released: the screen keeps its own copy, whatever becomes of the caller's pixels.
  ReleaseFrame(lent.data());
  std::fill(lent.begin(), lent.end(), std::uint16_t{0xFFFF});
  lent = {};
  InvalidateScreenOutput();
  FlushScreenOutput();
  int wrong = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const Color want = block.Contains(x, y) ? Rgb(0, 0, 255) : Plain(x, y);
      wrong += ComposedFrame().At(x, y) != want ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
  // A comparing present compares with that copy: the block is all that differs.
  outputs.clear();
  Present();
  FlushScreenOutput();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_TRUE(Holds(outputs[0], block));
  EXPECT_EQ(outputs[0].top, block.top);
  EXPECT_EQ(outputs[0].bottom, block.bottom);
  EXPECT_LE(outputs[0].Width(), block.Width() + 6);
}

TEST_F(ScreenOutputTest, DialogsStayWholeOverAFrameThatChangesUnderThemAndLeaveItWhenClosed) {
  const HDialog h =
      CreateDialog(nullptr, samples::PlayAgain(), [](HDialog, std::uint32_t m, WParam, LParam) {
        return static_cast<LResult>(m == WmInitDialog);
      });
  ASSERT_TRUE(h);
  const Rect box = DialogRect(h);
  FlushScreenOutput();
  ASSERT_FALSE(outputs.empty());
  EXPECT_TRUE(Holds(outputs.back(), box));
  const std::vector<Color> withDialog = ComposedFrame().Pixels();

  // A card passes under the dialog's edge and beside it.
  const Rect card{box.left - 40, box.top + 10, box.left + 40, box.top + 120};
  Paint(card, 0x001F);
  Present();
  FlushScreenOutput();
  const Canvas& now = ComposedFrame();
  int wrong = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const Color want = box.Contains(x, y)
                             ? withDialog[static_cast<std::size_t>(y * kScreenWidth + x)]
                             : Plain(x, y);
      if (now.At(x, y) != want) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "the dialog or the frame beside it is wrong after a change under it";
  // What goes to the window is what was composed, row by row.
  std::vector<Color> row(static_cast<std::size_t>(box.Width()));
  ReadShownPixels({box.left, box.top + 20, box.right, box.top + 21}, row.data(), box.Width());
  for (int x = box.left; x < box.right; ++x) {
    ASSERT_EQ(row[static_cast<std::size_t>(x - box.left)], now.At(x, box.top + 20)) << x;
  }

  outputs.clear();
  DestroyDialog(h);
  FlushScreenOutput();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_TRUE(Holds(outputs[0], box));
  wrong = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) wrong += ComposedFrame().At(x, y) != Plain(x, y);
  }
  EXPECT_EQ(wrong, 0) << "the frame under the closed dialog did not come back";
}

}  // namespace
