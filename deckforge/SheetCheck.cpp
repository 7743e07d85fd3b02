// Checking that a JPEG is a whole card sheet of the right size, with libjpeg. Errors and
// warnings (a truncated or damaged stream) come back as a text instead of ending the program.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// The library's header needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "cards/DeckFileFormat.h"
#include "deckforge/Deckforge.h"

namespace deckforge {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
  bool warned;
};

void OnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->escape, 1);
}

void OnMessage(j_common_ptr info, int level) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  if (level < 0 && !errors->warned) {  // A warning: the data is damaged or cut short.
    errors->warned = true;
    (*info->err->format_message)(info, errors->message);
  }
}

// Only plain C data lives in this frame, because a libjpeg error leaves it by longjmp.
// Returns 0 for a good sheet, 1 for a libjpeg error, 2 for a wrong size, 3 for damaged data.
int Inspect(const unsigned char* data, std::size_t size, ErrorManager& errors, unsigned& width,
            unsigned& height) {
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = OnMessage;
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    return 1;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  width = info.image_width;
  height = info.image_height;
  if (width != deckfile::kSheetWidth || height != deckfile::kSheetHeight) {
    jpeg_destroy_decompress(&info);
    return 2;
  }
  // Decode it all, so that a damaged or truncated sheet is caught here and not in the game.
  jpeg_start_decompress(&info);
  JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              info.output_width * info.output_components, 1);
  while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, rows, 1);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return errors.warned ? 3 : 0;
}

}  // namespace

std::string CheckCardSheet(const std::vector<unsigned char>& jpeg) {
  if (jpeg.empty()) return "the file is empty";
  ErrorManager errors{};
  unsigned width = 0, height = 0;
  switch (Inspect(jpeg.data(), jpeg.size(), errors, width, height)) {
    case 0:
      return {};
    case 1:
      return std::string("not a readable JPEG picture (") + errors.message + ")";
    case 2:
      return "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
             " pixels; a card sheet must be " + std::to_string(deckfile::kSheetWidth) + "x" +
             std::to_string(deckfile::kSheetHeight);
    default:
      return std::string("the JPEG data is damaged (") + errors.message + ")";
  }
}

}  // namespace deckforge
