// Feeds arbitrary bytes to the move-history reader, as a damaged saved game would.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "cards/MoveHistory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  TCMoveHistory history;
  history.Load(in);
  int walked = 0;
  for (const TCMove* m = history.Oldest(); m != nullptr; m = m->Newer()) ++walked;
  if (walked != history.Count()) __builtin_trap();
  TCMove move;
  while (history.Pop(move)) {
  }
  return 0;
}
