#pragma once
// Reads scenario files: `#` comments, quoted text, several scenarios per file, each step with its
// line. Nothing runs until a whole file has been read without error.

#include <filesystem>
#include <string_view>

#include "app/scenario/Script.h"

namespace ms::scenario {

// Throws SyntaxError ("FILE:LINE: message") on a line the format does not allow, and
// std::runtime_error naming the file when it cannot be read.
Script ParseFile(const std::filesystem::path& path);
// The same for text already in memory; `path` names it in messages.
Script ParseText(std::string_view text, const std::filesystem::path& path);

}  // namespace ms::scenario
