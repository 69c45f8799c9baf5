#pragma once
// The words of a scenario line: blanks separate words, "double quotes" keep blanks inside one
// (\" and \\ stand for a quote and a backslash there), and # outside quotes starts a comment.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ms::scenario {

// Throws LineError on an unterminated quote.
std::vector<std::string> SplitLine(std::string_view line);

// The words back as one line, quoting those that need it, for reports.
std::string JoinWords(std::span<const std::string> words);

}  // namespace ms::scenario
