/*
 * Joins file, line and message for what(), and keeps line and bare message apart.
 */
#include "app/scenario/Script.h"

namespace ms::scenario {

SyntaxError::SyntaxError(const std::filesystem::path& file, int line, const std::string& message)
    : std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + message), line_(line), message_(message) {}

}  // namespace ms::scenario
