#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "app/GameSession.h"
#include "app/scenario/Actions.h"
#include "app/scenario/DataPath.h"
#include "app/scenario/Steps.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/FileFaultInjector.h"

namespace ms::scenario {

namespace fs = std::filesystem;

namespace {

fs::path Existing(Context& context, const Step& step) {
  const fs::path file = ResolveDataPath(context.session(), step.args[0]);
  std::error_code error;
  if (!fs::is_regular_file(file, error)) throw Failure(step.text, "no file " + file.string());
  return file;
}

// The file layer's errors name the file and the reason; a scenario step reports them as found.
template <class F>
void ThroughFileLayer(const Step& step, F&& change) {
  try {
    change();
  } catch (const std::runtime_error& e) {
    throw Failure(step.text, e.what());
  }
}

void WriteFile(Context& context, const Step& step) {
  const fs::path file = ResolveDataPath(context.session(), step.args[0]);
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  ThroughFileLayer(step, [&] { WriteFileAtomically(file, step.args[1]); });
}

void DeleteFile(Context& context, const Step& step) {
  const fs::path file = Existing(context, step);
  ThroughFileLayer(step, [&] { RemoveFile(file); });
}

void Corrupt(Context& context, const Step& step) {
  const fs::path file = Existing(context, step);
  ThroughFileLayer(step, [&] { CorruptFile(file); });
}

void Disk(Context& context, const Step& step) {
  const fs::path& folder = context.session().dataDirectory();
  if (folder.empty()) throw Failure(step.text, "this session keeps its files in memory; it has no data directory");
  FileFaultInjector::SetDiskFull(folder, step.args[0] == "full");
}

// A quarantined copy beside the file: the same name, a stamp, and "damaged" in it.
bool MovedAside(const fs::path& file) {
  std::error_code error;
  const std::string prefix = file.filename().string() + ".";
  for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && name.find("damaged") != std::string::npos) return true;
  }
  return false;
}

ConditionOutcome FileCondition(const Context& context, const Condition& condition) {
  const fs::path file = ResolveDataPath(context.session(), condition.args[0]);
  const std::string& test = condition.args[1];
  std::error_code error;
  const bool exists = fs::is_regular_file(file, error);
  if (test == "moved-aside") {
    const bool aside = MovedAside(file);
    return {aside, file.string() + (aside ? " has a quarantined copy beside it" : " has no quarantined copy beside it")};
  }
  if (!exists) return {false, "no file " + file.string()};
  if (test == "exists") return {true, file.string() + " exists"};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  const bool holds = content.find(condition.args[2]) != std::string::npos;
  return {holds, fmt::format("{} holds {} bytes{}", file.string(), content.size(),
                             holds ? "" : content.size() <= 80 ? ": \"" + content + "\"" : "")};
}

}  // namespace

void AddFileSteps(Actions& actions) {
  actions.AddStep("file write", WriteFile);
  actions.AddStep("file delete", DeleteFile);
  actions.AddStep("file corrupt", Corrupt);
  actions.AddStep("disk", Disk);
  actions.AddCondition("file", FileCondition);
}

}  // namespace ms::scenario
