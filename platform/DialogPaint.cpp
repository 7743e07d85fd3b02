// Drawing of dialogs in the classic grey look: the frame with its caption bar and close box,
// push buttons (the default one with its dark border), check boxes, static text, edit fields,
// list boxes and scroll bars.
#include <algorithm>

#include "platform/DialogInternal.h"

namespace platform::kit {
namespace {

using namespace classic;

void DrawArrow(Canvas& canvas, const Rect& r, bool up, Color color) {
  const int cx = r.left + (r.Width() - 1) / 2;
  const int cy = r.top + r.Height() / 2;
  for (int i = 0; i < 4; ++i) {
    const int y = up ? cy - 2 + i : cy + 1 - i;
    canvas.HLine(cx - i, cx + i + 1, y, color);
  }
}

void DrawButtonFace(Canvas& canvas, const Rect& r, bool pressed, bool isDefault) {
  canvas.Fill(r, kFace);
  Rect inner = r;
  if (isDefault) {
    canvas.Edge(r, kDarkShadow, kDarkShadow);
    inner = r.Inset(1);
  }
  if (pressed) {
    canvas.Edge(inner, kShadow, kShadow);
  } else {
    canvas.RaisedEdge(inner);
  }
}

void DrawScrollBar(Canvas& canvas, const ScrollGeometry& g, int dx, int dy, bool enabled) {
  const Rect track = g.track.Offset(dx, dy);
  // The track is the classic dither of white and face grey.
  for (int y = track.top; y < track.bottom; ++y) {
    for (int x = track.left; x < track.right; ++x) {
      canvas.Pixel(x, y, ((x + y) & 1) ? kHighlight : kFace);
    }
  }
  const Color arrow = enabled && g.total > g.visible ? kText : kGrayText;
  for (const Rect& b : {g.up.Offset(dx, dy), g.down.Offset(dx, dy)}) {
    DrawButtonFace(canvas, b, false, false);
  }
  DrawArrow(canvas, g.up.Offset(dx, dy), true, arrow);
  DrawArrow(canvas, g.down.Offset(dx, dy), false, arrow);
  if (g.total > g.visible && enabled) DrawButtonFace(canvas, g.thumb.Offset(dx, dy), false, false);
}

void DrawEtched(Canvas& canvas, Font& font, int x, int y, std::string_view line, bool prefix) {
  DrawLine(canvas, font, x + 1, y + 1, line, kHighlight, prefix);
  DrawLine(canvas, font, x, y, line, kShadow, prefix);
}

void PaintStatic(Canvas& canvas, Dialog& d, const Control& c, const Rect& r) {
  Font& font = *d.font;
  const bool prefix = !(c.style & CsNoPrefix);
  Rect text = r;
  if (c.style & CsSunken) {
    canvas.SunkenEdge(r);
    text = {r.left + 4, r.top + 2, r.right - 2, r.bottom - 2};
  }
  canvas.SetClip(text.Intersect(d.rect));
  int y = text.top + ((c.style & CsSunken) ? std::max(0, (text.Height() - font.Height()) / 2) : 0);
  const auto lines = (c.style & CsSunken) ? std::vector<std::string>{c.text}
                                          : WrapText(font, c.text, text.Width(), prefix);
  for (const std::string& line : lines) {
    const int w = LineWidth(font, line, prefix);
    int x = text.left;
    if (c.style & CsCenter) x = text.left + (text.Width() - w) / 2;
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
  DrawButtonFace(canvas, r, pressed, isDefault);
  const int w = LineWidth(font, c.text, true);
  const int x = r.left + (r.Width() - w) / 2 + (pressed ? 1 : 0);
  const int y = r.top + (r.Height() - font.Height()) / 2 + (pressed ? 1 : 0);
  canvas.SetClip(r.Inset(2).Intersect(d.rect));
  if (c.enabled) {
    DrawLine(canvas, font, x, y, c.text, kText, true);
  } else {
    DrawEtched(canvas, font, x, y, c.text, true);
  }
  if (focused) canvas.FocusRect(r.Inset(isDefault ? 4 : 3), kText);
}

void PaintCheckBox(Canvas& canvas, Dialog& d, const Control& c, const Rect& r, bool focused,
                   bool pressed) {
  Font& font = *d.font;
  const int boxTop = r.top + (r.Height() - 13) / 2;
  const Rect box{r.left, boxTop, r.left + 13, boxTop + 13};
  canvas.Fill(box.Inset(2), pressed || !c.enabled ? kFace : kWindow);
  canvas.SunkenEdge(box);
  if (c.checked) {
    const Color mark = c.enabled ? kText : kGrayText;
    // The classic check mark: a short stroke down and a long one up, three pixels thick.
    static constexpr int kTops[7] = {5, 6, 7, 6, 5, 4, 3};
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
  canvas.SetClip(d.rect);
  if (focused) canvas.FocusRect({x - 1, y - 1, end + 1, y + font.Height() + 1}, kText);
}

void PaintEdit(Canvas& canvas, Dialog& d, const Control& c, const Rect& r, bool focused) {
  Font& font = *d.font;
  const bool gray = !c.enabled;
  canvas.Fill(r.Inset(2), gray ? kFace : kWindow);
  canvas.SunkenEdge(r);
  const Rect content = ContentRect(c).Offset(r.left - c.rect.left, r.top - c.rect.top);
  const Color ink = gray ? kGrayText : kText;
  if (c.style & CsMultiline) {
    canvas.SetClip(content.Intersect(d.rect));
    const auto lines = EditLines(font, c);
    int y = content.top;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, c.topLine)); i < lines.size(); ++i) {
      if (y >= content.bottom) break;
      DrawLine(canvas, font, content.left, y, lines[i], ink, false);
      y += font.Height();
    }
    canvas.SetClip(d.rect);
    if (c.style & CsVScroll) {
      DrawScrollBar(canvas, Scroll(font, c), r.left - c.rect.left, r.top - c.rect.top, c.enabled);
    }
    return;
  }
  canvas.SetClip(content.Intersect(d.rect));
  const int y = content.top + (content.Height() - font.Height()) / 2;
  const int x = content.left - c.scrollX;
  if (focused && c.allSelected && !c.text.empty()) {
    const int w = font.TextWidth(c.text);
    canvas.Fill({x, y, x + w, y + font.Height()}, kSelection);
    font.Draw(canvas, x, y, c.text, kSelectionText);
  } else {
    font.Draw(canvas, x, y, c.text, ink);
  }
  if (focused && !c.allSelected) {
    const int caretX =
        x + font.TextWidth(std::string_view(c.text).substr(0, CodePointOffset(c.text, c.caret)));
    canvas.VLine(caretX, y, y + font.Height(), kText);
  }
  canvas.SetClip(d.rect);
}

void PaintList(Canvas& canvas, Dialog& d, const Control& c, const Rect& r, bool focused) {
  Font& font = *d.font;
  canvas.Fill(r.Inset(2), kWindow);
  canvas.SunkenEdge(r);
  const Rect content = ContentRect(c).Offset(r.left - c.rect.left, r.top - c.rect.top);
  canvas.SetClip(content.Intersect(d.rect));
  int y = content.top;
  for (int i = std::max(0, c.topLine); i < static_cast<int>(c.items.size()); ++i) {
    if (y >= content.bottom) break;
    const Rect row{content.left, y, content.right, y + font.Height()};
    const bool selected = i == c.selection;
    if (selected) canvas.Fill(row, focused ? kSelection : kFace);
    font.Draw(canvas, row.left + 2, y, c.items[static_cast<std::size_t>(i)],
              selected && focused ? kSelectionText : kText);
    if (selected && focused) canvas.FocusRect(row, kHighlight);
    y += font.Height();
  }
  canvas.SetClip(d.rect);
  const ScrollGeometry g = Scroll(font, c);
  if (g.shown) DrawScrollBar(canvas, g, r.left - c.rect.left, r.top - c.rect.top, c.enabled);
}

void PaintFrame(Canvas& canvas, Dialog& d, bool active) {
  const Rect& r = d.rect;
  canvas.Fill(r, kFace);
  canvas.RaisedEdge(r);
  const Rect bar = d.CaptionRect();
  // The caption's gradient from dark to light blue.
  for (int x = bar.left; x < bar.right; ++x) {
    const int t = bar.Width() > 1 ? (x - bar.left) * 255 / (bar.Width() - 1) : 0;
    auto mix = [t](unsigned a, unsigned b) {
      return static_cast<unsigned>((static_cast<int>(a) * (255 - t) + static_cast<int>(b) * t) /
                                   255);
    };
    // A dialog below the topmost one shows the grey caption of an inactive window.
    const Color from = active ? kCaptionStart : kInactiveCaptionStart;
    const Color to = active ? kCaptionEnd : kInactiveCaptionEnd;
    canvas.VLine(x, bar.top, bar.bottom,
                 Rgb(mix(from >> 16 & 255, to >> 16 & 255), mix(from >> 8 & 255, to >> 8 & 255),
                     mix(from & 255, to & 255)));
  }
  Font& captionFont = *d.captionFont;
  const Rect textRoom{bar.left + 3, bar.top, (d.closeBox ? d.CloseBoxRect().left : bar.right) - 2,
                      bar.bottom};
  canvas.SetClip(textRoom.Intersect(d.rect));
  captionFont.Draw(canvas, textRoom.left, bar.top + (bar.Height() - captionFont.Height()) / 2,
                   d.caption, active ? kCaptionText : kInactiveCaptionText);
  canvas.SetClip(d.rect);
  if (d.closeBox) {
    const Rect box = d.CloseBoxRect();
    const bool pressed = d.closePressed;
    DrawButtonFace(canvas, box, pressed, false);
    // The cross: two diagonals two pixels wide.
    const int ox = box.left + 4 + (pressed ? 1 : 0), oy = box.top + 3 + (pressed ? 1 : 0);
    for (int i = 0; i < 7; ++i) {
      canvas.HLine(ox + i, ox + i + 2, oy + i, kText);
      canvas.HLine(ox + 6 - i, ox + 8 - i, oy + i, kText);
    }
  }
}

}  // namespace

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
  return WrapText(font, c.text, ContentRect(c).Width(), false);
}

int LineCount(Font& font, const Control& c) {
  if (c.kind == ControlKind::ListBox) return static_cast<int>(c.items.size());
  return static_cast<int>(EditLines(font, c).size());
}

int VisibleLines(Font& font, const Control& c) {
  return std::max(1, ContentRect(c).Height() / std::max(1, font.Height()));
}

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
  const int arrow = std::min(kScrollBarWidth, g.bar.Height() / 2);
  g.up = {g.bar.left, g.bar.top, g.bar.right, g.bar.top + arrow};
  g.down = {g.bar.left, g.bar.bottom - arrow, g.bar.right, g.bar.bottom};
  g.track = {g.bar.left, g.up.bottom, g.bar.right, g.down.top};
  const int range = std::max(0, g.total - g.visible);
  if (range > 0 && g.track.Height() > 8) {
    const int length = std::max(8, g.track.Height() * g.visible / g.total);
    const int top =
        g.track.top + (g.track.Height() - length) * std::clamp(c.topLine, 0, range) / range;
    g.thumb = {g.bar.left, top, g.bar.right, top + length};
  }
  return g;
}

void ClampScroll(Font& font, Control& c) {
  const int range = std::max(0, LineCount(font, c) - VisibleLines(font, c));
  c.topLine = std::clamp(c.topLine, 0, range);
}

std::size_t CaretFromX(Font& font, const Control& c, int x) {
  const int target = x - ContentRect(c).left + c.scrollX;
  std::size_t pos = 0, index = 0;
  int at = 0;
  while (pos < c.text.size()) {
    const int advance = font.Advance(NextCodePoint(c.text, pos));
    if (at + advance / 2 > target) break;
    at += advance;
    ++index;
  }
  return index;
}

void KeepCaretVisible(Font& font, Control& c) {
  const int width = ContentRect(c).Width();
  const int caretX =
      font.TextWidth(std::string_view(c.text).substr(0, CodePointOffset(c.text, c.caret)));
  if (caretX - c.scrollX > width - 1) c.scrollX = caretX - width + 1;
  if (caretX - c.scrollX < 0) c.scrollX = caretX;
  c.scrollX = std::max(0, c.scrollX);
}

void PaintDialog(Canvas& canvas, Dialog& d, bool active) {
  canvas.SetClip(d.rect);
  PaintFrame(canvas, d, active);
  const int enterId = EnterTarget(d);
  const bool focusOnButton =
      d.focus >= 0 && d.controls[static_cast<std::size_t>(d.focus)].IsPushButton();
  for (std::size_t i = 0; i < d.controls.size(); ++i) {
    const Control& c = d.controls[i];
    const Rect r = d.ScreenRect(c);
    const bool focused = static_cast<int>(i) == d.focus;
    const bool pressed = static_cast<int>(i) == d.pressed && d.pressedInside;
    canvas.SetClip(r.Intersect(d.rect));
    switch (c.kind) {
      case ControlKind::Static:
        PaintStatic(canvas, d, c, r);
        break;
      case ControlKind::Button:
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
  canvas.SetClip({0, 0, canvas.Width(), canvas.Height()});
}

}  // namespace platform::kit
