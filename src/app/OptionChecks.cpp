/*
 * Builds the CLI11 validators for command-line values: each gives an empty string to accept the
 * text, or a one-line reason to refuse it. The number checks parse with std::from_chars and insist
 * that the whole text is used; the path checks ask the file system what stands at the path. None
 * of them alters the text or creates anything on disk, so a path's answer holds only for the
 * moment of the check.
 */
#include "app/OptionChecks.h"

#include <fmt/format.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace ms::option_checks {

namespace fs = std::filesystem;

namespace {

// The sign and digits are checked before parsing, so "+5", "1e3", " 7" and a lone "-" are refused
// as not whole numbers. With `lowest` at 0 or more, a minus sign is refused too, even in "-0".
template <class T>
std::string WholeNumberError(std::string_view text, T lowest, T highest) {
  if (text.empty()) return "an empty value is not a number";
  const bool negative = text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos ||
      (negative && lowest >= 0))
    return fmt::format("'{}' is not a whole number from {} to {}", text, lowest, highest);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // On overflow from_chars leaves `value` at 0, which may lie inside the range, so the error code
  // has to be tested as well as the bounds.
  if (error == std::errc::result_out_of_range || value < lowest || value > highest)
    return fmt::format("{} is outside {} to {}", text, lowest, highest);
  if (error != std::errc{} || end != text.data() + text.size()) return fmt::format("'{}' is not a whole number", text);
  return {};
}

// `aboveLowest` makes the lower bound exclusive: with `lowest` 0, "0" fails when it is true and
// passes when it is false.
std::string NumberError(std::string_view text, double lowest, double highest, bool aboveLowest) {
  if (text.empty()) return "an empty value is not a number";
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return fmt::format("{} is too large or too small", text);
  // from_chars stops at the first character it cannot use: "1.5x" parses as 1.5 without an error,
  // and only `end` shows the leftover "x".
  if (error != std::errc{} || end != text.data() + text.size()) return fmt::format("'{}' is not a number", text);
  // from_chars accepts "nan" and "inf". NaN compares false with both bounds, so without this test
  // it would pass the range checks below.
  if (!std::isfinite(value)) return fmt::format("'{}' is not a finite number", text);
  if (aboveLowest ? value <= lowest : value < lowest) return fmt::format("{} is not above {}", text, lowest);
  if (value > highest) return fmt::format("{} is above {}", text, highest);
  return {};
}

std::string WhatItIs(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::symlink: return "a symbolic link";
    case fs::file_type::character:
    case fs::file_type::block: return "a device";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    default: return "not a regular file";
  }
}

// A folder made if missing: a link to one serves as well.
std::string WhyNotAFolder(std::string_view text) {
  if (text.empty()) return "an empty folder name";
  std::error_code error;
  // The error_code overload reports failure without throwing; a missing folder passes.
  const fs::file_status status = fs::status(fs::path(text), error);
  if (fs::exists(status) && !fs::is_directory(status))
    return fmt::format("{} is {}, not a folder", text, WhatItIs(status.type()));
  return {};
}

// Takes a plain function pointer, so it serves functions and lambdas without captures; Integer and
// Number capture their bounds and build their validators directly.
CLI::Validator Check(std::string description, std::string (*why)(std::string_view)) {
  return CLI::Validator([why](std::string& text) { return why(text); }, std::move(description));
}

}  // namespace

CLI::Validator Integer(long long lowest, long long highest) {
  return CLI::Validator(
      [lowest, highest](std::string& text) { return WholeNumberError<long long>(text, lowest, highest); },
      fmt::format("INT in [{} - {}]", lowest, highest));
}

CLI::Validator Seed() {
  return Check("0 to 2^64-1", [](std::string_view text) {
    return WholeNumberError<std::uint64_t>(text, 0, std::numeric_limits<std::uint64_t>::max());
  });
}

CLI::Validator Number(double lowest, double highest) {
  return CLI::Validator(
      [lowest, highest](std::string& text) { return NumberError(text, lowest, highest, false); },
      fmt::format("NUMBER in [{} - {}]", lowest, highest));
}

CLI::Validator PositiveNumber() {
  return Check("POSITIVE", [](std::string_view text) {
    return NumberError(text, 0, std::numeric_limits<double>::max(), true);
  });
}

CLI::Validator NotEmpty() {
  return Check("TEXT", [](std::string_view text) { return text.empty() ? std::string("an empty value") : std::string(); });
}

CLI::Validator DataFolder() { return Check("DIR", WhyNotAFolder); }

CLI::Validator OutputFile() {
  return Check("FILE", [](std::string_view text) { return WhyNotOutputFile(fs::path(text)); });
}

CLI::Validator OutputFolder() { return Check("DIR", WhyNotAFolder); }

CLI::Validator InputFile() {
  return Check("FILE", [](std::string_view text) -> std::string {
    if (text.empty()) return "an empty file name";
    std::error_code error;
    // Follows links, so a link to a regular file can be read.
    const fs::file_status status = fs::status(fs::path(text), error);
    if (!fs::exists(status)) return fmt::format("{} does not exist", text);
    if (!fs::is_regular_file(status)) return fmt::format("{} is {}, not a file to read", text, WhatItIs(status.type()));
    return {};
  });
}

std::string WhyNotOutputFile(const fs::path& file) {
  if (file.empty()) return "an empty file name";
  std::error_code error;
  // Looks at the link itself, not its target, so even a link to a regular file is refused.
  const fs::file_status status = fs::symlink_status(file, error);
  if (fs::exists(status) && !fs::is_regular_file(status))
    return fmt::format("{} is {}; only a regular file is replaced", file.string(), WhatItIs(status.type()));
  // A bare name such as "out.csv" has an empty parent path, which stands for the working folder.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (!fs::is_directory(folder, error)) return fmt::format("{}: the folder {} does not exist", file.string(), folder.string());
  // Adding an entry to a folder takes both write and search permission on it. This is asked even
  // when the file already exists.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return fmt::format("{}: the folder {} takes no new files", file.string(), folder.string());
  return {};
}

}  // namespace ms::option_checks
