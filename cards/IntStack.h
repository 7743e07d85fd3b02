// A small bounded stack of integers for the Freecell planner.
#pragma once

#include <cstdint>
#include <memory>

class IntStack {
 public:
  IntStack() : IntStack(10) {}
  explicit IntStack(int capacity);
  // Stores the value on top; a full stack drops it.
  void Push(std::int32_t value);
  // The top value, removed; -1 when empty.
  std::int32_t Pop();
  int Count() const { return count; }

 private:
  std::unique_ptr<std::int32_t[]> data;
  int count = 0;
  int capacity = 0;
};
