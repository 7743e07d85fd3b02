// The music panel's art: the two source buttons, the arrow rows with their display strip, the
// play, pause and stop buttons, the small buttons of the MIDI and CD controls, and the two
// covers that turn the MIDI areas into the CD player's display. Every button comes as a resting
// and a pressed frame.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/artkit/Art.h"
#include "tools/artkit/Canvas.h"
#include "tools/artkit/Suits.h"

namespace art {
namespace {

using namespace style;

// The discs use this same green for their centre hole, so a disc looks pierced when it lies on a
// display; change the two together.
constexpr Rgb kDisplay = Hex(0x10261A);
constexpr Rgb kDisplayEdge = Hex(0x05100A);

// A wooden key with a gold rim; pressed, it sinks and glows amber.
void Key(cairo_t* cr, double x, double y, double w, double h, bool pressed) {
  // The corner radius is three tenths of the height but stops at 10, so a key 36 high would get
  // 10.8 and is held to 10.
  const double r = std::min(h * 0.3, 10.0);
  RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, r);
  SetColour(cr, kEdgeDark);
  cairo_fill(cr);
  // The dark base drawn first shows round the face. At rest, a key 36 high has a face from y + 1.5
  // to y + 33 over a base that ends at y + 35, so a thick lower edge stays visible. Pressed, the
  // face runs from y + 2.5 to y + 33.5 and the edge is even all round, which makes the key look
  // sunk.
  const double inset = pressed ? 2.5 : 1.5;
  RoundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset - (pressed ? 0 : 1.5), r);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  const Rgb top = pressed ? Hex(0xF2C66A) : Hex(0x8E4D26);
  const Rgb bottom = pressed ? Hex(0xB47420) : Hex(0x45200C);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the gradient after cairo_set_source, so this gives up
  // only the local one. The path is still there for the rim, because the fill preserved it.
  cairo_pattern_destroy(g);
  SetColour(cr, pressed ? Hex(0xFFF1C0) : kGold);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The pale gloss over the upper third belongs to the raised key; the pressed face is bright
  // already and goes without it.
  if (!pressed) {
    RoundedRect(cr, x + 4, y + 3.5, w - 8, h * 0.36, r * 0.6);
    SetColour(cr, {1, 1, 1}, 0.12);
    cairo_fill(cr);
  }
}

// Ink for signs on a key: dark on the amber of a pressed key, cream on the dark wood of a resting
// one.
Rgb Ink(bool pressed) { return pressed ? Hex(0x3A1D0C) : kCream; }

// The text is centred on cx, but its height is set by the baseline, so callers add a share of the
// font size to the middle of the key to centre it by eye.
void Label(cairo_t* cr, const std::string& text, double cx, double baseline, double size,
           bool pressed) {
  SetFont(cr, Font::SansBold, size);
  if (pressed) {
    EdgedTextCentred(cr, text, cx, baseline, Hex(0x3A1D0C), Hex(0xFFF4D0), 1.0);
  } else {
    EdgedTextCentred(cr, text, cx, baseline, kCream, kEdgeDark, 1.2);
  }
}

// Adds a triangle to the current path without painting it. x is the left edge whichever way it
// points, so turning one round leaves its box in place.
void Triangle(cairo_t* cr, double x, double cy, double w, double h, bool right) {
  cairo_move_to(cr, right ? x : x + w, cy - h / 2);
  cairo_line_to(cr, right ? x + w : x, cy);
  cairo_line_to(cr, right ? x : x + w, cy + h / 2);
  cairo_close_path(cr);
}

// Like Triangle, only adds to the path; x is the left edge and cy the middle of the height.
void Bar(cairo_t* cr, double x, double cy, double w, double h) {
  cairo_rectangle(cr, x, cy - h / 2, w, h);
}

// The icons of the transport and list buttons, centred on (cx, cy).
enum class Icon { Play, Pause, Stop, Next, Previous, FastBack, FastForward, Repeat, Once, Onward };

// Most cases only gather a path, which the shared lines after the switch fill and outline in one
// go. The offsets keep each icon balanced about cx: Next has its triangle from cx - 9 to cx + 4
// and its bar from cx + 5 to cx + 9.
void DrawIcon(cairo_t* cr, Icon icon, double cx, double cy, bool pressed) {
  switch (icon) {
    case Icon::Play:
      Triangle(cr, cx - 7, cy, 15, 16, true);
      break;
    case Icon::Pause:
      Bar(cr, cx - 7, cy, 5, 16);
      Bar(cr, cx + 2, cy, 5, 16);
      break;
    case Icon::Stop:
      Bar(cr, cx - 7, cy, 14, 14);
      break;
    case Icon::Next:
      Triangle(cr, cx - 9, cy, 13, 14, true);
      Bar(cr, cx + 5, cy, 4, 14);
      break;
    case Icon::Previous:
      Bar(cr, cx - 9, cy, 4, 14);
      Triangle(cr, cx - 4, cy, 13, 14, false);
      break;
    case Icon::FastBack:
      Triangle(cr, cx - 12, cy, 12, 14, false);
      Triangle(cr, cx, cy, 12, 14, false);
      break;
    case Icon::FastForward:
      Triangle(cr, cx - 12, cy, 12, 14, true);
      Triangle(cr, cx, cy, 12, 14, true);
      break;
    case Icon::Repeat:
    case Icon::Once:
    case Icon::Onward: {
      // A loop for "the same again", a single arrow into a bar for "one and stop", two arrows
      // for "the next song".
      cairo_set_line_width(cr, 2.6);
      // The strokes below happen before the shared colouring at the end, so the ink has to be set
      // here as well.
      SetColour(cr, Ink(pressed));
      if (icon == Icon::Repeat) {
        // The arc leaves a gap of 0.7 radians at the right, where the arrowhead goes. Stroking it
        // at once clears the path; otherwise the final fill would turn the open loop into a solid
        // disc.
        cairo_arc(cr, cx, cy, 7, 0.5, 2 * M_PI - 0.2);
        cairo_stroke(cr);
        Triangle(cr, cx + 4, cy - 3, 7, 8, true);
      } else if (icon == Icon::Once) {
        cairo_move_to(cr, cx - 9, cy);
        cairo_line_to(cr, cx + 1, cy);
        cairo_stroke(cr);
        Triangle(cr, cx, cy, 6, 10, true);
        Bar(cr, cx + 7, cy, 3, 14);
      } else {
        Triangle(cr, cx - 10, cy, 9, 12, true);
        Triangle(cr, cx + 1, cy, 9, 12, true);
      }
      break;
    }
  }
  // The fill keeps the path so that the thin contrasting outline can follow the same shape.
  SetColour(cr, Ink(pressed));
  cairo_fill_preserve(cr);
  SetColour(cr, pressed ? Hex(0xFFF4D0) : kEdgeDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Each picture of the music panel is written through here, so the alpha step is applied to the
// finished drawing and alters the image itself before it is saved.
bool Save(Image& image, const std::string& path) {
  image.HardenAlpha();
  return image.WritePng(path);
}

// A button with an icon and, when there is room, a word beside it.
bool WriteButton(const std::string& path, int w, int h, Icon icon, const std::string& word,
                 bool pressed) {
  Image image(w, h);
  cairo_t* cr = image.cr();
  Key(cr, 0, 0, w, h, pressed);
  // A pressed button moves its contents one pixel right and down, in step with the sunken face
  // drawn by Key.
  const double shift = pressed ? 1 : 0;
  if (word.empty()) {
    DrawIcon(cr, icon, w / 2.0 + shift, h / 2.0 + shift, pressed);
  } else {
    // Wide buttons take a bigger word than the small ones.
    const double size = w > 100 ? 15 : 12;
    DrawIcon(cr, icon, (w > 100 ? 22 : 18) + shift, h / 2.0 + shift, pressed);
    // The word is centred in the room right of the icon. A button 168 wide has its icon at 22 and
    // its word centred on (168 + 34) / 2 = 101; one 84 wide has them at 18 and 57.
    Label(cr, word, (w + (w > 100 ? 34 : 30)) / 2.0 + shift, h / 2.0 + size * 0.4 + shift, size,
          pressed);
  }
  return Save(image, path);
}

// A small list button: a sign and a word ("+ SONG").
bool WriteWordButton(const std::string& path, int w, int h, const std::string& sign,
                     const std::string& word, bool pressed) {
  Image image(w, h);
  cairo_t* cr = image.cr();
  Key(cr, 0, 0, w, h, pressed);
  const double shift = pressed ? 1 : 0;
  // Sign and word stand at fixed places that do not follow w, so a much narrower or wider button
  // needs new numbers here.
  Label(cr, sign, 15 + shift, h / 2.0 + 7 + shift, 20, pressed);
  Label(cr, word, 50 + shift, h / 2.0 + 5.5 + shift, 13, pressed);
  return Save(image, path);
}

// Builds the file name from kind and a frame number padded to two digits: "arrows" and 2 give
// "/music-arrows-02.png" after dir. The slash is added here, so dir comes without one.
std::string Frame(const std::string& dir, const char* kind, int frame) {
  char name[64];
  std::snprintf(name, sizeof name, "/music-%s-%02d.png", kind, frame);
  return dir + name;
}

bool WriteSmallButtons(const std::string& dir) {
  struct Small {
    int frame;
    int width;
    Icon icon;
    const char* sign;  // a word button when set
    // Turned into a std::string by either writer, so it must point to a string and may not be
    // null.
    const char* word;
  };
  // Each entry owns two frames, the listed number at rest and the next one pressed, so the numbers
  // go up in twos. Where a sign is set the icon is not used, and Icon::Stop merely fills the
  // field.
  const Small buttons[] = {
      {0, 84, Icon::Onward, nullptr, "NEXT"},  {2, 84, Icon::Repeat, nullptr, "SAME"},
      {4, 84, Icon::Once, nullptr, "ONCE"},    {6, 88, Icon::FastBack, nullptr, ""},
      {8, 84, Icon::FastForward, nullptr, ""}, {10, 84, Icon::Stop, nullptr, ""},
      {12, 84, Icon::Stop, nullptr, ""},       {14, 84, Icon::Next, nullptr, ""},
      {16, 84, Icon::Previous, nullptr, ""},   {18, 84, Icon::Stop, "-", "SONG"},
      {20, 84, Icon::Stop, "+", "SONG"},       {22, 84, Icon::Stop, nullptr, ""},
      {24, 84, Icon::Stop, "+", "LIST"},       {26, 84, Icon::Stop, "-", "LIST"},
  };
  for (const Small& b : buttons) {
    for (int pressed = 0; pressed < 2; ++pressed) {
      const std::string path = Frame(dir, "buttons", b.frame + pressed);
      const bool ok = b.sign != nullptr
                          ? WriteWordButton(path, b.width, 36, b.sign, b.word, pressed != 0)
                          : WriteButton(path, b.width, 36, b.icon, b.word, pressed != 0);
      // The first failed write ends the run; frames written before it stay on disk.
      if (!ok) return false;
    }
  }
  return true;
}

bool WritePlayButtons(const std::string& dir) {
  struct Big {
    int frame, width;
    Icon icon;
    const char* word;
  };
  // These widths are above 100, so WriteButton gives them its larger word and wider icon margin.
  const Big buttons[] = {
      {0, 168, Icon::Play, "PLAY"}, {2, 168, Icon::Pause, "PAUSE"}, {4, 172, Icon::Stop, "STOP"}};
  for (const Big& b : buttons) {
    for (int pressed = 0; pressed < 2; ++pressed) {
      if (!WriteButton(Frame(dir, "play", b.frame + pressed), b.width, 36, b.icon, b.word,
                       pressed != 0)) {
        return false;
      }
    }
  }
  return true;
}

// A dark inset display, as the titles and the CD times are shown on.
void Display(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x, y, w, h, 6);
  SetColour(cr, kDisplay);
  cairo_fill_preserve(cr);
  SetColour(cr, kDisplayEdge);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A faint light strip just inside the lower edge makes the display look set into the wood.
  RoundedRect(cr, x + 2, y + h - 5, w - 4, 3, 1.5);
  SetColour(cr, {1, 1, 1}, 0.06);
  cairo_fill(cr);
}

bool WriteArrowRows(const std::string& dir) {
  for (int frame = 0; frame < 3; ++frame) {
    Image row(562, 36);
    cairo_t* cr = row.cr();
    // With its 2 pixel outline, half of it outside the shape, the display covers x 55 to 507 and
    // so exactly fills the space between the two arrow keys.
    Display(cr, 56, 1, 450, 34);
    for (int side = 0; side < 2; ++side) {
      // Frame 0 has both arrows at rest, frame 1 the left one pressed and frame 2 the right one.
      const bool pressed = frame == side + 1;
      const double x = side == 0 ? 0 : 507;
      Key(cr, x, 0, 55, 36, pressed);
      // The starts 18 and 21 mirror each other: a triangle 16 wide in a key 55 wide then leaves 18
      // pixels on its outer side in both keys.
      Triangle(cr, x + (side == 0 ? 18 : 21) + (pressed ? 1 : 0), 18 + (pressed ? 1 : 0), 16, 18,
               side == 1);
      SetColour(cr, Ink(pressed));
      cairo_fill(cr);
    }
    if (!Save(row, Frame(dir, "arrows", frame))) return false;
  }
  return true;
}

// A compact disc: the silver face with its rainbow sheen and the clear hub.
void Disc(cairo_t* cr, double cx, double cy, double r) {
  Ellipse(cr, cx, cy, r, r);
  // The gradient starts up and to the left of the centre, which puts the highlight there and bends
  // the coloured bands.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.97, 0.97, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 0.45, 0.70, 0.78, 0.92);
  cairo_pattern_add_color_stop_rgb(g, 0.7, 0.90, 0.72, 0.86);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.66, 0.74);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColour(cr, Hex(0x505868));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Ellipse(cr, cx, cy, r * 0.3, r * 0.3);
  SetColour(cr, Hex(0xD8DCE4));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x808898));
  cairo_stroke(cr);
  Ellipse(cr, cx, cy, r * 0.12, r * 0.12);
  SetColour(cr, kDisplay);
  cairo_fill(cr);
}

// A beamed pair of eighth notes.
void Notes(cairo_t* cr, double x, double y, double size, Rgb ink) {
  SetColour(cr, ink);
  for (int i = 0; i < 2; ++i) {
    const double hx = x + i * size * 0.9;
    // The scale flattens the round note head into an ellipse. It can be undone before the fill
    // because cairo keeps the path outside the saved state.
    cairo_save(cr);
    cairo_translate(cr, hx, y + size);
    cairo_scale(cr, 1.3, 1.0);
    cairo_arc(cr, 0, 0, size * 0.22, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, hx + size * 0.2, y, size * 0.08, size);
    cairo_fill(cr);
  }
  // The beam ends at 1.18 sizes because the second stem does: 0.9 for the step, 0.2 for its offset
  // and 0.08 for its width.
  cairo_move_to(cr, x + size * 0.2, y);
  cairo_line_to(cr, x + size * 1.18, y - size * 0.12);
  cairo_line_to(cr, x + size * 1.18, y + size * 0.12);
  cairo_line_to(cr, x + size * 0.2, y + size * 0.24);
  cairo_close_path(cr);
  cairo_fill(cr);
}

bool WriteSourceButtons(const std::string& dir) {
  // Frames 0 and 1: MIDI chosen and not; 2 and 3: the CD chosen and not.
  for (int frame = 0; frame < 4; ++frame) {
    // The order is the reverse of the other buttons: the even frame is the lit one here, so chosen
    // goes to Key where pressed is expected.
    const bool cd = frame >= 2, chosen = frame % 2 == 0;
    const int w = cd ? 122 : 112;
    Image image(w, 73);
    cairo_t* cr = image.cr();
    Key(cr, 0, 0, w, 73, chosen);
    if (cd) {
      Disc(cr, 30, 36, 20);
    } else {
      Notes(cr, 16, 22, 24, Ink(chosen));
    }
    Label(cr, cd ? "CD" : "MIDI", cd ? 84 : 76, 44, cd ? 22 : 17, chosen);
    if (!Save(image, Frame(dir, "source", frame))) return false;
  }
  return true;
}

bool WriteCovers(const std::string& dir) {
  {
    Image cover(220, 80);
    cairo_t* cr = cover.cr();
    Key(cover.cr(), 0, 0, 220, 80, false);
    Display(cr, 6, 8, 208, 58);
    if (!Save(cover, dir + "/music-cdcover-1.png")) return false;
  }
  Image cover(562, 156);
  cairo_t* cr = cover.cr();
  Key(cr, 0, 0, 562, 156, false);
  Display(cr, 4, 2, 273, 28);
  Display(cr, 280, 2, 276, 28);
  Display(cr, 6, 36, 550, 112);
  // The disc and a row of level bars on the big display, as a player's front shows them.
  Disc(cr, 76, 92, 46);
  for (int i = 0; i < 24; ++i) {
    // The heights come from fixed waves, not random numbers, so each run draws the same bars. The
    // second factor stays between 0.1 and 1, which keeps a bar between 14 and 54 pixels; bar 0 is
    // 14 high because its sine is 0.
    const double h = 14 + 40 * std::fabs(std::sin(i * 0.61)) * (0.55 + 0.45 * std::cos(i * 0.23));
    cairo_rectangle(cr, 150 + i * 16, 138 - h, 10, h);
    SetColour(cr, Mix(Hex(0x3FBF6A), kGold, i / 23.0), 0.85);
    cairo_fill(cr);
  }
  return Save(cover, dir + "/music-cdcover-2.png");
}

}  // namespace

// The groups run in this order and the first failure skips those after it, so a false result can
// leave a partial set of pictures.
bool WriteMusic(const std::string& dir) {
  return WriteSourceButtons(dir) && WriteArrowRows(dir) && WritePlayButtons(dir) &&
         WriteSmallButtons(dir) && WriteCovers(dir);
}

}  // namespace art
