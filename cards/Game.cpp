// The game base class's shared state.
#include "cards/Game.h"

std::uint32_t gSeed = 0;
