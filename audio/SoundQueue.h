// The sound queue: effects played one after another. Each queued effect gets a duplicate that
// shares its samples; when one has played its passes, the mixer's end hook starts the next at
// once, on the rendering thread, so the queue needs no thread of its own. One lock guards the
// queue; a paused entry stays paused, and removing or flushing entries never stalls the rest.
// The program starts the queue with the effects and queues nothing itself.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "audio/SoundEffect.h"

class SoundQueue {
 public:
  SoundQueue() = default;
  // Flushes what is left, so no duplicate outlives the queue.
  virtual ~SoundQueue();
  SoundQueue(const SoundQueue&) = delete;
  SoundQueue& operator=(const SoundQueue&) = delete;

  // Empties the queue and sets its room: 1.
  int Init(int capacity);
  // Queues `source` for `repeats` passes (-1 endless, 0 or 1 once); it starts at once when
  // nothing plays. 0 before Init, when full, or for an effect without a sound.
  int Enqueue(SoundEffect* source, int repeats);
  // Removes the first entry of `source` (every entry with `all`): 1 when one was removed. A
  // removed head stops, and the next entry starts.
  int Remove(SoundEffect* source, int all);
  // Pause holds the playing entry where it is and keeps the queue waiting; Resume goes on.
  int Pause();
  int Resume();
  // Stops the playing entry and empties the queue.
  int Flush();

  int Count() const;
  bool Paused() const;
  // The source of the entry playing now (null when none).
  SoundEffect* Playing() const;

 private:
  struct Entry {
    std::uint64_t id = 0;
    std::unique_ptr<SoundEffect> duplicate;
    SoundEffect* source = nullptr;
    int repeats = 0;
  };
  // Starts the head when nothing plays. Needs the lock.
  void StartHeadLocked();
  // The end hook of entry `id`: the next entry starts.
  void EntryEnded(std::uint64_t id);

  mutable std::mutex mutex;
  std::deque<Entry> entries;  // the head plays
  int capacity = 0;
  bool ready = false, paused = false, headStarted = false;
  std::uint64_t nextId = 1;
};

// The program's queue, started with the effects.
extern SoundQueue gSoundQueue;
