// The game tables: felt cloth with an empty place painted under every pile of the game, and a
// sample deal drawn over a table for the previews and the screenshots.
#pragma once

#include "tools/artkit/Canvas.h"
#include "tools/artkit/Layouts.h"

namespace art {

// Felt of the given colour over the whole image, with a soft weave and a vignette.
void DrawFelt(Image& img, Rgb felt, uint64_t seed);

// The 800 x 600 table picture of a game.
void DrawTable(Image& img, const GameLayout& game);

// Lays the game's sample deal over a table, taking faces and backs from a card sheet (an
// 1232 x 528 image), with the game's indicator marks where the game draws them.
void DrawSampleDeal(Image& img, const GameLayout& game, const Image& sheet, int back,
                    const Image* indicators);

}  // namespace art
