// The music panel (the options screen's third tab) and the music it drives: the MIDI play list
// (which song plays next, by the play mode), the panel's MIDI controls (songs, play/pause, stop,
// play mode, adding and removing songs, lists) and its CD controls (tracks, play/pause, stop, the
// fast seek held down), each drawn from the art kit's pictures. The panel is made at start-up,
// before the display, and starts the music when the preferences say so.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Messages.h"
#include "render/Surface.h"
#include "render/TdaImage.h"

// MusicPanelHit's codes that are not controls of the current source.
enum MusicPanelCode : int { kHitSourceCd = -2, kHitSourceMidi = -1, kHitNone = -3 };

class TCMusicPanel {
 public:
  // Reads the play lists (making the default one on a first run), points the MIDI player's
  // notices at the main window and, when music is on and `startNow`, starts the next song.
  explicit TCMusicPanel(bool startNow = true);
  // Stops a playing CD and the seek timer.
  ~TCMusicPanel();
  TCMusicPanel(const TCMusicPanel&) = delete;
  TCMusicPanel& operator=(const TCMusicPanel&) = delete;

  // Reads the current list's songs; the first becomes the current song.
  void LoadPlayList();
  // The end of a song: the play mode chooses the next, which plays when music is on.
  void NextSong();
  // An end-of-song notice from the main window's queue: only a successful end of the song that
  // plays now moves the list on.
  void OnMidiNotice(platform::WParam code, platform::LParam lParam);
  // Plays the current song (the program's own for the default list); nothing for an empty list.
  void PlayCurrentSong();

  // The control under a point: the source buttons, then the controls of the current source.
  int MusicPanelHit(int x, int y) const;
  // A press and its release on the panel; the release acts on the control pressed.
  void OnLButtonDown(int x, int y);
  void OnLButtonUp();
  // The seek timer runs only while the panel shows and music is on; the options screen tells
  // the panel whether it is shown after each release.
  void AfterRelease(bool shown);
  void DrawMusicPanel(render::Surface& target);
  void FastSeekTick();

  int songCount = 0;
  int currentSong = 0;
  int pressedFlag = 0;
  int pressX = 0, pressY = 0;

 private:
  void MidiRelease(int code);
  void CdRelease(int code);
  void StartSeekTimer();
  void StopMidi();
  void DrawCdTexts(render::Surface& target);
  bool Pressed(int code) const;

  std::unique_ptr<render::TDAImage> sourceImage, arrowImage;
};

// The panel, made by the start-up; null before and after.
extern std::unique_ptr<TCMusicPanel> gMusicPanel;
// The fast-seek timer (0 when none) and the position it moves, in milliseconds.
extern std::uintptr_t gSeekTimer;
extern int gSeekPosition;
// The panel's shared pictures: play/pause/stop (TDA 199), the small buttons (TDA 182) and the
// two CD display covers (TDA 196, 197).
extern std::unique_ptr<render::TDAImage> gPlayButtonsImage, gMusicButtonsImage, gCdCoverImage1,
    gCdCoverImage2;

// Makes the MIDI and CD players and the panel in the start-up's order, and installs the pause
// and resume of the music around dialogs and deactivation: each resumes only what its own pause
// stopped, so music the player switched off stays off. The synthesiser gets ready on a thread
// of its own, and the first song starts from the message loop, after the first frame is shown.
void StartMusic();
// Installs the pause and resume around dialogs and deactivation alone (StartMusic does it).
void InstallMusicPauses();
// Stops the music and ends the panel and the players.
void EndMusic();
