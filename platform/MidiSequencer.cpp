// The FluidSynth sequencer. One synthesiser with the SoundFont loaded serves the whole process;
// the open song's player is driven by the synthesiser's own sample clock, so the song moves on
// exactly as fast as the mixer pulls frames, and not at all while it is paused.
#include "platform/MidiSequencer.h"

#include <fluidsynth.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/LittleEndian.h"
#include "platform/MidiFile.h"
#include "platform/SoundFontView.h"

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

// The SoundFont as the synthesiser sees it while a song is open: the file itself, whose preset
// table lists only the presets the song needs (see SoundFontView.h). It goes to the synthesiser
// by a name of its own, which the file functions below read from the real file and the cut
// table.
constexpr const char* kSongFontName = "vellora:song-soundfont";

struct FontView {
  std::string path;  // the real SoundFont
  SoundFontLayout layout;
  bool usable = false;              // its table can be cut; otherwise the whole file is loaded
  std::vector<int> presets;         // those the loaded cut lists
  std::vector<std::uint8_t> table;  // the cut table, which follows the file's samples
};

// The shared synthesiser. Every use of it, from either thread, holds `mutex`.
struct Engine {
  std::mutex mutex;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  int rate = 0;
  int fontId = -1;
  FontView view;
  bool silent = false;            // silenced (see Silence) and not rendered since
  Song* owner = nullptr;          // the song that renders; the others are silent
  std::thread loader;             // the synthesiser made ahead of the first song
  bool failureTold = false;       // the terminal has been told once why there is no music
  bool soundFontMissing = false;  // tests: as if no SoundFont were installed
  bool wholeSoundFont = false;    // tests: the whole file for every song, never a cut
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

// The synthesiser's file functions: the song's SoundFont by its name, any other file as it is.
// They are called only from inside calls into the synthesiser, which hold the engine's mutex.
struct ViewFile {
  std::FILE* file = nullptr;
  std::uint64_t position = 0;
  bool cut = false;  // the song's SoundFont, rather than a file as it is
};

std::uint64_t ViewSize(const FontView& view) { return view.layout.tableOffset + view.table.size(); }

void* OpenView(const char* name) {
  const FontView& view = TheEngine().view;
  const bool cut = std::strcmp(name, kSongFontName) == 0;
  if (cut && view.table.empty()) return nullptr;
  std::FILE* file = std::fopen(cut ? view.path.c_str() : name, "rb");
  if (file == nullptr) return nullptr;
  return new ViewFile{file, 0, cut};
}

int ReadView(void* buffer, fluid_long_long_t count, void* handle) {
  auto* open = static_cast<ViewFile*>(handle);
  if (count < 0) return FLUID_FAILED;
  auto* out = static_cast<std::uint8_t*>(buffer);
  auto left = static_cast<std::uint64_t>(count);
  if (!open->cut) {
    if (std::fread(out, 1, left, open->file) != left) return FLUID_FAILED;
    open->position += left;
    return FLUID_OK;
  }
  const FontView& view = TheEngine().view;
  if (open->position + left > ViewSize(view)) return FLUID_FAILED;
  // The RIFF form's length, which is the cut file's, not the real one's.
  std::uint8_t head[8] = {'R', 'I', 'F', 'F'};
  PutU32(head + 4, ViewSize(view) - 8);
  while (left > 0) {
    const std::uint64_t at = open->position;
    std::uint64_t n = 0;
    if (at < 8) {
      n = std::min<std::uint64_t>(left, 8 - at);
      std::memcpy(out, head + at, n);
    } else if (at < view.layout.tableOffset) {
      n = std::min<std::uint64_t>(left, view.layout.tableOffset - at);
      if (fseeko(open->file, static_cast<off_t>(at), SEEK_SET) != 0 ||
          std::fread(out, 1, n, open->file) != n) {
        return FLUID_FAILED;
      }
    } else {
      n = left;
      std::memcpy(out, view.table.data() + (at - view.layout.tableOffset), n);
    }
    out += n;
    left -= n;
    open->position += n;
  }
  return FLUID_OK;
}

int SeekView(void* handle, fluid_long_long_t offset, int origin) {
  auto* open = static_cast<ViewFile*>(handle);
  if (!open->cut) {
    if (fseeko(open->file, static_cast<off_t>(offset), origin) != 0) return FLUID_FAILED;
    open->position = static_cast<std::uint64_t>(ftello(open->file));
    return FLUID_OK;
  }
  const auto size = static_cast<fluid_long_long_t>(ViewSize(TheEngine().view));
  const auto here = static_cast<fluid_long_long_t>(open->position);
  const fluid_long_long_t base = origin == SEEK_SET   ? 0
                                 : origin == SEEK_CUR ? here
                                 : origin == SEEK_END ? size
                                                      : -1;
  if (base < 0 || base + offset < 0 || base + offset > size) return FLUID_FAILED;
  open->position = static_cast<std::uint64_t>(base + offset);
  return FLUID_OK;
}

fluid_long_long_t TellView(void* handle) {
  return static_cast<fluid_long_long_t>(static_cast<ViewFile*>(handle)->position);
}

int CloseView(void* handle) {
  auto* open = static_cast<ViewFile*>(handle);
  std::fclose(open->file);
  delete open;
  return FLUID_OK;
}

// Stops every sound and lets every channel go of its instrument, so that nothing holds on to a
// SoundFont that goes: it then goes at once, where the synthesiser would otherwise start a
// thread to retry later. The voices silenced let go of their samples in the next block rendered,
// here into a scratch buffer. Every song opens on a synthesiser silenced so, whatever SoundFont
// it plays from. Needs engine.mutex.
void Silence(Engine& engine) {
  fluid_synth_all_sounds_off(engine.synth, -1);
  for (int c = 0; c < kSongChannels + kHolderChannels; ++c) {
    fluid_synth_unset_program(engine.synth, c);
  }
  float scratch[2][64];
  fluid_synth_write_float(engine.synth, 64, scratch[0], 0, 1, scratch[1], 0, 1);
  engine.silent = true;
}

// Loads the SoundFont for a song that selects `instruments`: its cut when the file allows one
// (again only when the song needs other presets than the last), otherwise the whole file once.
// Needs engine.mutex, and no song playing.
bool LoadFontFor(Engine& engine, const std::vector<int>& instruments) {
  FontView& view = engine.view;
  if (!view.usable) {
    if (engine.fontId == FLUID_FAILED)
      engine.fontId = fluid_synth_sfload(engine.synth, view.path.c_str(), 0);
    return engine.fontId != FLUID_FAILED;
  }
  std::vector<int> presets = PresetsForSong(instruments);
  if (engine.fontId != FLUID_FAILED && presets == view.presets) return true;
  if (!engine.silent) Silence(engine);
  if (engine.fontId != FLUID_FAILED) fluid_synth_sfunload(engine.synth, engine.fontId, 0);
  engine.fontId = FLUID_FAILED;
  view.presets.clear();
  std::vector<std::uint8_t> table;
  if (ReadPresetTable(view.path, view.layout, &table)) view.table = CutPresetTable(table, presets);
  if (!view.table.empty()) engine.fontId = fluid_synth_sfload(engine.synth, kSongFontName, 0);
  if (engine.fontId != FLUID_FAILED) {
    view.presets = std::move(presets);
    return true;
  }
  // A file that changed or a table the synthesiser refused: the whole SoundFont, from now on.
  view.usable = false;
  view.table.clear();
  engine.fontId = fluid_synth_sfload(engine.synth, view.path.c_str(), 0);
  return engine.fontId != FLUID_FAILED;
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
  engine.fontId = FLUID_FAILED;
  engine.view = FontView{};
  engine.view.path = font;
  // The synthesiser reads the song's SoundFont through the functions above, and every other
  // file as it always does.
  fluid_sfloader_t* loader =
      engine.synth == nullptr ? nullptr : new_fluid_defsfloader(engine.settings);
  if (loader != nullptr) {
    fluid_sfloader_set_callbacks(loader, OpenView, ReadView, SeekView, TellView, CloseView);
    fluid_synth_add_sfloader(engine.synth, loader);
    engine.view.usable = !engine.wholeSoundFont && ReadSoundFontLayout(font, &engine.view.layout);
  }
  // Without a cut the whole file is read now; a cut is read with each song.
  if (engine.synth == nullptr || (!engine.view.usable && !LoadFontFor(engine, {}))) {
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
    if (!LoadFontFor(engine, instruments)) return false;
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
    engine.silent = false;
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
      Silence(engine);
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

void SetWholeSoundFont(bool whole) {
  FinishSynthLoading();
  Engine& engine = TheEngine();
  std::lock_guard lock(engine.mutex);
  engine.wholeSoundFont = whole;
  // Made again, with or without the cut, for the next song.
  if (engine.synth != nullptr) delete_fluid_synth(engine.synth);
  if (engine.settings != nullptr) delete_fluid_settings(engine.settings);
  engine.synth = nullptr;
  engine.settings = nullptr;
  engine.fontId = FLUID_FAILED;
  engine.view = FontView{};
}

bool SoundFontIsCut() {
  Engine& engine = TheEngine();
  std::lock_guard lock(engine.mutex);
  return engine.view.usable && engine.fontId != FLUID_FAILED;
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
