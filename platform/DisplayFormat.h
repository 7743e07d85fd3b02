// The pixel format of the display's 16-bit mode: 565, or 555 for tests. It is a setting of the
// process, readable before any window exists, so that surfaces made at start-up (the options
// screen's font, the back buffer) and the picture decoders agree with the display.
#pragma once

namespace platform {

enum class Display16BitFormat { Rgb565, Rgb555 };

// The current setting: VELLORA_DISPLAY_FORMAT=555 in the environment selects 555 at start,
// anything else 565.
Display16BitFormat GetDisplay16BitFormat();
void SetDisplay16BitFormat(Display16BitFormat format);

}  // namespace platform
