// The planner's value stack.
#include "cards/IntStack.h"

// A count index marks the next free slot; a capacity of zero or less drops every push.
IntStack::IntStack(int cap)
    : data(new std::int32_t[cap > 0 ? cap : 0]), capacity(cap > 0 ? cap : 0) {}

void IntStack::Push(std::int32_t value) {
  if (count < capacity) data[count++] = value;
}

std::int32_t IntStack::Pop() { return count > 0 ? data[--count] : -1; }
