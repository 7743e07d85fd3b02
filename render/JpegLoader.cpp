// JPEG pictures into surfaces, decoded from memory with libjpeg. A damaged picture gives a
// failed load with its reason in lastError and never ends the program; the picture's size is
// checked against the caps (and the expected size) before any pixel memory is allocated.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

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

  const bool sizeWrong = job->expectedWidth > 0 && (cinfo->image_width != static_cast<JDIMENSION>(job->expectedWidth) ||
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
  cinfo->out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;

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
    cinfo->quantize_colors = TRUE;
    cinfo->desired_number_of_colors = 236;
    cinfo->two_pass_quantize = TRUE;
  }
  jpeg_start_decompress(cinfo);
  const JDIMENSION stride = cinfo->output_width * static_cast<JDIMENSION>(cinfo->output_components);
  JSAMPARRAY buffer = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, stride, 1);
  std::uint8_t* pixels = surface.Lock();
  const int w = static_cast<int>(cinfo->output_width);
  const int components = cinfo->output_components;
  while (cinfo->output_scanline < cinfo->output_height) {
    const int y = static_cast<int>(cinfo->output_scanline);
    jpeg_read_scanlines(cinfo, buffer, 1);
    const JSAMPLE* in = buffer[0];
    std::uint8_t* out = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.pitch);
    if (depth == 8) {
      for (int x = 0; x < w; ++x) out[x] = static_cast<std::uint8_t>(in[x] + 10);
      continue;
    }
    for (int x = 0; x < w; ++x, in += components) {
      const unsigned r = in[0];
      const unsigned g = components == 1 ? in[0] : in[1];
      const unsigned b = components == 1 ? in[0] : in[2];
      if (depth == 16) {
        // Green keeps its top five bits here, unlike the blit's six.
        const unsigned p = out555 ? 0x8000u | ((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3)
                                  : ((r & 0xF8) << 8) | ((g & 0xF8) << 3) | (b >> 3);
        out[0] = static_cast<std::uint8_t>(p);
        out[1] = static_cast<std::uint8_t>(p >> 8);
        out += 2;
      } else {
        out[0] = static_cast<std::uint8_t>(b);
        out[1] = static_cast<std::uint8_t>(g);
        out[2] = static_cast<std::uint8_t>(r);
        if (depth == 32) out[3] = 0, out += 4;
        else out += 3;
      }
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
  switch (platform::ReadWholeFile(path, bytes, kMaxJpegFileBytes)) {
    case platform::ReadResult::Ok: break;
    case platform::ReadResult::NotOpened: lastError = kErrorNotOpened; return 0;
    case platform::ReadResult::TooLarge: lastError = kErrorSizeRefused; return 0;
    default: lastError = kErrorBadData; return 0;
  }
  return LoadJpegMemory(bytes, bpp, expectedWidth, expectedHeight);
}

int Surface::LoadJpegResource(int resourceId, int bpp, int expectedWidth, int expectedHeight) {
  const std::span<const std::uint8_t> bytes = platform::FindResource("JPEG", resourceId);
  if (bytes.empty()) return 0;
  return LoadJpegMemory(bytes, bpp, expectedWidth, expectedHeight);
}

}  // namespace render
