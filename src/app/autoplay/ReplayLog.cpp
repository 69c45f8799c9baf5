/*
 * Writes a replay log as text and reads it back, one record per line, told apart by its first
 * word. Parsing is strict: an unknown line, a malformed value or a missing record throws instead
 * of falling back to a default. The option and number helpers throw std::invalid_argument without
 * a position, and Parse turns that into an error with file and line.
 */
#include "app/autoplay/ReplayLog.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

namespace ms {

namespace {
template <class T>
T Number(std::string_view text, std::string_view what) {
  T value{};
  const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up, so '12x' is refused just like an empty text or a value too
  // large for T.
  if (error != std::errc{} || at != text.data() + text.size())
    throw std::invalid_argument(fmt::format("{} is not a number: '{}'", what, text));
  return value;
}

// Splits at spaces, and a run of them counts as one. The words are views into `text`, which has to
// outlive them.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const auto end = std::min(text.find(' '), text.size());
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return words;
}
}  // namespace

// An option that is not named keeps its default, and one named twice takes the later value.
AutoplayOptions ParseAutoplayArguments(std::string_view text) {
  AutoplayOptions options;
  const auto words = Words(text);
  // Words are read as name and value pairs: '--missions 10 --seed' has three words and is refused
  // here, which keeps words[i + 1] in range below.
  if (words.size() % 2 != 0) throw std::invalid_argument(fmt::format("options without a value in '{}'", text));
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const std::string_view name = words[i];
    const std::string_view value = words[i + 1];
    if (name == "--missions") options.missions = Number<int>(value, name);
    else if (name == "--seed") options.seed = Number<std::uint64_t>(value, name);
    else if (name == "--fail-rate") options.failRate = Number<double>(value, name);
    else if (name == "--until-frame") options.untilFrame = Number<long long>(value, name);
    else if (name == "--mode") {
      const auto mode = ParseMode(value);
      if (!mode) throw std::invalid_argument(fmt::format("unknown mode '{}'", value));
      options.mode = *mode;
    } else {
      throw std::invalid_argument(fmt::format("unknown option '{}'", name));
    }
  }
  if (options.missions < 0) throw std::invalid_argument(fmt::format("--missions is negative: {}", options.missions));
  // Written as a negated range so that NaN, which from_chars accepts, is refused too: every
  // comparison with it is false.
  if (!(options.failRate >= 0 && options.failRate <= 1))
    throw std::invalid_argument(fmt::format("--fail-rate is outside 0 to 1: {}", options.failRate));
  if (options.untilFrame && *options.untilFrame < 0)
    throw std::invalid_argument(fmt::format("--until-frame is negative: {}", *options.untilFrame));
  return options;
}

// Has to stay in step with Parse: the header comes first, the end line last, and the first words
// are the ones Parse looks for.
std::string ReplayLog::Text() const {
  std::string text = fmt::format("{}\nversion {}\noptions {}\nstart {}\n", kHeader, version, options.Arguments(),
                                 fresh ? "fresh" : "progress");
  for (const auto& [frame, hash] : checkpoints) text += fmt::format("frame {} {}\n", frame, hash.Text());
  text += fmt::format("end {} {}\n", endFrame, ending);
  return text;
}

ReplayLog ReplayLog::Parse(std::string_view text, const std::string& file) {
  ReplayLog log;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  // Builds the error for the caller to throw. `number` is captured by reference, so the message
  // names the line being read at that moment.
  const auto fail = [&](const std::string& why) -> ReplayLogError {
    return ReplayLogError(fmt::format("{}:{}: {}", file, number, why));
  };
  bool ended = false;
  bool hasOptions = false;
  bool hasStart = false;
  while (std::getline(in, line)) {
    ++number;
    if (number == 1) {
      // Lines are split at the newline alone, so a carriage return left at the end makes the
      // header differ.
      if (line != kHeader) throw fail(fmt::format("not an autoplay replay log (expected '{}')", kHeader));
      continue;
    }
    if (ended) throw fail("text after the end line");
    // What follows the first space: '1234 finished' for 'end 1234 finished'. Without a space, npos
    // + 1 wraps to 0 and the whole line is kept, but such a line matches no record below.
    const std::string_view rest = std::string_view(line).substr(std::min(line.find(' ') + 1, line.size()));
    try {
      if (line.starts_with("version ")) {
        log.version = std::string(rest);
      } else if (line.starts_with("options ")) {
        log.options = ParseAutoplayArguments(rest);
        hasOptions = true;
      } else if (line.starts_with("start ")) {
        if (rest != "fresh" && rest != "progress")
          throw fail(fmt::format("the start line says '{}', not fresh or progress", rest));
        log.fresh = rest == "fresh";
        hasStart = true;
      } else if (line.starts_with("frame ")) {
        const auto space = rest.find(' ');
        if (space == std::string_view::npos) throw fail("a frame line without its hashes");
        const long long frame = Number<long long>(rest.substr(0, space), "the frame");
        const auto hash = StateHash::Parse(rest.substr(space + 1));
        if (!hash) throw fail("the hashes of frame " + std::to_string(frame) + " are not in the log's form");
        // Frames are kept in file order, and neither their order nor their spacing is checked
        // here.
        log.checkpoints.emplace_back(frame, *hash);
      } else if (line.starts_with("end ")) {
        const auto space = rest.find(' ');
        log.endFrame = Number<long long>(rest.substr(0, space), "the end frame");
        // An end line without a space after its frame gives an empty ending, which the next check
        // refuses.
        log.ending = space == std::string_view::npos ? "" : std::string(rest.substr(space + 1));
        if (log.ending != "finished" && log.ending != "broken" && log.ending != "stopped")
          throw fail(fmt::format("the end line says '{}', not finished, broken or stopped", log.ending));
        ended = true;
      } else {
        throw fail(fmt::format("unknown line '{}'", line));
      }
    } catch (const std::invalid_argument& e) {
      // Adds file and line to the message of a helper. The errors made by `fail` are runtime
      // errors, so they pass this handler by and get no second prefix.
      throw fail(e.what());
    }
  }
  // From here on no single line is at fault, so the messages name just the file. A version line
  // with nothing after its space counts as missing.
  if (number == 0) throw ReplayLogError(file + ": empty, not an autoplay replay log");
  if (log.version.empty()) throw ReplayLogError(file + ": no version line");
  if (!hasOptions) throw ReplayLogError(file + ": no options line");
  if (!hasStart) throw ReplayLogError(file + ": no start line");
  if (!ended) throw ReplayLogError(file + ": cut short (no end line)");
  return log;
}

}  // namespace ms
