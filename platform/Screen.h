// The frame the window shows: the last frame the program presented, with the open dialogs drawn
// on top by the platform. The program's own surfaces are never drawn on; the dialogs live only in
// this composed frame, so every present of the program is followed by the dialogs again.
//
// Only what changed travels: a present is compared with the frame before it (or says what
// changed), and the composition and the window's output are brought up to date over the changed
// rectangle alone. The display's frame is read where it lies, so the window's pixels are made
// straight from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/Canvas.h"

namespace platform {

class FrameScaler;

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

enum class FrameFormat { Rgb565, Rgb555 };

// Takes a copy of an 800 x 600 frame the program presents (pitch in bytes), found changed where
// it differs from the frame before.
void PresentFrame(const void* pixels, int pitch, FrameFormat format);
// The same without a copy, and with what changed said rather than found: the caller's frame becomes
// the shown one and is read where it lies, for the output and whenever the window needs it again,
// until ReleaseFrame. What the caller draws into it later shows at the latest with the present that
// reports it changed. A frame at another place than the last one counts as changed everywhere.
void PresentFrameInPlace(const void* pixels, int pitch, FrameFormat format, const Rect& changed);
// The caller's frame is about to change size or go away: the screen takes its own copy of it.
// Nothing happens when `pixels` is not the frame presented in place.
void ReleaseFrame(const void* pixels);
// The presented frame with the dialogs over it, composed where something changed.
const Canvas& ComposedFrame();
// The dialogs changed: where they were and where they are now is composed again on the next use.
void InvalidateScreen();
// The output lost its picture (the window was exposed or resized): all of it goes out again.
void InvalidateScreenOutput();
// Where the real window takes the composed frame from: called by FlushScreenOutput with the
// rectangle of the frame that changed since the last output, which it reads with
// ReadShownPixels or ComposedFrame.
using ScreenOutput = std::function<void(const Rect& changed)>;
void SetScreenOutput(ScreenOutput output);
bool HasScreenOutput();
// Writes the composed frame's pixels of `area` as 0x00RRGGBB to `to` (the area's top left; pitch
// in pixels). Where no dialog lies over the area they come straight from the presented frame.
void ReadShownPixels(const Rect& area, Color* to, std::ptrdiff_t pitch);
// Draws what `area` of the composed frame reaches into a window picture through `scaler` (see
// FrameScaler::Draw). Where no dialog lies over the area the rows come straight from the
// presented frame, converted as the filter reads them.
Rect DrawShownPixelsScaled(FrameScaler& scaler, const Rect& area, Color* to, int pitch);
// Hands the composed frame to the output when it changed since the last time. The message loops
// call it before they wait; code that presents during a blocking animation calls it itself.
void FlushScreenOutput();

// Converts `count` 16-bit pixels to 0x00RRGGBB, the 5 and 6-bit levels widened by repeating
// their high bits (so white stays white and black stays black).
void Convert565(const std::uint16_t* from, Color* to, int count);
void Convert555(const std::uint16_t* from, Color* to, int count);

namespace detail {
// Whether the conversion and the scaler may take the processor's wide vector code (AVX2 on
// x86-64) when it has it.
bool WideVectorCode();
// The dialog kit draws the open dialogs over the presented frame with the painter; `bounds`
// tells the rectangle that holds every open dialog (empty when none is open).
void SetOverlayPainter(std::function<void(Canvas&)> painter, std::function<Rect()> bounds);
}  // namespace detail

namespace test {
// Makes the conversion and the scaler take their plain code, as on processors without AVX2.
void UsePlainPixelCode(bool plain);
}  // namespace test

}  // namespace platform
