/*
 * Turns the text of a scenario file into a Script, line by line, and stops at the first error.
 * ParseText cuts the lines and counts them, and FileReader sorts each into a new scenario, a
 * `keep` or a step of the latest scenario. Errors found on the way carry no position; ParseText
 * catches them and adds the file and line.
 */
#include "app/scenario/Parser.h"

#include <map>
#include <optional>
#include <stdexcept>

#include "app/scenario/Grammar.h"
#include "app/scenario/Tokens.h"
#include "platform/store/AtomicFile.h"

namespace ms::scenario {

namespace {

// Far past any file of steps a person writes; a larger one is not a scenario file.
constexpr std::size_t kLargestScenarioFile = 4u << 20;

// Holds what carries over from one line to the next. Lines must arrive in file order, and Finish
// comes last because it moves the script out.
class FileReader {
 public:
  explicit FileReader(const std::filesystem::path& path) { file_.path = path; }

  void Line(std::string_view text, int line) {
    // Files with Windows line endings leave a carriage return here, which would otherwise end up
    // in the last word.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const std::vector<std::string> words = SplitLine(text);
    if (words.empty()) return;
    // For a step, Current runs before ParseStep, so a step ahead of any scenario is reported as
    // such even if it is also malformed.
    if (words.front() == "scenario") Begin(words, line);
    else if (words.front() == "keep") Keep(words, line);
    else Current(words.front()).steps.push_back(ParseStep(words, line));
  }

  Script Finish() {
    if (file_.scenarios.empty()) throw LineError("no scenario in this file (start one with: scenario \"NAME\")");
    return std::move(file_);
  }

 private:
  void Begin(const std::vector<std::string>& words, int line) {
    if (words.size() != 2 || words[1].empty())
      throw LineError("a scenario needs one name (usage: scenario \"NAME\")");
    // emplace leaves an existing entry alone, so the message can give the line of the first
    // definition.
    if (const auto [it, added] = lines_.emplace(words[1], line); !added)
      throw LineError("scenario \"" + words[1] + "\" is already defined at line " + std::to_string(it->second));
    file_.scenarios.push_back(Scenario{words[1], line, false, {}});
  }

  void Keep(const std::vector<std::string>& words, int) {
    Scenario& scenario = Current("keep");
    if (words.size() != 1) throw LineError("too many arguments (usage: keep)");
    // The current scenario is already in the list, so a size of 1 means it is the first.
    if (file_.scenarios.size() == 1)
      throw LineError("keep needs a previous scenario in this file to take the store from");
    // The store is taken over when the scenario starts, wherever the line stands in it.
    scenario.keep = true;
  }

  Scenario& Current(const std::string& keyword) {
    if (file_.scenarios.empty())
      throw LineError("'" + keyword + "' comes before any scenario (start one with: scenario \"NAME\")");
    // The reference holds only until Begin adds another scenario, which may move the list.
    return file_.scenarios.back();
  }

  Script file_;
  std::map<std::string, int> lines_;  // where each scenario name was defined
};

}  // namespace

Script ParseText(std::string_view text, const std::filesystem::path& path) {
  FileReader reader(path);
  int line = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // The last line may lack a newline: for "a\nb", `end` is 1 and then 3, the text's size, and
    // `start` becomes 4, which ends the loop.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    ++line;
    try {
      reader.Line(text.substr(start, end - start), line);
    } catch (const LineError& e) {
      throw SyntaxError(path, line, e.what());
    }
    start = end + 1;
  }
  try {
    return reader.Finish();
  } catch (const LineError& e) {
    throw SyntaxError(path, std::max(line, 1), e.what());
  }
}

Script ParseFile(const std::filesystem::path& path) {
  std::optional<std::string> text = ReadFileIfPresent(path, kLargestScenarioFile);
  if (!text) throw std::runtime_error("scenario file " + path.string() + " does not exist or is not a file");
  return ParseText(*text, path);
}

}  // namespace ms::scenario
