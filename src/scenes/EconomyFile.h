#pragma once
// The economy's numbers as the scene author sets them: assets/economy.json (the resource
// "economy"), checked against what a balanced game can hold, read into an EconomyTable.

#include <stdexcept>
#include <string_view>

#include "economy/EconomyTable.h"

namespace ms {

class Resources;

// The file is not an economy; the message names the file and the line or key.
struct EconomyFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class EconomyFile {
 public:
  static constexpr std::string_view kResource = "economy";

  // Throws EconomyFileError naming `source` with the line of a syntax error or the key at fault.
  static EconomyTable Parse(std::string_view text, std::string_view source);
  // The table of the resource "economy", its `source` the file's path; throws EconomyFileError
  // when it is missing or malformed.
  static EconomyTable Load(const Resources& resources);
};

}  // namespace ms
