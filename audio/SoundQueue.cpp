// The sound queue over the mixer's end hooks.
//
// Lock order: the mixer's hook lock, then this queue's lock. An end hook runs with the first
// held, and removing a voice takes it; so a duplicate is never destroyed while this queue's
// lock is held, only after it is given back.
#include "audio/SoundQueue.h"

#include <vector>

SoundQueue gSoundQueue;

SoundQueue::~SoundQueue() { Flush(); }

int SoundQueue::Init(int capacity_) {
  std::deque<Entry> dropped;
  {
    std::lock_guard lock(mutex);
    dropped.swap(entries);
    capacity = capacity_ > 0 ? capacity_ : 0;
    ready = true;
    paused = headStarted = false;
  }
  return 1;
}

void SoundQueue::StartHeadLocked() {
  if (entries.empty() || headStarted || paused) return;
  Entry& head = entries.front();
  headStarted = true;
  head.duplicate->Play(head.repeats);
}

void SoundQueue::EntryEnded(std::uint64_t id) {
  std::unique_ptr<SoundEffect> finished;
  {
    std::lock_guard lock(mutex);
    if (entries.empty() || entries.front().id != id) return;
    finished = std::move(entries.front().duplicate);
    entries.pop_front();
    headStarted = false;
    StartHeadLocked();
  }
}

int SoundQueue::Enqueue(SoundEffect* source, int repeats) {
  if (source == nullptr) return 0;
  // Made before the lock and, when refused, destroyed after it: see the lock order above.
  std::unique_ptr<SoundEffect> duplicate = source->Duplicate();
  if (!duplicate->IsLoaded()) return 0;
  std::lock_guard lock(mutex);
  if (!ready || static_cast<int>(entries.size()) >= capacity) return 0;
  const std::uint64_t id = nextId++;
  duplicate->SetEndHook([this, id] { EntryEnded(id); });
  entries.push_back(Entry{id, std::move(duplicate), source, repeats});
  StartHeadLocked();
  return 1;
}

int SoundQueue::Remove(SoundEffect* source, int all) {
  std::vector<std::unique_ptr<SoundEffect>> removed;
  {
    std::lock_guard lock(mutex);
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->source != source) {
        ++it;
        continue;
      }
      if (it == entries.begin()) {
        it->duplicate->Stop();
        headStarted = false;
      }
      removed.push_back(std::move(it->duplicate));
      it = entries.erase(it);
      if (all == 0) break;
    }
    StartHeadLocked();
  }
  return removed.empty() ? 0 : 1;
}

int SoundQueue::Pause() {
  std::lock_guard lock(mutex);
  if (!ready) return 0;
  // Only a sound that plays is held: with nothing playing, what is queued next starts as usual.
  if (!paused && headStarted) {
    entries.front().duplicate->Pause();
    paused = true;
  }
  return 1;
}

int SoundQueue::Resume() {
  std::lock_guard lock(mutex);
  if (!ready) return 0;
  if (paused) {
    paused = false;
    if (headStarted) {
      entries.front().duplicate->Resume();
    } else {
      StartHeadLocked();
    }
  }
  return 1;
}

int SoundQueue::Flush() {
  std::deque<Entry> dropped;
  {
    std::lock_guard lock(mutex);
    if (!entries.empty() && headStarted) entries.front().duplicate->Stop();
    dropped.swap(entries);
    headStarted = false;
    paused = false;
    if (!ready) return 0;
  }
  return 1;
}

int SoundQueue::Count() const {
  std::lock_guard lock(mutex);
  return static_cast<int>(entries.size());
}

bool SoundQueue::Paused() const {
  std::lock_guard lock(mutex);
  return paused;
}

SoundEffect* SoundQueue::Playing() const {
  std::lock_guard lock(mutex);
  return headStarted && !entries.empty() ? entries.front().source : nullptr;
}
