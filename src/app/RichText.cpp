#include "app/RichText.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <vector>

namespace ms {

namespace {
constexpr std::string_view kReset = "\033[0m";

// The terminal sequence of "#RRGGBB" or "#RRGGBBAA" (the alpha is ignored), or nullopt.
std::optional<std::string> ColourSequence(std::string_view value) {
  if (!value.starts_with('#') || (value.size() != 7 && value.size() != 9)) return std::nullopt;
  int rgb[3];
  for (int i = 0; i < 3; ++i) {
    const char* begin = value.data() + 1 + 2 * i;
    const auto [at, error] = std::from_chars(begin, begin + 2, rgb[i], 16);
    if (error != std::errc{} || at != begin + 2) return std::nullopt;
  }
  return fmt::format("\033[38;2;{};{};{}m", rgb[0], rgb[1], rgb[2]);
}

// The sequence an opening tag turns on, or nullopt when it is not one of ours.
std::optional<std::string> Opening(std::string_view tag) {
  if (tag == "b") return std::string("\033[1m");
  if (tag.starts_with("color=")) return ColourSequence(tag.substr(6));
  return std::nullopt;
}
}  // namespace

std::string RichTextForTerminal(std::string_view text, bool colours) {
  std::string out;
  std::vector<std::string> open;  // the sequences in force, outermost first
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += text[i++];
      continue;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    if (const auto sequence = Opening(tag)) {
      open.push_back(*sequence);
      if (colours) out += *sequence;
    } else if ((tag == "/b" || tag == "/color") && !open.empty()) {
      open.pop_back();
      if (colours) {
        out += kReset;
        for (const std::string& outer : open) out += outer;
      }
    } else {
      out += text.substr(i, close - i + 1);
    }
    i = close + 1;
  }
  if (colours && !open.empty()) out += kReset;
  return out;
}

}  // namespace ms
