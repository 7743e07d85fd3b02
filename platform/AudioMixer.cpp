// The mixer: voices over shared samples and streams, summed in float and clipped to 16 bits.
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Sound is mixed in blocks of at most 256 frames: Render adds the voices and then the streams into
// one float block, converts it to 16 bits and lastly runs the hooks of voices that ended in it.
// The other methods change voices by id under voiceMutex, so a change takes effect from the next
// block, and an unknown id is ignored or answered with false or 0. The two blocks are sized once
// here, two floats a frame, and the later code relies on no block being longer.
Mixer::Mixer(int rate_) : rate(rate_) {
  mixBlock.resize(2 * kBlockFrames);
  streamBlock.resize(2 * kBlockFrames);
  endedVoices.reserve(32);
}

// The caller holds voiceMutex, and the pointer is good only until a voice is added or removed.
Mixer::Voice* Mixer::Find(VoiceId voice) {
  for (Voice& v : voices) {
    if (v.id == voice) return &v;
  }
  return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
  return const_cast<Mixer*>(this)->Find(voice);
}

VoiceId Mixer::AddVoiceLocked(SoundBuffer samples) {
  // MixVoices relies on voices having at least one frame: a looping voice of length zero would
  // never advance and would hold the rendering thread forever.
  if (!samples || samples->FrameCount() == 0) return 0;
  Voice voice;
  voice.id = nextVoiceId++;
  voice.samples = std::move(samples);
  voices.push_back(std::move(voice));
  return voices.back().id;
}

VoiceId Mixer::AddVoice(SoundBuffer samples) {
  std::lock_guard lock(voiceMutex);
  return AddVoiceLocked(std::move(samples));
}

VoiceId Mixer::DuplicateVoice(VoiceId voice) {
  std::lock_guard lock(voiceMutex);
  const Voice* v = Find(voice);
  // The samples pointer is copied into the argument before the vector grows, so v may dangle
  // afterwards without harm.
  return v != nullptr ? AddVoiceLocked(v->samples) : 0;
}

void Mixer::RemoveVoice(VoiceId voice) {
  // Holding the hook lock means no end hook of this voice is running on another thread, and
  // none that was pending can find the voice afterwards.
  std::lock_guard hooks(hookMutex);
  std::lock_guard lock(voiceMutex);
  std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::Play(VoiceId voice, int passes) {
  std::lock_guard lock(voiceMutex);
  if (Voice* v = Find(voice)) {
    v->position = 0;
    // Any negative count is stored as -1 and 0 becomes 1, so an active voice never starts with
    // zero passes left.
    v->passesLeft = passes < 0 ? -1 : std::max(passes, 1);
    v->active = true;
    v->paused = false;
  }
}

void Mixer::Stop(VoiceId voice) {
  std::lock_guard lock(voiceMutex);
  if (Voice* v = Find(voice)) {
    v->position = 0;
    v->passesLeft = 0;
    v->active = false;
    v->paused = false;
  }
}

void Mixer::Pause(VoiceId voice) {
  std::lock_guard lock(voiceMutex);
  if (Voice* v = Find(voice)) v->paused = true;
}

void Mixer::Resume(VoiceId voice) {
  std::lock_guard lock(voiceMutex);
  if (Voice* v = Find(voice)) {
    // A voice that was stopped or has ended stands at frame 0, so this plays it once in full.
    if (!v->active) {
      v->active = true;
      v->passesLeft = 1;
    }
    v->paused = false;
  }
}

void Mixer::StopAll() {
  std::lock_guard lock(voiceMutex);
  for (Voice& v : voices) {
    v.position = 0;
    v.passesLeft = 0;
    v.active = false;
    v.paused = false;
  }
}

bool Mixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(voiceMutex);
  const Voice* v = Find(voice);
  return v != nullptr && v->active && !v->paused;
}

bool Mixer::IsRepeating(VoiceId voice) const {
  std::lock_guard lock(voiceMutex);
  const Voice* v = Find(voice);
  // The count includes the current pass, so 1 means the last one; a paused voice still counts as
  // repeating.
  return v != nullptr && v->active && (v->passesLeft < 0 || v->passesLeft > 1);
}

std::size_t Mixer::FrameCount(VoiceId voice) const {
  std::lock_guard lock(voiceMutex);
  const Voice* v = Find(voice);
  return v != nullptr ? v->samples->FrameCount() : 0;
}

void Mixer::SetEndHook(VoiceId voice, std::function<void()> hook) {
  std::shared_ptr<const std::function<void()>> shared;
  // Shared ownership lets RunEndHooks keep the function alive while calling it without voiceMutex,
  // even if the hook is replaced or its voice removed meanwhile.
  if (hook) shared = std::make_shared<const std::function<void()>>(std::move(hook));
  std::lock_guard lock(voiceMutex);
  if (Voice* v = Find(voice)) v->endHook = std::move(shared);
}

StreamId Mixer::AddStream(std::shared_ptr<StreamSource> source) {
  if (!source) return 0;
  std::lock_guard lock(streamMutex);
  streams.push_back(Stream{nextStreamId++, std::move(source)});
  return streams.back().id;
}

bool Mixer::Idle() {
  {
    std::lock_guard lock(voiceMutex);
    for (const Voice& v : voices) {
      if (v.active && !v.paused) return false;
    }
  }
  std::lock_guard lock(streamMutex);
  for (Stream& s : streams) {
    if (s.source->Sounding()) return false;
  }
  return true;
}

void Mixer::RemoveStream(StreamId stream) {
  // MixStreams calls the sources with this mutex held, so removal waits for a running Render.
  std::lock_guard lock(streamMutex);
  std::erase_if(streams, [stream](const Stream& s) { return s.id == stream; });
}

void Mixer::MixVoices(float* mix, int frames) {
  std::lock_guard lock(voiceMutex);
  for (Voice& v : voices) {
    if (!v.active || v.paused) continue;
    const std::vector<float>& data = v.samples->frames;
    const std::size_t length = v.samples->FrameCount();
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(frames) && v.active) {
      // Takes what is left of the block or of the pass, whichever is shorter. With 100 frames of
      // samples, two passes and a block of 256, it adds 100, rewinds, adds 100 again and ends,
      // leaving the last 56 frames without this voice.
      const std::size_t n = std::min(static_cast<std::size_t>(frames) - done, length - v.position);
      const float* from = data.data() + 2 * v.position;
      float* to = mix + 2 * done;
      for (std::size_t i = 0; i < 2 * n; ++i) to[i] += from[i];
      done += n;
      v.position += n;
      if (v.position < length) continue;
      // End of a pass: the position goes back to the start, so the next play without a
      // rewind begins there too.
      v.position = 0;
      if (v.passesLeft > 1) {
        // A loop, at -1, matches neither branch and simply starts over.
        --v.passesLeft;
      } else if (v.passesLeft >= 0) {
        v.passesLeft = 0;
        v.active = false;
        // Only the id is noted, because voiceMutex is held here and a hook that calls the mixer
        // would deadlock.
        endedVoices.push_back(v.id);
      }
    }
  }
}

void Mixer::MixStreams(float* mix, int frames) {
  std::lock_guard lock(streamMutex);
  for (Stream& s : streams) {
    // Each source gets its own cleared block, so one that overwrites instead of adding cannot wipe
    // out the rest of the mix.
    std::fill_n(streamBlock.begin(), 2 * frames, 0.0f);
    s.source->Render(streamBlock.data(), frames);
    for (int i = 0; i < 2 * frames; ++i) mix[i] += streamBlock[static_cast<std::size_t>(i)];
  }
}

void Mixer::RunEndHooks() {
  std::lock_guard hooks(hookMutex);
  for (const VoiceId id : endedVoices) {
    std::shared_ptr<const std::function<void()>> hook;
    {
      std::lock_guard lock(voiceMutex);
      // Looked up afresh for each id, since an earlier hook may have removed this voice or changed
      // its hook.
      if (const Voice* v = Find(id)) hook = v->endHook;
    }
    // hookMutex stays held during the call, which makes RemoveVoice on another thread wait; being
    // recursive, it still lets the hook remove voices itself.
    if (hook) (*hook)();
  }
  endedVoices.clear();
}

void Mixer::Render(std::int16_t* out, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kBlockFrames);
    float* mix = mixBlock.data();
    std::fill_n(mix, 2 * n, 0.0f);
    MixVoices(mix, n);
    MixStreams(mix, n);
    for (int i = 0; i < 2 * n; ++i) {
      // Clipped before the conversion because loud sums leave the 16-bit range: 1.0 scales to
      // 32768 and becomes 32767, while -1.0 fits exactly.
      const float scaled = std::clamp(mix[i] * 32768.0f, -32768.0f, 32767.0f);
      out[i] = static_cast<std::int16_t>(std::lrint(scaled));
    }
    // The finished block is already in out, so a voice restarted by a hook is heard from the next
    // block on.
    if (!endedVoices.empty()) RunEndHooks();
    out += 2 * n;
    frames -= n;
  }
}

}  // namespace platform
