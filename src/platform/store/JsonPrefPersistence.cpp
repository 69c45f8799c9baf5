/*
 * Keeps all preferences in a map and rewrites the whole JSON file whenever a batch is committed.
 * Open reads and parses the file into that map, or sets a damaged file aside and starts empty.
 * Commit changes the map first and then writes it, so after a failed write memory is ahead of the
 * file and unwritten_ remembers this until a later Commit or Flush succeeds. Serialise and Parse
 * are the two halves of the format and must change together.
 */
#include "platform/store/JsonPrefPersistence.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/store/AtomicFile.h"

namespace ms {

namespace {

constexpr const char* kFormat = "missionshooter-prefs";
constexpr int kVersion = 1;

// JSON has no words for infinities and NaNs; they are stored as their bits in hex ("bits:7fc00000"),
// so that every float comes back with the same bits.
nlohmann::json FloatJson(float value) {
  // Widening to double is exact, so narrowing the number again in FloatFrom gives back the same
  // float.
  if (std::isfinite(value)) return static_cast<double>(value);
  return fmt::format("bits:{:08x}", std::bit_cast<std::uint32_t>(value));
}

float FloatFrom(const nlohmann::json& value, const std::string& key) {
  if (value.is_number()) return static_cast<float>(value.get<double>());
  const std::string text = value.is_string() ? value.get<std::string>() : std::string();
  std::uint32_t bits = 0;
  // 13 is the 5 characters of "bits:" plus 8 hex digits. The `end` check below then refuses text
  // such as "bits:7fc0000g", where parsing stops one character early.
  if (text.size() == 13 && text.starts_with("bits:")) {
    const auto [end, error] = std::from_chars(text.data() + 5, text.data() + text.size(), bits, 16);
    if (error == std::errc() && end == text.data() + text.size()) return std::bit_cast<float>(bits);
  }
  throw std::runtime_error("the float of key \"" + key + "\" is not a number");
}

// Turns one entry such as {"int": 5} into a value. The member's name carries the type, so an int 1
// and a float 1 stay distinct across a save and load.
PrefValue ValueFrom(const std::string& key, const nlohmann::json& entry) {
  // Exactly one member is required, which also makes entry.begin() below valid to read.
  if (!entry.is_object() || entry.size() != 1)
    throw std::runtime_error("key \"" + key + "\" holds no single typed value");
  const auto only = entry.begin();
  const std::string& type = only.key();
  const nlohmann::json& value = only.value();
  if (type == "int") {
    if (!value.is_number_integer()) throw std::runtime_error("the int of key \"" + key + "\" is not an integer");
    const auto number = value.get<std::int64_t>();
    // Checked on the 64-bit number before narrowing: 2147483648 is refused here, where the cast
    // would turn it into a negative value.
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
      throw std::runtime_error("the int of key \"" + key + "\" is out of range");
    return static_cast<std::int32_t>(number);
  }
  if (type == "float") return FloatFrom(value, key);
  if (type == "string") {
    if (!value.is_string()) throw std::runtime_error("the string of key \"" + key + "\" is not text");
    return value.get<std::string>();
  }
  throw std::runtime_error("key \"" + key + "\" has the unknown type \"" + type + "\"");
}

// The file's text, or nullopt when there is none.
std::optional<std::string> ReadIfPresent(const std::filesystem::path& file) {
  const auto failure = [&](int error) {
    return std::runtime_error("cannot read the preferences file " + file.string() + ": " + std::strerror(error));
  };
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  // Only a missing file counts as "none". Any other failure throws, so that an unreadable file is
  // not mistaken for an empty store and later overwritten.
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  if (fd < 0) throw failure(errno);
  std::string text;
  char buffer[8192];
  int error = 0;
  struct stat status {};
  // Errors from here on are kept in `error` instead of thrown, so that the descriptor is closed
  // first and close cannot disturb the errno being reported.
  if (::fstat(fd, &status) != 0) error = errno;
  else if (!S_ISREG(status.st_mode)) error = EISDIR;
  while (error == 0) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal has failed at nothing; it is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (error != 0) throw failure(error);
  return text;
}

}  // namespace

// Both the map and the JSON object are ordered by key, so equal sets of values give identical
// text.
std::string JsonPrefPersistence::Serialise(const std::map<std::string, PrefValue>& values) {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    // The double braces build an object with one member, {"int": 5}, the shape ValueFrom expects.
    if (const auto* number = std::get_if<std::int32_t>(&value)) entries[key] = {{"int", *number}};
    else if (const auto* real = std::get_if<float>(&value)) entries[key] = {{"float", FloatJson(*real)}};
    else entries[key] = {{"string", std::get<std::string>(value)}};
  }
  const nlohmann::json document = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(entries)}};
  // The game stores plain text; a byte that is not UTF-8 is replaced rather than failing the write.
  return document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::map<std::string, PrefValue> JsonPrefPersistence::Parse(const std::string& text) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    throw std::runtime_error(std::string("not JSON: ") + error.what());
  }
  if (!document.is_object() || document.value("format", "") != kFormat)
    throw std::runtime_error("not a preferences file of this game");
  // A file without a version counts as version 0 and is refused; the message then shows it as
  // null.
  if (document.value("version", 0) != kVersion)
    throw std::runtime_error("version " + document.value("version", nlohmann::json()).dump() + " is not one this game reads");
  const auto values = document.find("values");
  if (values == document.end() || !values->is_object()) throw std::runtime_error("it has no values");
  std::map<std::string, PrefValue> parsed;
  // One bad entry throws and rejects the whole text; no partly read map is returned.
  for (const auto& [key, entry] : values->items()) parsed.emplace(key, ValueFrom(key, entry));
  return parsed;
}

JsonPrefPersistence::OpenResult JsonPrefPersistence::Open(const std::filesystem::path& file, Reporter report) {
  OpenResult result;
  std::map<std::string, PrefValue> values;
  // The read stands outside the try block: a file that can't be read makes Open throw, and only
  // text that was read but fails to parse is treated as damage.
  if (const std::optional<std::string> text = ReadIfPresent(file)) {
    try {
      values = Parse(*text);
    } catch (const std::runtime_error& damage) {
      // The damaged file has to be moved before the store is handed out, because the first commit
      // writes to the same path and would replace it.
      const std::filesystem::path aside = DamagedAsideName(file);
      try {
        MoveFile(file, aside);
      } catch (const std::runtime_error& error) {
        throw std::runtime_error("cannot move the damaged preferences file aside: " + std::string(error.what()));
      }
      result.notices.push_back("the preferences file " + file.string() + " is damaged (" + damage.what() +
                               "); it was moved to " + aside.string() + " and the game starts with empty preferences");
    }
  }
  // The constructor is private, so std::make_unique could not call it.
  result.persistence.reset(new JsonPrefPersistence(file, std::move(values), std::move(report)));
  return result;
}

std::vector<std::pair<std::string, PrefValue>> JsonPrefPersistence::LoadAll() {
  return {values_.begin(), values_.end()};
}

void JsonPrefPersistence::Commit(PrefBatch batch) {
  if (batch.empty()) return;
  // The erase has to come before the changes, which were made after it and must survive it.
  if (batch.eraseAllFirst) values_.clear();
  for (auto& [key, value] : batch.changes) {
    if (value) values_.insert_or_assign(std::move(key), std::move(*value));
    else values_.erase(key);
  }
  // Set before the attempt, and cleared only by a write that succeeds.
  unwritten_ = true;
  Write();
}

// With nothing unwritten this returns true without touching the disk.
bool JsonPrefPersistence::Flush() { return !unwritten_ || Write(); }

bool JsonPrefPersistence::Write() {
  try {
    // The whole map is written, not the last batch, so one successful write also catches up on all
    // earlier failed ones.
    WriteFileAtomically(file_, Serialise(values_));
    unwritten_ = false;
    if (!lastError_.empty() && report_) report_("the preferences file " + file_.string() + " is written again");
    lastError_.clear();
    return true;
  } catch (const std::runtime_error& error) {
    // Reported only when the message differs from the last one. Three equal failures followed by a
    // success give two reports: the error once, then "is written again".
    if (error.what() != lastError_ && report_) report_(std::string(error.what()) + "; the game keeps trying");
    lastError_ = error.what();
    return false;
  }
}

}  // namespace ms
