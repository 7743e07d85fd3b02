// render_samples <folder>: composes sample screens with the drawing layer and writes them as
// BMP files, for looking at: a JPEG table with keyed, squeezed and turned cards, TDA frames in
// every format, glyph-set text and the bitmap font's layouts, and a JPEG at 8 bits.
#include <cstdio>
#include <filesystem>
#include <string>

#include "cards/Game.h"
#include "platform/Backend.h"
#include "render/BitmapFont.h"
#include "render/Surface.h"
#include "render/TdaImage.h"
#include "tests/render/RenderTestSupport.h"

namespace fs = std::filesystem;
using namespace render;

namespace {

bool Save(Surface& s, const fs::path& dir, const char* name) {
  const fs::path path = dir / name;
  if (s.SaveBitmapFile(path.c_str()) != 1) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

// A 24-bit "card": a light face with a dark border, a coloured corner mark and a number.
void PaintCard(Surface& card, int hue) {
  card.Fill(0xF4F0E6);
  card.DrawFrameRect(0, 0, card.width - 1, card.height - 1, 0x303030);
  Rect mark{6, 6, 22, 30};
  card.Fill(hue, &mark);
  Rect pip{card.width / 2 - 12, card.height / 2 - 16, card.width / 2 + 12, card.height / 2 + 16};
  card.Fill(hue, &pip);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_samples <folder>\n");
    return 2;
  }
  platform::SelectBackend(platform::Backend::Test);
  const fs::path dir = argv[1];
  fs::create_directories(dir);

  // The table: a generated picture through cjpeg, decoded at the display's 16 bits.
  const fs::path ppm = dir / "table.ppm";
  const fs::path jpg = dir / "table.jpg";
  rendertest::WritePnm(ppm, rendertest::MakeTestPicture(800, 600, 3));
  if (rendertest::Run({"cjpeg", "-quality", "85", ppm.string()}, jpg) != 0) return 1;
  Surface back;
  if (back.LoadJpegFile(jpg.c_str(), 16) != 1) return 1;

  // Cards cut from a 24-bit sheet into 16-bit surfaces, rounded and keyed.
  Surface sheet;
  sheet.Create(88 * 4, 132, 24);
  const int hues[4] = {0xB01020, 0x101010, 0x1040B0, 0x108030};
  for (int i = 0; i < 4; ++i) {
    Surface one;
    one.Create(88, 132, 24);
    PaintCard(one, hues[i]);
    sheet.Blit(one, 88 * i, 0, 0, 0);
  }
  Surface cards[4];
  for (int i = 0; i < 4; ++i) {
    cards[i].CreateCompatible(back, 88, 132);
    cards[i].Blit(sheet, 0, 0, 88 * i, 0, 88, 132);
    cards[i].RoundCorners();
    back.Blit(cards[i], 40 + 100 * i, 40, 0, 0);
  }
  back.Blit(cards[0], 450, 40, 0, 0, 88, 132, 44, 132);     // squeezed while turning over
  back.Blit(cards[2], 520, 40, 0, 0, 88, 132, 132, 88, 1);  // turned a quarter
  back.Blit(cards[3], -30, 300, 0, 0);                      // squeezed at the left edge
  back.Blit(cards[1], 760, 300, 0, 0);                      // cut at the right edge

  // Text with the test glyph sets, and a line that runs off the right edge.
  TDAImage small(std::uint16_t{177});
  TDAImage large(std::uint16_t{175});
  TCGame::DrawText(back, &large, "Foundation", 400, 200, 2, 0);
  TCGame::DrawText(back, &small, "Drag a card to a pile that takes it.", 15, 250, 8, 0);
  TCGame::DrawText(back, &small, "Centred on 400, tighten 1: 0123456789", 400, 272, 10, 1);
  TCGame::DrawText(back, &small, "Right-aligned at 785", 785, 294, 12, 0);
  TCGame::DrawText(back, &large, "A very long name that runs off the edge", 600, 540, 0, 0);

  // The bitmap font on its own copy of the small set: a wrapped, justified paragraph.
  BitmapFont font(std::uint16_t{177});
  const char* text =
      "Klondike, Canfield, Pyramid and seven more games. Score: 1234 in 5:07. "
      "A_very_long_word_that_cannot_fit_on_one_line follows.";
  Rect box{120, 330, 440, 470};
  back.DrawFrameRect(box.left - 1, box.top - 1, box.right, box.bottom, 0xFFFF);
  font.DrawTextInRect(back, text, box, 4, 0, 0);
  Rect centred{460, 330, 780, 470};
  back.DrawFrameRect(centred.left - 1, centred.top - 1, centred.right, centred.bottom, 0xFFFF);
  font.DrawTextInRect(back, "Centred both ways,\nwith letter spacing.", centred, 0x11,
                      kSpacingLetter, 1);
  if (!Save(back, dir, "table-565.bmp")) return 1;

  // The same JPEG at 8 bits, drawn through the 8-to-16 blit.
  Surface indexed;
  if (indexed.LoadJpegFile(jpg.c_str(), 8) != 1) return 1;
  Surface shown;
  shown.Create(800, 600, 16555);
  shown.Blit(indexed, 0, 0, 0, 0);
  TCGame::DrawText(shown, &large, "8 bits, 236 colours, shown at 555", 400, 20, 2, 0);
  if (!Save(shown, dir, "table-8bit-as-555.bmp")) return 1;

  // The glyph sets drawn whole onto 24 and 32-bit surfaces.
  for (int bpp : {24, 32}) {
    TDAImage set(std::uint16_t{175});
    Surface grid;
    grid.Create(37 * 19, 36 * 5, bpp);
    grid.Fill(0x2E5A3C);
    for (int g = 0; g < 95; ++g) set.DrawFrame(grid, g, 37 * (g % 19), 36 * (g / 19));
    if (!Save(grid, dir, bpp == 24 ? "large-glyphs-24.bmp" : "large-glyphs-32.bmp")) return 1;
  }
  return 0;
}
