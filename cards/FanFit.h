// Keeping a fanned pile above a line of the table (the bottom of the screen): the face-up fan
// closes up as far as the pile needs, and opens again to its standard spacing when it fits.
#pragma once

#include "cards/Pile.h"

// Lays the pile out and fits its face-up vertical fan (upDy) so that the pile's bottom stays at
// or above `bottom`: a pile reaching below it closes up step by step until it fits (never below
// one pixel); a closed-up pile that would fit at `standardDy` gets it back. The face-down fan
// is not changed. The pile is left laid out and dirty; true when its fan changed.
bool FitFanAbove(TCPile& pile, int bottom, int standardDy);
