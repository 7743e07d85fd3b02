// The help text's indexer and page renderer on any bytes: every topic, page after page, must stop
// at the end of the text without reading past it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/HelpMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  HelpIndex index = IndexHelpText(text);
  index.topicStarts.push_back(0);
  long glyphs = 0;
  for (std::size_t start : index.topicStarts) {
    std::size_t position = start;
    for (int page = 0; page < kHelpMaxPages; ++page) {
      const HelpRenderResult r =
          RenderHelpText(text, position, page % 2 == 0 ? 0 : 2, kHelpLeftMargin, 20, page % 3,
                         [&](bool, int frame, int, int) {
                           if (frame >= 0 && frame < 95) ++glyphs;
                         });
      if (!r.overflowed || r.end <= position) break;
      position = r.end;
    }
    (void)TopicHeading(text, start);
  }
  return glyphs < 0 ? 1 : 0;
}
