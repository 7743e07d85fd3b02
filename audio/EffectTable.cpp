// The effect table, its switches, and playing by id.
#include "audio/EffectTable.h"

#include <array>
#include <memory>

#include "audio/SoundQueue.h"
#include "platform/Audio.h"
#include "platform/Clock.h"

SoundEffect* gEffectTable[kSoundEffectCount] = {};
int gEffectEnabled[kSoundEffectCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
int gSoundReady = 0;

namespace {

constexpr int kSoundQueueCapacity = 1000;

// The sixteen effects in their load order; 136 and 138 are loaded but have no id.
constexpr std::array<int, 16> kLoadedWaveIds = {136, 212, 213, 211, 140, 138, 143, 150,
                                                151, 152, 158, 173, 160, 161, 205, 220};

std::array<std::unique_ptr<SoundEffect>, kLoadedWaveIds.size()>& LoadedEffects() {
  static std::array<std::unique_ptr<SoundEffect>, kLoadedWaveIds.size()> effects;
  return effects;
}

// How often a waiting PlayEffect looks whether its sound has ended.
constexpr std::uint32_t kWaitPollMs = 2;
// How much longer than the sound itself a waiting PlayEffect waits at most.
constexpr std::uint32_t kWaitSlackMs = 1000;

}  // namespace

int InitDirectSound() { return platform::OpenAudio() ? 1 : 0; }

void LoadSoundEffects() {
  if (gSoundReady != 0) return;
  InitDirectSound();
  auto& effects = LoadedEffects();
  for (std::size_t i = 0; i < effects.size(); ++i) {
    effects[i] = std::make_unique<SoundEffect>();
    effects[i]->LoadFromResource(kLoadedWaveIds[i]);
  }
  for (int id = 0; id < kSoundEffectCount; ++id) {
    for (std::size_t i = 0; i < effects.size(); ++i) {
      if (kLoadedWaveIds[i] == kEffectWaveIds[id]) gEffectTable[id] = effects[i].get();
    }
  }
  gSoundQueue.Init(kSoundQueueCapacity);
  gSoundReady = 1;
}

void PlayEffect(int effectId, int count, int wait) {
  if (effectId < 0 || effectId >= kSoundEffectCount) return;
  int enabled = gEffectEnabled[effectId];
  if (effectId == GameMenu)
    enabled = gEffectEnabled[SelectGame] != 0 ? 1 : gEffectEnabled[GameMenu];
  SoundEffect* effect = gEffectTable[effectId];
  if (gSoundReady == 0 || enabled == 0 || effect == nullptr) return;
  effect->Play(count);
  if (wait == 0) return;
  // The wait blocks the user-interface thread, so it has a limit even if the device stalls.
  const std::uint32_t passes = count > 1 ? static_cast<std::uint32_t>(count) : 1;
  const std::uint32_t limit = passes * effect->DurationMs() + kWaitSlackMs;
  const std::uint32_t start = platform::GetTickCount();
  while (effect->IsPlaying() != 0 && platform::GetTickCount() - start < limit) {
    platform::Sleep(kWaitPollMs);
  }
}

void DeleteSoundEffects() {
  gSoundReady = 0;
  gSoundQueue.Flush();
  for (SoundEffect*& entry : gEffectTable) entry = nullptr;
  for (auto& effect : LoadedEffects()) effect.reset();
}

void CloseSoundDevice() { platform::CloseAudio(); }
