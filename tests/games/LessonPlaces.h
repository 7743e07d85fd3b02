// Where each lesson's pile labels belong, worked out from the piles' bounds as the lessons lay
// them out, and the pixels a drawn text covers: shared by the lesson layout table and the
// lesson pictures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/GameKit.h"
#include "cards/GameServices.h"

namespace lessonplaces {

inline TCRect BoxOf(const TCCardGame& game, PileId id) {
  const TCPile* pile = game.PileFromId(id);
  return pile == nullptr ? TCRect{} : TCCardGame::PlaceOf(*pile);
}
inline int Middle(const TCRect& r) { return (r.top + r.bottom) / 2; }
inline int CentreOf(const TCCardGame& game, PileId first, PileId last) {
  return (BoxOf(game, first).left + BoxOf(game, last).right) / 2;
}
inline constexpr PileId T(int i) { return TableauId(i); }
inline constexpr PileId F(int i) { return FoundationId(i); }

// Where a label's text is centred and where its top lies.
struct LabelPlace {
  std::string text;
  int x = 0;
  int y = 0;
};
// "centred over the piles from first to last, 17 above the first one's middle"
inline LabelPlace OverRow(const TCCardGame& g, std::string text, PileId first, PileId last) {
  return {std::move(text), CentreOf(g, first, last), Middle(BoxOf(g, first)) - 17};
}
inline LabelPlace Over(const TCCardGame& g, std::string text, PileId pile) {
  return OverRow(g, std::move(text), pile, pile);
}

inline std::vector<LabelPlace> KlondikeLabels(const TCCardGame& g) {
  return {Over(g, "Draw", kPileStock), OverRow(g, "Foundation", F(0), F(3)),
          OverRow(g, "Tableau", T(0), T(6))};
}
inline std::vector<LabelPlace> CanfieldLabels(const TCCardGame& g) {
  return {Over(g, "Draw", kPileStock),
          Over(g, "Reserve", kPileReserve),
          OverRow(g, "Foundation", F(0), F(3)),
          {"Tableau", CentreOf(g, T(0), T(3)), BoxOf(g, T(0)).top + 35}};
}
inline std::vector<LabelPlace> PyramidLabels(const TCCardGame& g) {
  LabelPlace foundation = Over(g, "Foundation", kPileFoundation);
  foundation.x -= 10;
  return {Over(g, "Draw", kPileStock), foundation, {"Tableau", 400, 35}};
}
inline std::vector<LabelPlace> YukonLabels(const TCCardGame& g) {
  return {OverRow(g, "Foundation", F(0), F(3)),
          {"Tableau", CentreOf(g, T(0), T(6)), BoxOf(g, T(0)).top + 35}};
}
inline std::vector<LabelPlace> GolfLabels(const TCCardGame& g) {
  return {Over(g, "Draw", kPileStock),
          {"Discard", 400, Middle(BoxOf(g, kPileWaste)) - 17},
          {"Tableau", 400, BoxOf(g, T(0)).top + 35}};
}
inline std::vector<LabelPlace> FreecellLabels(const TCCardGame& g) {
  return {OverRow(g, "Deposit", kPileWaste, kPileWaste + 3),
          OverRow(g, "Foundation", F(0), F(3)),
          {"Tableau", CentreOf(g, T(0), T(7)), BoxOf(g, T(0)).top + 35}};
}
inline std::vector<LabelPlace> SpideretteLabels(const TCCardGame& g) {
  return {Over(g, "Draw", kPileStock),
          Over(g, "Foundation", F(0)),
          {"Tableau", CentreOf(g, T(0), T(6)), BoxOf(g, T(0)).top + 35}};
}
inline std::vector<LabelPlace> EagleWingLabels(const TCCardGame& g) {
  return {Over(g, "Draw", kPileStock),
          Over(g, "Talon", kPileReserve),
          OverRow(g, "Foundation", F(0), F(3)),
          {"Tableau", CentreOf(g, T(0), T(7)), BoxOf(g, T(3)).top + 35}};
}
inline std::vector<LabelPlace> PerpetualMotionLabels(const TCCardGame& g) {
  // Under the tableau pile with the most cards, the leftmost of equals.
  int most = 0;
  for (int i = 1; i < 4; ++i) {
    if (g.PileFromId(T(i))->Count() > g.PileFromId(T(most))->Count()) most = i;
  }
  const TCRect draw = BoxOf(g, kPileStock);
  return {{"Draw", (draw.left + draw.right) / 2, Middle(draw) + 18},
          Over(g, "Discard", kPileWaste),
          {"Tableau", CentreOf(g, T(0), T(3)), BoxOf(g, T(most)).bottom + 5}};
}
inline std::vector<LabelPlace> FrenchRevolutionLabels(const TCCardGame& g) {
  return {Over(g, "Draw", kPileStock), OverRow(g, "Foundation", F(0), F(3)), {"Tableau", 400, 283}};
}

// The pixels a drawn text actually covers: the text drawn alone from its rectangle's corner onto
// a blank surface, and the box of every pixel that changed.
inline TCRect InkOf(const LessonText& t) {
  static render::Surface scratch;
  if (scratch.width == 0) scratch.CreateCompatible(*gBackBuffer, 800, 600);
  constexpr int kBlank = 0x1234;
  TCRect area = t.box;
  area.right = std::min(area.right + 40, 800);  // a glyph may reach past its advance
  scratch.Fill(kBlank, &area);
  TCGame::DrawText(scratch, (t.label ? gLargeGlyphs : gSmallGlyphs).get(), t.text.c_str(),
                   t.box.left, t.box.top, 0, 0);
  TCRect ink{800, 600, 0, 0};
  for (int y = area.top; y < std::min(area.bottom, 600); ++y) {
    for (int x = std::max(area.left, 0); x < area.right; ++x) {
      if (static_cast<int>(scratch.ReadPixel(x, y)) == kBlank) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
             std::max(ink.bottom, y + 1)};
    }
  }
  return ink;
}

// Whether every glyph pixel of each text the lesson step drew shows on the back buffer where
// its rectangle says: the text drawn alone from the rectangle's corner, compared pixel by pixel.
inline ::testing::AssertionResult TextsShowWhereTheySay(const std::vector<LessonText>& texts) {
  static render::Surface alone;
  if (alone.width == 0) alone.CreateCompatible(*gBackBuffer, 800, 600);
  constexpr int kBlank = 0x1234;
  for (const LessonText& t : texts) {
    TCRect area = t.box;
    area.right = std::min(area.right + 40, 800);
    alone.Fill(kBlank, &area);
    TCGame::DrawText(alone, (t.label ? gLargeGlyphs : gSmallGlyphs).get(), t.text.c_str(),
                     t.box.left, t.box.top, 0, 0);
    int glyphPixels = 0;
    for (int y = area.top; y < std::min(area.bottom, 600); ++y) {
      for (int x = std::max(area.left, 0); x < area.right; ++x) {
        const std::uint32_t want = alone.ReadPixel(x, y);
        if (static_cast<int>(want) == kBlank) continue;
        ++glyphPixels;
        if (gBackBuffer->ReadPixel(x, y) != want) {
          return ::testing::AssertionFailure()
                 << "\"" << t.text << "\" is not drawn at (" << t.box.left << ", " << t.box.top
                 << "): pixel (" << x << ", " << y << ") differs";
        }
      }
    }
    if (glyphPixels == 0) return ::testing::AssertionFailure() << "\"" << t.text << "\" has no ink";
  }
  return ::testing::AssertionSuccess();
}

// Whether the labels a step drew are the expected ones at their places (centred on x, top at
// y; a centred text that would start off the table starts at its left edge).
inline ::testing::AssertionResult LabelsAt(const std::vector<LessonText>& texts,
                                           const std::vector<LabelPlace>& expected) {
  std::vector<const LessonText*> labels;
  for (const LessonText& t : texts) {
    if (t.label) labels.push_back(&t);
  }
  if (labels.size() != expected.size()) {
    return ::testing::AssertionFailure() << labels.size() << " labels, not " << expected.size();
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const LessonText& got = *labels[i];
    const LabelPlace& want = expected[i];
    int left = want.x - got.box.Width() / 2;
    if (left < 0 || left > 800) left = 0;
    if (got.text != want.text || got.box.left != left || got.box.top != want.y) {
      return ::testing::AssertionFailure()
             << "\"" << got.text << "\" at (" << got.box.left << ", " << got.box.top << "), not \""
             << want.text << "\" at (" << left << ", " << want.y << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace lessonplaces
