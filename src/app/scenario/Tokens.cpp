/*
 * Turns a scenario line into its words and back. SplitLine scans once from left to right, dropping
 * blanks and stopping at a comment; JoinWords quotes and escapes so that splitting its result
 * gives the same words again.
 */
#include "app/scenario/Tokens.h"

#include <cctype>

#include "app/scenario/Script.h"

namespace ms::scenario {

namespace {
// The cast matters: isspace is undefined for a negative char, which bytes above 127 can be.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// An empty word needs quotes too, or it would vanish between two blanks.
bool NeedsQuotes(const std::string& word) {
  if (word.empty()) return true;
  for (char c : word)
    if (IsBlank(c) || c == '"' || c == '#' || c == '\\') return true;
  return false;
}
// "#RRGGBB" or "#RRGGBBAA" standing alone at `at`: a colour, not a comment.
std::size_t ColourLength(std::string_view line, std::size_t at) {
  std::size_t end = at + 1;
  while (end < line.size() && std::isxdigit(static_cast<unsigned char>(line[end]))) ++end;
  const std::size_t digits = end - at - 1;
  // "#FF8800" has 6 digits and returns 7, the # included; "#FF88" or "#FF8800x" returns 0 and so
  // starts a comment.
  if ((digits != 6 && digits != 8) || (end < line.size() && !IsBlank(line[end]))) return 0;
  return end - at;
}
}  // namespace

std::vector<std::string> SplitLine(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') {
      const std::size_t colour = ColourLength(line, i);
      if (colour == 0) break;
      words.emplace_back(line.substr(i, colour));
      i += colour;
      continue;
    }
    std::string word;
    // A word runs to the next blank or comment outside quotes; quoted parts may sit anywhere in it.
    while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
      if (line[i] != '"') {
        word += line[i++];
        continue;
      }
      const std::size_t opening = i++;
      while (i < line.size() && line[i] != '"') {
        // A backslash before any other character stays as it is, so "C:\dir" keeps its backslash.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        word += line[i++];
      }
      if (i == line.size())
        throw LineError("unterminated quote (the text opened at column " + std::to_string(opening + 1) +
                        " needs a closing \")");
      ++i;
    }
    // Pushed even when empty: a bare pair of quotes is an empty word.
    words.push_back(std::move(word));
  }
  return words;
}

std::string JoinWords(std::span<const std::string> words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    if (!NeedsQuotes(word)) {
      line += word;
      continue;
    }
    line += '"';
    for (char c : word) {
      if (c == '"' || c == '\\') line += '\\';
      line += c;
    }
    line += '"';
  }
  return line;
}

}  // namespace ms::scenario
