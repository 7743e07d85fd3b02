// The game dialogs: "Congratulations!" at the end of a game and the "How to Play" lesson strip.
#pragma once

#include "platform/Dialog.h"

// The open How-to-Play dialog (none while no lesson runs).
extern platform::HDialog gHowToPlayDialog;
