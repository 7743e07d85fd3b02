// The music panel: what comes next in the play list, the panel's controls and their pictures,
// the fast seek of the CD, and the music's pause around dialogs and deactivation.
#include "shell/MusicPanel.h"

#include <algorithm>
#include <cstdio>

#include "audio/CdPlayer.h"
#include "audio/MidiPlayer.h"
#include "cards/Game.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "platform/MidiSequencer.h"
#include "platform/Paths.h"
#include "shell/Application.h"
#include "shell/PlayLists.h"

// Runs the music from one of two sources, a MIDI play list or the CD, with gPrefs holding the
// source, the on/off state and the play mode. A press only stores its point; the release looks
// that point up again and hands the code to the routine of the current source. Between the two,
// the seek timer moves gSeekPosition for the CD's fast buttons and repaints the panel. A song's
// end comes back as a notice that leads to NextSong. Pauses for dialogs and for the background are
// kept apart from the player's own choice.
std::unique_ptr<TCMusicPanel> gMusicPanel;
std::uintptr_t gSeekTimer = 0;
// Milliseconds into the current track: taken from the CD at the press, moved by FastSeekTick, and
// used by the release to seek.
int gSeekPosition = 0;
std::unique_ptr<render::TDAImage> gPlayButtonsImage, gMusicButtonsImage, gCdCoverImage1,
    gCdCoverImage2;

namespace {

// Left and top belong to the rectangle, right and bottom do not, so neighbours sharing an edge
// never both match: x 409 belongs to MIDI code 3, not 2.
struct HitRect {
  int code, left, top, right, bottom;
};

constexpr HitRect kSourceRects[] = {{kHitSourceCd, 376, 90, 498, 163},
                                    {kHitSourceMidi, 538, 90, 650, 163}};
constexpr HitRect kMidiRects[] = {
    {0, 212, 190, 267, 226}, {1, 719, 190, 774, 226},  {2, 241, 230, 409, 266},
    {3, 409, 230, 493, 266}, {4, 493, 230, 577, 266},  {5, 577, 230, 661, 306},
    {6, 661, 230, 745, 306}, {7, 325, 430, 409, 466},  {8, 409, 430, 493, 466},
    {9, 212, 390, 241, 426}, {10, 719, 390, 774, 426}, {11, 493, 430, 577, 466},
    {12, 577, 430, 661, 466}};
// These codes overlap with the MIDI ones but mean other things: 5 is the next track here and the
// previous song there. A code is only meaningful together with the current source.
constexpr HitRect kCdRects[] = {{0, 432, 190, 604, 226}, {1, 432, 230, 516, 266},
                                {2, 604, 190, 772, 226}, {3, 516, 230, 604, 266},
                                {4, 604, 230, 688, 266}, {5, 688, 230, 772, 266},
                                {6, 212, 270, 267, 306}, {7, 719, 270, 774, 306}};

// The small buttons (TDA 182): control code, normal frame, place, for each source.
struct ButtonPlace {
  int code, frame, x, y;
};
// The frame after the normal one shows the button pressed. Codes 2 and 4 are missing because their
// frames also depend on the preferences.
constexpr ButtonPlace kMidiButtons[] = {{3, 12, 409, 230}, {5, 16, 577, 230}, {6, 14, 661, 230},
                                        {7, 20, 325, 430}, {8, 18, 409, 430}, {11, 24, 493, 430},
                                        {12, 26, 577, 430}};
constexpr ButtonPlace kCdButtons[] = {
    {1, 16, 432, 230}, {3, 6, 516, 230}, {4, 8, 604, 230}, {5, 14, 688, 230}};
// The play-mode button's frame for modes 0, 1 and 2.
constexpr int kModeFrames[3] = {2, 0, 4};

// One step is made at each timer tick of 100 ms, so a second of holding moves about 30 seconds
// through the track.
constexpr int kSeekStepMs = 3000;
constexpr int kSeekTimerMs = 100;
constexpr int kNewListEdit = 1002;

int Hit(const HitRect* rects, std::size_t count, int x, int y) {
  for (std::size_t i = 0; i < count; ++i) {
    const HitRect& r = rects[i];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return r.code;
  }
  return kHitNone;
}

bool MusicIsCd() { return gPrefs.Music == MusicCd; }

void SeekTimerProc(platform::Window*, std::uint32_t, std::uintptr_t, std::uint32_t) {
  if (gMusicPanel) gMusicPanel->FastSeekTick();
}

const platform::DialogTemplate& NewPlayListTemplate() {
  using platform::ControlKind;
  static const platform::DialogTemplate dialog = {
      "New Midi Play List",
      186,
      66,
      "MS Sans Serif",
      8,
      {
          {ControlKind::Static, -1, "Enter New List Name", 10, 8, 166, 10, 0},
          {ControlKind::Edit, kNewListEdit, "", 10, 22, 166, 14, 0},
          {ControlKind::Button, platform::IdOk, "OK", 36, 44, 50, 14, 0},
          {ControlKind::Button, platform::IdCancel, "Cancel", 100, 44, 50, 14, platform::CsDefault},
      },
      true,
  };
  return dialog;
}

// Returns 1 for messages it has dealt with and 0 for the rest. The list is created here on OK, so
// the caller only has to reload after the dialog closes.
platform::LResult NewPlayListDlgProc(platform::HDialog dialog, std::uint32_t message,
                                     platform::WParam wParam, platform::LParam) {
  if (message == platform::WmInitDialog) {
    platform::LimitDlgItemText(dialog, kNewListEdit, kMaxTitleChars);
    platform::SetDlgItemText(dialog, kNewListEdit, CurrentPlayListName());
    // Filling the field is no edit of the player's: OK becomes the default only on one.
    platform::SetDefaultButton(dialog, platform::IdCancel);
    return 1;
  }
  if (message != platform::WmCommand) return 0;
  const int id = platform::LowWord(wParam);
  if (id == kNewListEdit &&
      static_cast<unsigned>(platform::HighWord(wParam)) == platform::EnChange) {
    platform::SetDefaultButton(dialog, platform::IdOk);
  } else if (id == platform::IdOk) {
    // Room for the longest text the field's limit allows, plus the terminating zero.
    char name[kMaxTitleChars + 1] = {};
    platform::GetDlgItemText(dialog, kNewListEdit, name, sizeof name);
    CreatePlayList(name);
    platform::EndDialog(dialog, platform::IdOk);
  } else if (id == platform::IdCancel) {
    platform::EndDialog(dialog, platform::IdCancel);
  } else {
    return 0;
  }
  return 1;
}

// The pause of the music around a dialog or while the program is in the background: one flag
// per reason. The music resumes when the last reason ends, and only when the first one paused it
// (music the player paused on the panel stays paused).
struct OuterPause {
  // One bit per reason, not a count: pausing twice for the same reason is ended by one resume.
  unsigned reasons = 0;
  bool held = false;
};
OuterPause& Outer() {
  static OuterPause pause;
  return pause;
}

unsigned Bit(MusicPause reason) { return 1u << static_cast<unsigned>(reason); }

// If a dialog opens and the program then goes to the background, only the first call pauses the
// player; the second just adds its bit. When one of the two ends, the other bit still keeps the
// music paused. The CD player is not touched.
void PauseForCaller(MusicPause reason) {
  OuterPause& p = Outer();
  if ((p.reasons & Bit(reason)) != 0) return;
  // Only a result of 1 from Pause counts as paused here; otherwise the last resume leaves the
  // player alone.
  if (p.reasons == 0) p.held = gMidiPlayer && gMidiPlayer->Pause() == 1;
  p.reasons |= Bit(reason);
}

void ResumeForCaller(MusicPause reason) {
  OuterPause& p = Outer();
  // A resume without its matching pause changes nothing.
  if ((p.reasons & Bit(reason)) == 0) return;
  p.reasons &= ~Bit(reason);
  if (p.reasons == 0 && p.held) {
    p.held = false;
    if (gMidiPlayer) gMidiPlayer->Resume();
  }
}

// A negative time stands for an unknown one and prints the fixed text. Otherwise 185000 ms gives 3
// minutes and 185 % 60 = 5 seconds, so 03:05. The format must take exactly two ints.
void FormatTime(char* out, std::size_t size, const char* format, const char* unknown, int ms) {
  if (ms < 0) {
    std::snprintf(out, size, "%s", unknown);
  } else {
    std::snprintf(out, size, format, ms / 60000, ms / 1000 % 60);
  }
}

}  // namespace

TCMusicPanel::TCMusicPanel(bool startNow) {
  sourceImage = std::make_unique<render::TDAImage>();
  sourceImage->LoadResource(168);
  arrowImage = std::make_unique<render::TDAImage>();
  arrowImage->LoadResource(171);
  const std::pair<std::unique_ptr<render::TDAImage>*, int> shared[] = {{&gPlayButtonsImage, 199},
                                                                       {&gMusicButtonsImage, 182},
                                                                       {&gCdCoverImage1, 196},
                                                                       {&gCdCoverImage2, 197}};
  for (const auto& [image, id] : shared) {
    *image = std::make_unique<render::TDAImage>();
    (*image)->LoadResource(static_cast<std::uint16_t>(id));
  }
  StartPlayLists();
  LoadPlayList();
  if (startNow && gPrefs.PlayMusic != 0) NextSong();
}

// The seek timer's id is global, so the panel has to end the timer itself. Stopping the CD needs
// gCdPlayer, which is why EndMusic deletes the panel before the players.
TCMusicPanel::~TCMusicPanel() {
  if (MusicIsCd() && gPrefs.PlayMusic != 0 && gCdPlayer) gCdPlayer->Stop();
  if (gSeekTimer != 0) platform::KillTimer(nullptr, gSeekTimer);
  gSeekTimer = 0;
}

// Has to follow every change to the current list, or songCount and currentSong would describe the
// old one. It selects the first song but does not start or stop anything.
void TCMusicPanel::LoadPlayList() {
  // The window named here gets the end-of-song notices, which MainWndProc passes on to
  // OnMidiNotice.
  if (gMidiPlayer) gMidiPlayer->notifyWindow = gMainWindow;
  currentSong = 0;
  songCount = ReadCurrentPlayList();
}

void TCMusicPanel::StopMidi() {
  if (gMidiPlayer) gMidiPlayer->Stop(0);
}

void TCMusicPanel::PlayCurrentSong() {
  // An empty list plays nothing, and leaves the player as it was.
  if (!gMidiPlayer || songCount == 0 || currentSong < 0 || currentSong >= songCount) return;
  // The default list's songs are resources with consecutive ids, so song 2 is kFirstSongResource +
  // 2; other lists hold file paths. A resource that cannot be extracted ends the attempt before
  // anything is added.
  if (CurrentIsDefaultList()) {
    const int id = kFirstSongResource + currentSong;
    if (gMidiPlayer->ExtractSong(id) == 0) return;
    gMidiPlayer->AddResourceSong(id, 1);
  } else {
    gMidiPlayer->AddSong(gSongPaths[static_cast<std::size_t>(currentSong)].c_str(), 1);
  }
  gMidiPlayer->PlayNext();
}

// Mode 0 plays the same song again, mode 1 goes on to the next, and mode 2 selects the next but
// switches the music off, so that it waits for the play button.
void TCMusicPanel::NextSong() {
  switch (gPrefs.PlayMode) {
    case 0:
      StopMidi();
      break;
    case 1:
    case 2:
      // Wraps at the end: with 5 songs, 4 is followed by (4 + 1) % 5 = 0. The test on songCount
      // also prevents a division by zero.
      if (songCount > 0) currentSong = (currentSong + 1) % songCount;
      if (gPrefs.PlayMode == 2) gPrefs.PlayMusic = 0;
      StopMidi();
      break;
    default:
      break;
  }
  if (gPrefs.PlayMusic != 0) PlayCurrentSong();
}

void TCMusicPanel::OnMidiNotice(platform::WParam code, platform::LParam lParam) {
  // Only a success notice that the player recognises as its current one moves the list on.
  if (code == platform::MciNotifySuccessful && gMidiPlayer &&
      gMidiPlayer->IsCurrentNotice(lParam)) {
    NextSong();
  }
}

// The source buttons are looked up first and work under both sources; the rest depends on which
// source is chosen.
int TCMusicPanel::MusicPanelHit(int x, int y) const {
  const int source = Hit(kSourceRects, std::size(kSourceRects), x, y);
  if (source != kHitNone) return source;
  return MusicIsCd() ? Hit(kCdRects, std::size(kCdRects), x, y)
                     : Hit(kMidiRects, std::size(kMidiRects), x, y);
}

void TCMusicPanel::OnLButtonDown(int x, int y) {
  pressX = x;
  pressY = y;
  const int code = MusicPanelHit(x, y);
  // The CD's fast buttons begin at the press: the disc is paused and its position becomes the
  // starting point for the ticks. Other buttons do nothing until the release.
  if (MusicIsCd() && (code == 3 || code == 4) && gCdPlayer) {
    gCdPlayer->Pause();
    gSeekPosition = gCdPlayer->TrackPosition();
  }
  pressedFlag = 1;
}

// Acts on the point of the press, wherever the pointer is now.
void TCMusicPanel::OnLButtonUp() {
  const int code = MusicPanelHit(pressX, pressY);
  pressedFlag = 0;
  // Without a ready CD this branch is passed over: from MIDI the click then does nothing, while
  // with the CD already chosen it reaches CdRelease, which opens the player.
  if (code == kHitSourceCd && gCdPlayer && gCdPlayer->IsReady() != 0) {
    gPrefs.Music = MusicCd;
    // Changing the source switches the music off; the play button starts it again.
    gPrefs.PlayMusic = 0;
    StartSeekTimer();
    gCdPlayer->Stop();
    StopMidi();
  } else if (code == kHitSourceMidi) {
    gPrefs.Music = MusicMidi;
    gPrefs.PlayMusic = 0;
    if (gCdPlayer) gCdPlayer->Stop();
    StopMidi();
  } else if (!MusicIsCd()) {
    MidiRelease(code);
  } else {
    CdRelease(code);
  }
}

void TCMusicPanel::MidiRelease(int code) {
  switch (code) {
    case 0:
    case 5:
    case 1:
    case 6:
      if (songCount == 0) return;
      // Adding songCount keeps the step back from going negative: from song 0 of 5, (0 + 5 - 1) %
      // 5 = 4.
      currentSong = (code == 0 || code == 5) ? (currentSong + songCount - 1) % songCount
                                             : (currentSong + 1) % songCount;
      StopMidi();
      if (gPrefs.PlayMusic != 0) PlayCurrentSong();
      break;
    case 2:
      // The player's own choice is what the end of a pause for a dialog or the background
      // leaves in place.
      Outer().held = false;
      gPrefs.PlayMusic = gPrefs.PlayMusic != 0 ? 0 : 1;
      if (gPrefs.PlayMusic == 0) {
        if (gMidiPlayer) gMidiPlayer->Pause();
      } else if (gMidiPlayer && gMidiPlayer->paused != 0) {
        gMidiPlayer->Resume();
      } else {
        PlayCurrentSong();
      }
      break;
    case 3:
      gPrefs.PlayMusic = 0;
      StopMidi();
      break;
    case 4:
      // Steps 0, 1, 2 and back to 0; a larger stored value also returns to 0.
      gPrefs.PlayMode = gPrefs.PlayMode >= 2 ? 0 : gPrefs.PlayMode + 1;
      break;
    case 7: {
      if (CurrentIsDefaultList()) return;
      platform::OpenFileName ofn;
      ofn.owner = gMainWindow;
      ofn.filters = {{"MIDI Song Files", "*.mid"}};
      ofn.defaultExtension = "mid";
      ofn.initialDir = gMusicFolder;
      ofn.maxFile = 255;
      ofn.flags =
          platform::OfnLongNames | platform::OfnPathMustExist | platform::OfnOverwritePrompt;
      // Cancelling leaves both the remembered folder and the list as they were.
      if (!platform::GetOpenFileName(ofn)) return;
      gMusicFolder = std::string(platform::FolderPart(ofn.file));
      if (AddSongToPlayList(ofn.file)) LoadPlayList();
      break;
    }
    case 8:
      if (CurrentIsDefaultList() || songCount == 0) return;
      gPrefs.PlayMusic = 0;
      StopMidi();
      // Removes by index, so it must come before LoadPlayList, which sets currentSong back to 0.
      RemoveSongFromPlayList(currentSong);
      LoadPlayList();
      break;
    case 9:
    case 10:
      // With a single list there is nothing to step to, and the music is left playing.
      if (gPlayListCount < 2) return;
      gPrefs.PlayMusic = 0;
      StopMidi();
      StepPlayList(code == 9 ? -1 : 1);
      LoadPlayList();
      break;
    case 11:
      gPrefs.PlayMusic = 0;
      StopMidi();
      platform::DialogBox(gMainWindow, NewPlayListTemplate(), NewPlayListDlgProc);
      // Runs after Cancel as well, when it only reads the unchanged list again.
      LoadPlayList();
      break;
    case 12:
      if (CurrentIsDefaultList()) return;
      gPrefs.PlayMusic = 0;
      StopMidi();
      DeleteCurrentPlayList();
      LoadPlayList();
      break;
    default:
      break;
  }
}

void TCMusicPanel::CdRelease(int code) {
  if (!gCdPlayer) return;
  // Started before the action for every code, because its ticks also repaint the running time;
  // AfterRelease ends it when it is not needed.
  StartSeekTimer();
  switch (code) {
    case 0:
      gPrefs.PlayMusic = 0;
      gCdPlayer->Stop();
      break;
    case 1:
    case 6:
      gCdPlayer->PreviousTrack();
      break;
    case 5:
    case 7:
      gCdPlayer->NextTrack();
      break;
    case 2:
      gPrefs.PlayMusic = gPrefs.PlayMusic != 0 ? 0 : 1;
      if (gPrefs.PlayMusic == 0) {
        gCdPlayer->Pause();
      } else {
        gCdPlayer->Resume();
      }
      break;
    case 3:
    case 4:
      // The ticks switch PlayMusic off while seeking, so it is set again here. Playback therefore
      // starts after a fast button even if the music was off before the press.
      gPrefs.PlayMusic = 1;
      gCdPlayer->SeekTrack(gCdPlayer->CurrentTrack(), gSeekPosition);
      gCdPlayer->Play();
      break;
    // Reached when the CD is already the source but its player is not ready; OnLButtonUp handles a
    // ready one itself.
    case kHitSourceCd:
      StopMidi();
      gCdPlayer->Open(1);
      gPrefs.Music = MusicCd;
      break;
    default:
      break;
  }
}

// Ends the ticks once the music is off or the panel is not shown.
void TCMusicPanel::AfterRelease(bool shown) {
  if (gSeekTimer != 0 && (gPrefs.PlayMusic == 0 || !shown)) {
    platform::KillTimer(nullptr, gSeekTimer);
    gSeekTimer = 0;
  }
}

void TCMusicPanel::StartSeekTimer() {
  // Keeps to one timer: a second would overwrite the id of the first, which could then not be
  // ended.
  if (gSeekTimer == 0) gSeekTimer = platform::SetTimer(nullptr, 0, kSeekTimerMs, SeekTimerProc);
}

void TCMusicPanel::FastSeekTick() {
  if (gCdPlayer && pressedFlag != 0) {
    const int length = gCdPlayer->TrackLength();
    const int code = MusicPanelHit(pressX, pressY);
    const bool back = code == 3 && gSeekPosition >= 1;
    // Forward stops on the track's last millisecond, so the seek that follows stays inside it.
    const bool forward = code == 4 && gSeekPosition < length - 1;
    if (back || forward) {
      // Only the first effective tick finds the music on, so the disc is paused here once per
      // hold.
      if (gPrefs.PlayMusic != 0) {
        gPrefs.PlayMusic = 0;
        gCdPlayer->Pause();
      }
      // Both ends are clamped. Back from 2000 gives max(0, -1000) = 0; forward from 198500 in a
      // track of 200000 gives min(199999, 201500) = 199999.
      gSeekPosition = back ? std::max(0, gSeekPosition - kSeekStepMs)
                           : std::min(length - 1, gSeekPosition + kSeekStepMs);
    }
  }
  // Repaints on every tick, also with nothing pressed, so the CD's time display keeps moving.
  RepaintMainWindow();
}

// Judged by the press point, so a button stays lit until the release even if the pointer moves off
// it.
bool TCMusicPanel::Pressed(int code) const {
  return pressedFlag != 0 && MusicPanelHit(pressX, pressY) == code;
}

void TCMusicPanel::DrawMusicPanel(render::Surface& target) {
  sourceImage->DrawFrame(target, MusicIsCd() ? 2 : 3, 376, 90);
  sourceImage->DrawFrame(target, MusicIsCd() ? 1 : 0, 538, 90);
  const int play = gPrefs.PlayMusic != 0 ? 2 : 0;
  if (!MusicIsCd()) {
    // Music off uses frames 0 and 1, music on 2 and 3, the odd one being pressed; the CD's stop
    // button takes 4 and 5 of the same image.
    gPlayButtonsImage->DrawFrame(target, play + (Pressed(2) ? 1 : 0), 241, 230);
    for (const ButtonPlace& b : kMidiButtons) {
      gMusicButtonsImage->DrawFrame(target, b.frame + (Pressed(b.code) ? 1 : 0), b.x, b.y);
    }
    // The clamp keeps a stored mode outside 0 to 2 from reading past the table. Mode 2 while
    // pressed gives 4 + 1 = 5.
    gMusicButtonsImage->DrawFrame(
        target, kModeFrames[std::clamp(gPrefs.PlayMode, 0, 2)] + (Pressed(4) ? 1 : 0), 493, 230);
    // One picture holds both arrows: frame 1 shows the left one pressed, frame 2 the right one,
    // frame 0 neither.
    arrowImage->DrawFrame(target, Pressed(0) ? 1 : (Pressed(1) ? 2 : 0), 212, 190);
    arrowImage->DrawFrame(target, Pressed(9) ? 1 : (Pressed(10) ? 2 : 0), 212, 390);
    // An empty list has no title at index 0, so an empty text is drawn instead.
    const std::string title =
        currentSong < songCount ? gSongTitles[static_cast<std::size_t>(currentSong)] : "";
    TCGame::DrawText(target, gSmallGlyphs.get(), title.c_str(), 272, 200, 0, 0);
    TCGame::DrawText(target, gSmallGlyphs.get(), CurrentPlayListName().c_str(), 272, 400, 0, 0);
    return;
  }
  gCdCoverImage1->DrawFrame(target, 0, 212, 190);
  gCdCoverImage2->DrawFrame(target, 0, 212, 310);
  gPlayButtonsImage->DrawFrame(target, 4 + (Pressed(0) ? 1 : 0), 432, 190);
  gPlayButtonsImage->DrawFrame(target, play + (Pressed(2) ? 1 : 0), 604, 190);
  for (const ButtonPlace& b : kCdButtons) {
    gMusicButtonsImage->DrawFrame(target, b.frame + (Pressed(b.code) ? 1 : 0), b.x, b.y);
  }
  arrowImage->DrawFrame(target, Pressed(6) ? 1 : (Pressed(7) ? 2 : 0), 212, 270);
  DrawCdTexts(target);
}

void TCMusicPanel::DrawCdTexts(render::Surface& target) {
  if (!gCdPlayer) return;
  char text[64];
  // While a fast button is held the disc is paused, so the display follows the seek position
  // instead.
  const int position = Pressed(3) || Pressed(4) ? gSeekPosition : gCdPlayer->TrackPosition();
  if (position < 0) {
    std::snprintf(text, sizeof text, "[--] --:--");
  } else {
    std::snprintf(text, sizeof text, "[%02d] %02d:%02d", gCdPlayer->CurrentTrack(),
                  position / 60000, position / 1000 % 60);
  }
  TCGame::DrawText(target, gLargeGlyphs.get(), text, 222, 210, 0, 0);
  FormatTime(text, sizeof text, "TOTAL PLAY    %02d:%02d", "TOTAL PLAY    --:--",
             gCdPlayer->DiscLength());
  TCGame::DrawText(target, gSmallGlyphs.get(), text, 222, 315, 0, 0);
  FormatTime(text, sizeof text, "TRACK TIME     %02d:%02d", "TRACK TIME    --:--",
             gCdPlayer->TrackLength());
  TCGame::DrawText(target, gSmallGlyphs.get(), text, 494, 315, 0, 0);
  std::snprintf(text, sizeof text, "Track                       %02d", gCdPlayer->CurrentTrack());
  TCGame::DrawText(target, gSmallGlyphs.get(), text, 272, 280, 0, 0);
}

namespace {

std::uintptr_t gFirstSongTimer = 0;

// Works once: it ends its own timer before anything else. The music may have been switched off
// since the timer was set, so the preference is tested again.
void FirstSongTimerProc(platform::Window*, std::uint32_t, std::uintptr_t, std::uint32_t) {
  platform::KillTimer(nullptr, gFirstSongTimer);
  gFirstSongTimer = 0;
  if (!gMusicPanel || gPrefs.PlayMusic == 0) return;
  gMusicPanel->NextSong();
  // With the CD as the source, no MIDI song keeps playing from the start.
  if (MusicIsCd() && gMidiPlayer) gMidiPlayer->Stop(0);
}

}  // namespace

// The players are made before the panel, whose constructor loads the play list and sets the MIDI
// player's notify window. The panel is told not to start; the first song comes from a timer once
// messages are being handled.
void StartMusic() {
  gMidiPlayer = std::make_unique<MidiPlayer>();
  gCdPlayer = std::make_unique<CdPlayer>(1);
  gMusicPanel = std::make_unique<TCMusicPanel>(false);
  InstallMusicPauses();
  if (gPrefs.PlayMusic == 0) return;
  if (!MusicIsCd()) platform::PrepareSynthAhead();
  gFirstSongTimer = platform::SetTimer(nullptr, 0, 1, FirstSongTimerProc);
}

void InstallMusicPauses() {
  // Drops reasons left from an earlier run, which would otherwise keep the first new pause from
  // reaching the player.
  Outer() = OuterPause{};
  SetMusicHandlers(PauseForCaller, ResumeForCaller);
}

// The handlers are taken away first, so that no pause or resume arrives while the players are
// being deleted.
void EndMusic() {
  if (gFirstSongTimer != 0) platform::KillTimer(nullptr, gFirstSongTimer);
  gFirstSongTimer = 0;
  SetMusicHandlers({}, {});
  gMusicPanel.reset();
  gMidiPlayer.reset();
  gCdPlayer.reset();
  gPlayButtonsImage.reset();
  gMusicButtonsImage.reset();
  gCdCoverImage1.reset();
  gCdCoverImage2.reset();
}
