// The options screen, the program's control centre: a column of eight commands on the left that
// act on the current game (resume, new deal, deal by number, replay, minimise, save, load,
// quit), four tabs over the panel on the right (game options, sound effects, music, card
// decks), a fifth panel with the current game's top-ten table, and the licence and promotion
// buttons along the bottom. Every control acts on the point where the button went down. The
// screen is made at start-up, before the display; it keeps its panel between visits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cards/Game.h"
#include "platform/Dialog.h"
#include "render/BitmapFont.h"
#include "render/Surface.h"
#include "render/TdaImage.h"

// The hit codes of TCOptionsScreen::HitTest; the panel's own controls answer the panel number.
enum OptionsCode : int {
  kOptionsNothing = 0,
  kOptionsGamePanel = 1,
  kOptionsSoundPanel = 2,
  kOptionsMusicPanel = 3,
  kOptionsDeckPanel = 4,
  kOptionsResume = 5,
  kOptionsNew = 6,
  kOptionsPickNumber = 7,
  kOptionsRestart = 8,
  kOptionsPause = 9,
  kOptionsSave = 10,
  kOptionsLoad = 11,
  kOptionsExit = 12,
  kOptionsScoresPanel = 13,
  kOptionsPromotion = 14,
  kOptionsLicence = 16,
};

// The check boxes and option buttons (TDA 178: box off, on, button off, on), Enable All and
// Disable All (167: each at rest and pressed), the talon arrows (180: down, up) and the
// score-table buttons (231: back, clear, top ten).
extern render::TDAImage gCheckImage;
extern render::TDAImage gSoundButtonsImage;
extern render::TDAImage gTalonArrowsImage;
extern render::TDAImage gScoreButtonsImage;
// The point of the last press, in page coordinates.
extern render::Point gOptionsPoint;
// The last press on the sound panel: 0 Disable All, 1 Enable All, 2 anything else.
extern int gSoundPanelState;

inline constexpr int kBuiltInDeckNameCount = 8;
extern const char* const kBuiltInDeckNames[kBuiltInDeckNameCount];

class TCOptionsScreen : public TCGame {
 public:
  TCOptionsScreen();
  ~TCOptionsScreen() override;

  // The control under gOptionsPoint.
  int HitTest() const;
  // Always complete: the page, the column, the tabs, the bottom buttons and the panel.
  void BuildScreen(int full, int present) override;
  void OnLButtonDown(int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  void OnMouseMove(int, int, int) override {}

  void DrawGameOptionsPanel(int gameType);
  void DrawSoundPanel();
  void DrawDeckPanel();
  void DrawDeckList();
  void DrawScoresPanel(int gameType);

  // The panels' controls under the press point, acted on.
  void GameOptionsHit(int gameType);
  int SoundPanelHit();
  void DeckPanelHit();
  void DeckListHit();
  void ScoresPanelHit();

  std::unique_ptr<render::BitmapFont> font;
  render::TDAImage pageImage;
  render::TDAImage columnImage;
  render::TDAImage tabImage;
  render::TDAImage bottomImage;
  render::TDAImage deckIcon;
  int pressedFlag = 0;
  int deckListMode = 0;
  int pressedControl = 1;
  int panel = 1;

 private:
  void RunCommand(int code);
  bool PressedOn(const render::Rect& rect) const;
};

// The seed as typed: the whole field (blanks around it aside) an unsigned decimal number below
// 2^32. False for anything else.
bool ParseSeed(const std::string& text, std::uint32_t& seed);
// The name a deck file is shown by: the part after the last "\", "/" or ":", cut at its first
// dot.
std::string DeckFileTitle(const std::string& path);
// The name the deck panel shows for the current deck.
std::string CurrentDeckName();

// "Enter Game Number": the number field 1000 and OK; only OK closes it, and it sets gSeed (0
// after a number that can't be read, with the message "Error parsing seed value.").
inline constexpr int kIdSeedField = 1000;
const platform::DialogTemplate& SeedDialogTemplate();
platform::LResult SeedDlgProc(platform::HDialog dialog, std::uint32_t message,
                              platform::WParam wParam, platform::LParam lParam);

// The help topic of the panel shown (help asked for from the options screen opens on it).
int OptionsHelpTopic();
