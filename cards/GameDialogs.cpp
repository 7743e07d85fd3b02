// The game dialogs' shared state.
#include "cards/GameDialogs.h"

platform::HDialog gHowToPlayDialog;
