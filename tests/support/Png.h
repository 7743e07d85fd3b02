// Writes the composed screen (or any canvas) to a PNG file, so that tests can leave pictures of
// what they drew for a person to look at.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Canvas.h"

namespace testsupport {

bool WritePng(const platform::Canvas& canvas, const std::filesystem::path& path);

// The folder for pictures: $VELLORA_SCREENSHOT_DIR when set, else a folder in ScratchDir().
std::filesystem::path ScreenshotDir();

}  // namespace testsupport
