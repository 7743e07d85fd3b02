// Every sound the game makes is played by id: PlayEffect looks the effect up in gEffectTable
// and plays it when its switch in gEffectEnabled is on. LoadSoundEffects opens the audio device
// and loads the sixteen effects once at start-up; DeleteSoundEffects and CloseSoundDevice end
// them at shutdown.
#pragma once

#include "audio/SoundEffect.h"

// The index into gEffectTable and gEffectEnabled, in the order of the options screen's sound
// panel.
enum SoundEffectId : int {
  DealCard = 0,
  FlipCard = 1,
  DrawCard = 2,
  SelectCard = 3,
  DropCard = 4,
  Undo = 5,
  WinGame = 6,
  SelectGame = 7,
  LoseGame = 8,
  GolfSwing = 9,
  GolfWin = 10,
  DragBack = 11,
  TickTock = 12,
  GameMenu = 13,
};

inline constexpr int kSoundEffectCount = 14;

// The "WAVE" resource of each effect id.
inline constexpr int kEffectWaveIds[kSoundEffectCount] = {212, 211, 213, 143, 140, 151, 152,
                                                          205, 158, 160, 161, 173, 150, 220};

// The effects by id; null entries before LoadSoundEffects and after DeleteSoundEffects.
extern SoundEffect* gEffectTable[kSoundEffectCount];
// One switch per effect id (stored as bits 0 to 13 of "Sound Flags"); all 1 at start.
extern int gEffectEnabled[kSoundEffectCount];
// 1 once LoadSoundEffects has run, also when there is no audio device.
extern int gSoundReady;

// Opens the audio device: 1 when there is one. Without one the program stays silent.
int InitDirectSound();

// Opens the device and loads the sixteen effects (the fourteen of the table and two spares);
// does nothing when they are loaded already. A missing or damaged resource leaves its effect
// empty.
void LoadSoundEffects();

// Plays effect `effectId` with `count` as in SoundEffect::Play when sound is ready and its
// switch is on (GameMenu sounds when the SelectGame switch or its own is on). With `wait` set
// it returns once the sound has ended, or after its length and a second more at the latest.
// An id outside the table plays nothing.
void PlayEffect(int effectId, int count, int wait);

// Stops and deletes the effects; PlayEffect does nothing afterwards until the next load.
void DeleteSoundEffects();

// Closes the audio device; every voice still there falls silent.
void CloseSoundDevice();
