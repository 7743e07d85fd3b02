// The MIDI sequencer the music player drives: one song at a time, opened from its bytes, played
// from where it stands with a notice to a window at its natural end, paused, stopped, sought to
// its start and closed. The real one is FluidSynth with Debian's General MIDI SoundFont, rendered
// as a stream into the audio device's mixer, so music and effects share one device.
//
// The end-of-song notice is MmMciNotify with MciNotifySuccessful in wParam and the play's
// generation in lParam, posted from the rendering thread through PostMessageFromAnyThread. Only a
// natural end gives it; a pause, stop, close or newer play never does.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/Messages.h"

namespace platform {

class MidiSequencer {
 public:
  virtual ~MidiSequencer() = default;
  // Each operation answers true on success, else false with a reason of at most 128 characters.
  // Opens the song (its bytes are copied) at its start, stopped.
  virtual bool Open(std::span<const std::uint8_t> song, std::string* error) = 0;
  // Plays the open song from where it stands; its natural end posts the notice to `notify`.
  virtual bool Play(Window* notify, std::uint32_t generation, std::string* error) = 0;
  // Holds the song where it is; the next Play goes on from there.
  virtual bool Pause(std::string* error) = 0;
  // Stops the song and silences every note at once.
  virtual bool Stop(std::string* error) = 0;
  virtual bool SeekToStart(std::string* error) = 0;
  virtual bool Close(std::string* error) = 0;
};

// The FluidSynth sequencer on the audio device's mixer. Opening fails, with the reason, when there
// is no audio device or no SoundFont.
std::unique_ptr<MidiSequencer> MakeSynthSequencer();

// Makes the synthesiser and reads the SoundFont's table on a thread of its own, so that the
// first song finds it ready; nothing without an audio device. Called from the program's thread.
void PrepareSynthAhead();
// Waits for that thread (the first song and the device's closing do).
void FinishSynthLoading();

// The General MIDI SoundFont the synthesiser loads: Debian's default, else its Fluid R3; empty
// when neither is there.
std::string FindSoundFont();

namespace test {
// Test backend: the synthesiser finds no SoundFont (until set back).
void SetSoundFontMissing(bool missing);
// Test backend: every song is played from the whole SoundFont rather than from the cut of its
// own presets (until set back). Call with no song open: the synthesiser is made anew.
void SetWholeSoundFont(bool whole);
// Whether the open song's SoundFont is a cut.
bool SoundFontIsCut();
}  // namespace test

}  // namespace platform
