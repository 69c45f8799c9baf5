// `missionshooter report`: many seeded autoplays as separate processes, their summaries added up
// into report.json and report.html, the folder written whole and renamed into place.

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/AssetsLocation.h"
#include "app/CommandErrors.h"
#include "app/Commands.h"
#include "app/autoplay/AutoplayOptions.h"
#include "app/report/CampaignReport.h"
#include "app/report/ReportFolder.h"
#include "app/report/ReportPage.h"
#include "app/report/SeedPool.h"
#include "app/report/SeedRange.h"
#include "economy/WeaponCatalogXml.h"
#include "platform/store/AtomicFile.h"
#include "platform/core/Resources.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "scenes/MissionTable.h"

namespace ms {

namespace {

// Option values as CLI11 parses them into place, with the initialisers as defaults. `seeds` and
// `mode` stay text here; the option checks accept them first and Report converts them afterwards.
struct ReportCommandOptions {
  std::string seeds = "1-10";
  int missions = 150;
  // hardware_concurrency may return 0 when the count is unknown, so at least one job is kept.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  double failRate = 0.2;
  std::string mode = "both";
  std::string out;
};

// Gathers what the report needs besides the runs themselves: the chosen options, the time limits,
// the weapon prices and the default length of a simulated ad. It throws when the weapon catalogue
// cannot be loaded, and Report calls it before any folder or child process exists.
CampaignSetup Setup(const ReportCommandOptions& command) {
  CampaignSetup setup;
  setup.missions = command.missions;
  setup.mode = command.mode;
  setup.failRate = command.failRate;
  setup.adShowSeconds = SimulatedAdSettings{}.showSeconds;
  const Resources resources(DefaultAssetsRoot());
  setup.timeLimits = MissionTable::Load(resources).levelTimerAmount;
  const std::optional<std::string> catalogue = resources.LoadText("Weapon");
  if (!catalogue) throw std::runtime_error("the weapon catalogue is missing from " + resources.root().string());
  const WeaponAbstract weapons = WeaponCatalogXml::Read(*catalogue, resources.Locate("Weapon").string());
  // Rifles come first and shotguns after them, in catalogue order; a weapon without a name is
  // listed as "?".
  for (const auto* list : {&weapons.weapons.rifleWeapons, &weapons.weapons.shotWeapons})
    for (const Weapons& weapon : *list) setup.weaponPrices.push_back({weapon.Name.value_or("?"), weapon.price});
  return setup;
}

// A file that cannot be opened gives an empty string, not an error. Report relies on this: empty
// text fails to parse as JSON, and an empty log falls back to the exit status.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The line of a run's output that says what broke, else its last line.
std::string FailureReason(const std::string& output, int status) {
  std::istringstream lines(output);
  std::string line;
  std::string last;
  while (std::getline(lines, line)) {
    // The first matching line wins over the signal and over later output; rfind with position 0
    // tests only the start of the line.
    if (line.find("broken at frame") != std::string::npos || line.rfind("missionshooter:", 0) == 0) return line;
    if (!line.empty()) last = line;
  }
  // Statuses above 128 stand for a signal, as ExitStatus in the seed pool encodes them: 139 gives
  // "killed by signal 11". Below that, the last non-empty line is used, or the bare status when
  // there was no output.
  if (status > 128) return fmt::format("killed by signal {}", status - 128);
  return last.empty() ? fmt::format("exit status {}", status) : last;
}

void DrawSeedProgress(int ended, int total) {
  constexpr int kWidth = 30;
  // Integer division rounds down, so 3 of 10 seeds fill 3 * 30 / 10 = 9 cells and leave 21 dots. A
  // total of 0 shows a full bar and avoids dividing by zero.
  const int filled = total > 0 ? ended * kWidth / total : kWidth;
  std::cerr << fmt::format("\r[{}{}] {}/{} seeds", std::string(filled, '#'), std::string(kWidth - filled, '.'), ended,
                           total)
            << std::flush;
}

// Runs the whole command and returns its exit status. Setup and the chart library are loaded
// first, so missing assets stop it before any campaign is played. Everything is then written under
// the temporary folder, which ReportFolder's destructor removes if an exception leaves here before
// Commit.
int Report(const ReportCommandOptions& command) {
  const SeedRange range = *ParseSeedRange(command.seeds);  // CLI11 checked it
  const CampaignSetup setup = Setup(command);
  const ChartLibrary library = LoadChartLibrary();
  ReportFolder folder(command.out);
  const std::filesystem::path runs = folder.path() / "runs";
  std::filesystem::create_directory(runs);

  // The children run this same executable. Its full path is needed because execv does not search
  // PATH.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // `jobs`, `played` and later `exits` share one index per seed, so an entry must be added to the
  // first two together.
  std::vector<SeedJob> jobs;
  std::vector<AutoplayOptions> played;
  for (std::uint64_t seed = range.first; seed <= range.last; ++seed) {
    AutoplayOptions options;
    options.missions = command.missions;
    options.mode = *ParseMode(command.mode);
    options.seed = seed;
    options.failRate = command.failRate;
    played.push_back(options);
    // The same seed-N names are built again below to read and to delete the files, so the patterns
    // must stay in step.
    const std::string stem = fmt::format("seed-{}", seed);
    jobs.push_back({seed,
                    {self, "autoplay", "--missions", std::to_string(options.missions), "--mode", command.mode,
                     "--seed", std::to_string(seed), "--fail-rate", fmt::format("{}", options.failRate), "--json",
                     (runs / (stem + ".json")).string(), "--replay-log", (runs / (stem + ".replay")).string()},
                    runs / (stem + ".log")});
    // Without this, a last seed of 18446744073709551615 would wrap to 0 on the increment and the
    // loop would never end.
    if (seed == range.last) break;  // the range may end at the largest seed
  }
  // The bar redraws itself with carriage returns, so it is drawn only on a terminal and stays out
  // of a redirected stderr.
  const bool bar = isatty(STDERR_FILENO) != 0;
  const int total = static_cast<int>(jobs.size());
  if (bar) DrawSeedProgress(0, total);
  const std::vector<SeedExit> exits = RunSeedJobs(jobs, command.jobs, [bar, total](const SeedExit&, int ended) {
    if (bar) DrawSeedProgress(ended, total);
  });
  // Returns to the start of the line and erases the bar.
  if (bar) std::cerr << "\r\033[K";

  std::vector<SeedRun> seedRuns;
  for (std::size_t i = 0; i < exits.size(); ++i) {
    SeedRun run;
    run.seed = exits[i].seed;
    run.status = exits[i].status;
    // Built from the options and not from the job's arguments, whose output paths lie in the
    // temporary folder.
    run.replay = "missionshooter autoplay " + played[i].Arguments();
    const std::filesystem::path json = runs / fmt::format("seed-{}.json", run.seed);
    if (run.status == 0) {
      try {
        run.summary = nlohmann::json::parse(ReadText(json));
      } catch (const nlohmann::json::exception& e) {
        // A run that exited with 0 but left no readable summary becomes a failed seed here, so the
        // clean-up below keeps its files.
        run.status = 1;
        run.reason = json.string() + ": " + e.what();
      }
    } else {
      run.reason = FailureReason(ReadText(jobs[i].log), run.status);
    }
    seedRuns.push_back(std::move(run));
  }
  // A counted seed's figures are all in report.json; a failed seed keeps its summary, output
  // and replay log for whoever looks into it.
  for (std::size_t i = 0; i < seedRuns.size(); ++i) {
    if (seedRuns[i].status != 0) continue;
    for (const char* ending : {".json", ".log", ".replay"})
      RemoveFile(runs / fmt::format("seed-{}{}", seedRuns[i].seed, ending));
  }
  // With no failed seed the folder is empty by now and is dropped from the report.
  if (std::filesystem::is_empty(runs)) std::filesystem::remove(runs);
  const nlohmann::json report = BuildCampaignReport(setup, seedRuns);
  // A failure reason is raw child output and may hold invalid UTF-8, on which dump would throw by
  // default; `replace` writes a replacement character instead.
  WriteFileAtomically(folder.path() / "report.json",
                      report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  WriteFileAtomically(folder.path() / "report.html", ReportPage(report, library));
  // Must come after both files are written, since this is what makes them visible at the
  // destination.
  folder.Commit();

  // Names the requested folder, because folder.path() is the temporary place the report has just
  // left.
  std::cout << fmt::format("report: {} of {} seeds counted, written to {}\n", report["seedsCounted"].get<std::size_t>(),
                           total, (std::filesystem::path(command.out) / "report.html").string());
  for (const nlohmann::json& failed : report["failedSeeds"])
    std::cout << fmt::format("seed {} failed: {}\n  replay: {}\n", failed["seed"].get<std::uint64_t>(),
                             failed["reason"].get<std::string>(), failed["replay"].get<std::string>());
  // One failed seed is enough for status 1, although the report has been written.
  return report["failedSeeds"].empty() ? 0 : 1;
}

}  // namespace

void AddReportCommand(CLI::App& app, int& exitCode) {
  // CLI11 keeps references to these fields and fills them after this function has returned, so the
  // callback's copy of the shared pointer keeps them alive. `exitCode` is held by reference and
  // must outlive the parse.
  auto command = std::make_shared<ReportCommandOptions>();
  auto* sub = app.add_subcommand("report", "Plays many seeded campaigns in parallel and writes a page of plots");
  sub->add_option("--seeds", command->seeds, "Seeds to play, A-B (both included) or one seed")
      ->check(CLI::Validator(
          [](const std::string& text) {
            // A CLI11 validator accepts a value by returning an empty string; other text is the
            // error shown.
            return ParseSeedRange(text) ? std::string() : "not a seed range A-B with A <= B: \"" + text + "\"";
          },
          "A-B", "seed range"))
      ->capture_default_str();
  sub->add_option("--missions", command->missions, "Missions each campaign finishes")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  sub->add_option("--jobs", command->jobs, "Campaigns played at a time (default: the number of cores)")
      ->check(CLI::PositiveNumber);
  sub->add_option("--fail-rate", command->failRate, "Share of mission attempts the bot loses on purpose")
      ->check(CLI::Range(0.0, 1.0))
      ->capture_default_str();
  sub->add_option("--mode", command->mode, "classic, timetrial or both")
      ->check(CLI::IsMember({"classic", "timetrial", "both"}))
      ->capture_default_str();
  sub->add_option("--out", command->out, "Folder the report is written to (replaced whole)")
      ->required()
      ->check(CLI::Validator(
          [](const std::string& text) {
            // The error_code overloads report trouble without throwing; a path that does not exist
            // yet is accepted.
            std::error_code error;
            if (text.empty()) return std::string("the output folder is empty");
            if (std::filesystem::exists(text, error) && !std::filesystem::is_directory(text, error))
              return "the output folder is a file: " + text;
            return std::string();
          },
          "DIR", "output folder"));
  sub->callback([command, &exitCode] { exitCode = ExitStatusOf([&] { return Report(*command); }); });
}

}  // namespace ms
