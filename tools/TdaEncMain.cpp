// tdaenc: encodes PNG pictures into a TDA image, one PNG per frame or strips cut into frames.
//   tdaenc -o out.tda [--strip N] in.png [in2.png ...]
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/TdaEncoder.h"

namespace {

// Exit status 2 marks a bad command line; main returns 1 when reading, cutting, encoding or
// writing fails.
int Usage() {
  std::fprintf(stderr, "usage: tdaenc -o out.tda [--strip N] in.png [in2.png ...]\n");
  return 2;
}

// Uses libpng's simplified interface in its required order: begin reads the header, the caller
// picks a format, finish decodes the pixels.
bool ReadPng(const char* path, tools::RgbaFrame& frame, std::string& error) {
  png_image image;
  // libpng expects the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) {
    error = image.message;
    return false;
  }
  // Palette, grey and opaque pictures are all converted to four bytes per pixel, the layout of
  // RgbaFrame. It has to be set before PNG_IMAGE_SIZE, which depends on it.
  image.format = PNG_FORMAT_RGBA;
  // Checked before the buffer is sized, so a huge header cannot cause a huge allocation. Leaving
  // before finish means the read state must be freed here.
  if (image.width < 1 || image.height < 1 || image.width > 65535 || image.height > 65535) {
    png_image_free(&image);
    error = "picture size outside 1 to 65535 pixels";
    return false;
  }
  frame.width = static_cast<int>(image.width);
  frame.height = static_cast<int>(image.height);
  frame.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, frame.rgba.data(), 0, nullptr) == 0) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

// Writes the whole file under a unique temporary name beside it, then renames it into place.
bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  std::size_t done = 0;
  // write may take only part of the data, so the loop continues from done. An error other than an
  // interruption leaves done short, which the check below turns into failure.
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // mkstemp creates the file readable by its owner only; this gives it ordinary permissions before
  // it appears under its final name.
  bool ok = done == bytes.size() && fchmod(fd, 0644) == 0;
  // close can report a delayed write error, so it is checked before the rename replaces the old
  // file.
  if (close(fd) != 0) ok = false;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  int strip = 0;
  std::vector<const char*> inputs;
  // Options and inputs may be mixed. An option lacking its value, such as a final -o, falls
  // through to the '-' branch and prints the usage.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--strip" && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      // The end check rejects "3x"; an empty value parses as 0 and fails the lower bound.
      if (*end != '\0' || n < 1 || n > 65535) return Usage();
      strip = static_cast<int>(n);
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      inputs.push_back(argv[i]);
    }
  }
  if (output.empty() || inputs.empty()) return Usage();

  std::vector<tools::RgbaFrame> frames;
  std::string error;
  // Frames gather in command-line order, so two strips with --strip 3 give six frames. Nothing is
  // written until all have been read and encoded.
  for (const char* path : inputs) {
    tools::RgbaFrame picture;
    if (!ReadPng(path, picture, error)) {
      std::fprintf(stderr, "tdaenc: %s: %s\n", path, error.c_str());
      return 1;
    }
    if (strip > 0) {
      if (!tools::CutStrip(picture, strip, frames, error)) {
        std::fprintf(stderr, "tdaenc: %s: %s\n", path, error.c_str());
        return 1;
      }
    } else {
      frames.push_back(std::move(picture));
    }
  }
  std::vector<std::uint8_t> image;
  if (!tools::EncodeTdaImage(frames, image, error)) {
    std::fprintf(stderr, "tdaenc: %s\n", error.c_str());
    return 1;
  }
  if (!WriteWhole(output, image)) {
    std::fprintf(stderr, "tdaenc: cannot write %s: %s\n", output.c_str(), std::strerror(errno));
    return 1;
  }
  return 0;
}
