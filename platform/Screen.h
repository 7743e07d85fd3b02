// The frame the window shows: the last frame the program presented, with the open dialogs drawn
// on top by the platform. The program's own surfaces are never drawn on; the dialogs live only in
// this composed frame, so every present of the program is followed by the dialogs again.
#pragma once

#include <functional>

#include "platform/Canvas.h"

namespace platform {

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

enum class FrameFormat { Rgb565, Rgb555, Xrgb8888 };

// Takes a copy of an 800 x 600 frame the program presents (pitch in bytes).
void PresentFrame(const void* pixels, int pitch, FrameFormat format);
// The presented frame with the dialogs over it, composed when something changed.
const Canvas& ComposedFrame();
// The dialogs changed: the composed frame is made again on the next use.
void InvalidateScreen();
// Where the real window takes the composed frame from; called by FlushScreenOutput.
void SetScreenOutput(std::function<void(const Canvas&)> output);
bool HasScreenOutput();
// Hands the composed frame to the output when it changed since the last time. The message loops
// call it before they wait; code that presents during a blocking animation calls it itself.
void FlushScreenOutput();

namespace detail {
// The dialog kit draws the open dialogs over the presented frame with this.
void SetOverlayPainter(std::function<void(Canvas&)> painter);
}  // namespace detail

}  // namespace platform
