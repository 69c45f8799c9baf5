#pragma once
// The checks every subcommand puts on its command-line values. Each runs on the text as typed,
// before CLI11 turns it into a number, so a value is either exactly what was typed or a one-line
// usage error naming the option: no NaN, no number that silently saturates (a seed of -1 is not
// 18446744073709551615), no empty value standing in for a default, and no output path found
// unusable only after the run.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include <CLI/CLI.hpp>

namespace ms::option_checks {

// A whole number in decimal digits (a leading '-' only when `lowest` is negative) from `lowest`
// to `highest`; exponents, fractions and blanks are errors, and so is a value past the range.
CLI::Validator Integer(long long lowest, long long highest = std::numeric_limits<long long>::max());
// A seed: any whole number from 0 to 2^64 - 1.
CLI::Validator Seed();
// A finite number from `lowest` to `highest` (NaN and infinities are errors).
CLI::Validator Number(double lowest, double highest);
// A finite number above zero.
CLI::Validator PositiveNumber();
// Any text but the empty one.
CLI::Validator NotEmpty();
// A folder the game may keep its files in: not empty, and not something other than a folder.
CLI::Validator DataFolder();
// A file the command writes when it ends: see WhyNotOutputFile.
CLI::Validator OutputFile();
// A folder the command writes files into, made if missing: not empty, not something else.
CLI::Validator OutputFolder();
// A file the command reads: an existing regular file (a FIFO or a device would hang or never end).
CLI::Validator InputFile();

// Why `file` cannot take the output of a run, or empty when it can: an empty path, a folder, a
// device, a link or anything else that is not a regular file, or a folder above it that is
// missing or takes no files. For defaults, which CLI11 does not check, call it before the run.
std::string WhyNotOutputFile(const std::filesystem::path& file);

}  // namespace ms::option_checks
