#include "app/desktop/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/AtomicFile.h"

namespace ms {

void WritePng(const SDL_Surface& surface, const std::filesystem::path& file) {
  // A PNG is never much larger than the raw pixels; the slack covers headers of tiny pictures.
  std::vector<char> buffer(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h) * 5 + 65536);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  if (!out) throw std::runtime_error("cannot encode " + file.string() + ": " + SDL_GetError());
  const int failed = IMG_SavePNG_RW(const_cast<SDL_Surface*>(&surface), out, 0);
  const Sint64 size = SDL_RWtell(out);
  SDL_RWclose(out);
  if (failed != 0 || size <= 0) throw std::runtime_error("cannot encode " + file.string() + ": " + IMG_GetError());
  WriteFileAtomically(file, std::string_view(buffer.data(), static_cast<std::size_t>(size)));
}

}  // namespace ms
