/*
 * Lists or erases the stored keys from the command line. List reads the database file directly,
 * while Reset goes through Open, which takes the folder's lock and loads the whole store. One
 * callback picks between them and turns the result into the exit status.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <string>

#include "app/CommandErrors.h"
#include "app/Commands.h"
#include "app/OptionChecks.h"
#include "app/PrefStoreOpener.h"
#include "platform/store/DataDirectory.h"

namespace ms {

namespace {

struct PrefsOptions {
  std::string dataDirectory;
  bool yes = false;
};

std::string ValueText(const PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  // Nine significant digits tell any two floats apart: 0.1f shows as 0.100000001.
  if (const auto* f = std::get_if<float>(&value)) return fmt::format("{:.9g}", *f);
  return nlohmann::json(std::get<std::string>(value)).dump();  // quoted, so blanks and empties show
}

std::filesystem::path Folder(const PrefsOptions& options) {
  return options.dataDirectory.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDirectory);
}

OpenedPrefStore Open(const PrefsOptions& options) {
  // Warnings go to the error stream, so they never mix with output that is piped elsewhere.
  auto opened = OpenPrefStore(Folder(options), [](std::string message) { std::cerr << message << '\n'; });
  for (const std::string& notice : opened.notices) std::cerr << "missionshooter: " << notice << '\n';
  return opened;
}

// Read as they stand, writing nothing: the folder may be read-only, or a game playing on it.
int List(const PrefsOptions& options) {
  auto entries = SqlitePrefPersistence::ReadAll(Folder(options) / kPrefsFileName);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The column is at least three wide and grows to the longest key, which the inner braces of the
  // format below receive as their width.
  std::size_t width = 3;
  for (const auto& [key, value] : entries) width = std::max(width, key.size());
  for (const auto& [key, value] : entries)
    std::cout << fmt::format("{:<{}}  {:<6}  {}\n", key, width, PrefTypeName(value), ValueText(value));
  std::cout << entries.size() << " keys in " << Folder(options).string() << '\n';
  return 0;
}

// The player's answer, one short line; input that is no answer (a stream without end) reads as no.
std::string ReadAnswer(std::istream& in) {
  constexpr std::size_t kLongestAnswer = 16;
  std::string answer;
  // The size is tested before a character is taken, so an endless stream stops after 17
  // characters. That is longer than any accepted answer, so a cut-off line cannot pass for a yes.
  // End of input leaves the answer empty.
  for (char c; answer.size() <= kLongestAnswer && in.get(c) && c != '\n';) answer += c;
  return answer;
}

int Reset(const PrefsOptions& options) {
  // Held until the function returns, which keeps the folder locked while the question waits for
  // its answer.
  const auto opened = Open(options);
  // Counted before the erase, for both the question and the closing line.
  const std::size_t count = opened.store->Entries().size();
  if (!options.yes) {
    std::cout << "Erase all " << count << " stored keys in " << Folder(options).string() << "? [y/N] " << std::flush;
    const std::string answer = ReadAnswer(std::cin);
    if (answer != "y" && answer != "Y" && answer != "yes") {
      std::cout << "Nothing erased.\n";
      // Declining gives a failing status, so a script can tell it from a completed erase.
      return 1;
    }
  }
  opened.store->DeleteAll();
  // Flushed before success is reported, so the message does not run ahead of the write.
  opened.store->Flush();
  std::cout << "Erased " << count << " keys.\n";
  return 0;
}

}  // namespace

void AddPrefsCommand(CLI::App& app, int& exitCode) {
  // Shared with the callback, which runs after this function has returned. The exit code is
  // captured by reference and must outlive the parse.
  auto options = std::make_shared<PrefsOptions>();
  auto* command = app.add_subcommand("prefs", "List every stored key with its type and value");
  command->add_option("--data-dir", options->dataDirectory, "Folder of the store (default: the game's data folder)")
      ->check(option_checks::DataFolder());
  auto* reset = command->add_subcommand("reset", "Erase every stored key, after confirmation");
  reset->add_flag("--yes", options->yes, "Erase without asking");
  // Bound to the same string as the parent's option, so the folder may be given before or after
  // the word reset.
  reset->add_option("--data-dir", options->dataDirectory, "Folder of the store (default: the game's data folder)")
      ->check(option_checks::DataFolder());
  command->callback([options, command, &exitCode] {
    if (command->got_subcommand("reset")) exitCode = ExitStatusOf([&] { return Reset(*options); });
    else exitCode = ExitStatusOf([&] { return List(*options); });
  });
}

}  // namespace ms
