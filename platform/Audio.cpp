// The audio device on SDL, or in memory on the test backend, and the voices on its mixer.
#include "platform/Audio.h"

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/MidiSequencer.h"

namespace platform {
namespace {

// The rate the program's own sounds are made at: they play without conversion, and the
// synthesiser renders half the samples it would at 44.1 kHz.
constexpr int kRequestedRate = 22050;
// About 46 ms a callback: few wake-ups while music plays.
constexpr int kCallbackFrames = 1024;
// Silent callbacks in a row (about a second) before the device rests.
constexpr int kQuietCallbacksBeforeRest = 22;

struct Device {
  std::mutex mutex;
  std::shared_ptr<Mixer> mixer;
  SDL_AudioDeviceID sdlDevice = 0;
  Mixer* callbackMixer = nullptr;  // Read only by the callback while the device is open.
  bool testDeviceMissing = false;
  bool resting = false;  // the real device is closed for quiet; the mixer stays
  std::thread::id programThread;
  // Written by the callback, read by the program's thread.
  std::atomic<int> quietCallbacks{0};
  std::atomic<bool> restAsked{false};
  std::atomic<bool> wakeAsked{false};
};

Device& TheDevice() {
  static Device device;
  return device;
}

void MixCallback(void* userdata, Uint8* stream, int bytes) {
  Mixer* mixer = *static_cast<Mixer**>(userdata);
  mixer->Render(reinterpret_cast<std::int16_t*>(stream),
                bytes / static_cast<int>(2 * sizeof(std::int16_t)));
  // A device that only plays silence is closed by the program's thread, which is woken once.
  Device& device = TheDevice();
  if (!mixer->Idle()) {
    device.quietCallbacks = 0;
  } else if (++device.quietCallbacks == kQuietCallbacksBeforeRest) {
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
  want.samples = kCallbackFrames;
  want.callback = MixCallback;
  want.userdata = &device.callbackMixer;
  return SDL_OpenAudioDevice(nullptr, 0, &want, have, allowedChanges);
}

// Wakes a resting device with the same mixer at the same rate; needs device.mutex.
void WakeLocked(Device& device) {
  if (!device.resting || !device.mixer) return;
  device.quietCallbacks = 0;
  device.restAsked = false;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id = StartSdlDevice(device, device.mixer->Rate(), 0, &have);
  if (id == 0) return;  // the sound is lost, the program goes on
  device.resting = false;
  device.sdlDevice = id;
  device.callbackMixer = device.mixer.get();
  SDL_PauseAudioDevice(id, 0);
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

bool OpenSdlDevice(Device& device) {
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
    device.sdlDevice = id;
    device.mixer = std::make_shared<Mixer>(have.freq);
    device.callbackMixer = device.mixer.get();
    device.programThread = std::this_thread::get_id();
    device.resting = false;
    device.quietCallbacks = 0;
    device.restAsked = false;
    device.wakeAsked = false;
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
  return OpenSdlDevice(device);
}

void CloseAudio() {
  Device& device = TheDevice();
  std::shared_ptr<Mixer> mixer;
  bool testDevice = false;
  // The synthesiser's loader renders nothing, but it reads the device's rate.
  FinishSynthLoading();
  {
    std::lock_guard lock(device.mutex);
    mixer = std::move(device.mixer);
    testDevice = mixer && device.sdlDevice == 0 && !device.resting;
    if (device.sdlDevice != 0 || device.resting) {
      // Closing waits for a running callback, so nothing renders into the mixer afterwards.
      if (device.sdlDevice != 0) SDL_CloseAudioDevice(device.sdlDevice);
      device.sdlDevice = 0;
      device.callbackMixer = nullptr;
      device.resting = false;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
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
  SDL_AudioDeviceID closing = 0;
  {
    std::lock_guard lock(device.mutex);
    if (device.wakeAsked.exchange(false)) WakeLocked(device);
    if (!device.restAsked.exchange(false) || device.sdlDevice == 0 || !device.mixer ||
        !device.mixer->Idle()) {
      return;
    }
    closing = device.sdlDevice;
    device.sdlDevice = 0;
    device.resting = true;
  }
  // Closing waits for the callback, which may ask for a wake through the lock: so outside it.
  // The mixer keeps its voices and streams; the callback cannot see it any more.
  SDL_CloseAudioDevice(closing);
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
