// The audio device on SDL, or in memory on the test backend, and the voices on its mixer.
#include "platform/Audio.h"

#include <SDL.h>

#include <mutex>

#include "platform/Backend.h"
#include "platform/Clock.h"

namespace platform {
namespace {

constexpr int kRequestedRate = 44100;
constexpr int kCallbackFrames = 1024;

struct Device {
  std::mutex mutex;
  std::shared_ptr<Mixer> mixer;
  SDL_AudioDeviceID sdlDevice = 0;
  Mixer* callbackMixer = nullptr;  // Read only by the callback while the device is open.
  bool testDeviceMissing = false;
};

Device& TheDevice() {
  static Device device;
  return device;
}

void MixCallback(void* userdata, Uint8* stream, int bytes) {
  Mixer* mixer = *static_cast<Mixer**>(userdata);
  mixer->Render(reinterpret_cast<std::int16_t*>(stream),
                bytes / static_cast<int>(2 * sizeof(std::int16_t)));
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
  SDL_AudioSpec want{};
  want.freq = kRequestedRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kCallbackFrames;
  want.callback = MixCallback;
  want.userdata = &device.callbackMixer;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id != 0 &&
      (have.freq < static_cast<int>(kWaveMinRate) || have.freq > static_cast<int>(kWaveMaxRate))) {
    SDL_CloseAudioDevice(id);
  } else if (id != 0) {
    // The device opens paused, so the callback first runs after the start below, when its
    // mixer is there at the rate the device took.
    device.sdlDevice = id;
    device.mixer = std::make_shared<Mixer>(have.freq);
    device.callbackMixer = device.mixer.get();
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
  {
    std::lock_guard lock(device.mutex);
    mixer = std::move(device.mixer);
    testDevice = mixer && device.sdlDevice == 0;
    if (device.sdlDevice != 0) {
      // Closing waits for a running callback, so nothing renders into the mixer afterwards.
      SDL_CloseAudioDevice(device.sdlDevice);
      device.sdlDevice = 0;
      device.callbackMixer = nullptr;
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
  if (mixer) mixer->Play(id, passes);
}

void Voice::Stop() {
  if (mixer) mixer->Stop(id);
}

void Voice::Pause() {
  if (mixer) mixer->Pause(id);
}

void Voice::Resume() {
  if (mixer) mixer->Resume(id);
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
