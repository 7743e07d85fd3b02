// The Freecell lesson: its fixed deck and the twelve scripted steps.
#include "games/Freecell.h"

const std::vector<int> gFreecellTutorialDeck = {36, 2,  1,  39, 7,  49, 16, 44, 40, 25, 8,  28, 32,
                                                35, 21, 4,  9,  6,  41, 22, 46, 47, 24, 23, 18, 17,
                                                15, 43, 11, 42, 13, 30, 51, 20, 14, 10, 48, 34, 33,
                                                27, 29, 38, 31, 26, 3,  12, 5,  19, 45, 50, 37, 0};

int TCFreecell::TutorialStep(int) { return 1; }
void TCFreecell::DealTutorial() {}
