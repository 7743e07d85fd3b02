// Drawing of dialogs in the program's own look: a parchment face in a frame of dark wood and
// gold, a wooden caption bar with its close box, wooden push buttons (the default one ringed in
// gold, the focused one lit amber like the menu's buttons), check boxes, static text, edit fields
// and lists with a felt-green focus ring and selection, and scroll bars.
#include <algorithm>

#include "platform/DialogInternal.h"

namespace platform::kit {
namespace {

using namespace look;

// At t = 0 the result is a, at t = range it is b, and values between are mixed per channel in
// whole numbers: from 100 to 200 with t = 1 and range = 3 a channel becomes 100 + 100 * 1 / 3 =
// 133. A range below 1 counts as 1, so a gradient one row high does not divide by zero.
Color Blend(Color a, Color b, int t, int range) {
  auto mix = [&](int shift) {
    const int ca = static_cast<int>(a >> shift & 255), cb = static_cast<int>(b >> shift & 255);
    return static_cast<unsigned>(ca + (cb - ca) * t / std::max(1, range));
  };
  return Rgb(mix(16), mix(8), mix(0));
}

// A top-to-bottom gradient over a rectangle.
void Gradient(Canvas& canvas, const Rect& r, Color top, Color bottom) {
  // The range is the height minus one because the last row drawn is r.bottom - 1: only then does
  // that row get exactly the bottom color. An empty rectangle draws nothing.
  for (int y = r.top; y < r.bottom; ++y) {
    canvas.HLine(r.left, r.right, y, Blend(top, bottom, y - r.top, r.Height() - 1));
  }
}

// A one-pixel outline with its four corner pixels left out, so plates look rounded.
void RoundedEdge(Canvas& canvas, const Rect& r, Color color) {
  // The corner pixels keep what was on the canvas before, so whatever lies behind a plate shows
  // through there. The right and bottom sides sit at r.right - 1 and r.bottom - 1, since
  // rectangles exclude their right and bottom bounds.
  canvas.HLine(r.left + 1, r.right - 1, r.top, color);
  canvas.HLine(r.left + 1, r.right - 1, r.bottom - 1, color);
  canvas.VLine(r.left, r.top + 1, r.bottom - 1, color);
  canvas.VLine(r.right - 1, r.top + 1, r.bottom - 1, color);
}

// Draws a solid triangle four rows high, its rows 1, 3, 5 and 7 pixels wide from the tip outward.
// Both directions cover the same rows, cy - 2 to cy + 1; only the row of the tip changes, so the
// two arrows of a scroll bar sit alike in their boxes.
void DrawArrow(Canvas& canvas, const Rect& r, bool up, Color color) {
  const int cx = r.left + (r.Width() - 1) / 2;
  const int cy = r.top + r.Height() / 2;
  for (int i = 0; i < 4; ++i) {
    const int y = up ? cy - 2 + i : cy + 1 - i;
    canvas.HLine(cx - i, cx + i + 1, y, color);
  }
}

enum class Plate { Resting, Lit, Pressed, Disabled };

// A wooden button plate: resting wood, lit amber, pressed dark, or flat when disabled; the
// default button is ringed in gold inside its dark edge.
void DrawButtonFace(Canvas& canvas, const Rect& r, Plate plate, bool isDefault) {
  // The face stays one pixel inside r, which leaves the outer pixel to RoundedEdge.
  const Rect inner = r.Inset(1);
  switch (plate) {
    case Plate::Resting:
      Gradient(canvas, inner, kWood, kWoodDeep);
      break;
    case Plate::Lit:
      Gradient(canvas, inner, kLitTop, kLitBottom);
      break;
    case Plate::Pressed:
      // The resting gradient upside down, which makes the plate look pushed in.
      Gradient(canvas, inner, kWoodDeep, kWood);
      break;
    case Plate::Disabled:
      canvas.Fill(inner, kTrack);
      break;
  }
  if (plate == Plate::Resting || plate == Plate::Lit) {
    // The highlight along the top edge.
    canvas.HLine(inner.left + 1, inner.right - 1, inner.top,
                 plate == Plate::Lit ? Rgb(255, 244, 208) : Blend(kWood, kGold, 1, 3));
  }
  RoundedEdge(canvas, r, plate == Plate::Disabled ? kShadow : kDarkShadow);
  // The ring lies on the outermost pixels of the face and so covers the highlight drawn above; it
  // has to come after the highlight to stay closed along the top.
  if (isDefault) {
    canvas.Edge(inner, kGold, kGoldDeep);
  }
}

// Dark ink on the lit amber face, light ink on the wooden ones. PaintButton does not use it for
// disabled buttons, whose text is etched instead.
Color ButtonInk(Plate plate) { return plate == Plate::Lit ? kDarkShadow : kCaptionText; }

// The geometry comes from Scroll in the same coordinates as the control's rect; dx and dy carry it
// to the screen.
void DrawScrollBar(Canvas& canvas, const ScrollGeometry& g, int dx, int dy, bool enabled) {
  const Rect track = g.track.Offset(dx, dy);
  canvas.Fill(track, kTrack);
  canvas.VLine(track.left, track.top, track.bottom, kShadow);
  // A bar with nothing to scroll, such as that of a multi-line edit field whose text fits, still
  // appears, but with flat arrow boxes and no thumb.
  const bool active = enabled && g.total > g.visible;
  for (const Rect& b : {g.up.Offset(dx, dy), g.down.Offset(dx, dy)}) {
    DrawButtonFace(canvas, b, active ? Plate::Resting : Plate::Disabled, false);
  }
  const Color arrow = active ? kCaptionText : kGrayText;
  DrawArrow(canvas, g.up.Offset(dx, dy), true, arrow);
  DrawArrow(canvas, g.down.Offset(dx, dy), false, arrow);
  if (active) DrawButtonFace(canvas, g.thumb.Offset(dx, dy), Plate::Resting, false);
}

// The frame of an edit field, list or check box: a soft sunken edge, or the felt-green focus
// ring.
void FieldEdge(Canvas& canvas, const Rect& r, bool focused) {
  // The ring is two pixels thick, so callers fill only r.Inset(2) and lay out their content inside
  // it. Focus therefore never covers text or moves it.
  if (focused) {
    canvas.Edge(r, kSelection, kSelection);
    canvas.Edge(r.Inset(1), kSelection, kSelection);
  } else {
    canvas.SunkenEdge(r);
  }
}

void DrawEtched(Canvas& canvas, Font& font, int x, int y, std::string_view line, bool prefix) {
  // The light copy goes first, one pixel down and right; the gray text must come second to lie on
  // top of it and look engraved.
  DrawLine(canvas, font, x + 1, y + 1, line, kHighlight, prefix);
  DrawLine(canvas, font, x, y, line, kGrayText, prefix);
}

void PaintStatic(Canvas& canvas, Dialog& d, const Control& c, const Rect& r) {
  Font& font = *d.font;
  const bool prefix = !(c.style & CsNoPrefix);
  Rect text = r;
  // A sunken static is a single line, centered vertically and never wrapped; other statics wrap to
  // their width and start at the top.
  if (c.style & CsSunken) {
    canvas.SunkenEdge(r);
    text = {r.left + 4, r.top + 2, r.right - 2, r.bottom - 2};
  }
  canvas.SetClip(text.Intersect(d.rect));
  // When the font is taller than the box, the maximum keeps the line at the top edge instead of
  // starting above it.
  int y = text.top + ((c.style & CsSunken) ? std::max(0, (text.Height() - font.Height()) / 2) : 0);
  const auto lines = (c.style & CsSunken) ? std::vector<std::string>{c.text}
                                          : WrapText(font, c.text, text.Width(), prefix);
  for (const std::string& line : lines) {
    const int w = LineWidth(font, line, prefix);
    int x = text.left;
    if (c.style & CsCenter) x = text.left + (text.Width() - w) / 2;
    // Tested after centering, so right alignment wins when both styles are set.
    if (c.style & CsRight) x = text.right - w;
    if (c.enabled) {
      DrawLine(canvas, font, x, y, line, kText, prefix);
    } else {
      DrawEtched(canvas, font, x, y, line, prefix);
    }
    y += font.Height();
  }
}

void PaintButton(Canvas& canvas, Dialog& d, const Control& c, const Rect& r, bool focused,
                 bool isDefault, bool pressed) {
  Font& font = *d.font;
  // The order of the tests decides which state shows: disabled beats pressed, and pressed beats
  // focused, so a focused button turns dark while it is held down.
  const Plate plate = !c.enabled ? Plate::Disabled
                      : pressed  ? Plate::Pressed
                      : focused  ? Plate::Lit
                                 : Plate::Resting;
  DrawButtonFace(canvas, r, plate, isDefault && c.enabled);
  const int w = LineWidth(font, c.text, true);
  // The text moves one pixel right and down with a pressed plate. For a button 75 wide and text 40
  // wide the left margin is (75 - 40) / 2 = 17, or 18 when pressed.
  const int x = r.left + (r.Width() - w) / 2 + (pressed ? 1 : 0);
  const int y = r.top + (r.Height() - font.Height()) / 2 + (pressed ? 1 : 0);
  canvas.SetClip(r.Inset(2).Intersect(d.rect));
  if (c.enabled) {
    DrawLine(canvas, font, x, y, c.text, ButtonInk(plate), true);
  } else {
    DrawEtched(canvas, font, x, y, c.text, true);
  }
  // The gold ring occupies the pixels at inset 1, so a default button gets its focus rectangle at
  // inset 3, one pixel clear of the ring.
  if (focused) canvas.FocusRect(r.Inset(isDefault ? 3 : 2), kDarkShadow);
}

void PaintCheckBox(Canvas& canvas, Dialog& d, const Control& c, const Rect& r, bool focused,
                   bool pressed) {
  Font& font = *d.font;
  // Centers the fixed 13-pixel box in the control's height; in a control 20 high it starts 3
  // pixels down.
  const int boxTop = r.top + (r.Height() - 13) / 2;
  const Rect box{r.left, boxTop, r.left + 13, boxTop + 13};
  // The box takes the dialog's face color while it is held down as well as when disabled, which
  // shows the press before the check mark changes.
  canvas.Fill(box.Inset(2), pressed || !c.enabled ? kFace : kWindow);
  FieldEdge(canvas, box, false);
  if (c.checked) {
    const Color mark = c.enabled ? kSelection : kGrayText;
    // The classic check mark: a short stroke down and a long one up, three pixels thick.
    static constexpr int kTops[7] = {5, 6, 7, 6, 5, 4, 3};
    // The mark covers columns 3 to 9 and rows 3 to 9 of the 13-pixel box, leaving three pixels
    // free on each side. The lowest point is the third column, rows 7 to 9.
    for (int i = 0; i < 7; ++i) {
      canvas.VLine(box.left + 3 + i, box.top + kTops[i], box.top + kTops[i] + 3, mark);
    }
  }
  const int x = box.right + 4;
  const int y = r.top + (r.Height() - font.Height()) / 2;
  canvas.SetClip(Rect{x, r.top, r.right, r.bottom}.Intersect(d.rect));
  int end;
  if (c.enabled) {
    end = DrawLine(canvas, font, x, y, c.text, kText, true);
  } else {
    DrawEtched(canvas, font, x, y, c.text, true);
    end = x + LineWidth(font, c.text, true);
  }
  // The focus rectangle starts one pixel left of the text, outside the text's clip, so the clip is
  // widened before it is drawn.
  canvas.SetClip(d.rect);
  if (focused) canvas.FocusRect({x - 1, y - 1, end + 1, y + font.Height() + 1}, kText);
}

void PaintEdit(Canvas& canvas, Dialog& d, const Control& c, const Rect& r, bool focused) {
  Font& font = *d.font;
  const bool gray = !c.enabled;
  canvas.Fill(r.Inset(2), gray ? kFace : kWindow);
  FieldEdge(canvas, r, focused);
  // ContentRect works in the coordinates of c.rect, while r is where the control lies on the
  // screen; the difference of their corners converts one to the other.
  const Rect content = ContentRect(c).Offset(r.left - c.rect.left, r.top - c.rect.top);
  const Color ink = gray ? kGrayText : kText;
  if (c.style & CsMultiline) {
    canvas.SetClip(content.Intersect(d.rect));
    const auto lines = EditLines(font, c);
    int y = content.top;
    // Starts at the first scrolled-in line and stops at the bottom of the content. A last line
    // that fits only in part is drawn and cut off by the clip.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, c.topLine)); i < lines.size(); ++i) {
      if (y >= content.bottom) break;
      DrawLine(canvas, font, content.left, y, lines[i], ink, false);
      y += font.Height();
    }
    // The scroll bar lies outside the content rectangle, so it would be clipped away without this.
    canvas.SetClip(d.rect);
    if (c.style & CsVScroll) {
      DrawScrollBar(canvas, Scroll(font, c), r.left - c.rect.left, r.top - c.rect.top, c.enabled);
    }
    return;
  }
  canvas.SetClip(content.Intersect(d.rect));
  const int y = content.top + (content.Height() - font.Height()) / 2;
  const int x = content.left - c.scrollX;
  font.Draw(canvas, x, y, c.text, ink);
  if (focused && c.HasSelection()) {
    // The selected part drawn again over its highlight, clipped to the highlight.
    const std::string_view text(c.text);
    // Selection bounds count code points, and CodePointOffset turns them into offsets in the
    // string. Each edge is the measured width of the text before it, added to the scrolled start
    // x.
    const int from =
        x + font.TextWidth(text.substr(0, CodePointOffset(c.text, c.SelectionStart())));
    const int to = x + font.TextWidth(text.substr(0, CodePointOffset(c.text, c.SelectionEnd())));
    const Rect band{from, y, to, y + font.Height()};
    canvas.Fill(band, kSelection);
    canvas.SetClip(band.Intersect(content).Intersect(d.rect));
    // The whole string is drawn again from the same x, not just the selected part, so that the
    // letters land exactly on the first drawing.
    font.Draw(canvas, x, y, c.text, kSelectionText);
    canvas.SetClip(content.Intersect(d.rect));
  }
  // The caret shows only while nothing is selected.
  if (focused && !c.HasSelection()) {
    const int caretX =
        x + font.TextWidth(std::string_view(c.text).substr(0, CodePointOffset(c.text, c.caret)));
    canvas.VLine(caretX, y, y + font.Height(), kText);
  }
  canvas.SetClip(d.rect);
}

void PaintList(Canvas& canvas, Dialog& d, const Control& c, const Rect& r, bool focused) {
  Font& font = *d.font;
  canvas.Fill(r.Inset(2), kWindow);
  FieldEdge(canvas, r, focused);
  const Rect content = ContentRect(c).Offset(r.left - c.rect.left, r.top - c.rect.top);
  canvas.SetClip(content.Intersect(d.rect));
  int y = content.top;
  for (int i = std::max(0, c.topLine); i < static_cast<int>(c.items.size()); ++i) {
    if (y >= content.bottom) break;
    const Rect row{content.left, y, content.right, y + font.Height()};
    const bool selected = i == c.selection;
    // Without focus the selected row stays visible in the muted track color, with normal ink.
    if (selected) canvas.Fill(row, focused ? kSelection : kTrack);
    font.Draw(canvas, row.left + 2, y, c.items[static_cast<std::size_t>(i)],
              selected && focused ? kSelectionText : kText);
    if (selected && focused) canvas.FocusRect(row, kGold);
    y += font.Height();
  }
  canvas.SetClip(d.rect);
  // The bar is painted after the rows and over their right ends, because ContentRect does not take
  // its width off for a list.
  const ScrollGeometry g = Scroll(font, c);
  if (g.shown) DrawScrollBar(canvas, g, r.left - c.rect.left, r.top - c.rect.top, c.enabled);
}

void PaintFrame(Canvas& canvas, Dialog& d, bool active) {
  const Rect& r = d.rect;
  canvas.Fill(r, kFace);
  // The frame: the wood's dark edge, a gold line, and dark wood again.
  canvas.Edge(r, kDarkShadow, kDarkShadow);
  canvas.Edge(r.Inset(1), kGold, kGoldDeep);
  canvas.Edge(r.Inset(2), kCaptionEnd, kCaptionEnd);
  const Rect bar = d.CaptionRect();
  // A dialog below the topmost one shows a muted caption.
  Gradient(canvas, bar, active ? kCaptionStart : kInactiveCaptionStart,
           active ? kCaptionEnd : kInactiveCaptionEnd);
  // This line lies just below the caption bar, on the first row the gradient leaves free.
  canvas.HLine(bar.left, bar.right, bar.bottom, active ? kGoldDeep : kShadow);
  Font& captionFont = *d.captionFont;
  // The caption's room ends two pixels before the close box, or before the bar's end when there is
  // none; the clip below cuts a longer caption there.
  const Rect textRoom{bar.left + 4, bar.top, (d.closeBox ? d.CloseBoxRect().left : bar.right) - 2,
                      bar.bottom};
  canvas.SetClip(textRoom.Intersect(d.rect));
  captionFont.Draw(canvas, textRoom.left, bar.top + (bar.Height() - captionFont.Height()) / 2,
                   d.caption, active ? kCaptionText : kInactiveCaptionText);
  canvas.SetClip(d.rect);
  if (d.closeBox) {
    const Rect box = d.CloseBoxRect();
    const bool pressed = d.closePressed;
    DrawButtonFace(canvas, box, pressed ? Plate::Pressed : Plate::Resting, false);
    // Replaces the dark edge that DrawButtonFace has just drawn.
    RoundedEdge(canvas, box, active ? kGoldDeep : kShadow);
    // The cross: two diagonals two pixels wide.
    const int ox = box.left + 4 + (pressed ? 1 : 0), oy = box.top + 3 + (pressed ? 1 : 0);
    // The cross is 8 pixels wide and 7 high: row 0 has columns 0-1 and 6-7, the strokes meet at
    // columns 3-4 in row 3, and row 6 mirrors row 0.
    for (int i = 0; i < 7; ++i) {
      canvas.HLine(ox + i, ox + i + 2, oy + i, kCaptionText);
      canvas.HLine(ox + 6 - i, ox + 8 - i, oy + i, kCaptionText);
    }
  }
}

}  // namespace

// Gives the area for text or rows in the same coordinates as c.rect. Painting, wrapping, hit
// testing and scrolling all use it, so a changed margin here moves them together. A rect of 0, 0,
// 200, 100 yields 4, 3, 197, 97 for a multi-line edit field without scroll bar, 3, 2, 197, 98 for
// a single-line one and 2, 2, 198, 98 otherwise.
Rect ContentRect(const Control& c) {
  Rect r = c.rect.Inset(2);
  if (c.kind == ControlKind::Edit && (c.style & CsMultiline)) {
    if (c.style & CsVScroll) r.right -= kScrollBarWidth;
    return {r.left + 2, r.top + 1, r.right - 1, r.bottom - 1};
  }
  if (c.kind == ControlKind::Edit) return {r.left + 1, r.top, r.right - 1, r.bottom};
  return r;
}

std::vector<std::string> EditLines(Font& font, const Control& c) {
  // The text is wrapped anew on each call, and c.topLine is an index into this result. Callers
  // must pass the font the dialog is painted with, or the line numbers will not match the screen.
  return WrapText(font, c.text, ContentRect(c).Width(), false);
}

int LineCount(Font& font, const Control& c) {
  if (c.kind == ControlKind::ListBox) return static_cast<int>(c.items.size());
  return static_cast<int>(EditLines(font, c).size());
}

int VisibleLines(Font& font, const Control& c) {
  // Counts whole lines only: 100 pixels with a font 16 high give 6. At least one line is reported
  // even when the control is lower than a line.
  return std::max(1, ContentRect(c).Height() / std::max(1, font.Height()));
}

// The total and visible counts are filled in even when no bar is shown; the rectangles are set
// only for a shown bar. A list shows its bar when its items do not fit, other controls by their
// style alone.
ScrollGeometry Scroll(Font& font, const Control& c) {
  ScrollGeometry g;
  g.total = LineCount(font, c);
  g.visible = VisibleLines(font, c);
  if (c.kind == ControlKind::ListBox) {
    g.shown = g.total > g.visible;
  } else {
    g.shown = (c.style & CsVScroll) != 0;
  }
  if (!g.shown) return g;
  const Rect inner = c.rect.Inset(2);
  g.bar = {inner.right - kScrollBarWidth, inner.top, inner.right, inner.bottom};
  // In a very short bar the arrow boxes shrink to half its height each, so they never overlap.
  const int arrow = std::min(kScrollBarWidth, g.bar.Height() / 2);
  g.up = {g.bar.left, g.bar.top, g.bar.right, g.bar.top + arrow};
  g.down = {g.bar.left, g.bar.bottom - arrow, g.bar.right, g.bar.bottom};
  g.track = {g.bar.left, g.up.bottom, g.bar.right, g.down.top};
  const int range = std::max(0, g.total - g.visible);
  if (range > 0 && g.track.Height() > 8) {
    // The thumb's share of the track is the visible share of the lines, but at least 8 pixels.
    // With a track of 100, 40 lines and 10 visible it is 25 long; at topLine 15 of a range of 30
    // it starts 75 * 15 / 30 = 37 pixels down, and at 30 it touches the track's end.
    const int length = std::max(8, g.track.Height() * g.visible / g.total);
    const int top =
        g.track.top + (g.track.Height() - length) * std::clamp(c.topLine, 0, range) / range;
    g.thumb = {g.bar.left, top, g.bar.right, top + length};
  }
  return g;
}

void ClampScroll(Font& font, Control& c) {
  // The last allowed top line puts the final line at the bottom: 12 lines with 5 visible allow 0
  // to 7. When everything fits, only 0 is left.
  const int range = std::max(0, LineCount(font, c) - VisibleLines(font, c));
  c.topLine = std::clamp(c.topLine, 0, range);
}

// Turns an x in the coordinates of c.rect into a caret position counted in code points. The caret
// goes to the nearer side of the character hit; beyond the end of the text it is the number of
// code points.
std::size_t CaretFromX(Font& font, const Control& c, int x) {
  const int target = x - ContentRect(c).left + c.scrollX;
  std::size_t pos = 0, index = 0;
  int at = 0;
  while (pos < c.text.size()) {
    const int advance = font.Advance(NextCodePoint(c.text, pos));
    // With characters 8 wide, a target of 3 gives position 0, while 4 to 11 give position 1.
    if (at + advance / 2 > target) break;
    at += advance;
    ++index;
  }
  return index;
}

// Unlike CaretFromX this finds the character that covers x, not the nearest gap: with characters 8
// wide, a target of 7 gives 0 here but 1 there. Past the end it returns the number of code points,
// which is no character's index.
std::size_t WordAtX(Font& font, const Control& c, int x) {
  const int target = x - ContentRect(c).left + c.scrollX;
  std::size_t pos = 0, index = 0;
  int at = 0;
  while (pos < c.text.size()) {
    at += font.Advance(NextCodePoint(c.text, pos));
    if (at > target) break;
    ++index;
  }
  return index;
}

void KeepCaretVisible(Font& font, Control& c) {
  const int width = ContentRect(c).Width();
  const int caretX =
      font.TextWidth(std::string_view(c.text).substr(0, CodePointOffset(c.text, c.caret)));
  // Scrolls just far enough to put the caret on the last visible column: with a width of 100 and
  // the caret at 150, scrollX becomes 51. Moving back to 30 then sets scrollX to 30, the caret at
  // the left edge.
  if (caretX - c.scrollX > width - 1) c.scrollX = caretX - width + 1;
  if (caretX - c.scrollX < 0) c.scrollX = caretX;
  c.scrollX = std::max(0, c.scrollX);
}

void PaintDialog(Canvas& canvas, Dialog& d, bool active) {
  canvas.SetClip(d.rect);
  // The frame fills the whole dialog with the face color, so it must come before the controls.
  // They follow in array order, later ones over earlier ones.
  PaintFrame(canvas, d, active);
  const int enterId = EnterTarget(d);
  const bool focusOnButton =
      d.focus >= 0 && d.controls[static_cast<std::size_t>(d.focus)].IsPushButton();
  for (std::size_t i = 0; i < d.controls.size(); ++i) {
    const Control& c = d.controls[i];
    const Rect r = d.ScreenRect(c);
    const bool focused = static_cast<int>(i) == d.focus;
    // A button held down looks pressed only while pressedInside is set.
    const bool pressed = static_cast<int>(i) == d.pressed && d.pressedInside;
    canvas.SetClip(r.Intersect(d.rect));
    switch (c.kind) {
      case ControlKind::Static:
        PaintStatic(canvas, d, c, r);
        break;
      case ControlKind::Button:
        // The gold ring marks the button that Enter would trigger. While a push button has the
        // focus, the ring appears only if that same button is the Enter target.
        PaintButton(canvas, d, c, r, focused, c.id == enterId && (focusOnButton ? focused : true),
                    pressed);
        break;
      case ControlKind::CheckBox:
        PaintCheckBox(canvas, d, c, r, focused, pressed);
        break;
      case ControlKind::Edit:
        PaintEdit(canvas, d, c, r, focused);
        break;
      case ControlKind::ListBox:
        PaintList(canvas, d, c, r, focused);
        break;
      case ControlKind::Icon:
        DrawMessageBoxIcon(canvas, r.left, r.top, c.icon);
        break;
    }
  }
  // Opens the clip to the whole canvas again, so that later drawing is not confined to the last
  // control.
  canvas.SetClip({0, 0, canvas.Width(), canvas.Height()});
}

}  // namespace platform::kit
