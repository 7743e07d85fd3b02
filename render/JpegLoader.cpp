// JPEG pictures into surfaces, decoded from memory with libjpeg. A damaged picture gives a
// failed load with its reason in lastError and never ends the program; the picture's size is
// checked against the caps (and the expected size) before any pixel memory is allocated.
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

// The library's headers need FILE and size_t declared before them.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/Files.h"
#include "platform/Resources.h"
#include "render/PictureProbe.h"
#include "render/Surface.h"

namespace render {
namespace {

// The largest JPEG file the loaders read.
constexpr std::size_t kMaxJpegFileBytes = std::size_t{64} << 20;
// More scans than any real picture has; a crafted progressive file cannot loop for long.
constexpr int kMaxScans = 500;
// The decoder's own working memory (progressive pictures keep every coefficient).
constexpr long kMaxDecoderMemory = 384L << 20;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Messages are not printed. Warnings about corrupt data stay warnings, but a picture whose
// data ends early is a failed load: half a card sheet is no card sheet.
void OutputMessage(j_common_ptr) {}

void EmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0) {
    ++cinfo->err->num_warnings;
    if (cinfo->err->msg_code == JWRN_JPEG_EOF) (*cinfo->err->error_exit)(cinfo);
  }
}

void Progress(j_common_ptr cinfo) {
  if (cinfo->is_decompressor != 0 &&
      reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
    cinfo->err->msg_code = JERR_BAD_SCAN_SCRIPT;
    (*cinfo->err->error_exit)(cinfo);
  }
}

// Everything the decode touches after setjmp lives here, outside the jumping function's
// registers.
struct Job {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  jpeg_progress_mgr progress;
  Surface* surface = nullptr;
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  int bpp = 0;
  int expectedWidth = 0;
  int expectedHeight = 0;
  int error = 0;
  bool headerOnly = false;
  int width = 0;
  int height = 0;
};

void SetUp(Job& job) {
  job.cinfo.err = jpeg_std_error(&job.err.pub);
  job.err.pub.error_exit = ErrorExit;
  job.err.pub.output_message = OutputMessage;
  job.err.pub.emit_message = EmitMessage;
  job.err.message[0] = '\0';
  job.progress.progress_monitor = Progress;
}

// Turns one decoded row into surface pixels. Kept out of the function that calls setjmp, where
// the compiler keeps every variable in memory.
[[gnu::noinline]] void ConvertRow(const JSAMPLE* in, std::uint8_t* out, int w, int depth,
                                  bool out555) {
  if (depth == 8) {
    for (int x = 0; x < w; ++x) out[x] = static_cast<std::uint8_t>(out[x] + 10);
  } else if (depth == 32) {
    for (int x = 0; x < w; ++x, in += 3, out += 4) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = 0;
    }
  } else if (depth == 16 && out555) {
    for (int x = 0; x < w; ++x, in += 3, out += 2) {
      const unsigned p = 0x8000u | ((in[0] & 0xF8u) << 7) | ((in[1] & 0xF8u) << 2) | (in[2] >> 3);
      out[0] = static_cast<std::uint8_t>(p);
      out[1] = static_cast<std::uint8_t>(p >> 8);
    }
  } else if (depth == 16) {
    // Green keeps its top five bits here, unlike the blit's six.
    for (int x = 0; x < w; ++x, in += 3, out += 2) {
      const unsigned p = ((in[0] & 0xF8u) << 8) | ((in[1] & 0xF8u) << 3) | (in[2] >> 3);
      out[0] = static_cast<std::uint8_t>(p);
      out[1] = static_cast<std::uint8_t>(p >> 8);
    }
  }
}

// Returns 1 on success; on failure 0 with job.error set. Only plain data lives in this frame.
int Decode(Job* job) {
  j_decompress_ptr cinfo = &job->cinfo;
  if (setjmp(job->err.jump) != 0) {
    if (job->surface != nullptr) job->surface->Unlock();
    jpeg_destroy_decompress(cinfo);
    if (job->error == 0) job->error = kErrorBadData;
    return 0;
  }
  jpeg_create_decompress(cinfo);
  cinfo->progress = &job->progress;
  cinfo->mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(cinfo, job->data, static_cast<unsigned long>(job->size));
  jpeg_read_header(cinfo, TRUE);
  job->width = static_cast<int>(cinfo->image_width);
  job->height = static_cast<int>(cinfo->image_height);
  if (job->headerOnly) {
    jpeg_destroy_decompress(cinfo);
    return 1;
  }

  const bool sizeWrong = job->expectedWidth > 0 &&
                         (cinfo->image_width != static_cast<JDIMENSION>(job->expectedWidth) ||
                          cinfo->image_height != static_cast<JDIMENSION>(job->expectedHeight));
  if (sizeWrong || cinfo->image_width > static_cast<JDIMENSION>(kMaxSurfaceSide) ||
      cinfo->image_height > static_cast<JDIMENSION>(kMaxSurfaceSide) ||
      SurfacePitch(static_cast<int>(cinfo->image_width), 32) >
          kMaxSurfaceBytes / cinfo->image_height) {
    job->error = kErrorSizeRefused;
    jpeg_destroy_decompress(cinfo);
    return 0;
  }
  // Four-component pictures (CMYK, YCCK) would need a colour conversion of their own.
  if (cinfo->num_components != 1 && cinfo->num_components != 3) {
    job->error = kErrorBadData;
    jpeg_destroy_decompress(cinfo);
    return 0;
  }
  const bool grey = cinfo->jpeg_color_space == JCS_GRAYSCALE;

  Surface& surface = *job->surface;
  if (surface.Create(static_cast<int>(cinfo->image_width), static_cast<int>(cinfo->image_height),
                     job->bpp) == 0) {
    job->error = kErrorNoSurface;
    jpeg_destroy_decompress(cinfo);
    return 0;
  }
  const int depth = surface.bitsPerPixel;
  const bool out555 = depth == 16 && surface.Format().redMask == 0x7C00;
  if (depth == 8) {
    cinfo->out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    cinfo->quantize_colors = TRUE;
    cinfo->desired_number_of_colors = 236;
    cinfo->two_pass_quantize = TRUE;
  } else {
    // The library writes 24-bit rows as B, G, R straight into the surface; a grey picture
    // comes out with its one sample in all three.
    cinfo->out_color_space = depth == 24 ? JCS_EXT_BGR : JCS_RGB;
  }
  jpeg_start_decompress(cinfo);
  const int w = static_cast<int>(cinfo->output_width);
  const std::size_t pitch = static_cast<std::size_t>(surface.pitch);
  std::uint8_t* pixels = surface.Lock();
  constexpr int kBand = 4;
  const int band = std::min(kBand, std::max(1, cinfo->rec_outbuf_height));
  // Rows converted afterwards go through a buffer one byte off alignment: on aligned rows the
  // library's colour conversion uses streaming stores, which would make reading them back
  // several times slower than the decode itself.
  JSAMPARRAY buffer =
      (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                  cinfo->output_width * 3 + 1, static_cast<JDIMENSION>(band));
  while (cinfo->output_scanline < cinfo->output_height) {
    const int y = static_cast<int>(cinfo->output_scanline);
    JSAMPROW rows[kBand];
    const bool direct = depth == 24 || depth == 8;
    for (int i = 0; i < band; ++i) {
      rows[i] = direct ? pixels + static_cast<std::size_t>(
                                      std::min(y + i, static_cast<int>(cinfo->output_height) - 1)) *
                                      pitch
                       : buffer[i] + 1;
    }
    const int got =
        static_cast<int>(jpeg_read_scanlines(cinfo, rows, static_cast<JDIMENSION>(band)));
    for (int i = 0; i < got; ++i) {
      ConvertRow(rows[i], pixels + static_cast<std::size_t>(y + i) * pitch, w, depth, out555);
    }
  }
  surface.Unlock();
  if (depth == 8) {
    Palette palette = BuiltInPalette();
    const int n = cinfo->actual_number_of_colors;
    const bool mono = cinfo->out_color_components == 1;
    for (int i = 0; i < n && i < 236; ++i) {
      PaletteEntry& e = palette[static_cast<std::size_t>(10 + i)];
      e.red = cinfo->colormap[0][i];
      e.green = cinfo->colormap[mono ? 0 : 1][i];
      e.blue = cinfo->colormap[mono ? 0 : 2][i];
    }
    surface.SetPaletteEntries(palette, 0);
  }
  jpeg_finish_decompress(cinfo);
  jpeg_destroy_decompress(cinfo);
  return 1;
}

}  // namespace

bool ReadJpegSize(std::span<const std::uint8_t> data, int& width, int& height) {
  Job job;
  SetUp(job);
  job.data = data.data();
  job.size = data.size();
  job.headerOnly = true;
  if (Decode(&job) == 0) return false;
  width = job.width;
  height = job.height;
  return true;
}

int Surface::LoadJpegMemory(std::span<const std::uint8_t> data, int bpp, int expectedWidth,
                            int expectedHeight) {
  if (bpp != 8 && bpp != 16 && bpp != 16555 && bpp != 24 && bpp != 32) {
    lastError = kErrorDepth;
    return 0;
  }
  Job job;
  SetUp(job);
  job.surface = this;
  job.data = data.data();
  job.size = data.size();
  job.bpp = bpp;
  job.expectedWidth = expectedWidth;
  job.expectedHeight = expectedHeight;
  if (Decode(&job) == 0) {
    lastError = job.error;
    return 0;
  }
  return 1;
}

int Surface::LoadJpegFile(const char* path, int bpp, int expectedWidth, int expectedHeight) {
  std::vector<std::uint8_t> bytes;
  if (ReadPictureFile(path, bytes, kMaxJpegFileBytes) == 0) return 0;
  return LoadJpegMemory(bytes, bpp, expectedWidth, expectedHeight);
}

int Surface::LoadJpegResource(int resourceId, int bpp, int expectedWidth, int expectedHeight) {
  const std::span<const std::uint8_t> bytes = platform::FindResource("JPEG", resourceId);
  if (bytes.empty()) return 0;
  return LoadJpegMemory(bytes, bpp, expectedWidth, expectedHeight);
}

}  // namespace render
