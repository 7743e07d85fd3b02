// vellora_artsheets ARTDIR OUTDIR: renders what the player will see from the built art, for
// looking at it: a contact sheet of each deck as the game cuts it (overlay drawn over decks 1
// to 7, corners keyed out), and a screenshot of each game table with a deal, its marks, Golf's
// score card and counter, and text drawn with the glyph sets the way the game draws it; and the
// game menu as the program composes it.
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <string>

#include "tools/artkit/Canvas.h"
#include "tools/artkit/Cards.h"
#include "tools/artkit/Glyphs.h"
#include "tools/artkit/Layouts.h"
#include "tools/artkit/Tables.h"

namespace {

using namespace art;

// The three pixels of each corner that the game's colour key makes transparent.
void KeyCorners(Image& sheet) {
  const int w = kCardW, h = kCardH;
  const int spots[12][2] = {{0, 0},     {1, 0},         {0, 1},         {0, h - 2},
                            {0, h - 1}, {1, h - 1},     {w - 2, 0},     {w - 1, 0},
                            {w - 1, 1}, {w - 2, h - 1}, {w - 1, h - 1}, {w - 1, h - 2}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 14; ++c)
      for (const auto& s : spots) sheet.Row(r * h + s[1])[c * w + s[0]] = 0;
  cairo_surface_mark_dirty(sheet.surface());
}

bool LoadDeck(const std::string& art, int deck, Image& sheet) {
  if (!sheet.ReadJpeg(art + "/deck" + std::to_string(deck) + ".jpg")) return false;
  if (deck != kConventionalDeck) {
    Image overlay(1, 1);
    if (!overlay.ReadPng(art + "/overlay.png")) return false;
    sheet.Paste(overlay, 0, 0);
  }
  KeyCorners(sheet);
  return true;
}

struct GlyphSet {
  Image strip{1, 1};
  int cellW = 0;
  const std::array<int, kGlyphCount>* advances = nullptr;
};

bool LoadGlyphs(const std::string& path, GlyphSet& set) {
  if (!set.strip.ReadPng(path)) return false;
  set.cellW = set.strip.width() / kGlyphCount;
  set.advances = set.strip.height() > 20 ? &kLargeAdvances : &kSmallAdvances;
  return true;
}

// One line of text as the game draws it: fixed advances less the tightening, the lone blank
// between two words 7 pixels narrower; flags 2 centre on x, 4 right-align at x.
void DrawText(Image& target, const GlyphSet& g, const std::string& text, int x, int y, int flags,
              int tighten) {
  auto width = [&](char c) { return (*g.advances)[c - 32]; };
  auto advance = [&](size_t i) {
    const char c = text[i];
    const bool lone =
        c == ' ' && i > 0 && text[i - 1] != ' ' && (i + 1 == text.size() || text[i + 1] != ' ');
    return (lone ? width(' ') - 7 : width(c)) - tighten;
  };
  if (flags & 2) {
    int sum = 0;
    for (size_t i = 0; i < text.size(); ++i) sum += advance(i);
    x -= sum / 2;
    if (x < 0 || x > 800) x = 0;
  } else if (flags & 4) {
    for (char c : text) x -= width(c) - tighten;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    PasteCell(target.cr(), g.strip, text[i] - 32, 0, x, y, g.cellW, g.strip.height());
    x += advance(i);
  }
}

bool ContactSheet(const std::string& art, const std::string& out, int deck) {
  Image sheet(1, 1);
  if (!LoadDeck(art, deck, sheet)) return false;
  const int gap = 6;
  Image contact(14 * (kCardW + gap) + gap, 4 * (kCardH + gap) + gap);
  DrawFelt(contact, Hex(0x1E6A3A), 7);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 14; ++c) {
      PasteCell(contact.cr(), sheet, c, r, gap + c * (kCardW + gap), gap + r * (kCardH + gap),
                kCardW, kCardH);
    }
  return contact.WritePng(out + "/deck" + std::to_string(deck) + ".png");
}

bool Screenshot(const std::string& art, const std::string& out, const GameLayout& g,
                const GlyphSet& small, const GlyphSet& large, const GlyphSet& golf) {
  Image screen(1, 1);
  if (!screen.ReadJpeg(art + "/table-" + std::to_string(g.tableJpeg) + ".jpg")) return false;
  Image indicators(120, 60), frame(1, 1);
  for (int f = 0; f < 2; ++f) {
    if (!frame.ReadPng(art + "/indicator-" + std::to_string(f) + ".png")) return false;
    indicators.Paste(frame, 60 * f, 0);
  }
  if (g.gameId == 5) {
    Image plate(1, 1);
    if (!plate.ReadPng(art + "/golfplate.png")) return false;
    screen.Paste(plate, 81, 426);
  }
  // Each table is shown with another deck, so that every deck is seen in play.
  const int deck = (g.gameId - 1) % kDecks + 1;
  Image sheet(1, 1);
  if (!LoadDeck(art, deck, sheet)) return false;
  DrawSampleDeal(screen, g, sheet, g.gameId % 4, &indicators);
  if (g.gameId == 5) {
    const char* strokes[9] = {"4", "-2", "7", "0", "12", "-17", "3", "", ""};
    int total = 0;
    for (int i = 0; i < 7; ++i) {
      DrawText(screen, golf, strokes[i], 87 + 69 * i, 35, 2, 1);
      total += std::stoi(strokes[i]);
    }
    DrawText(screen, golf, std::to_string(total), 710, 35, 2, 1);
    DrawText(screen, small, "16", 100, 437, 2, 1);
  }
  // A label and a caption as the tutorials draw them, on every table.
  DrawText(screen, large, "Foundation", 600, 520, 2, 0);
  DrawText(screen, small, "The quick brown fox jumps over 13 lazy dogs: WAVY {glyphs} @ 100%!", 15,
           575, 8, 0);
  return screen.WritePng(out + "/table-" + std::to_string(g.gameId) + ".png");
}

// Every glyph of each set, with its advance box, over a dimmed table.
bool GlyphSheet(const std::string& out, const GlyphSet& small, const GlyphSet& large,
                const GlyphSet& golf) {
  Image sheet(800, 230);
  DrawFelt(sheet, Hex(0x1E6A3A), 9);
  std::string all;
  for (int c = 33; c < 127; ++c) all += static_cast<char>(c);
  DrawText(sheet, small, all.substr(0, 50), 10, 10, 1, 0);
  DrawText(sheet, small, all.substr(50), 10, 34, 1, 0);
  DrawText(sheet, large, all.substr(0, 32), 10, 62, 1, 0);
  DrawText(sheet, large, all.substr(32, 32), 10, 100, 1, 0);
  DrawText(sheet, large, all.substr(64), 10, 138, 1, 0);
  cairo_rectangle(sheet.cr(), 10, 182, 500, 40);
  SetColour(sheet.cr(), Hex(0xF7F0DC));
  cairo_fill(sheet.cr());
  DrawText(sheet, golf, "-0123456789 -17 +42", 20, 184, 1, 1);
  return sheet.WritePng(out + "/glyphs.png");
}

// The game menu as the program composes it, with Klondike's button lit and its preview shown.
bool MenuShot(const std::string& art, const std::string& out) {
  Image screen(1, 1), previews(1, 1), button(1, 1);
  if (!screen.ReadJpeg(art + "/title.jpg") || !previews.ReadJpeg(art + "/previews.jpg"))
    return false;
  PasteCell(screen.cr(), previews, 4, 1, 300, 199, 200, 150);
  cairo_rectangle(screen.cr(), 327, 442, 145, 27);
  SetColour(screen.cr(), Hex(0x000000));
  cairo_fill(screen.cr());
  for (int i = 0; i < 10; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/gamebutton-%02d.png", 2 * i + (i == 7));
    if (!button.ReadPng(art + name)) return false;
    screen.Paste(button, i < 5 ? 40 : 539, 188 + 50 * (i % 5));
  }
  return screen.WritePng(out + "/menu.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vellora_artsheets ARTDIR OUTDIR\n");
    return 2;
  }
  const std::string art = argv[1], out = argv[2];
  mkdir(out.c_str(), 0755);
  GlyphSet small, large, golf;
  if (!LoadGlyphs(art + "/glyphs-small.png", small) ||
      !LoadGlyphs(art + "/glyphs-large.png", large) ||
      !LoadGlyphs(art + "/glyphs-golf.png", golf)) {
    std::fprintf(stderr, "vellora_artsheets: the glyph strips are missing in %s\n", art.c_str());
    return 1;
  }
  bool ok = GlyphSheet(out, small, large, golf) && MenuShot(art, out);
  for (int d = 1; d <= kDecks; ++d) ok = ok && ContactSheet(art, out, d);
  for (const GameLayout& g : GameLayouts()) ok = ok && Screenshot(art, out, g, small, large, golf);
  if (!ok) {
    std::fprintf(stderr, "vellora_artsheets: could not render the sheets into %s\n", out.c_str());
    return 1;
  }
  return 0;
}
