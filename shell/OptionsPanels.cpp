// The options screen's panels: each game's options, the sound switches, the card decks with
// the list of decks, and the top-ten table; each drawn and pressed from one table.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "render/Display.h"
#include "shell/Application.h"
#include "shell/OptionsScreen.h"
#include "shell/ScreenSwitch.h"

// Pairs a drawing routine with a hit routine for each panel: the first paints onto the back
// buffer, the second tests gOptionsPoint against the same rectangles. The hit routines paint
// nothing; they change gPrefs, the effect switches, the deck or the score table, and the next
// drawing reads the result back. Two fields steer what is on show: panel moves between the game
// options and the scores, and deckListMode marks the deck list as open. A change that affects a
// game in progress only sets restartPending on it; nothing is restarted here.
const char* const kBuiltInDeckNames[kBuiltInDeckNameCount] = {
    "Swimsuit Deck 1", "Swimsuit Deck 2", "Swimsuit Deck 3", "Swimsuit Deck 4",
    "Swimsuit Deck 5", "Swimsuit Deck 6", "Swimsuit Deck 7", "Vellora Face Cards",
};

namespace {

constexpr int kCentre = kGlyphTextCentre;
constexpr int kTitleX = 492;

// Left and top are inside, right and bottom are not: a box from 264 to 293 takes x from 264 to
// 292. Rectangles that share an edge therefore never both claim a point.
bool Inside(const render::Rect& r, render::Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void Text(const char* text, int x, int y, int flags = 0) {
  TCGame::DrawText(*gBackBuffer, gSmallGlyphs.get(), text, x, y, flags, 0);
}

// The game the screen acts on: the live one, when there is one.
TCGame* Game() { return gCurrentGame.get(); }
int LiveGameId() { return gCurrentGame != nullptr ? gCurrentGame->gameId : GameNone; }

// Only flags the live game, so the player can go on changing options before the restart happens.
// Without a live game there is nothing to flag, and the new preferences simply stand.
void MarkRestart() {
  if (TCGame* game = Game()) game->restartPending = 1;
}

// ---- Game options ----------------------------------------------------------------------------

enum class Kind { Box, Option, TalonDown, TalonUp };
// Names a preference instead of pointing to it, so the tables can stay constexpr and be shared
// between games; FieldOf finds the storage for the game in hand.
enum class Field { Variant, Scoring, Redraw, Talon };

// One clickable control. Its position serves both the drawing and, through HitRect, the press, so
// moving x or y moves both together.
struct Control {
  int code;
  Kind kind;
  Field field;
  int value;  // the option's value; unused for boxes and arrows
  int x, y;   // the button; its label at (x, y + 5)
  const char* label;
  bool restarts;
};

// Eagle Wing fills all five places, so a sixth control for a game needs this raised first.
constexpr int kMaxControls = 5;
// Only the first count entries of controls are real; the rest are zero-filled and would pass for a
// box at (0, 0), so loops must stop at count.
struct GameOptions {
  const char* title;
  Control controls[kMaxControls];
  int count;
  const char* note1;
  const char* note2;
};

// Shared by Klondike and Canfield. The entries name only a field and a value, and FieldOf keeps
// the two games' settings apart.
constexpr Control kDrawAndScoring[4] = {
    {3, Kind::Option, Field::Variant, 0, 264, 238, "  Draw One", true},
    {4, Kind::Option, Field::Variant, 1, 504, 238, "  Draw Three", true},
    {5, Kind::Option, Field::Scoring, 0, 264, 289, "  Standard Scoring", true},
    {6, Kind::Option, Field::Scoring, 1, 504, 289, "  Vegas Scoring", true},
};
constexpr const char* kDrawNote1 = "NOTE: Changing the Draw, Scoring or Tutorial";
constexpr const char* kDrawNote2 = "will make Resume re-start your game.";
constexpr const char* kTutorialNote1 = "NOTE: Selecting Tutorial will make";
constexpr const char* kTutorialNote2 = "Resume re-start your game.";

// Has no label of its own: the digits for the three buttons are drawn as one text line by
// DrawGameOptionsPanel, so changing x here means adjusting that text too.
constexpr Control Redeal(int code, int value, int x) {
  return {code, Kind::Option, Field::Redraw, value, x, 238, nullptr, true};
}

// By game id - 1.
constexpr GameOptions kGameOptions[kGameCount] = {
    {"Klondike Options",
     {kDrawAndScoring[0], kDrawAndScoring[1], kDrawAndScoring[2], kDrawAndScoring[3]},
     4,
     kDrawNote1,
     kDrawNote2},
    {"Canfield Options",
     {kDrawAndScoring[0], kDrawAndScoring[1], kDrawAndScoring[2], kDrawAndScoring[3]},
     4,
     kDrawNote1,
     kDrawNote2},
    {"Pyramid Options", {}, 0, kTutorialNote1, kTutorialNote2},
    {"Yukon Options",
     {{3, Kind::Box, Field::Variant, 0, 264, 238, "  Russian Rules", true}},
     1,
     "NOTE: Selecting Tutorial or Russian Rules",
     "will make Resume re-start your game."},
    {"Golf Options",
     {{3, Kind::Box, Field::Variant, 0, 264, 238, "  Clear Scorecard", true}},
     1,
     "NOTE: Selecting Tutorial or Clear Scorecard",
     "will make Resume re-start your game."},
    {"Freecell Options",
     {{3, Kind::Box, Field::Variant, 0, 264, 238, "  Expert Move", false}},
     1,
     kTutorialNote1,
     kTutorialNote2},
    {"Spiderette Options",
     {{3, Kind::Option, Field::Variant, 0, 264, 238, "  Baby Spiderette", true},
      {4, Kind::Option, Field::Variant, 1, 504, 238, "  Full Spiderette", true}},
     2,
     "NOTE: Selecting Full or Baby, or Tutorial will make",
     "Resume re-start your game."},
    {"Eagle Wing Options",
     {Redeal(3, 0, 388),
      Redeal(4, 1, 471),
      Redeal(5, 2, 544),
      {6, Kind::TalonDown, Field::Talon, 0, 453, 343, nullptr, true},
      {7, Kind::TalonUp, Field::Talon, 0, 510, 343, nullptr, true}},
     5,
     "NOTE: Changing the Re-deals, Talon or Tutorial",
     "will make Resume re-start your game."},
    {"Perpetual Motion Options", {}, 0, kTutorialNote1, kTutorialNote2},
    {"French Revolution Options",
     {Redeal(3, 0, 388), Redeal(4, 1, 471), Redeal(5, 2, 544)},
     3,
     "NOTE: Changing the Re-deals or selecting",
     "Tutorial make Resume re-start your game."},
};

// The arrows move the talon by two, so from 13 the sizes run 13, 15, 17, 19, 21.
constexpr int kTalonMin = 13;
constexpr int kTalonMax = 21;

// Guards the indexing by game: kGameOptions[t - 1], Tutorial[t] and Variant[t] are reached only
// after this test. It relies on the game ids being consecutive from Klondike to French Revolution.
bool IsGame(int t) { return t >= GameKlondike && t <= GameFrenchRevolution; }

// Returns a reference into gPrefs, so a press writes straight to the preference that the drawing
// reads. Scoring and Redraw each know two games and treat any other id as the second one; a table
// entry using them for a further game needs a new case here.
std::int32_t& FieldOf(Field field, int t) {
  switch (field) {
    case Field::Scoring:
      return t == GameKlondike ? gPrefs.KlondikeScoring : gPrefs.CanfieldScoring;
    case Field::Redraw:
      return t == GameEagleWing ? gPrefs.EaglewingRedraw : gPrefs.FrenchRedraw;
    case Field::Talon:
      return gPrefs.EaglewingTalon;
    case Field::Variant:
    default:
      return gPrefs.Variant[t];
  }
}

// Matches the size of the button, not its label: 29 wide and 24 high, or 19 high for a talon
// arrow. A click on the label text does nothing.
render::Rect HitRect(const Control& c) {
  const bool arrow = c.kind == Kind::TalonDown || c.kind == Kind::TalonUp;
  return {c.x, c.y, c.x + 29, c.y + (arrow ? 19 : 24)};
}

// Vegas scoring of Klondike and Canfield keeps no top-ten table of its own.
bool VegasScoring(int t) {
  return (t == GameKlondike && gPrefs.KlondikeScoring == 1) ||
         (t == GameCanfield && gPrefs.CanfieldScoring == 1);
}

constexpr render::Rect kAutothrowBox{264, 180, 293, 204};
constexpr render::Rect kHintsBox{455, 180, 484, 204};
constexpr render::Rect kTutorialBox{575, 180, 604, 204};
// Occupies the same place as kBackButton. The two belong to different panels, so the current panel
// decides which one a press means.
constexpr render::Rect kTopTenButton{614, 417, 698, 453};
constexpr render::Rect kClearButton{286, 417, 370, 453};
constexpr render::Rect kBackButton{614, 417, 698, 453};

// Reduces any nonzero preference to 1, which makes it usable as a frame number and lets ^ 1 flip
// it properly: 5 becomes 1 and then 0, where 5 ^ 1 alone would give 4, still on.
int Flag(std::int32_t value) { return value != 0 ? 1 : 0; }

// ---- Sound panel -----------------------------------------------------------------------------

struct SoundBox {
  const char* label;  // null: a switch with an area but no box
  int x, y, bottom;
};
constexpr SoundBox kSoundBoxes[kSoundEffectCount] = {
    {"  Deal Card", 270, 180, 204}, {"  Flip Card", 270, 212, 236},
    {"  Draw Card", 270, 244, 268}, {"  Select Card", 270, 276, 300},
    {"  Drop Card", 270, 308, 332}, {"  Undo", 270, 340, 364},
    {"  Win Game", 500, 180, 204},  {"  Select Game", 500, 212, 236},
    {"  Lose Game", 500, 244, 268}, {"  Golf Swing", 500, 276, 300},
    {"  Golf Win", 500, 308, 332},  {"  Drag Back", 500, 340, 364},
    {"  Tick-Tock", 270, 372, 386}, {nullptr, 500, 372, 386},
};
constexpr render::Rect kEnableAll{292, 98, 396, 153};
constexpr render::Rect kDisableAll{515, 98, 619, 153};

// ---- Deck panel ------------------------------------------------------------------------------

constexpr int kFaceW = 44;
constexpr int kFaceH = 66;
constexpr int kBackW = 88;
constexpr int kBackH = 132;
constexpr int kOutlineColour = 250;

// For codes 6 to 10 the rectangles repeat the layout that DrawDeckPanel computes: slot i starts at
// 214 + 116 * i and is 88 by 132, so code 8 is slot 2, from 446 to 534. Change both together.
struct DeckArea {
  int code;
  render::Rect rect;
};
constexpr DeckArea kDeckAreas[] = {
    {0, {210, 482, 265, 518}}, {1, {717, 482, 772, 518}},  {2, {323, 167, 345, 185}},
    {3, {449, 167, 471, 185}}, {4, {519, 167, 541, 185}},  {5, {645, 167, 667, 185}},
    {6, {214, 358, 302, 490}}, {7, {330, 358, 418, 490}},  {8, {446, 358, 534, 490}},
    {9, {562, 358, 650, 490}}, {10, {678, 358, 766, 490}},
};
constexpr render::Rect kDeckNameBox{215, 493, 773, 521};
constexpr render::Rect kDeckListBox{207, 21, 777, 516};
constexpr int kDeckTextFlags = render::kTextCentre | render::kTextMiddle;

// The preference may hold any number, while the panel has four backs; out-of-range values count as
// the nearest end.
int ClampedBack() { return std::clamp(gPrefs.CardBack, 0, 3); }

// Each built-in name ends in a line break and lastLine has none, so a line's index equals the
// deck's index in kBuiltInDeckNames, and the index after the last name is the entry for loading
// from disk.
std::string DeckList(const char* lastLine) {
  std::string text;
  for (const char* name : kBuiltInDeckNames) text += std::string(name) + "\n";
  return text + lastLine;
}

// Cuts a long path to 259 characters so that the closing zero fits in the 260-byte field.
void CopyPath(char (&field)[260], const std::string& path) {
  const std::size_t n = std::min(path.size(), sizeof field - 1);
  std::memcpy(field, path.data(), n);
  field[n] = '\0';
}

// Gives a working copy of the deck preferences. The deck code may alter it freely, and nothing
// reaches gPrefs until KeepChoice, so giving up halfway leaves the preferences as they were.
DeckChoice CurrentChoice() {
  return {ClampedBack(), gPrefs.CurrentDeck, gPrefs.DeckPath, gPrefs.DeckStartPath};
}

void KeepChoice(const DeckChoice& choice) {
  gPrefs.CardBack = choice.cardBack;
  gPrefs.CurrentDeck = choice.currentDeck;
  CopyPath(gPrefs.DeckPath, choice.deckPath);
  CopyPath(gPrefs.DeckStartPath, choice.deckStartPath);
}

}  // namespace

// ---- Game options ----------------------------------------------------------------------------

void TCOptionsScreen::DrawGameOptionsPanel(int t) {
  render::Surface& target = *gBackBuffer;
  // Tutorial[t] may be read only for a real game id; for another t the box is drawn empty.
  const int tutorial = IsGame(t) ? Flag(gPrefs.Tutorial[t]) : 0;
  Text("  AutoThrow", 264, 185);
  Text("  Hints", 455, 185);
  Text("  Tutorial Mode", 575, 185);
  gCheckImage.DrawFrame(target, Flag(gPrefs.Autothrow), 264, 180);
  gCheckImage.DrawFrame(target, Flag(gPrefs.Hints), 455, 180);
  gCheckImage.DrawFrame(target, tutorial, 575, 180);

  char line[64];
  // The score and time shown are those of the game in progress, so the dollar sign and the word
  // Moves follow the live game, not the panel's t.
  const int live = LiveGameId();
  const bool money = (live == GameKlondike && gPrefs.KlondikeScoring == 1) ||
                     (live == GameCanfield && gPrefs.CanfieldScoring == 1);
  const int score = gScoreKeeper.Score(-1);
  if (live == GameFreecell) {
    std::snprintf(line, sizeof line, "Moves: %d", score);
  } else {
    std::snprintf(line, sizeof line, money ? "Score: $%d" : "Score: %d", score);
  }
  Text(line, 246, 422);
  // A negative time is shown as 00:00. Minutes are not split into hours: 3725 seconds appears as
  // 62:05.
  const int seconds = std::max(0, gScoreKeeper.Time(-1));
  std::snprintf(line, sizeof line, "Time: %02d:%02d", seconds / 60, seconds % 60);
  Text(line, 410, 422);

  // Without a real game there is no entry in kGameOptions, so only the common switches, score and
  // time are drawn.
  if (!IsGame(t)) return;
  // GameOptionsHit makes the same test, so the button cannot be pressed while it is hidden.
  if (!VegasScoring(t)) {
    gScoreButtonsImage.DrawFrame(target, PressedOn(kTopTenButton) ? 5 : 4, kTopTenButton.left,
                                 kTopTenButton.top);
  }
  const GameOptions& options = kGameOptions[t - 1];
  DrawText(target, gLargeGlyphs.get(), options.title, kTitleX, 90, kCentre, 0);
  for (int i = 0; i < options.count; ++i) {
    const Control& c = options.controls[i];
    const std::int32_t value = FieldOf(c.field, t);
    int frame = 0;
    if (c.kind == Kind::Box) {
      // The check picture holds two pairs of frames: 0 and 1 for a box off and on, 2 and 3 for an
      // option button off and on.
      gCheckImage.DrawFrame(target, Flag(value), c.x, c.y);
    } else if (c.kind == Kind::Option) {
      gCheckImage.DrawFrame(target, value == c.value ? 3 : 2, c.x, c.y);
    } else {
      // Frames 0 and 1 are the down arrow at rest and pressed, 2 and 3 the up arrow: a pressed up
      // arrow gives 2 + 1 = 3.
      frame = (c.kind == Kind::TalonUp ? 2 : 0) + (PressedOn(HitRect(c)) ? 1 : 0);
      gTalonArrowsImage.DrawFrame(target, frame, c.x, c.y);
    }
    if (c.label != nullptr) Text(c.label, c.x, c.y + 5);
  }
  // These two games have the unlabelled re-deal buttons, so their digits are written here in one
  // string, spaced by blanks to fall on the buttons at 388, 471 and 544.
  if (t == GameEagleWing || t == GameFrenchRevolution) {
    Text(t == GameEagleWing ? "  0     1     2" : "  0     1    2", 388, 243);
    Text("Re-deals", kTitleX, 274, kCentre);
  }
  if (t == GameEagleWing) {
    std::snprintf(line, sizeof line, "%d", gPrefs.EaglewingTalon);
    Text(line, kTitleX, 343, kCentre);
    Text("Talon Size", kTitleX, 379, kCentre);
  }
  Text(options.note1, kTitleX, 471, kCentre);
  Text(options.note2, kTitleX, 489, kCentre);
}

// Handles at most one control per press and returns as soon as it is found. The first two switches
// are common to all games, so they come before the check of t and work without a game too.
void TCOptionsScreen::GameOptionsHit(int t) {
  if (Inside(kAutothrowBox, gOptionsPoint)) {
    gPrefs.Autothrow = Flag(gPrefs.Autothrow) ^ 1;
    return;
  }
  if (Inside(kHintsBox, gOptionsPoint)) {
    gPrefs.Hints = Flag(gPrefs.Hints) ^ 1;
    return;
  }
  if (!IsGame(t)) return;
  if (Inside(kTutorialBox, gOptionsPoint)) {
    gPrefs.Tutorial[t] = Flag(gPrefs.Tutorial[t]) ^ 1;
    // Switching the tutorial either way sends it back to its first step and has the game
    // restarted, so a tutorial never starts in the middle of a hand already played.
    if (TCGame* game = Game()) {
      game->tutorialStep = 0;
      game->restartPending = 1;
    }
    return;
  }
  if (!VegasScoring(t) && Inside(kTopTenButton, gOptionsPoint)) {
    panel = kOptionsScoresPanel;
    return;
  }
  const GameOptions& options = kGameOptions[t - 1];
  for (int i = 0; i < options.count; ++i) {
    const Control& c = options.controls[i];
    if (!Inside(HitRect(c), gOptionsPoint)) continue;
    // Must stay a reference: the cases below change the preference through it.
    std::int32_t& value = FieldOf(c.field, t);
    switch (c.kind) {
      case Kind::Box:
        value = Flag(value) ^ 1;
        break;
      // The buttons for one field form a group without any clearing of the others: each draws as
      // chosen only when the field equals its own value.
      case Kind::Option:
        value = c.value;
        break;
      case Kind::TalonDown:
        // The limit is tested before the step, so 13 stays at 13 and 15 goes to 13.
        if (value > kTalonMin) value -= 2;
        break;
      case Kind::TalonUp:
        if (value < kTalonMax) value += 2;
        break;
    }
    // False only for Freecell's Expert Move, which can be switched in the middle of a game.
    if (c.restarts) MarkRestart();
    return;
  }
}

// ---- Sound panel -----------------------------------------------------------------------------

void TCOptionsScreen::DrawSoundPanel() {
  render::Surface& target = *gBackBuffer;
  gSoundButtonsImage.DrawFrame(target, PressedOn(kEnableAll) ? 1 : 0, kEnableAll.left,
                               kEnableAll.top);
  gSoundButtonsImage.DrawFrame(target, PressedOn(kDisableAll) ? 3 : 2, kDisableAll.left,
                               kDisableAll.top);
  for (int i = 0; i < kSoundEffectCount; ++i) {
    const SoundBox& box = kSoundBoxes[i];
    // The entry without a label has no box to draw, yet SoundPanelHit still accepts presses in its
    // area.
    if (box.label == nullptr) continue;
    // While gSoundPanelState is 0 every box looks empty, but the individual switches keep their
    // values and show again when it is set.
    const int on = gEffectEnabled[i] != 0 && gSoundPanelState != 0 ? 1 : 0;
    gCheckImage.DrawFrame(target, on, box.x, box.y);
    Text(box.label, box.x, box.y + 5);
  }
}

// Returns 1 when everything was enabled, 0 when everything was disabled and 2 otherwise, whether
// one effect was flipped or the press hit nothing. For 0 and 1 the result is also the value
// written to every switch.
int TCOptionsScreen::SoundPanelHit() {
  int result = 2;
  if (Inside(kEnableAll, gOptionsPoint)) {
    result = 1;
  } else if (Inside(kDisableAll, gOptionsPoint)) {
    result = 0;
  } else {
    for (int i = 0; i < kSoundEffectCount; ++i) {
      const SoundBox& box = kSoundBoxes[i];
      if (Inside({box.x, box.y, box.x + 29, box.bottom}, gOptionsPoint)) {
        gEffectEnabled[i] = gEffectEnabled[i] != 0 ? 0 : 1;
        break;
      }
    }
  }
  if (result != 2) {
    for (int& enabled : gEffectEnabled) enabled = result;
  }
  return result;
}

// ---- Deck panel ------------------------------------------------------------------------------

std::string DeckFileTitle(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) cut = path.find_last_of(':');
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  return name.substr(0, name.find('.'));
}

// The name of the deck still on show after a deck file was chosen that could not be used;
// empty while the name follows the preferences.
namespace {
std::string gRefusedDeckKeepsName;
}  // namespace

// Deck number 0 stands for a deck file, named after its path. A name kept from before a refused
// file takes precedence, but only while the number is 0, so it cannot hide the name of a built-in
// deck.
std::string CurrentDeckName() {
  if (!gRefusedDeckKeepsName.empty() && gPrefs.CurrentDeck == 0) return gRefusedDeckKeepsName;
  const int deck = gPrefs.CurrentDeck;
  if (deck == 0) return DeckFileTitle(gPrefs.DeckPath);
  // A number outside the built-in decks is deck 1, as the shoe reads it.
  return kBuiltInDeckNames[deck >= 1 && deck <= kBuiltInDeckNameCount ? deck - 1 : 0];
}

void TCOptionsScreen::DrawDeckPanel() {
  render::Surface& target = *gBackBuffer;
  if (gDeck) {
    // Face k straight from the sheet's 52 faces, whatever the shoe's ranks per suit.
    for (int k = 0; k < 52 && k < static_cast<int>(gDeck->faces.size()); ++k) {
      if (!gDeck->faces[k]) continue;
      const render::Surface& face = *gDeck->faces[k];
      // Thirteen faces to a row, each fitted to 44 by 66: face 14 is column 1, row 1, at (250,
      // 140).
      target.Blit(face, 206 + kFaceW * (k % 13), 74 + kFaceH * (k / 13), 0, 0, face.width,
                  face.height, kFaceW, kFaceH);
    }
    for (int i = 0; i < 4 && i < static_cast<int>(gDeck->backs.size()); ++i) {
      if (gDeck->backs[i]) target.Blit(*gDeck->backs[i], 214 + 116 * i, 358, 0, 0);
    }
    // The outline marks the back the deck is using, not the stored preference, which is why the
    // hit routines update backIndex whenever they change CardBack.
    const int current = std::clamp(gDeck->backIndex, 0, 3);
    gDeck->DrawOutline(kOutlineColour, 214 + 116 * current, 358, kBackW, kBackH, target, 1.0, 1.0);
  }
  if (!deckIcon.IsEmpty()) {
    const int w = deckIcon.FrameWidth(0);
    const int h = deckIcon.FrameHeight(0);
    // Centres the icon in the fifth slot, which continues the row of backs: 214 + 116 * 4 = 678.
    deckIcon.DrawFrame(target, 0, 678 + (kBackW - w) / 2, 358 + (kBackH - h) / 2);
  }
  const std::string name = CurrentDeckName();
  font->DrawTextInBox(target, name.c_str(), kDeckNameBox.left, kDeckNameBox.top, kDeckNameBox.right,
                      kDeckNameBox.bottom, kDeckTextFlags, render::kSpacingLetter, 1);
}

void TCOptionsScreen::DeckPanelHit() {
  for (const DeckArea& area : kDeckAreas) {
    if (!Inside(area.rect, gOptionsPoint)) continue;
    const int back = ClampedBack();
    if (area.code == 4) {
      // The two arrow buttons step through the backs in a ring, so 0 is followed by 3 going down
      // and 3 by 0 going up.
      gPrefs.CardBack = back == 0 ? 3 : back - 1;
    } else if (area.code == 5) {
      gPrefs.CardBack = back == 3 ? 0 : back + 1;
    } else if (area.code >= 6 && area.code <= 9) {
      gPrefs.CardBack = area.code - 6;
    } else if (area.code == 10) {
      deckListMode = 1;
    }
    // Codes 4 to 9 are those that change the back; copying it to the deck makes the outline move
    // at the next drawing.
    if (gDeck && area.code >= 4 && area.code <= 9) gDeck->backIndex = gPrefs.CardBack;
    return;
  }
}

void TCOptionsScreen::DrawDeckList() {
  const std::string text = DeckList("Load Deck From Disk");
  font->DrawTextInBox(*gBackBuffer, text.c_str(), kDeckListBox.left, kDeckListBox.top,
                      kDeckListBox.right, kDeckListBox.bottom, kDeckTextFlags,
                      render::kSpacingLetter, 1);
}

void TCOptionsScreen::DeckListHit() {
  // Done before any test, so every press closes the list, including one that misses the lines or
  // leads to no deck.
  deckListMode = 0;
  const std::string text = DeckList("Load Deck from Disk");
  // Measures the text with the same box, flags and spacing as DrawDeckList; if they differed, the
  // line found would not be the one under the pointer.
  const int line = font->LineAtPoint(&gOptionsPoint, text.c_str(), kDeckListBox, kDeckTextFlags,
                                     render::kSpacingLetter, 1);
  // A negative line means no entry was hit. Line kBuiltInDeckNameCount is itself valid, being the
  // disk entry. Both the deck and the display are needed for loading pictures.
  if (line < 0 || line > kBuiltInDeckNameCount || !gDeck || !gDisplay) return;
  DeckChoice choice = CurrentChoice();
  std::string shownName;
  if (line == kBuiltInDeckNameCount) {
    // Taken before KeepChoice overwrites the preferences it is built from. After a second refusal
    // in a row it is still the name of the deck on show, because CurrentDeckName returns the name
    // already kept.
    const std::string before = CurrentDeckName();
    const int chosen = gDeck->ChooseDeckFile(*gDisplay, gMainWindow, choice, gInstallDir);
    // Zero leaves everything as it was: neither the preferences nor the kept name are touched.
    if (chosen == 0) return;
    // A refused file is still recorded, but its pictures are not on show: the label keeps the
    // name of the deck that is.
    if (chosen < 0) shownName = before;
  } else {
    // Built-in decks are numbered from 1, since 0 means a deck file: the first line, 0, selects
    // deck 1.
    choice.currentDeck = line + 1;
    gDeck->SelectDeck(*gDisplay, choice);
  }
  // shownName is still empty unless a file was refused, so any deck that was accepted clears the
  // kept name and the label follows the preferences again.
  gRefusedDeckKeepsName = shownName;
  KeepChoice(choice);
  gDeck->backIndex = choice.cardBack;
}

// ---- Top-ten table ---------------------------------------------------------------------------

void TCOptionsScreen::DrawScoresPanel(int t) {
  render::Surface& target = *gBackBuffer;
  char line[96];
  if (IsGame(t)) {
    std::snprintf(line, sizeof line, "%s Scores", GameName(t));
  } else {
    std::snprintf(line, sizeof line, "Scores");
  }
  DrawText(target, gLargeGlyphs.get(), line, kTitleX, 90, kCentre, 0);
  Text(LiveGameId() == GameFreecell ? "   Player              Moves  Time"
                                    : "   Player              Score  Time",
       260, 160);
  for (int r = 1; r <= kTableEntries; ++r) {
    // Rows are 21 apart below the heading at 160: rank 1 is at 181, rank 2 at 202. The table
    // itself counts from 0, hence r - 1 in the calls below.
    const int y = 160 + 21 * r;
    std::snprintf(line, sizeof line, "%d", r);
    Text(line, 260, y, kCentre);
    const int score = gScoreKeeper.Score(r - 1);
    // An unused place shows its rank number and nothing else.
    if (score == kEmptyScore) continue;
    std::snprintf(line, sizeof line, "%-13s", gScoreKeeper.Name(r - 1));
    Text(line, 305, y);
    std::snprintf(line, sizeof line, "%d", score);
    Text(line, 590, y);
    // Table times are in milliseconds, unlike the live game's Time(-1), which the options panel
    // uses as seconds: 125000 is shown as 02:05.
    const auto seconds = static_cast<std::uint32_t>(gScoreKeeper.Time(r - 1)) / 1000u;
    std::snprintf(line, sizeof line, "%02u:%02u", seconds / 60u, seconds % 60u);
    Text(line, 687, y);
  }
  gScoreButtonsImage.DrawFrame(target, PressedOn(kClearButton) ? 3 : 2, kClearButton.left,
                               kClearButton.top);
  gScoreButtonsImage.DrawFrame(target, PressedOn(kBackButton) ? 1 : 0, kBackButton.left,
                               kBackButton.top);
}

// Clearing stays on this panel, so the emptied table is seen at the next drawing. Back only
// changes panel, the counterpart of the top-ten button in GameOptionsHit.
void TCOptionsScreen::ScoresPanelHit() {
  if (Inside(kClearButton, gOptionsPoint)) {
    gScoreKeeper.ClearTable();
  } else if (Inside(kBackButton, gOptionsPoint)) {
    panel = kOptionsGamePanel;
  }
}
