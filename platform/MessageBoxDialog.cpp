// Message boxes drawn by the dialog kit: the icon, the text wrapped to a comfortable width, and
// the buttons of the flag set centred below, the first one the default.
#include <algorithm>
#include <cmath>

#include "platform/DialogInternal.h"

namespace platform {
namespace {

// Turns a message box request into a dialog template and runs it as a modal dialog.
// InstallDialogMessageBoxes registers a presenter that builds the template, hands it to DialogBox
// with MessageBoxProc, and returns the id the procedure passed to EndDialog. The layout is worked
// out in pixels from the measured text and then converted to dialog units, whose size depends on
// the font. The icons are painted separately, from discs, lines and a character in a 32-pixel
// square.
constexpr int kMaxTextWidth = 360;  // pixels

const char* Label(int id) {
  switch (id) {
    case IdOk:
      return "OK";
    case IdCancel:
      return "Cancel";
    case IdYes:
      return "&Yes";
    case IdNo:
      return "&No";
    default:
      return "?";
  }
}

// Pixels to dialog units, rounded up so that nothing is cut.
int UnitsX(int px, Font& f) { return (px * 4 + f.AverageCharWidth() - 1) / f.AverageCharWidth(); }
// A vertical unit is an eighth of the font's height. With a height of 13, 32 pixels give (256 +
// 12) / 13 = 20 units.
int UnitsY(int px, Font& f) { return (px * 8 + f.Height() - 1) / f.Height(); }

// Tests each pixel's centre against the circle. The centre (cx, cy) is the corner between four
// pixels, so the disc is symmetric about it: radius 14.5 fills cx - 14 to cx + 13, 28 pixels, in
// its two middle rows.
void Disc(Canvas& canvas, int cx, int cy, double radius, Color color) {
  for (int y = static_cast<int>(cy - radius - 1); y <= cy + radius + 1; ++y) {
    for (int x = static_cast<int>(cx - radius - 1); x <= cx + radius + 1; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= radius * radius) canvas.Pixel(x, y, color);
    }
  }
}

void Glyph(Canvas& canvas, int x, int y, const char* text, Color color) {
  Font* font = Font::Get("MS Sans Serif", 16, true);
  if (font == nullptr) return;
  const int w = font->TextWidth(text);
  font->Draw(canvas, x + (32 - w) / 2, y + (32 - font->Height()) / 2, text, color);
}

}  // namespace

void DrawMessageBoxIcon(Canvas& canvas, int x, int y, unsigned icon) {
  switch (icon & MbIconMask) {
    case MbIconError:
      Disc(canvas, x + 16, y + 16, 15.5, Rgb(128, 0, 0));
      Disc(canvas, x + 15, y + 15, 14.5, Rgb(255, 0, 0));
      for (int i = -7; i <= 7; ++i) {
        // Three pixels across per row make the strokes thick; the two diagonals cross at i = 0.
        for (int t = -1; t <= 1; ++t) {
          canvas.Pixel(x + 15 + i + t, y + 15 + i, Rgb(255, 255, 255));
          canvas.Pixel(x + 15 - i + t, y + 15 + i, Rgb(255, 255, 255));
        }
      }
      break;
    case MbIconExclamation:
      // A yellow warning triangle with a black edge.
      for (int row = 0; row < 29; ++row) {
        const int half = row / 2 + 1;
        canvas.HLine(x + 16 - half - 1, x + 16 + half + 1, y + 2 + row, Rgb(0, 0, 0));
        // The yellow starts two pixels inside the black on both sides and leaves out rows 0, 1, 27
        // and 28, so the black that remains forms the edge.
        if (row > 1 && row < 27) {
          canvas.HLine(x + 16 - half + 1, x + 16 + half - 1, y + 2 + row, Rgb(255, 255, 0));
        }
      }
      Glyph(canvas, x, y + 3, "!", Rgb(0, 0, 0));
      break;
    case MbIconQuestion:
    case MbIconInformation: {
      const bool question = (icon & MbIconMask) == MbIconQuestion;
      Disc(canvas, x + 17, y + 17, 14.5, Rgb(128, 128, 128));
      Disc(canvas, x + 16, y + 16, 14.5, Rgb(0, 0, 0));
      Disc(canvas, x + 16, y + 16, 13.5, Rgb(255, 255, 255));
      Glyph(canvas, x, y, question ? "?" : "i", question ? Rgb(0, 0, 128) : Rgb(0, 0, 255));
      break;
    }
    default:
      break;
  }
}

DialogTemplate MessageBoxTemplate(const MessageBoxRequest& request) {
  DialogTemplate t;
  t.caption = request.caption;
  Font* font = Font::Get(t.fontName, t.pointSize);
  const std::vector<int> buttons = MessageBoxButtons(request.flags);
  // Yes/No boxes have no way to cancel, so their close box is off, as on Windows.
  t.closeBox =
      std::find(buttons.begin(), buttons.end(), IdCancel) != buttons.end() || buttons.size() == 1;
  // Without a font nothing can be measured, so the template goes back with its caption and close
  // box setting but no controls.
  if (font == nullptr) return t;
  const bool icon = (request.flags & MbIconMask) != 0;
  int textWidth = 0;
  // The first wrapping finds the widest line within the limit, so that a short text gets a narrow
  // box. The second wraps to that width and gives the line count for the height.
  for (const std::string& line : kit::WrapText(*font, request.text, kMaxTextWidth, false)) {
    textWidth = std::max(textWidth, kit::LineWidth(*font, line, false));
  }
  const auto lines = kit::WrapText(*font, request.text, std::max(textWidth, 1), false);
  const int textHeight = static_cast<int>(lines.size()) * font->Height();
  // Layout in pixels, then into dialog units.
  const int margin = 12, iconRoom = icon ? 32 + 14 : 0;
  const int buttonW = 75, buttonH = 23, gap = 6;
  const int buttonsW =
      static_cast<int>(buttons.size()) * buttonW + (static_cast<int>(buttons.size()) - 1) * gap;
  Font* captionFont = Font::Get(t.fontName, t.pointSize, true);
  const int captionW = captionFont != nullptr ? captionFont->TextWidth(t.caption) + 40 : 0;
  const int bodyH = std::max(textHeight, icon ? 32 : 0);
  const int width = std::max({margin * 2 + iconRoom + textWidth, margin * 2 + buttonsW, captionW});
  const int height = margin + bodyH + margin + buttonH + margin;
  t.cx = UnitsX(width, *font);
  t.cy = UnitsY(height, *font);
  // Rounding up to units can widen the box, so the buttons are centred in the width it really
  // gets. With an average character width of 6, 101 pixels become 68 units, which are 102 pixels.
  const int widthPx = t.cx * font->AverageCharWidth() / 4;
  if (icon) {
    t.controls.push_back({ControlKind::Icon,
                          -1,
                          {},
                          UnitsX(margin, *font) - 1,
                          UnitsY(margin, *font) - 1,
                          UnitsX(32, *font),
                          UnitsY(32, *font),
                          0,
                          request.flags & MbIconMask});
  }
  // Text lower than the icon is centred beside it: one line of 13 pixels starts at 12 + (32 - 13)
  // / 2 = 21.
  const int textTop = margin + (bodyH - textHeight) / 2;
  // The left edge moves one unit out and the width grows by one, so the right edge still clears
  // the text.
  t.controls.push_back({ControlKind::Static, -1, request.text, UnitsX(margin + iconRoom, *font),
                        UnitsY(textTop, *font) - 1, UnitsX(textWidth, *font) + 1,
                        UnitsY(textHeight, *font), CsNoPrefix});
  int x = (widthPx - buttonsW) / 2;
  const int y = margin + bodyH + margin;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    t.controls.push_back({ControlKind::Button, buttons[i], Label(buttons[i]),
                          x * 4 / font->AverageCharWidth(), y * 8 / font->Height(), 50, 14,
                          i == 0 ? unsigned{CsDefault} : 0u});
    x += buttonW + gap;
  }
  return t;
}

LResult MessageBoxProc(HDialog dialog, std::uint32_t message, WParam wParam, LParam) {
  if (message == WmInitDialog) return 1;
  if (message != WmCommand) return 0;
  const int id = LowWord(wParam);
  if (id == IdCancel && !HasDlgItem(dialog, IdCancel)) {
    // Escape in a box without Cancel: an OK box is answered OK, a Yes/No box stays.
    if (HasDlgItem(dialog, IdOk) && !HasDlgItem(dialog, IdYes)) EndDialog(dialog, IdOk);
    return 1;
  }
  // Only ids of buttons in this box end it; a command with another id is swallowed and the box
  // stays open.
  if (HasDlgItem(dialog, id)) EndDialog(dialog, id);
  return 1;
}

void InstallDialogMessageBoxes() {
  SetMessageBoxPresenter([](const MessageBoxRequest& request) -> int {
    const LResult result = DialogBox(request.owner, MessageBoxTemplate(request), MessageBoxProc);
    // The button ids are all above zero, so a positive result is a pressed button.
    if (result > 0) return static_cast<int>(result);
    // The box was closed from outside (the quit message): the safe answer is the last button.
    return MessageBoxButtons(request.flags).back();
  });
}

}  // namespace platform
