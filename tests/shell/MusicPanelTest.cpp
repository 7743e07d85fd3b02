// The music panel driven through the main window's messages: a stand-in for the options screen
// hands the panel its presses and releases, the end-of-song notices come through the queue,
// and the play lists are read back from the settings store as a new run would read them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "audio/CdPlayer.h"
#include "audio/MidiPlayer.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "shell/Application.h"
#include "shell/MusicPanel.h"
#include "shell/OptionsScreen.h"
#include "shell/PlayLists.h"
#include "shell/ScreenSwitch.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/CdImage.h"
#include "tests/support/FakeSequencer.h"
#include "tests/support/MidiBuilder.h"
#include "tests/support/Png.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace platform;

// Where the panel's controls are: a point inside each rectangle.
struct At {
  int x, y;
};
// The same area of the panel holds one set of controls for MIDI and another for the CD, so a point
// from one group makes sense only while that source is chosen. The Stop point at 450,248 and the
// CD's Prev at 470,248, for instance, lie 20 pixels apart.
constexpr At kCdSource{430, 120}, kMidiSource{590, 120};
constexpr At kPrevSong{240, 208}, kNextSong{745, 208}, kPlayPause{300, 248}, kStop{450, 248},
    kPlayMode{530, 248}, kAddSong{360, 448}, kRemoveSong{450, 448}, kPrevList{225, 408},
    kNextList{745, 408}, kNewList{530, 448}, kDeleteList{610, 448};
constexpr At kCdStop{500, 208}, kCdPlayPause{690, 208}, kCdBack{560, 248}, kCdForward{640, 248},
    kCdNext{730, 248}, kCdPrev{470, 248};

// The options screen's part in the panel's life: presses and releases go to the panel, and the
// screen is the panel drawn over felt.
class PanelHost : public TCGame {
 public:
  void NewGame(int, const char*) override {}
  // There is no null check here, so a test must call Start before it sends the first press.
  void OnLButtonDown(int x, int y) override { gMusicPanel->OnLButtonDown(x, y); }
  // The release point is not passed on, so the panel has to know the button from the press before
  // it. That is why Click sends both messages.
  void OnLButtonUp(int, int) override {
    gMusicPanel->OnLButtonUp();
    gMusicPanel->AfterRelease(true);
  }
  void BuildScreen(int, int present) override {
    // The mask keeps just the six green bits of a 5-6-5 pixel: 0x3AE7 becomes 0x02E0, green 23 of
    // 63.
    gBackBuffer->Fill(0x3AE7 & 0x07E0);
    // The host becomes the current screen in SetUp, before Start has made the panel, so a repaint
    // may find none.
    if (gMusicPanel) gMusicPanel->DrawMusicPanel(*gBackBuffer);
    if (present != 0) PresentToDisplay(*gBackBuffer);
  }
};

// SetUp leaves the host on the options screen with an empty store and no panel. A test then sets
// the preferences it wants and calls Start, because the panel reads them as it is made. From there
// it clicks through the window and reads the sequencer's calls from log.
class MusicPanelTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    EndMusic();
    // The file goes before the store is reloaded; the other way round, the store would still hold
    // the lists of the test before.
    std::filesystem::remove(test::SettingsFilePath());
    test::ReloadSettingsStore();
    test::ClearMessageBoxesShown();
    test::ClearDialogs();
    gPrefs.Music = MusicMidi;
    // Music is off and mode 1, the next song at the end, is set. A test that wants sound from the
    // start sets PlayMusic to 1 before Start.
    gPrefs.PlayMusic = 0;
    gPrefs.PlayMode = 1;
    gOptionsScreen = std::make_unique<PanelHost>();
    SwitchScreen(ScreenOptions, 0, nullptr);
  }
  void TearDown() override {
    // The sequencer writes into log, a member of this fixture, so the music ends while that member
    // still exists.
    EndMusic();
    ShellTest::TearDown();
  }

  // The players and the panel as the start-up makes them, the MIDI one on the recording
  // sequencer (or the synthesiser) and the CD one on the test image (or a disc that is not there).
  void Start(bool synth = false, bool disc = false) {
    gMidiPlayer =
        synth ? std::make_unique<MidiPlayer>()
              : std::make_unique<MidiPlayer>(std::make_unique<testsupport::FakeSequencer>(log));
    // A cue file that was never written, in a new folder, stands for the empty drive.
    gCdPlayer = std::make_unique<CdPlayer>(
        1, MakeCdDrive(disc ? testsupport::CdImage()
                            : (testsupport::NewScratchFolder() / "none.cue").string()));
    // The panel comes after both players because making it can already open and play a song on
    // them.
    gMusicPanel = std::make_unique<TCMusicPanel>();
    InstallMusicPauses();
    // Calls made during start-up are dropped, so a test counts from zero. To see what the panel's
    // constructor does, a test has to build the panel again itself.
    log.calls.clear();
  }
  // A new run: the store read afresh and the panel made again.
  void Restart() {
    // Without the reset, the new panel would be made while the old one still existed. The players
    // and log are kept, so Opened also lists songs from before the restart.
    gMusicPanel.reset();
    test::ReloadSettingsStore();
    gMusicPanel = std::make_unique<TCMusicPanel>();
  }
  static void Click(At at) {
    Press(at.x, at.y);
    Release(at.x, at.y);
  }
  // The end of the song that plays now, as the sequencer posts it.
  void SongEnds() {
    // The notice carries the generation the log has at this moment, which marks it as belonging to
    // the current song. One with an older number is dropped.
    PostMessageFromAnyThread(gMainWindow, MmMciNotify, MciNotifySuccessful,
                             static_cast<LParam>(log.generation));
    RunQueue();
  }
  // Cuts the five characters of "open " from each matching call, so "open Casino" gives "Casino",
  // oldest first. The result is empty if nothing was opened, so back() needs an open before it.
  std::vector<std::string> Opened() const {
    std::vector<std::string> names;
    for (const std::string& c : log.calls) {
      if (c.rfind("open ", 0) == 0) names.push_back(c.substr(5));
    }
    return names;
  }
  // A song file in a scratch folder, named after its marker.
  static std::string SongFile(const std::string& name, std::uint32_t ms = 300) {
    const auto path = testsupport::NewScratchFolder() / (name + ".mid");
    const auto bytes = testsupport::ShortSong(ms, name);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  static void NewList(const std::string& name) {
    // The answer is scripted before the click, since the dialog opens and ends inside it. Field
    // 1002 holds the name. A name the panel refuses goes the same way and leaves a message box.
    test::ScriptDialog("New Midi Play List").Type(1002, name).Press(IdOk);
    Click(kNewList);
  }
  static void AddSong(const std::string& path) {
    test::ScriptDialog("Open").Type(FdName, path).Press(IdOk);
    Click(kAddSong);
  }
  // Reads the value names, which are the song titles, by index until the store has no more. A list
  // that does not exist gives the same empty result as one without songs.
  static std::vector<std::string> StoredValues(const std::string& list) {
    std::vector<std::string> names;
    RegKey key = kNoKey;
    if (RegOpenKey(kLocalMachine, "Software\\Tarnek\\Vellora\\Midi Lists\\" + list, &key) != RegOk)
      return names;
    std::string name;
    for (std::uint32_t i = 0; RegEnumValue(key, i, &name, nullptr, nullptr) == RegOk; ++i)
      names.push_back(name);
    RegCloseKey(key);
    return names;
  }

  testsupport::SequencerLog log;
};

TEST_F(MusicPanelTest, FirstRunMakesTheDefaultListAndStartsWithItsSecondSong) {
  gPrefs.PlayMusic = 1;
  Start();
  RegKey key = kNoKey;
  // The current list is stored as a key named after it, so opening that key is the whole check.
  ASSERT_EQ(RegOpenKey(kLocalMachine,
                       "Software\\Tarnek\\Vellora\\Current Midi List\\Default Midi List", &key),
            RegOk);
  RegCloseKey(key);
  ASSERT_EQ(
      RegOpenKey(kLocalMachine, "Software\\Tarnek\\Vellora\\Midi Lists\\Default Midi List", &key),
      RegOk);
  std::string name;
  RegType type = RegNone;
  std::vector<std::uint8_t> data;
  for (std::uint32_t i = 0; i < 12; ++i) {
    ASSERT_EQ(RegEnumValue(key, i, &name, &type, &data), RegOk);
    EXPECT_EQ(name, kDefaultSongs[i]);
    EXPECT_EQ(type, RegSz);
    // The program's own songs have a single space where an added song has its file path.
    EXPECT_EQ(data, std::vector<std::uint8_t>{' '});
  }
  // Index 12 must fail, which proves that there are exactly twelve songs.
  EXPECT_EQ(RegEnumValue(key, 12, &name, &type, &data), RegNoMoreItems);
  RegCloseKey(key);
  // Built before the panel, the player opened the program's own song 238 from memory.
  gMusicPanel.reset();
  gMidiPlayer = std::make_unique<MidiPlayer>(std::make_unique<testsupport::FakeSequencer>(log));
  // Clearing between the player and the panel leaves just the panel's own two calls in the log.
  log.calls.clear();
  gMusicPanel = std::make_unique<TCMusicPanel>();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"open Casino", "play 1"}));
  EXPECT_EQ(gMusicPanel->currentSong, 1);
}

TEST_F(MusicPanelTest, EachPlayModeChoosesTheNextSongAtTheEnd) {
  gPrefs.PlayMusic = 1;
  Start();
  Click(kPrevSong);  // back to "Big Band", which plays at once
  ASSERT_EQ(Opened().back(), "Big Band");
  SongEnds();
  EXPECT_EQ(Opened().back(), "Casino") << "mode 1 plays the next song";
  // Each click steps the mode from 1 to 2 to 0 and round to 1 again.
  Click(kPlayMode);
  EXPECT_EQ(gPrefs.PlayMode, 2);
  Click(kPlayMode);
  ASSERT_EQ(gPrefs.PlayMode, 0);
  SongEnds();
  // The title alone could not show a restart, as "Casino" was the last song opened before too. The
  // stop, fourth from the end, shows that the song was really begun again.
  EXPECT_EQ(log.calls[log.calls.size() - 4], "stop");
  EXPECT_EQ(Opened().back(), "Casino") << "mode 0 plays the same song again";
  Click(kPlayMode);
  Click(kPlayMode);
  ASSERT_EQ(gPrefs.PlayMode, 2);
  const std::size_t before = log.calls.size();
  SongEnds();
  EXPECT_EQ(gPrefs.PlayMusic, 0) << "mode 2 stops after one song";
  // The position still moves from 1 to 2, so the next Play starts the following song, but nothing
  // is opened: the single new call is the stop.
  EXPECT_EQ(gMusicPanel->currentSong, 2);
  EXPECT_EQ(log.calls.size(), before + 1);
  EXPECT_EQ(log.calls.back(), "stop");
}

TEST_F(MusicPanelTest, TheLastSongWrapsToTheFirstAndStaleNoticesAreDropped) {
  gPrefs.PlayMusic = 1;
  Start();
  // Start begins at song 1, so ten ends lead to 11, the last of the twelve.
  for (int i = 0; i < 10; ++i) SongEnds();
  EXPECT_EQ(Opened().back(), "Spy Guy");
  const std::uint32_t spyGuy = log.generation;
  Click(kNextSong);
  EXPECT_EQ(Opened().back(), "Big Band");
  // A success that was on its way when the player skipped moves nothing.
  PostMessageFromAnyThread(gMainWindow, MmMciNotify, MciNotifySuccessful, spyGuy);
  // This notice has the current generation and is dropped for its code, while the one before it
  // has a good code and an old generation. Each of the two checks is tested alone.
  PostMessage(gMainWindow, MmMciNotify, MciNotifyAborted, log.generation);
  RunQueue();
  EXPECT_EQ(Opened().back(), "Big Band");
  EXPECT_EQ(gMusicPanel->currentSong, 0);
}

TEST_F(MusicPanelTest, PauseThenAnotherSongThenPlayReallyPlays) {
  gPrefs.PlayMusic = 1;
  Start();
  Click(kPlayPause);
  EXPECT_EQ(gPrefs.PlayMusic, 0);
  EXPECT_EQ(log.calls.back(), "pause");
  Click(kNextSong);
  // If the flag outlived the change of song, Play would take up the paused song instead of
  // starting "City Life".
  EXPECT_EQ(gMidiPlayer->paused, 0);
  Click(kPlayPause);
  EXPECT_EQ(gPrefs.PlayMusic, 1);
  EXPECT_EQ(Opened().back(), "City Life");
  EXPECT_EQ(gMidiPlayer->playing, 1);
  Click(kStop);
  EXPECT_EQ(gPrefs.PlayMusic, 0);
  EXPECT_EQ(gMidiPlayer->playing, 0);
}

TEST_F(MusicPanelTest, MusicSwitchedOffStaysOffThroughActivationAndTheEndOfGameDialog) {
  gPrefs.PlayMusic = 1;
  Start();
  Send(WmActivateApp, 0);
  ASSERT_FALSE(log.calls.empty());
  EXPECT_EQ(log.calls.back(), "pause");
  Send(WmActivateApp, 1);
  EXPECT_EQ(log.calls.back(), "play 2") << "what deactivation paused comes back";
  Click(kPlayPause);
  ASSERT_EQ(gPrefs.PlayMusic, 0);
  // From here the pause is the player's own. Neither the activation nor the dialog may add a call,
  // so the count must stay the same.
  const std::size_t paused = log.calls.size();
  Send(WmActivateApp, 0);
  Send(WmActivateApp, 1);
  PauseMusic(MusicPause::EndOfGame);
  ResumeMusic(MusicPause::EndOfGame);
  EXPECT_EQ(log.calls.size(), paused) << "music the player paused stays paused";
  EXPECT_EQ(gMidiPlayer->paused, 1);
  // The end-of-game dialog's pause holds through an activation inside it.
  Click(kPlayPause);
  // Each pause has its own reason, and coming back lifts just the one for activation. The music
  // stays paused until the end-of-game reason is lifted as well.
  PauseMusic(MusicPause::EndOfGame);
  Send(WmActivateApp, 0);
  Send(WmActivateApp, 1);
  EXPECT_EQ(gMidiPlayer->paused, 1);
  ResumeMusic(MusicPause::EndOfGame);
  EXPECT_EQ(gMidiPlayer->paused, 0);
}

TEST_F(MusicPanelTest, ATopTenWinAndTheEndOfGameDialogGiveTheMusicBack) {
  gPrefs.PlayMusic = 1;
  Start();
  // With no score file the table is empty, so a score of 120 is sure to enter it.
  std::filesystem::remove(ScoreFileRealPath());
  gScoreKeeper.SelectTable("KlondikeS1");
  gScoreKeeper.SetLimits(0, 999, 0);
  gScoreKeeper.SetScore(120);
  std::vector<int> pausedInDialogs;
  // Runs while a dialog is open and notes the paused flag then, since afterwards the music is
  // playing again.
  const auto seen = [&pausedInDialogs](HDialog) { pausedInDialogs.push_back(gMidiPlayer->paused); };
  // A fresh table: the first win enters it, and the name entry opens.
  test::ScriptDialog("Congratulations!").Do(seen).Type(1006, "Ann").Press(IdOk);
  ASSERT_EQ(gScoreKeeper.FinishGame(1), 1);
  EXPECT_EQ(gMidiPlayer->paused, 0) << "the name entry gives the music back";
  // Both dialogs have the same title, so this one is scripted after the name entry has used up its
  // script.
  test::ScriptDialog("Congratulations!").Do(seen).Key('N');
  // The cast gives the null pointer a type, which picks the form of GameOver that takes a pile.
  gOptionsScreen->GameOver(static_cast<TCPile*>(nullptr), gScoreKeeper.Score(-1),
                           gScoreKeeper.Time(-1));
  ASSERT_EQ(test::DialogsShown().size(), 2u);
  EXPECT_EQ(pausedInDialogs, (std::vector<int>{1, 1})) << "both dialogs pause the music";
  EXPECT_EQ(gMidiPlayer->paused, 0);
  EXPECT_EQ(gMidiPlayer->playing, 1);
  EXPECT_EQ(log.calls.back().substr(0, 5), "play ");
  // And the background still pauses and resumes it afterwards.
  Send(WmActivateApp, 0);
  EXPECT_EQ(log.calls.back(), "pause");
  Send(WmActivateApp, 1);
  EXPECT_EQ(log.calls.back().substr(0, 5), "play ");
}

TEST_F(MusicPanelTest, TheOptionsPauseIsResumedWhenTheProgramComesBack) {
  gPrefs.PlayMusic = 1;
  Start();
  gOptionsScreen = std::make_unique<TCOptionsScreen>();
  // The host that was the current screen has just been destroyed, so the real options screen must
  // be switched to anew.
  SwitchScreen(ScreenOptions, 0, nullptr);
  log.calls.clear();
  Click({90, 330});  // "Pause"
  EXPECT_EQ(log.calls, std::vector<std::string>{"pause"});
  EXPECT_EQ(gScreenState, ScreenOptions);
  // The deactivation that the minimising brings, then the player's return.
  Send(WmActivateApp, 0);
  EXPECT_EQ(log.calls.size(), 1u) << "one pause, whoever asks for it again";
  Send(WmActivateApp, 1);
  EXPECT_EQ(log.calls.back().substr(0, 5), "play ");
  EXPECT_EQ(gMidiPlayer->paused, 0);
  EXPECT_EQ(gMidiPlayer->playing, 1);
  // The next time round minimising still pauses.
  Send(WmActivateApp, 0);
  EXPECT_EQ(log.calls.back(), "pause");
  Send(WmActivateApp, 1);
  EXPECT_EQ(log.calls.back().substr(0, 5), "play ");
}

TEST_F(MusicPanelTest, ListsAndSongsMadeOnThePanelAreThereAfterARestart) {
  Start();
  const std::string one = SongFile("one"), two = SongFile("two");
  Click(kAddSong);
  EXPECT_TRUE(test::DialogsShown().empty()) << "the default list takes no songs";
  NewList("Road Trip");
  ASSERT_EQ(CurrentPlayListName(), "Road Trip");
  AddSong(one);
  AddSong(two);
  EXPECT_EQ(gMusicPanel->songCount, 2);
  // The folder of the last added song is remembered, with a slash at its end. Each song file has
  // its own folder, so this can only come from the second.
  EXPECT_EQ(gMusicFolder, std::filesystem::path(two).parent_path().string() + "/");
  Restart();
  EXPECT_EQ(gPlayListNames, (std::vector<std::string>{"Default Midi List", "Road Trip"}));
  EXPECT_EQ(CurrentPlayListName(), "Road Trip");
  EXPECT_EQ(gSongTitles, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(gSongPaths, (std::vector<std::string>{one, two}));
  gPrefs.PlayMusic = 1;
  Click(kNextSong);
  EXPECT_EQ(Opened().back(), "two");
  Click(kRemoveSong);
  // The removed song was the one playing, so the music goes off with it.
  EXPECT_EQ(gPrefs.PlayMusic, 0);
  Restart();
  EXPECT_EQ(gSongTitles, (std::vector<std::string>{"one"}));
}

TEST_F(MusicPanelTest, SongsThatCannotBeAddedAreRefusedWithAReason) {
  Start();
  NewList("Mine");
  const auto folder = testsupport::NewScratchFolder();
  // The name ends in .mid, so it is the contents that get the file refused.
  std::ofstream(folder / "not a song.mid") << "RIFF....WAVE";
  AddSong((folder / "not a song.mid").string());
  ASSERT_EQ(test::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(test::MessageBoxesShown()[0].text, "That file is not a MIDI song.");
  // A long file name becomes a title of 39 characters, which still removes the song.
  const std::string longName(60, 'L');
  AddSong(SongFile(longName));
  ASSERT_EQ(gSongTitles.size(), 1u);
  EXPECT_EQ(gSongTitles[0], longName.substr(0, 39));
  Click(kRemoveSong);
  // The stored value must go too, so the song has to be found again under its shortened title.
  EXPECT_TRUE(StoredValues("Mine").empty());
  // A full list takes no 201st song.
  RegKey key = kNoKey;
  RegCreateKey(kLocalMachine, "Software\\Tarnek\\Vellora\\Midi Lists\\Mine", &key);
  // Writing the 200 songs straight into the store spares 200 dialogs; LoadPlayList then makes the
  // panel read them.
  for (int i = 0; i < 200; ++i) RegSetString(key, "song " + std::to_string(i), "/x.mid");
  RegCloseKey(key);
  gMusicPanel->LoadPlayList();
  test::ClearMessageBoxesShown();
  AddSong(SongFile("extra"));
  EXPECT_EQ(StoredValues("Mine").size(), 200u);
  ASSERT_EQ(test::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(test::MessageBoxesShown()[0].text, "A play list holds at most 200 songs.");
}

TEST_F(MusicPanelTest, ListButtonsStepDeleteAndRefuseAsTheyShould) {
  Start();
  Click(kNextList);
  Click(kDeleteList);
  EXPECT_EQ(gPlayListNames, std::vector<std::string>{"Default Midi List"})
      << "one list: nothing to step to, and the default list stays";
  for (const char* name : {"A", "B", "C"}) NewList(name);
  // After the restart the lists stand in name order, so the steps below have known neighbours.
  Restart();
  ASSERT_EQ(gPlayListNames, (std::vector<std::string>{"A", "B", "C", "Default Midi List"}));
  ASSERT_EQ(CurrentPlayListName(), "C");
  Click(kPrevList);
  ASSERT_EQ(CurrentPlayListName(), "B");
  Click(kDeleteList);
  EXPECT_EQ(gPlayListNames, (std::vector<std::string>{"A", "C", "Default Midi List"}));
  // Deleting B at index 1 makes the list before it current, A at index 0. A has none before it, so
  // deleting that one goes round to the last.
  EXPECT_EQ(CurrentPlayListName(), "A");
  Click(kDeleteList);
  EXPECT_EQ(CurrentPlayListName(), "Default Midi List")
      << "deleting the first makes the last current";
  Restart();
  EXPECT_EQ(gPlayListNames, (std::vector<std::string>{"C", "Default Midi List"}));
  EXPECT_EQ(CurrentPlayListName(), "Default Midi List");
}

TEST_F(MusicPanelTest, NewListNamesAreCheckedAndTheListsCapped) {
  Start();
  test::ScriptDialog("New Midi Play List")
      .Do([](HDialog dialog) { SetDlgItemText(dialog, 1002, ""); })
      .Press(IdOk);
  Click(kNewList);
  EXPECT_EQ(gPlayListCount, 1) << "an empty name changes nothing";
  test::ScriptDialog("New Midi Play List").Type(1002, "Not this").Press(IdCancel);
  Click(kNewList);
  EXPECT_EQ(gPlayListCount, 1);
  // The field starts with the current list's name, and an edit makes OK the default button.
  ASSERT_EQ(test::DialogsShown().size(), 2u);
  EXPECT_EQ(test::DialogsShown()[1].opened.Text(1002), "Default Midi List");
  EXPECT_EQ(test::DialogsShown()[1].opened.defaultButton, IdCancel);
  EXPECT_EQ(test::DialogsShown()[1].ended.defaultButton, IdOk);
  // A list's name becomes part of a key path, where a separator would lead to a different key.
  for (const char* bad : {"a\\b", "../up", "c/d"}) NewList(bad);
  EXPECT_EQ(gPlayListCount, 1);
  EXPECT_EQ(test::MessageBoxesShown().size(), 3u);
  NewList("Twice");
  NewList("Twice");
  EXPECT_EQ(gPlayListCount, 3) << "a name given twice is offered twice";
  // The default list and the two called "Twice" make 3, and the 37 names from 3 to 39 bring the
  // count to 40.
  for (int i = 3; i < 40; ++i) NewList("List " + std::to_string(i));
  ASSERT_EQ(gPlayListCount, 40);
  test::ClearMessageBoxesShown();
  NewList("One too many");
  EXPECT_EQ(gPlayListCount, 40);
  ASSERT_EQ(test::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(test::MessageBoxesShown()[0].text, "There can be at most 40 play lists.");
}

TEST_F(MusicPanelTest, AnEmptyListPlaysNothingAndKeepsThePlayerWorking) {
  Start();
  NewList("Empty");
  ASSERT_EQ(gMusicPanel->songCount, 0);
  log.calls.clear();
  for (At at : {kPrevSong, kNextSong, kPlayPause, kRemoveSong}) Click(at);
  // Play turns the preference on even with no song to start, and the player receives no call.
  EXPECT_EQ(gPrefs.PlayMusic, 1);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(gMidiPlayer->enabled, 1);
  SongEnds();
  EXPECT_TRUE(log.calls.empty());
  Click(kNextList);
  EXPECT_EQ(CurrentPlayListName(), "Default Midi List");
  // Changing to another list turns the music off.
  EXPECT_EQ(gPrefs.PlayMusic, 0);
}

TEST_F(MusicPanelTest, TheCdPanelPlaysTheDiscAndFastSeeksWithinTheTrack) {
  Start(false, true);
  Click(kCdSource);
  ASSERT_EQ(gPrefs.Music, MusicCd);
  EXPECT_EQ(gSeekTimer, 0u) << "choosing the source leaves the music off, and so the timer";
  Click(kCdNext);
  ASSERT_EQ(gCdPlayer->CurrentTrack(), 2);
  Click(kCdPlayPause);
  EXPECT_EQ(gPrefs.PlayMusic, 1);
  EXPECT_NE(gSeekTimer, 0u);
  // A CD has 75 sectors a second, so sector 750 is ten seconds into the disc, where track 2
  // begins.
  EXPECT_EQ(testsupport::CdSectorOfSample(test::RenderAudio(1)[0]), 750);
  // Holding fast forward: 3 seconds a tick, stopping inside the 4-second track.
  Press(kCdForward.x, kCdForward.y);
  EXPECT_EQ(gSeekPosition, 0);
  for (int tick = 0; tick < 3; ++tick) {
    // Each 100 ticks bring one timer message, which takes effect when the queue runs.
    test::AdvanceTicks(100);
    RunQueue();
  }
  // The ticks give 3000 and then 6000, which is held at 3999, one millisecond before the track's
  // end.
  EXPECT_EQ(gSeekPosition, 3999);
  Release(kCdForward.x, kCdForward.y);
  EXPECT_EQ(gPrefs.PlayMusic, 1);
  // Play goes on at a whole second: 3999 ms counts as 3 seconds, and 3 times 75 is 225 sectors
  // into the track.
  EXPECT_EQ(testsupport::CdSectorOfSample(test::RenderAudio(1)[0]), 750 + 225);
  Press(kCdBack.x, kCdBack.y);
  for (int tick = 0; tick < 3; ++tick) {
    test::AdvanceTicks(100);
    RunQueue();
  }
  // Going back stops at the start of the track and does not run into track 1.
  EXPECT_EQ(gSeekPosition, 0);
  Release(kCdBack.x, kCdBack.y);
  Click(kCdStop);
  EXPECT_EQ(gPrefs.PlayMusic, 0);
  EXPECT_EQ(gSeekTimer, 0u) << "the timer goes with the music";
  EXPECT_EQ(gCdPlayer->CurrentTrack(), 1);
  Click(kMidiSource);
  EXPECT_EQ(gPrefs.Music, MusicMidi);
}

TEST_F(MusicPanelTest, WithoutADiscTheCdButtonDoesNothing) {
  Start();
  Click(kCdSource);
  EXPECT_EQ(gPrefs.Music, MusicMidi);
  EXPECT_TRUE(test::MessageBoxesShown().empty());
}

TEST_F(MusicPanelTest, PanelPicturesForBothSources) {
  gPrefs.PlayMusic = 1;
  Start(false, true);
  Send(WmPaint);
  // The pictures are for looking at; the test checks that they could be written, not what they
  // show.
  EXPECT_TRUE(
      testsupport::WritePng(ComposedFrame(), testsupport::ScreenshotDir() / "music-midi.png"));
  Click(kCdSource);
  Click(kCdNext);
  Send(WmPaint);
  EXPECT_TRUE(
      testsupport::WritePng(ComposedFrame(), testsupport::ScreenshotDir() / "music-cd.png"));
}

// The real synthesiser: songs of a list follow one another through the notices in the queue.
TEST_F(MusicPanelTest, SongsFollowOneAnotherOnTheSynthesiser) {
  Start(true);
  NewList("Short");
  for (const char* name : {"first", "second", "third"}) AddSong(SongFile(name, 300));
  Click(kPlayPause);
  ASSERT_EQ(gMidiPlayer->playing, 1);
  std::vector<int> played = {gMusicPanel->currentSong};
  for (int n = 0; n < 4; ++n) {
    // Steps of 10 ms, 441 frames at 44100 a second, run until the song changes or 2 seconds have
    // passed. If a change does not come, played stays short and the comparison fails instead of
    // the loop hanging.
    for (int ms = 0; ms < 2000 && played.size() == static_cast<std::size_t>(n + 1); ms += 10) {
      test::RenderAudio(441);
      RunQueue();
      if (gMusicPanel->currentSong != played.back()) played.push_back(gMusicPanel->currentSong);
    }
  }
  // Mode 1 goes through the three songs and wraps to the first, so four changes end on song 1.
  EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(MusicPanelTest, ASongOfTheProgramSoundsInTheTestMixer) {
  gPrefs.PlayMusic = 1;
  Start(true);
  ASSERT_EQ(gMidiPlayer->playing, 1);
  test::RenderAudio(44100);  // the first bar's count-in
  const std::vector<std::int16_t> mix = test::RenderAudio(5 * 44100);
  double sum = 0;
  int peak = 0;
  for (std::int16_t s : mix) {
    sum += static_cast<double>(s) * s;
    // As an int, the lowest sample, -32768, has the absolute value 32768, which 16 bits cannot
    // hold.
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  // Dividing by 32768 puts the root mean square on a scale from 0 to 1. At least a hundredth of
  // full scale is asked for, so near silence fails.
  EXPECT_GT(std::sqrt(sum / static_cast<double>(mix.size())) / 32768.0, 0.01);
  EXPECT_LT(peak, 32767) << "no clipping";
}

}  // namespace
