// Klondike's table in the order things happen, with the program's sounds loaded on the test
// audio device: the end of a won game (the win sound played out, then the name entry, then the
// ticking and the paused music while the play-again dialog is open), the dealing sound stopped
// after every deal, and the redeal indicator's frame at its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/VirtualKeys.h"
#include "render/TdaImage.h"
#include "tests/games/KlondikeTestSupport.h"

namespace {

using namespace klondiketest;

class KlondikeTable : public gameharness::Table {
 protected:
  void SetUp() override {
    gameharness::Table::SetUp();
    // The test device plays while the program sleeps: only sleeps move the clock, so that the
    // sounds and the clock keep the same time.
    platform::test::SetTickStepPerReading(0);
    std::fill(std::begin(gEffectEnabled), std::end(gEffectEnabled), 1);
    LoadSoundEffects();
    SetMusicHandlers([this](MusicPause) { events.push_back("music paused"); },
                     [this](MusicPause) { events.push_back("music resumed"); });
  }
  void TearDown() override {
    SetMusicHandlers({}, {});
    DeleteSoundEffects();
    CloseSoundDevice();
    gameharness::Table::TearDown();
  }
  static bool Playing(int effect) {
    return gEffectTable[effect] != nullptr && gEffectTable[effect]->IsPlaying() != 0;
  }
  static bool Looping(int effect) {
    return gEffectTable[effect] != nullptr && gEffectTable[effect]->IsRepeating() != 0;
  }
  TCKlondike& Game(bool vegas, bool three) {
    gPrefs.KlondikeScoring = vegas ? 1 : 0;
    gPrefs.Variant[GameKlondike] = three ? 1 : 0;
    gPrefs.Autothrow = 0;
    gKlondikeLastAutothrow = 0;
    return Start<TCKlondike>(7);
  }
  std::vector<std::string> events;
};

TEST_F(KlondikeTable, AWonGameEndsInOrderAndTheSoundsStopAfterIt) {
  ASSERT_NE(gEffectTable[WinGame], nullptr);
  TCKlondike& k = Game(false, false);
  Layout layout;
  for (int suit = 0; suit < 4; ++suit) {
    for (int rank = RankAce; rank < RankKing; ++rank)
      layout.foundations[suit].push_back(Up(rank, suit));
    layout.columns[suit] = {Up(RankKing, suit)};
  }
  Lay(k, layout);
  platform::test::ScriptDialog("Congratulations!")
      .Do([this](platform::HDialog) {
        events.push_back(std::string("name entry, win sound ") +
                         (Playing(WinGame) ? "playing" : "done") + ", ticking " +
                         (Looping(TickTock) ? "on" : "off"));
      })
      .Press(platform::IdOk);
  platform::test::ScriptDialog("Congratulations!")
      .Do([this](platform::HDialog) {
        events.push_back(std::string("play again, ticking ") + (Looping(TickTock) ? "on" : "off"));
      })
      .Press(platform::IdCancel);
  Key(platform::VkF6);  // Autothrow on: the four Kings go up and the game is won
  events.push_back(std::string("after, ticking ") + (Playing(TickTock) ? "on" : "off"));
  // The name entry and the end-of-game dialog each pause the music and resume it once closed.
  EXPECT_EQ(events, (std::vector<std::string>{
                        "music paused",
                        "name entry, win sound done, ticking off",
                        "music resumed",
                        "music paused",
                        "play again, ticking on",
                        "music resumed",
                        "after, ticking off",
                    }));
  EXPECT_TRUE(gScoreKeeper.IsFinished());
}

TEST_F(KlondikeTable, EveryDealStopsItsDealingSound) {
  struct Case {
    const char* name;
    bool lesson, three;
  };
  const Case cases[] = {{"deal, draw one", false, false},
                        {"deal, draw three", false, true},
                        {"lesson deal, draw one", true, false},
                        {"lesson deal, draw three", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gPrefs.Tutorial[GameKlondike] = c.lesson ? 1 : 0;
    if (c.lesson) platform::test::ScriptDialog("How to Play").Press(platform::IdCancel);
    TCKlondike& k = Game(false, c.three);
    EXPECT_EQ(k.stock->Count(), 24);
    EXPECT_FALSE(Playing(DealCard));
    Key('N');  // and a new deal from the keys
    EXPECT_FALSE(Playing(DealCard));
    gPrefs.Tutorial[GameKlondike] = 0;
  }
}

TEST_F(KlondikeTable, TheRedealIndicatorShowsWhetherAnotherPassCanFollow) {
  render::TDAImage indicator(std::uint16_t{270});
  ASSERT_FALSE(indicator.IsEmpty());
  // The frame drawn at the indicator's place, told by the pixels of each frame there.
  auto frameShown = [&indicator]() {
    int frame = -1;
    for (int f = 0; f < 2; ++f) {
      render::Surface probe;
      probe.CreateCompatible(*gBackground, 800, 600);
      probe.Blit(*gBackground, 0, 0, 0, 0);
      indicator.DrawFrame(probe, f, 69, 44);
      bool same = true;
      for (int y = 44; y < 104 && same; ++y) {
        for (int x = 69; x < 129 && same; ++x)
          same = probe.ReadPixel(x, y) == gBackground->ReadPixel(x, y);
      }
      if (same) frame = frame == -1 ? f : 2;  // 2: both frames fit, the test tells nothing
    }
    return frame;
  };
  struct Case {
    const char* name;
    bool vegas, three;
    int redeals;  // passes to make before looking
    bool undoLast;
    int frame;
  };
  const Case cases[] = {
      {"standard, draw one", false, false, 0, false, 0},
      {"standard, draw three, after a pass", false, true, 1, false, 0},
      {"Vegas, draw one: no pass at all", true, false, 0, false, 1},
      {"Vegas, draw three, two passes left", true, true, 0, false, 0},
      {"Vegas, draw three, one pass left", true, true, 1, false, 0},
      {"Vegas, draw three, none left", true, true, 2, false, 1},
      {"Vegas, draw three, the last pass undone", true, true, 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCKlondike& k = Game(c.vegas, c.three);
    Layout layout;
    layout.waste = {Up(RankFive, SuitHearts)};
    layout.fillStock = false;
    Lay(k, layout);
    for (int i = 0; i < c.redeals; ++i) {
      Key(platform::VkSpace);  // the waste back to the stock
      Key(platform::VkSpace);  // and drawn again
    }
    if (c.undoLast) {
      Key('Z');  // the draw
      Key('Z');  // the pass
    }
    k.BuildScreen(1, 1);
    EXPECT_EQ(frameShown(), c.frame);
  }
  // With the stock and the waste both empty no pass can follow, in any scoring.
  TCKlondike& k = Game(false, false);
  Layout empty;
  empty.fillStock = false;
  Lay(k, empty);
  k.BuildScreen(1, 1);
  EXPECT_EQ(frameShown(), 1);
}

}  // namespace
