/*
 * Drops the alpha of the packed pixels, has stb encode the rows in memory, and passes the finished
 * bytes to WriteFileAtomically, so a failed encoding never reaches the file.
 */
#include "app/glhost/PngFile.h"

#include <stdexcept>
#include <string>
#include <string_view>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/store/AtomicFile.h"

namespace ms {

void WritePng(const std::vector<std::uint32_t>& pixels, int width, int height, const std::filesystem::path& file) {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  // Stops at the shorter of the two buffers: missing pixels stay black and surplus ones are
  // ignored. 0xFF102030 is stored as 0x10, 0x20, 0x30.
  for (std::size_t i = 0; i < pixels.size() && i * 3 < rgb.size(); ++i) {
    rgb[i * 3] = static_cast<unsigned char>(pixels[i] >> 16);
    rgb[i * 3 + 1] = static_cast<unsigned char>(pixels[i] >> 8);
    rgb[i * 3 + 2] = static_cast<unsigned char>(pixels[i]);
  }
  // Quick to write: the pictures are for looking at, a few more bytes do not matter.
  stbi_write_png_compression_level = 2;
  std::string encoded;
  // stb may hand over its output in several pieces, so each is added to the end.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &encoded, width, height, 3, rgb.data(), width * 3) || encoded.empty())
    throw std::runtime_error("cannot encode " + file.string());
  WriteFileAtomically(file, std::string_view(encoded));
}

}  // namespace ms
