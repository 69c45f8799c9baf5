#pragma once
// Writes a picture as a PNG file through the platform's file layer (whole, or not at all).

#include <filesystem>

struct SDL_Surface;

namespace ms {

// Throws std::runtime_error naming the file when it cannot be encoded or written.
void WritePng(const SDL_Surface& surface, const std::filesystem::path& file);

}  // namespace ms
