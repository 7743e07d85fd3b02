// The FluidSynth sequencer. One synthesiser with the SoundFont loaded serves the whole process;
// the open song's player is driven by the synthesiser's own sample clock, so the song moves on
// exactly as fast as the mixer pulls frames, and not at all while it is paused.
#include "platform/MidiSequencer.h"

#include <fluidsynth.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/MidiFile.h"

namespace platform {
namespace {

constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/default-GM.sf2",
                                       "/usr/share/sounds/sf2/FluidR3_GM.sf2"};
constexpr double kSynthGain = 0.4;
// The song's own sixteen channels, then as many quiet ones that only hold the instruments of
// the open song: with the SoundFont's samples read only for the instruments in use, an
// instrument held there is already in memory when the song first plays a note on it.
constexpr int kSongChannels = 16;
constexpr int kHolderChannels = 16;
// Voices at once: the songs use a few dozen at most; fewer voices bound the rendering work.
constexpr int kPolyphony = 64;

class Song;

// The shared synthesiser. Every use of it, from either thread, holds `mutex`.
struct Engine {
  std::mutex mutex;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  int rate = 0;
  int fontId = -1;
  Song* owner = nullptr;          // the song that renders; the others are silent
  std::thread loader;             // the synthesiser made ahead of the first song
  bool failureTold = false;       // the terminal has been told once why there is no music
  bool soundFontMissing = false;  // tests: as if no SoundFont were installed
};

Engine& TheEngine() {
  // Kept to the end of the process on purpose: the synthesiser must outlive every stream that
  // could still render on the device's thread during shutdown.
  static Engine* engine = new Engine;
  return *engine;
}

void Clip(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text.substr(0, 128);
}

// Makes the synthesiser for `rate` (again when the device's rate changed). Needs engine.mutex.
bool ReadySynth(Engine& engine, int rate, std::string* error) {
  const std::string font = engine.soundFontMissing ? std::string() : FindSoundFont();
  if (font.empty()) {
    Clip(error, "No General MIDI SoundFont (install fluid-soundfont-gm)");
    return false;
  }
  if (engine.synth != nullptr && engine.rate == rate) return true;
  if (engine.synth != nullptr) {
    delete_fluid_synth(engine.synth);
    delete_fluid_settings(engine.settings);
    engine.synth = nullptr;
    engine.settings = nullptr;
  }
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  engine.settings = new_fluid_settings();
  fluid_settings_setnum(engine.settings, "synth.sample-rate", rate);
  fluid_settings_setnum(engine.settings, "synth.gain", kSynthGain);
  fluid_settings_setint(engine.settings, "synth.lock-memory", 0);
  fluid_settings_setstr(engine.settings, "player.timing-source", "sample");
  // The samples of an instrument are read when a channel selects it, not all at start-up.
  fluid_settings_setint(engine.settings, "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(engine.settings, "synth.midi-channels", kSongChannels + kHolderChannels);
  fluid_settings_setint(engine.settings, "synth.polyphony", kPolyphony);
  fluid_settings_setint(engine.settings, "synth.cpu-cores", 1);
  // The background music needs no chorus; the reverb stays for the room.
  fluid_settings_setint(engine.settings, "synth.chorus.active", 0);
  engine.synth = new_fluid_synth(engine.settings);
  engine.fontId =
      engine.synth == nullptr ? FLUID_FAILED : fluid_synth_sfload(engine.synth, font.c_str(), 0);
  if (engine.synth == nullptr || engine.fontId == FLUID_FAILED) {
    if (engine.synth != nullptr) delete_fluid_synth(engine.synth);
    delete_fluid_settings(engine.settings);
    engine.synth = nullptr;
    engine.settings = nullptr;
    Clip(error, "The SoundFont " + font + " could not be loaded");
    return false;
  }
  // Linear interpolation: the songs' instruments sound the same to the ear at a part of the
  // cost of the default fourth-order one.
  fluid_synth_set_interp_method(engine.synth, -1, FLUID_INTERP_LINEAR);
  engine.rate = rate;
  return true;
}

enum class State { Closed, Stopped, Playing, Paused, Ended };

// The open song: its bytes, its FluidSynth player and its stream on the mixer.
class Song : public StreamSource {
 public:
  explicit Song(std::vector<std::uint8_t> bytes_) : bytes(std::move(bytes_)) {}
  ~Song() override { DropPlayer(); }

  // Needs engine.mutex.
  bool MakePlayer(Engine& engine) {
    DropPlayer();
    fluid_synth_system_reset(engine.synth);
    HoldInstruments(engine);
    player = new_fluid_player(engine.synth);
    if (player == nullptr ||
        fluid_player_add_mem(player, bytes.data(), bytes.size()) == FLUID_FAILED) {
      DropPlayer();
      return false;
    }
    state = State::Stopped;
    return true;
  }
  // Selects the song's instruments on the holding channels, which reads their samples now, on
  // this thread, rather than on the rendering thread at the song's first note. The reset gave
  // every channel its default instrument: only channels that play on it keep it, so the samples
  // of instruments the song never plays are let go.
  void HoldInstruments(Engine& engine) const {
    for (int c = 0; c < kSongChannels + kHolderChannels; ++c) {
      if (c >= kSongChannels || (defaultChannels & (1u << c)) == 0) {
        fluid_synth_unset_program(engine.synth, c);
      }
    }
    int channel = kSongChannels;
    for (const int instrument : instruments) {
      if (channel == kSongChannels + kHolderChannels) break;
      if (fluid_synth_program_select(engine.synth, channel, engine.fontId,
                                     static_cast<unsigned>(instrument / 128),
                                     static_cast<unsigned>(instrument % 128)) == FLUID_OK) {
        ++channel;
      }
    }
    // What the instruments let go of goes back to the system rather than staying with the
    // allocator.
    malloc_trim(0);
  }
  void DropPlayer() {
    if (player == nullptr) return;
    fluid_player_stop(player);
    delete_fluid_player(player);
    player = nullptr;
  }

  void Render(float* stereo, int frames) override {
    Engine& engine = TheEngine();
    // While a song is being opened (its instruments read) the music waits a block rather than
    // the whole mix: the effects go on.
    std::unique_lock lock(engine.mutex, std::try_to_lock);
    if (!lock.owns_lock()) return;
    if (engine.owner != this || engine.synth == nullptr || player == nullptr) return;
    // An ended song still renders, so its last notes ring out until the next song or a stop.
    if (state != State::Playing && state != State::Ended) return;
    fluid_synth_write_float(engine.synth, frames, stereo, 0, 2, stereo, 1, 2);
    if (state != State::Playing) return;
    // The song ends with its last event; FluidSynth itself reports the end only once every
    // note has died away, seconds later.
    // The song's length comes from the file's check: FluidSynth counts it anew on each asking,
    // walking every event, which would be most of the rendering's work.
    if (fluid_player_get_status(player) != FLUID_PLAYER_DONE &&
        (totalTicks <= 0 || fluid_player_get_current_tick(player) < totalTicks)) {
      return;
    }
    state = State::Ended;
    PostMessageFromAnyThread(notify, MmMciNotify, MciNotifySuccessful,
                             static_cast<LParam>(generation));
  }

  // True while the song makes sound: playing, or ended with its last notes still ringing.
  bool Sounding() override {
    Engine& engine = TheEngine();
    std::unique_lock lock(engine.mutex, std::try_to_lock);
    if (!lock.owns_lock()) return true;
    if (engine.owner != this || engine.synth == nullptr || player == nullptr) return false;
    if (state == State::Playing) return true;
    return state == State::Ended && fluid_synth_get_active_voice_count(engine.synth) > 0;
  }

  std::vector<std::uint8_t> bytes;
  std::vector<int> instruments;
  std::uint16_t defaultChannels = 0;
  std::int64_t totalTicks = 0;
  fluid_player_t* player = nullptr;
  State state = State::Closed;
  Window* notify = nullptr;
  std::uint32_t generation = 0;
};

class SynthSequencer : public MidiSequencer {
 public:
  ~SynthSequencer() override { Close(nullptr); }

  bool Open(std::span<const std::uint8_t> bytes, std::string* error) override {
    Close(nullptr);
    std::string why;
    MidiFileInfo info;
    if (!CheckMidiFile(bytes, &info, &why)) {
      Clip(error, why);
      return false;
    }
    std::shared_ptr<Mixer> device = AudioMixer();
    auto opened = std::make_shared<Song>(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    opened->instruments = std::move(info.instruments);
    opened->defaultChannels = info.defaultChannels;
    opened->totalTicks = static_cast<std::int64_t>(info.lastTick);
    FinishSynthLoading();
    {
      Engine& engine = TheEngine();
      std::lock_guard lock(engine.mutex);
      if (!device) {
        Clip(&why, "No audio device");
      } else if (!ReadySynth(engine, device->Rate(), &why)) {
        device.reset();
      }
      if (!device) {
        // Without a device or a SoundFont the program is silent, and says why once.
        if (!engine.failureTold) std::fprintf(stderr, "Vellora plays no music: %s.\n", why.c_str());
        engine.failureTold = true;
        Clip(error, why);
        return false;
      }
      if (!opened->MakePlayer(engine)) {
        Clip(error, "The synthesiser refused the song");
        return false;
      }
      engine.owner = opened.get();
    }
    // Added with the engine's lock given back: the mixer renders with its stream lock held and
    // then takes the engine's.
    stream = device->AddStream(opened);
    mixer = std::move(device);
    song = std::move(opened);
    return true;
  }

  bool Play(Window* notify, std::uint32_t generation, std::string* error) override {
    Engine& engine = TheEngine();
    std::lock_guard lock(engine.mutex);
    if (!HasSong(error)) return false;
    song->notify = notify;
    song->generation = generation;
    // A song that has ended plays again from its start.
    if (song->state == State::Ended) {
      if (!song->MakePlayer(engine)) {
        Clip(error, "The synthesiser refused the song");
        return false;
      }
    }
    if (song->state == State::Stopped && fluid_player_play(song->player) == FLUID_FAILED) {
      Clip(error, "The song could not be played");
      return false;
    }
    engine.owner = song.get();
    song->state = State::Playing;
    WakeAudioDevice();
    return true;
  }

  bool Pause(std::string* error) override {
    Engine& engine = TheEngine();
    std::lock_guard lock(engine.mutex);
    if (!HasSong(error)) return false;
    // The synthesiser is simply not rendered while paused, so held notes neither sound nor
    // move on, and the song goes on exactly where it was.
    if (song->state == State::Playing) song->state = State::Paused;
    return true;
  }

  bool Stop(std::string* error) override {
    Engine& engine = TheEngine();
    std::lock_guard lock(engine.mutex);
    if (!HasSong(error)) return false;
    if (song->state != State::Stopped) {
      fluid_player_stop(song->player);
      song->state = State::Stopped;
    }
    fluid_synth_all_sounds_off(engine.synth, -1);
    return true;
  }

  bool SeekToStart(std::string* error) override {
    Engine& engine = TheEngine();
    std::lock_guard lock(engine.mutex);
    if (!HasSong(error)) return false;
    if (!song->MakePlayer(engine)) {
      Clip(error, "The synthesiser refused the song");
      return false;
    }
    return true;
  }

  bool Close(std::string* error) override {
    if (!song) {
      Clip(error, "No song is open");
      return false;
    }
    // Off the mixer first, so the stream is no longer rendered when the player goes.
    if (mixer) mixer->RemoveStream(stream);
    {
      Engine& engine = TheEngine();
      std::lock_guard lock(engine.mutex);
      song->DropPlayer();
      if (engine.synth != nullptr) fluid_synth_all_sounds_off(engine.synth, -1);
      if (engine.owner == song.get()) engine.owner = nullptr;
    }
    song.reset();
    mixer.reset();
    stream = 0;
    return true;
  }

 private:
  bool HasSong(std::string* error) const {
    if (song && song->player != nullptr) return true;
    Clip(error, "No song is open");
    return false;
  }

  std::shared_ptr<Song> song;
  std::shared_ptr<Mixer> mixer;
  StreamId stream = 0;
};

}  // namespace

std::unique_ptr<MidiSequencer> MakeSynthSequencer() { return std::make_unique<SynthSequencer>(); }

void PrepareSynthAhead() {
  Engine& engine = TheEngine();
  const int rate = AudioRate();
  if (rate == 0 || engine.loader.joinable()) return;
  engine.loader = std::thread([&engine, rate] {
    std::lock_guard lock(engine.mutex);
    ReadySynth(engine, rate, nullptr);
  });
}

void FinishSynthLoading() {
  Engine& engine = TheEngine();
  if (engine.loader.joinable()) engine.loader.join();
}

namespace test {

void SetSoundFontMissing(bool missing) {
  Engine& engine = TheEngine();
  std::lock_guard lock(engine.mutex);
  engine.soundFontMissing = missing;
}

}  // namespace test

std::string FindSoundFont() {
  std::error_code ec;
  for (const char* path : kSoundFonts) {
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

}  // namespace platform
