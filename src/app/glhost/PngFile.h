#pragma once
// Writes a picture as a PNG file through the platform's file layer (whole, or not at all).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace ms {

// `pixels`: 0xAARRGGBB, rows from the top. Throws std::runtime_error naming the file when it
// cannot be encoded or written.
void WritePng(const std::vector<std::uint32_t>& pixels, int width, int height, const std::filesystem::path& file);

}  // namespace ms
