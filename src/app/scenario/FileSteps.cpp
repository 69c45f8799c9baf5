/*
 * Registers the steps that write, delete and corrupt files and switch the disk between full and
 * ok, along with the `file` condition. Each entry pairs a reader, which turns the words of a line
 * into one value, with a function that later acts on that value for a session. Paths are resolved
 * only when a step or condition runs, because where they lie depends on the session. Errors of the
 * file layer end a step as a Failure, while the condition reports an unreadable file as not
 * holding.
 */
#include <fmt/format.h>

#include <system_error>

#include "app/GameSession.h"
#include "app/scenario/DataPath.h"
#include "app/scenario/Steps.h"
#include "app/scenario/Vocabulary.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/FileFaultInjector.h"

namespace ms::scenario {

namespace fs = std::filesystem;

namespace {

// With the error-code overload, a path that cannot be examined counts as missing instead of
// throwing, and so does a directory.
fs::path Existing(Context& context, const std::string& path) {
  const fs::path file = ResolveDataPath(context.session(), path);
  std::error_code error;
  if (!fs::is_regular_file(file, error)) throw Failure({}, "no file " + file.string());
  return file;
}

// The file layer's errors name the file and the reason; a scenario step reports them as found.
template <class F>
void ThroughFileLayer(F&& change) {
  // Only std::runtime_error and types derived from it, such as filesystem errors, are turned into
  // a Failure; other exceptions pass through unchanged.
  try {
    change();
  } catch (const std::runtime_error& e) {
    throw Failure({}, e.what());
  }
}

struct FileText {
  std::string path;
  std::string text;
};

void WriteFile(Context& context, const FileText& write) {
  const fs::path file = ResolveDataPath(context.session(), write.path);
  std::error_code error;
  // The error code is not examined, so a folder that cannot be created does not end the step here;
  // only the write's own error does.
  fs::create_directories(file.parent_path(), error);
  ThroughFileLayer([&] { WriteFileAtomically(file, write.text); });
}

void DeleteFile(Context& context, const std::string& path) {
  const fs::path file = Existing(context, path);
  ThroughFileLayer([&] { RemoveFile(file); });
}

void Corrupt(Context& context, const std::string& path) {
  const fs::path file = Existing(context, path);
  ThroughFileLayer([&] { CorruptFile(file); });
}

void Disk(Context& context, bool full) {
  const fs::path& folder = context.session().dataDirectory();
  if (folder.empty()) throw Failure({}, "this session keeps its files in memory; it has no data directory");
  FileFaultInjector::SetDiskFull(folder, full);
}

// A quarantined copy beside the file: the same name, a stamp, and "damaged" in it.
bool MovedAside(const fs::path& file) {
  // The dot closes the prefix: for `save.dat`, a neighbour `save.dat.1.damaged` counts but
  // `save.dat2.damaged` does not. An error while opening or walking the folder ends the loop, so
  // the answer is then false.
  std::error_code error;
  const std::string prefix = file.filename().string() + ".";
  for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && name.find("damaged") != std::string::npos) return true;
  }
  return false;
}

// `file PATH exists|contains "T"|moved-aside`.
struct FileQuery {
  std::string path;
  std::string test;
  std::string text;  // of `contains`
};

FileQuery ReadFileQuery(Arguments& words) {
  // Braced initialisers run left to right, which guarantees that the path is taken from the words
  // before the test.
  FileQuery query{words.DataPath(), words.OneOf("test", {"exists", "contains", "moved-aside"}), {}};
  if (query.test == "contains") query.text = words.Word("T");
  return query;
}

ConditionOutcome FileCondition(const Context& context, const FileQuery& query) {
  const fs::path file = ResolveDataPath(context.session(), query.path);
  const std::string& test = query.test;
  std::error_code error;
  const bool exists = fs::is_regular_file(file, error);
  // This comes before the existence check because the file itself may be gone once it was moved
  // aside.
  if (test == "moved-aside") {
    const bool aside = MovedAside(file);
    return {aside, file.string() + (aside ? " has a quarantined copy beside it" : " has no quarantined copy beside it")};
  }
  if (!exists) return {false, "no file " + file.string()};
  if (test == "exists") return {true, file.string() + " exists"};
  // 64 MiB, or 67,108,864 bytes.
  constexpr std::size_t kLargestSearched = 64u << 20;
  std::string content;
  try {
    content = ReadWholeFile(file, kLargestSearched);
  } catch (const std::runtime_error& e) {
    return {false, e.what()};
  }
  const bool holds = content.find(query.text) != std::string::npos;
  // The content is quoted only when the text was not found and the file has at most 80 bytes; at
  // 81 the message gives just the size.
  return {holds, fmt::format("{} holds {} bytes{}", file.string(), content.size(),
                             holds ? "" : content.size() <= 80 ? ": \"" + content + "\"" : "")};
}

}  // namespace

void AddFileSteps(Vocabulary& vocabulary) {
  const auto path = [](Arguments& w) { return w.DataPath(); };
  vocabulary.AddStep(
      "file write", "file write PATH \"TEXT\"", [](Arguments& w) { return FileText{w.DataPath(), w.Word("TEXT")}; },
      WriteFile);
  vocabulary.AddStep("file delete", "file delete PATH", path, DeleteFile);
  vocabulary.AddStep("file corrupt", "file corrupt PATH", path, Corrupt);
  vocabulary.AddStep(
      "disk", "disk full|ok", [](Arguments& w) { return w.OneOf("state", {"full", "ok"}) == "full"; }, Disk);
  vocabulary.AddCondition("file", "file PATH exists, file PATH contains \"T\", file PATH moved-aside", ReadFileQuery,
                          FileCondition);
}

}  // namespace ms::scenario
