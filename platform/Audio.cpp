// The audio device: a PulseAudio stream where a server answers, else SDL's default output, or
// in memory on the test backend; and the voices on its mixer.
#include "platform/Audio.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/MidiSequencer.h"
#include "platform/PulseOutput.h"

namespace platform {
namespace {

// The rate the program's own sounds are made at: they play without conversion, and the
// synthesiser renders half the samples it would at 44.1 kHz.
constexpr int kRequestedRate = 22050;
// About 46 ms: the longest a sound waits before it is heard, and few wake-ups while music plays.
constexpr int kBufferFrames = 1024;

// Where the mix goes: one of the two, or neither while closed.
struct Output {
  std::unique_ptr<PulseOutput> pulse;
  SDL_AudioDeviceID sdl = 0;
  bool IsOpen() const { return pulse != nullptr || sdl != 0; }
};

struct Device {
  std::mutex mutex;
  std::shared_ptr<Mixer> mixer;
  Output output;
  bool pulse = false;              // the device is PulseAudio's (else SDL's), for every reopening
  Mixer* callbackMixer = nullptr;  // Read only by the callback while the device is open.
  bool testDeviceMissing = false;
  bool resting = false;  // the real device is closed for quiet; the mixer stays
  std::thread::id programThread;
  // Written by the callback, read by the program's thread.
  std::atomic<int> quietFrames{0};
  std::atomic<bool> restAsked{false};
  std::atomic<bool> wakeAsked{false};
};

Device& TheDevice() {
  static Device device;
  return device;
}

void MixCallback(void* userdata, Uint8* stream, int bytes) {
  Mixer* mixer = *static_cast<Mixer**>(userdata);
  const int frames = bytes / static_cast<int>(2 * sizeof(std::int16_t));
  mixer->Render(reinterpret_cast<std::int16_t*>(stream), frames);
  // A device that has played only silence for about a second is closed by the program's
  // thread, which is woken once.
  Device& device = TheDevice();
  if (!mixer->Idle()) {
    device.quietFrames = 0;
  } else if (const int before = device.quietFrames.fetch_add(frames);
             before < mixer->Rate() && before + frames >= mixer->Rate()) {
    device.restAsked = true;
    detail::WakeRealEvents();
  }
}

// Opens SDL's device for the mixer; needs device.mutex.
SDL_AudioDeviceID StartSdlDevice(Device& device, int rate, int allowedChanges,
                                 SDL_AudioSpec* have) {
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = MixCallback;
  want.userdata = &device.callbackMixer;
  return SDL_OpenAudioDevice(nullptr, 0, &want, have, allowedChanges);
}

// Closes an output; waits for a running callback, so it must not hold device.mutex.
void CloseOutput(Output output) {
  output.pulse.reset();
  if (output.sdl != 0) SDL_CloseAudioDevice(output.sdl);
}

// Wakes a resting device with the same mixer at the same rate; needs device.mutex.
void WakeLocked(Device& device) {
  if (!device.resting || !device.mixer) return;
  device.quietFrames = 0;
  device.restAsked = false;
  device.callbackMixer = device.mixer.get();
  if (device.pulse) {
    device.output.pulse =
        PulseOutput::Open(device.mixer->Rate(), kBufferFrames, MixCallback, &device.callbackMixer);
    if (!device.output.pulse) return;  // the sound is lost, the program goes on
  } else {
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = StartSdlDevice(device, device.mixer->Rate(), 0, &have);
    if (id == 0) return;
    device.output.sdl = id;
    SDL_PauseAudioDevice(id, 0);
  }
  device.resting = false;
}

// The test device plays while the program sleeps on the virtual clock, at its own rate.
void PlayDuringSleeps(const std::shared_ptr<Mixer>& mixer) {
  auto remainder = std::make_shared<std::uint64_t>(0);
  test::SetSleepListener([mixer, remainder](std::uint32_t ms) {
    const std::uint64_t scaled =
        std::uint64_t{ms} * static_cast<std::uint64_t>(mixer->Rate()) + *remainder;
    *remainder = scaled % 1000;
    std::vector<std::int16_t> discarded(2 * 1024);
    for (std::uint64_t frames = scaled / 1000; frames > 0;) {
      const int n = static_cast<int>(std::min<std::uint64_t>(frames, 1024));
      mixer->Render(discarded.data(), n);
      frames -= static_cast<std::uint64_t>(n);
    }
  });
}

void StartDevice(Device& device, std::shared_ptr<Mixer> mixer) {
  device.mixer = std::move(mixer);
  device.callbackMixer = device.mixer.get();
  device.programThread = std::this_thread::get_id();
  device.resting = false;
  device.quietFrames = 0;
  device.restAsked = false;
  device.wakeAsked = false;
}

// PulseAudio's server first, unless an SDL driver is asked for by name; then SDL's output.
bool OpenRealDevice(Device& device) {
  if (std::getenv("SDL_AUDIODRIVER") == nullptr) {
    // The callback may run before Open returns, so the mixer is there first.
    StartDevice(device, std::make_shared<Mixer>(kRequestedRate));
    device.output.pulse =
        PulseOutput::Open(kRequestedRate, kBufferFrames, MixCallback, &device.callbackMixer);
    if (device.output.pulse) {
      device.pulse = true;
      return true;
    }
    device.mixer.reset();
    device.callbackMixer = nullptr;
  }
  device.pulse = false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id =
      StartSdlDevice(device, kRequestedRate, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE, &have);
  if (id != 0 &&
      (have.freq < static_cast<int>(kWaveMinRate) || have.freq > static_cast<int>(kWaveMaxRate))) {
    SDL_CloseAudioDevice(id);
  } else if (id != 0) {
    // The device opens paused, so the callback first runs after the start below, when its
    // mixer is there at the rate the device took.
    device.output.sdl = id;
    StartDevice(device, std::make_shared<Mixer>(have.freq));
    SDL_PauseAudioDevice(id, 0);
    return true;
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

bool OpenAudio() {
  Device& device = TheDevice();
  std::lock_guard lock(device.mutex);
  if (device.mixer) return true;
  if (IsTestBackend()) {
    if (device.testDeviceMissing) return false;
    device.mixer = std::make_shared<Mixer>(test::kTestAudioRate);
    PlayDuringSleeps(device.mixer);
    return true;
  }
  return OpenRealDevice(device);
}

void CloseAudio() {
  Device& device = TheDevice();
  std::shared_ptr<Mixer> mixer;
  bool testDevice = false;
  // The synthesiser's loader renders nothing, but it reads the device's rate.
  FinishSynthLoading();
  Output closing;
  bool sdl = false;
  {
    std::lock_guard lock(device.mutex);
    mixer = std::move(device.mixer);
    const bool real = device.output.IsOpen() || device.resting;
    testDevice = mixer && !real;
    if (real) {
      closing = std::move(device.output);
      device.output = Output{};
      device.resting = false;
      sdl = !device.pulse;
    }
  }
  // Closing waits for a running callback, so nothing renders into the mixer afterwards.
  CloseOutput(std::move(closing));
  {
    std::lock_guard lock(device.mutex);
    device.callbackMixer = nullptr;
  }
  if (sdl) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (testDevice) test::SetSleepListener({});
  if (mixer) mixer->StopAll();
}

bool AudioDeviceOpen() { return AudioMixer() != nullptr; }

std::shared_ptr<Mixer> AudioMixer() {
  Device& device = TheDevice();
  std::lock_guard lock(device.mutex);
  return device.mixer;
}

int AudioRate() {
  const std::shared_ptr<Mixer> mixer = AudioMixer();
  return mixer ? mixer->Rate() : 0;
}

SoundBuffer LoadSound(std::span<const std::uint8_t> wave) {
  const int rate = AudioRate();
  return rate != 0 ? DecodeWave(wave, rate) : nullptr;
}

void WakeAudioDevice() {
  Device& device = TheDevice();
  std::lock_guard lock(device.mutex);
  if (!device.resting) return;
  if (std::this_thread::get_id() == device.programThread) {
    WakeLocked(device);
  } else {
    // Only the program's thread opens and closes the device.
    device.wakeAsked = true;
    detail::WakeRealEvents();
  }
}

bool AudioDeviceResting() {
  Device& device = TheDevice();
  std::lock_guard lock(device.mutex);
  return device.resting;
}

namespace detail {

void SettleAudioDevice() {
  Device& device = TheDevice();
  if (!device.restAsked && !device.wakeAsked) return;
  Output closing;
  {
    std::lock_guard lock(device.mutex);
    if (device.wakeAsked.exchange(false)) WakeLocked(device);
    if (!device.restAsked.exchange(false) || !device.output.IsOpen() || !device.mixer ||
        !device.mixer->Idle()) {
      return;
    }
    closing = std::move(device.output);
    device.output = Output{};
    device.resting = true;
  }
  // Closing waits for the callback, which may ask for a wake through the lock: so outside it.
  // The mixer keeps its voices and streams; the callback cannot see it any more.
  CloseOutput(std::move(closing));
  std::lock_guard lock(device.mutex);
  if (device.wakeAsked.exchange(false)) WakeLocked(device);
}

}  // namespace detail

Voice::Voice(SoundBuffer samples) {
  std::shared_ptr<Mixer> device = AudioMixer();
  if (!device || !samples || samples->rate != device->Rate()) return;
  id = device->AddVoice(std::move(samples));
  if (id != 0) mixer = std::move(device);
}

Voice::Voice(std::shared_ptr<Mixer> mixer_, VoiceId id_) : mixer(std::move(mixer_)), id(id_) {
  if (id == 0) mixer.reset();
}

Voice::~Voice() { Reset(); }

Voice::Voice(Voice&& other) noexcept : mixer(std::move(other.mixer)), id(other.id) { other.id = 0; }

Voice& Voice::operator=(Voice&& other) noexcept {
  if (this != &other) {
    Reset();
    mixer = std::move(other.mixer);
    id = other.id;
    other.id = 0;
  }
  return *this;
}

void Voice::Reset() {
  if (mixer) mixer->RemoveVoice(id);
  mixer.reset();
  id = 0;
}

void Voice::Play(int passes) {
  if (!mixer) return;
  mixer->Play(id, passes);
  WakeAudioDevice();
}

void Voice::Stop() {
  if (mixer) mixer->Stop(id);
}

void Voice::Pause() {
  if (mixer) mixer->Pause(id);
}

void Voice::Resume() {
  if (!mixer) return;
  mixer->Resume(id);
  WakeAudioDevice();
}

bool Voice::IsPlaying() const { return mixer && mixer->IsPlaying(id); }

bool Voice::IsRepeating() const { return mixer && mixer->IsRepeating(id); }

Voice Voice::Duplicate() const {
  if (!mixer) return Voice();
  return Voice(mixer, mixer->DuplicateVoice(id));
}

void Voice::SetEndHook(std::function<void()> hook) {
  if (mixer) mixer->SetEndHook(id, std::move(hook));
}

std::uint32_t Voice::DurationMs() const {
  if (!mixer) return 0;
  const std::uint64_t frames = mixer->FrameCount(id);
  const auto rate = static_cast<std::uint64_t>(mixer->Rate());
  return static_cast<std::uint32_t>((frames * 1000 + rate - 1) / rate);
}

namespace test {

void SetAudioDeviceMissing(bool missing) {
  Device& device = TheDevice();
  std::lock_guard lock(device.mutex);
  device.testDeviceMissing = missing;
}

std::vector<std::int16_t> RenderAudio(int frames) {
  const std::shared_ptr<Mixer> mixer = AudioMixer();
  if (!mixer || frames <= 0 || !IsTestBackend()) return {};
  std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
  mixer->Render(out.data(), frames);
  return out;
}

}  // namespace test
}  // namespace platform
