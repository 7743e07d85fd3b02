// The program's embedded pictures: every TDA resource validates, the ones the screens name
// have their frames and sizes, the glyph sets fit the text's advance tables, and the JPEG
// pictures have the sizes their users check. Resources not made yet are skipped.
#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "render/PictureProbe.h"
#include "render/TdaImage.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using namespace render;

TEST(ShippedAssets, EveryTdaResourceValidates) {
  for (int id : platform::ResourceIds("TDA")) {
    std::string why;
    EXPECT_TRUE(tda::ValidateImage(platform::FindResource("TDA", id), &why)) << id << ": " << why;
    EXPECT_EQ(TDAImage(static_cast<std::uint16_t>(id)).Format(), PixelFormat::Indexed8) << id;
  }
}

TEST(ShippedAssets, NamedTdaImagesHaveTheirFrames) {
  struct Expected {
    int id;
    int frames;  // 0: any number
    int width;   // of frame 0
    int height;
  };
  const Expected table[] = {
      {177, 95, 21, 20},    // small glyph set
      {175, 95, 37, 36},    // large glyph set
      {269, 6, 800, 50},    // menu bar and its five lit buttons
      {270, 2, 60, 60},     // game buttons: normal and "none left"
      {253, 0, 1232, 528},  // the card-sheet overlay
  };
  int checked = 0;
  for (const Expected& e : table) {
    if (platform::FindResource("TDA", e.id).empty()) continue;
    ++checked;
    TDAImage image(static_cast<std::uint16_t>(e.id));
    if (e.frames != 0) {
      EXPECT_EQ(image.FrameCount(), e.frames) << e.id;
    }
    EXPECT_EQ(image.FrameWidth(0), e.width) << e.id;
    EXPECT_EQ(image.FrameHeight(0), e.height) << e.id;
  }
  if (checked == 0) GTEST_SKIP() << "no named TDA resource is built in yet";
}

TEST(ShippedAssets, GlyphSetsFitTheAdvanceTables) {
  if (platform::FindResource("TDA", 177).empty() || platform::FindResource("TDA", 175).empty()) {
    GTEST_SKIP() << "the glyph sets are not built in yet";
  }
  EXPECT_EQ(rendertest::GlyphSetProblems(177, false), std::vector<std::string>{});
  EXPECT_EQ(rendertest::GlyphSetProblems(175, true), std::vector<std::string>{});
}

TEST(ShippedAssets, JpegPicturesHaveTheirSizes) {
  for (int id : platform::ResourceIds("JPEG")) {
    int w = 0;
    int h = 0;
    ASSERT_TRUE(ReadJpegSize(platform::FindResource("JPEG", id), w, h)) << id;
    if (id >= 277 && id <= 284) {
      EXPECT_EQ(std::pair(w, h), std::pair(1232, 528)) << "card sheet " << id;
    } else if ((id >= 256 && id <= 267) && id != 257) {
      EXPECT_EQ(std::pair(w, h), std::pair(800, 600)) << "background " << id;
    }
  }
}

}  // namespace
