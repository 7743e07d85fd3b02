// The help screen's index, composition, buttons and repeat timer.
#include "shell/HelpScreen.h"

#include "cards/GameServices.h"
#include "platform/Resources.h"
#include "render/Display.h"
#include "shell/ScreenSwitch.h"

// Splits the manual into topics, keeps the table of where the current topic's pages begin, and
// composes the whole screen into the back buffer. A press stores its point and starts the repeat
// timer; the release tests that same stored point again and carries out the action. Page starts
// are not worked out in advance: painting a page through DrawPage shows whether it overflows, and
// that makes the next page known. The page state and the timer are globals, so StartTopic must run
// whenever the topic to be shown changes.
TCHelpScreen* gHelpScreenSelf = nullptr;
render::Point gHelpPoint;
int gHelpPage = 0;
int gHelpPageCount = 0;
std::array<std::size_t, kHelpMaxPages> gHelpPageStarts = {};
std::unique_ptr<render::Surface> gHelpOverlay;
std::uintptr_t gHelpRepeatTimer = 0;
int gHelpRepeated = 0;
int gHelpLastPressed = -1;
int gHelpLastTopic = -1;
int gHelpShownTopic = -1;

namespace {

constexpr int kPageTda = 165;
constexpr int kColumnTda = 169;
constexpr int kPageButtonsTda = 170;
constexpr int kOverlayWidth = 180;
constexpr int kOverlayHeight = 600;
constexpr render::Point kColumnAt{38, 0};
constexpr render::Point kBackButtonAt{263, 530};
constexpr render::Point kNextButtonAt{585, 530};
constexpr int kListTop = 145;
constexpr int kRowHeight = 20;
constexpr int kListRows = 20;

struct Area {
  int code;
  render::Rect rect;  // every edge outside
};
// HitTest and BuildScreen share this table: the second fills the same rectangles in the overlay,
// so moving a button here changes both.
constexpr Area kColumnButtons[] = {
    {kHelpExit, {20, 6, 160, 71}},
    {kHelpPreviousTopic, {20, 81, 160, 145}},
    {kHelpNextTopic, {20, 530, 160, 596}},
};
constexpr render::Rect kPageBackArea{230, 540, 432, 595};
constexpr render::Rect kNextPageArea{552, 540, 757, 595};

// The comparisons are strict: kPageBackArea takes x from 231 to 431, not 230 or 432.
bool Inside(const render::Rect& r, int x, int y) {
  return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

// The column frame shown over frame 0 while a column button is held.
int PressedColumnFrame(int button) {
  switch (button) {
    case kHelpExit:
      return 1;
    case kHelpPreviousTopic:
      return 2;
    case kHelpNextTopic:
      return 3;
    default:
      return 0;
  }
}

void Repaint() { RepaintMainWindow(); }

// The sink given to RenderHelpText. Without a back buffer or a glyph image the glyph is dropped,
// but the renderer still moves its pen, so page breaks come out the same.
void DrawGlyph(bool large, int frame, int x, int y) {
  render::TDAImage* glyphs = large ? gLargeGlyphs.get() : gSmallGlyphs.get();
  if (gBackBuffer && glyphs != nullptr && !glyphs->IsEmpty()) {
    glyphs->DrawFrame(*gBackBuffer, frame, x, y);
  }
}

// A press asks for one later paint as well, which shows the held state.
void Invalidate() { platform::PostMessage(platform::MainWindow(), platform::WmPaint, 0, 0); }

}  // namespace

TCHelpScreen::TCHelpScreen() {
  pageImage.LoadResource(kPageTda);
  columnImage.LoadResource(kColumnTda);
  pageButtonsImage.LoadResource(kPageButtonsTda);
  gHelpScreenSelf = this;
  // The page state outlives a screen, so what an earlier one left is cleared before the first
  // topic's start is stored.
  gHelpPage = gHelpPageCount = 0;
  gHelpPageStarts = {};
  gHelpLastPressed = gHelpLastTopic = gHelpShownTopic = -1;
  const auto bytes = platform::FindResource("TEXT", kHelpTextId);
  if (!bytes.empty()) {
    textLoaded = 1;
    // A view into the resource's bytes, not a copy; lineStarts and topicStarts are offsets into
    // it.
    text = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    HelpIndex index = IndexHelpText(text);
    lineStarts = std::move(index.lineStarts);
    topicStarts = std::move(index.topicStarts);
    unknownTags = index.unknownTags;
    // Page 0 begins at the first heading, which need not be at offset 0.
    if (!topicStarts.empty()) gHelpPageStarts[0] = topicStarts[0];
  }
  // The overlay is made to match the display, or the back buffer when there is no display. With
  // neither, BuildScreen leaves the overlay out.
  const render::Surface* like =
      gDisplay ? static_cast<const render::Surface*>(gDisplay.get()) : gBackBuffer.get();
  gHelpOverlay.reset();
  if (like != nullptr && like->HasPixels()) {
    gHelpOverlay = std::make_unique<render::Surface>();
    gHelpOverlay->CreateCompatible(*like, kOverlayWidth, kOverlayHeight);
  }
  // The manual is checked when it is built; a damaged one is told once, not at every paint.
  if (unknownTags > 0) ShowMessage(kUnknownTagText, "");
}

TCHelpScreen::~TCHelpScreen() {
  // The timer and the overlay belong to the screen that made them last.
  if (gHelpScreenSelf != this) return;
  gHelpScreenSelf = nullptr;
  if (gHelpRepeatTimer != 0) platform::KillTimer(nullptr, gHelpRepeatTimer);
  gHelpRepeatTimer = 0;
  gHelpOverlay.reset();
}

void TCHelpScreen::StartTopic() {
  // Every topic started counts as shown, so only a pick in the list starts one at a release;
  // a click on the text of a later page keeps that page.
  gHelpShownTopic = currentTopic;
  gHelpPage = 0;
  gHelpPageCount = 0;
  gHelpPageStarts = {};
  // With no topic in range the start stays 0, and BuildScreen draws no page text when there are no
  // topics.
  if (currentTopic >= 0 && currentTopic < TopicCount()) {
    gHelpPageStarts[0] = topicStarts[static_cast<std::size_t>(currentTopic)];
  }
}

// Sets only the topic; the page table still belongs to the old one until StartTopic runs, for
// example in a full BuildScreen.
void TCHelpScreen::SelectTopic(int topic) {
  if (topic >= 0 && topic < TopicCount()) currentTopic = topic;
}

// Works from the stored press point, so press and release get the same place. It also has a side
// effect: in the column a point on a list row changes currentTopic and still returns kHelpNone.
int TCHelpScreen::HitTest() {
  const int x = gHelpPoint.x, y = gHelpPoint.y;
  if (x >= 6 && x <= 199) {
    bool onButtonRow = false;
    for (const Area& a : kColumnButtons) {
      if (a.rect.top < y && y < a.rect.bottom) {
        onButtonRow = true;
        if (a.rect.left < x && x < a.rect.right) return a.code;
      }
    }
    // A button's height band shuts out the list over the column's full width. At x 10, y 540 the
    // point misses the button but lies in row 19 (525 to 545), and without this test it would pick
    // that topic.
    if (!onButtonRow) {
      for (int i = 0; i < TopicCount(); ++i) {
        // Row 1 runs from 165 to 185 with both edges outside, so y 170 picks topic 1 and y 165
        // picks nothing.
        if (kListTop + kRowHeight * i < y && y < kListTop + kRowHeight * (i + 1)) currentTopic = i;
      }
    }
    return kHelpNone;
  }
  if (y < 541 || y > 594) return kHelpNone;
  // The page buttons answer under the same conditions under which BuildScreen draws them.
  if (gHelpPage > 0 && Inside(kPageBackArea, x, y)) return kHelpPageBack;
  if (gHelpPage < gHelpPageCount && Inside(kNextPageArea, x, y)) return kHelpNextPage;
  return kHelpNone;
}

HelpRenderResult TCHelpScreen::DrawPage(int mode, std::size_t position, int x0, int y0, int tighten,
                                        int page) {
  const HelpRenderResult result = RenderHelpText(text, position, mode, x0, y0, tighten, DrawGlyph);
  pageEnded = result.pageEnded ? 1 : 0;
  // Page 0 overflowing sets the count to 1 and stores the start of page 1. Page 4 records nothing,
  // which keeps the index inside the table.
  if (result.overflowed && page >= 0 && page < kHelpMaxPages - 1) {
    gHelpPageCount = page + 1;
    gHelpPageStarts[static_cast<std::size_t>(page + 1)] = result.end;
  }
  return result;
}

void TCHelpScreen::DrawTopicList() {
  for (int i = 0; i < TopicCount() && i < kListRows; ++i) {
    const std::size_t start = topicStarts[static_cast<std::size_t>(i)];
    const std::string heading = TopicHeading(text, start);
    // Level 1 headings start at x 5, level 2 headings at 22.
    const int x = 17 * (TopicLevel(text, start) - 1) + 5;
    const int tighten = heading == "French Revolution" ? 2 : 1;
    // The list is drawn from its own copy of the heading, and it never touches the page state.
    RenderHelpText(heading, 0, 0, x, kListTop + kRowHeight * i, tighten, DrawGlyph);
  }
}

// Composes from back to front. The page text must come before the page buttons, because DrawPage
// may raise gHelpPageCount, which decides whether the next-page button appears.
void TCHelpScreen::BuildScreen(int full, int present) {
  if (full != 0) {
    buttonHeld = 0;
    StartTopic();
  }
  if (!gBackBuffer) return;
  render::Surface& target = *gBackBuffer;
  pageImage.DrawFrame(target, 0, 0, 0);
  columnImage.DrawFrame(target, 0, kColumnAt.x, kColumnAt.y);
  if (const int frame = PressedColumnFrame(pressedButton); frame != 0) {
    columnImage.DrawFrame(target, frame, kColumnAt.x, kColumnAt.y);
  }
  if (textLoaded != 0) {
    DrawTopicList();
    // While a button is held the page text is left out, so a repeat step draws the list without
    // laying out a page.
    if (buttonHeld == 0 && TopicCount() > 0) {
      DrawPage(0, gHelpPageStarts[static_cast<std::size_t>(gHelpPage)], kHelpLeftMargin, 20, 0,
               gHelpPage);
    }
  }
  if (gHelpPage > 0) {
    pageButtonsImage.DrawFrame(target, pressedButton == kHelpPageBack ? 1 : 0, kBackButtonAt.x,
                               kBackButtonAt.y);
  }
  if (gHelpPage < gHelpPageCount) {
    pageButtonsImage.DrawFrame(target, pressedButton == kHelpNextPage ? 3 : 2, kNextButtonAt.x,
                               kNextButtonAt.y);
  }
  if (gHelpOverlay) {
    // Rebuilt at each composition, since the current topic's row moves; topic 2 has the row from
    // 185 to 205.
    DimScreen(*gHelpOverlay);
    for (const Area& a : kColumnButtons) {
      render::Rect bright = a.rect;
      gHelpOverlay->Fill(1, &bright);
    }
    if (textLoaded != 0) {
      render::Rect row{0, kListTop + kRowHeight * currentTopic, kOverlayWidth,
                       kListTop + kRowHeight * (currentTopic + 1)};
      gHelpOverlay->Fill(1, &row);
    }
    target.Blit(*gHelpOverlay, 0, 0, 0, 0);
  }
  if (present != 0 && DisplayExists()) PresentToDisplay(target);
}

void TCHelpScreen::OnLButtonDown(int x, int y) {
  gHelpPoint = {x, y};
  // Ends a timer still running from an earlier press, so that its id is not lost when the new one
  // is stored.
  if (gHelpRepeatTimer != 0) platform::KillTimer(nullptr, gHelpRepeatTimer);
  gHelpRepeatTimer = platform::SetTimer(nullptr, 0, kHelpRepeatMs, HelpRepeatTimerProc);
  pressedButton = HitTest();
  if (pressedButton != gHelpLastPressed || currentTopic != gHelpLastTopic) {
    Invalidate();
    Repaint();
    gHelpLastPressed = pressedButton;
    gHelpLastTopic = currentTopic;
  }
  // Set after the immediate repaint, which therefore still draws the page text; the posted paint
  // finds the button held.
  if (pressedButton != kHelpNone) buttonHeld = 1;
}

// The release position is ignored: HitTest uses the press point, so a button acts even when the
// pointer has left it.
void TCHelpScreen::OnLButtonUp(int, int) {
  buttonHeld = 0;
  const int code = HitTest();
  if (gHelpRepeatTimer != 0) platform::KillTimer(nullptr, gHelpRepeatTimer);
  gHelpRepeatTimer = 0;
  switch (code) {
    case kHelpNone:
      if (currentTopic != gHelpShownTopic) StartTopic();
      break;
    case kHelpPreviousTopic:
      if (currentTopic > 0) {
        // If the timer fired, it has already moved the topic. A short click on topic 4 goes to 3
        // here, while a hold with three ticks reaches 1 and the release adds no further step.
        if (gHelpRepeated == 0) --currentTopic;
        StartTopic();
      }
      break;
    case kHelpNextTopic:
      if (currentTopic < TopicCount() - 1) {
        if (gHelpRepeated == 0) ++currentTopic;
        StartTopic();
      }
      break;
    case kHelpPageBack:
      if (gHelpPage > 0) --gHelpPage;
      break;
    case kHelpNextPage:
      if (gHelpPage < gHelpPageCount) ++gHelpPage;
      break;
    case kHelpExit:
      GoBack();
      break;
    default:
      break;
  }
  pressedButton = 0;
  Repaint();
  // Cleared last, because the cases above read it.
  gHelpRepeated = 0;
}

void HelpRepeatTimerProc(platform::Window*, std::uint32_t, std::uintptr_t, std::uint32_t) {
  // Set before the checks, so a tick that cannot step still counts as a repeat.
  gHelpRepeated = 1;
  TCHelpScreen* self = gHelpScreenSelf;
  if (self == nullptr || self->buttonHeld == 0) return;
  if (self->pressedButton == kHelpPreviousTopic && self->currentTopic > 0) {
    --self->currentTopic;
  } else if (self->pressedButton == kHelpNextTopic && self->currentTopic < self->TopicCount() - 1) {
    ++self->currentTopic;
  } else {
    return;
  }
  self->StartTopic();
  Repaint();
}

void SelectHelpTopic(int topic) {
  if (auto* help = dynamic_cast<TCHelpScreen*>(gHelpScreen.get())) help->SelectTopic(topic);
}
