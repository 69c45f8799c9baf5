/*
 * Builds the page by joining strings. The heading, the standout table and the failed seeds become
 * HTML here, while the JSON, the chart library and the drawing script are embedded for the
 * browser. Each kind of text has its own escape: EscapeHtml, ScriptJson or ScriptCode. In the
 * browser, the script parses the `report-data` element, draws gold, time, loss and ad charts for
 * each mode that has missions, then ad time by seed. In the charts with a band, series 1 and 3 are
 * its edges, so p90, median and p10 must keep their order in both the series and the data.
 */
#include "app/report/ReportPage.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ms {

namespace {

// Reads one file of the chart library whole. The folder is a macro set when the program is built,
// so it does not depend on the working directory.
std::string ReadLibraryFile(const std::string& name) {
  const std::filesystem::path file = std::filesystem::path(MISSIONSHOOTER_CHART_LIBRARY_DIR) / name;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("the chart library is missing: " + file.string() + " (run scripts/setup-deps.sh)");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Text inside an element: no markup may start in it.
std::string EscapeHtml(const std::string& text) {
  // Works character by character into a new string, so the ampersands it adds are not escaped
  // again: "a<b&c" becomes "a&lt;b&amp;c".
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Code inside a script element: "</" would end the element, so it is written "<\/" (the same
// thing in the library's code, where it only appears inside strings).
std::string ScriptCode(const std::string& code) {
  std::string out;
  std::size_t from = 0;
  // Each search starts after the two characters just replaced. For "ab</cd", `at` is 2, "ab<\/" is
  // appended, `from` becomes 4, and the tail "cd" is added after the loop.
  for (std::size_t at = code.find("</"); at != std::string::npos; at = code.find("</", from)) {
    out += code.substr(from, at - from) + "<\\/";
    from = at + 2;
  }
  return out + code.substr(from);
}

// JSON inside a script element: every "<" written \u003c, so no markup can start or end there.
std::string ScriptJson(const nlohmann::json& value) {
  std::string out;
  // An indent of -1 keeps the JSON on one line. `replace` matters here as in report.json: a failed
  // seed's reason may hold bytes that are not UTF-8, and dump would otherwise throw.
  for (char c : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) {
    if (c == '<') out += "\\u003c";
    else out += c;
  }
  return out;
}

// Writes one row per entry of the two lists, the hardest missions first, each in the order the
// report gives. A mission in both lists gets two rows. The list's key goes into `data-list` and
// the readable label into the first cell. The report is const, so operator[] cannot add a missing
// key: both lists and the fields read below must be present.
std::string StandoutTable(const nlohmann::json& report) {
  std::string rows;
  for (const auto& [list, label] : {std::pair{"hardest", "hardest"}, std::pair{"mostLucrative", "most lucrative"}})
    for (const nlohmann::json& m : report[list])
      rows += fmt::format(
          "<tr data-list=\"{}\"><td>{}</td><td>{}</td><td>{}</td><td class=\"loss\">{:.3f}</td>"
          "<td class=\"gold\">{:.0f}</td></tr>\n",
          list, label, EscapeHtml(m["mode"].get<std::string>()), m["mission"].get<int>(), m["lossRate"].get<double>(),
          m["goldEarnedMedian"].get<double>());
  // The header is written even when both lists are empty.
  return "<table id=\"standouts\">\n<thead><tr><th>why</th><th>mode</th><th>mission</th><th>loss rate</th>"
         "<th>gold earned (median)</th></tr></thead>\n<tbody>\n" +
         rows + "</tbody>\n</table>\n";
}

// Lists each failed seed with its reason and replay command. Both are escaped, since the reason is
// taken from a child's output or a parser message and may contain markup characters.
std::string FailedSeeds(const nlohmann::json& report) {
  // The paragraph carries the same id as the list below, so "failed" is found in the page either
  // way.
  if (report["failedSeeds"].empty()) return "<p id=\"failed\">Every seed finished.</p>\n";
  std::string items;
  for (const nlohmann::json& f : report["failedSeeds"])
    items += fmt::format("<li>seed {}: {}<br><code>{}</code></li>\n", f["seed"].get<std::uint64_t>(),
                         EscapeHtml(f["reason"].get<std::string>()), EscapeHtml(f["replay"].get<std::string>()));
  return "<ul id=\"failed\">\n" + items + "</ul>\n";
}

// Draws every chart from the report's JSON; one chart per figure and mode.
constexpr const char* kCharts = R"JS(
(function () {
  const report = JSON.parse(document.getElementById('report-data').textContent);
  const charts = document.getElementById('charts');
  const width = Math.min(960, document.body.clientWidth - 40);
  const band = 'rgba(40,110,200,0.18)';
  const goldTicks = [0, 1e3, 2e3, 5e3, 1e4, 2e4, 5e4, 1e5, 2e5, 5e5, 1e6, 2e6, 5e6, 1e7];
  const line = (label, stroke, extra) => Object.assign({ label, stroke, width: 2 }, extra || {});
  // yScale: how the y axis is laid out; gold uses asinh, so prices from hundreds to tens of
  // thousands stay apart while a campaign's gold climbs far past them.
  function chart(id, title, xLabel, yLabel, x, series, data, bands, yScale, yAxis) {
    const box = document.createElement('div');
    box.className = 'chart';
    box.id = id;
    charts.appendChild(box);
    new uPlot({ title, width, height: 280, bands: bands || [],
                scales: { x: { time: false }, y: yScale || {} },
                axes: [{ label: xLabel }, Object.assign({ label: yLabel, size: 70 }, yAxis || {})],
                series: [{ label: x }].concat(series) }, data, box);
  }
  for (const mode of ['classic', 'timetrial']) {
    const ms = report.missions.filter(m => m.mode === mode);
    if (ms.length === 0) continue;
    const n = ms.map(m => m.mission);
    const name = mode === 'classic' ? 'Classic' : 'Time trial';
    const prices = [...new Set(report.weaponPrices.map(w => w.price).filter(p => p > 0))].sort((a, b) => a - b);
    const priceNames = p => report.weaponPrices.filter(w => w.price === p).map(w => w.name).join(', ');
    chart('gold-' + mode, name + ': gold after each mission (median, 10th-90th percentile), weapon prices',
          'mission', 'gold', 'mission',
          [line('p90', 'rgba(40,110,200,0.5)', { width: 1 }), line('median', '#286ec8'),
           line('p10', 'rgba(40,110,200,0.5)', { width: 1 })]
            .concat(prices.map(p => line(priceNames(p) + ' (' + p + ')', '#b0b0b0', { width: 1, dash: [4, 4] }))),
          [n, ms.map(m => m.goldAfter.p90), ms.map(m => m.goldAfter.p50), ms.map(m => m.goldAfter.p10)]
            .concat(prices.map(p => n.map(() => p))),
          [{ series: [1, 3], fill: band }], { distr: 4, asinh: 100 },
          { splits: (u, axis, min, max) => goldTicks.filter(v => v >= min && v <= max) });
    const times = [line('p90', 'rgba(200,110,40,0.5)', { width: 1 }), line('median', '#c86e28'),
                   line('p10', 'rgba(200,110,40,0.5)', { width: 1 })];
    const timeData = [n, ms.map(m => m.gameSeconds.p90), ms.map(m => m.gameSeconds.p50), ms.map(m => m.gameSeconds.p10)];
    if (mode === 'timetrial') {
      times.push(line('time limit', '#c0392b', { dash: [6, 3] }));
      timeData.push(ms.map(m => m.timeLimit ?? null));
    }
    chart('time-' + mode, name + ': game seconds of the finishing attempt (median, 10th-90th percentile)',
          'mission', 'seconds', 'mission', times, timeData, [{ series: [1, 3], fill: 'rgba(200,110,40,0.18)' }]);
    chart('loss-' + mode, name + ': loss rate per attempt and skips bought with rewarded ads per seed',
          'mission', 'share', 'mission', [line('loss rate', '#c0392b'), line('skip rate', '#8e44ad')],
          [n, ms.map(m => m.lossRate), ms.map(m => m.skipRate)]);
    const kinds = { interstitial: '#2c3e50', rewarded: '#27ae60', appopen: '#e67e22', banner: '#7f8c8d' };
    chart('ads-' + mode, name + ': ads shown per seed, by kind', 'mission', 'ads', 'mission',
          Object.entries(kinds).map(([kind, colour]) => line(kind, colour)),
          [n].concat(Object.keys(kinds).map(kind => ms.map(m => m.adsPerSeed[kind]))));
  }
  if (report.seeds.length > 0) {
    chart('adtime', 'Full-screen ad seconds per hour of play, by seed', 'seed', 'ad s / h', 'seed',
          [line('ad seconds per play hour', '#2c3e50', { points: { show: true, size: 6 } })],
          [report.seeds.map(s => s.seed), report.seeds.map(s => s.adSecondsPerPlayHour)]);
  }
})();
)JS";

}  // namespace

// The fields are filled by position, script then style. Both are strings, so swapping them would
// still compile and break the page.
ChartLibrary LoadChartLibrary() { return {ReadLibraryFile("uPlot.iife.min.js"), ReadLibraryFile("uPlot.min.css")}; }

// Puts the page together from a finished report. It reads the options, the seed counts and the
// median ad time without checking for them, so the report must hold them with the expected types;
// get throws on a value of the wrong type.
std::string ReportPage(const nlohmann::json& report, const ChartLibrary& library) {
  const nlohmann::json& options = report["options"];
  // The mode is escaped here because the finished heading is inserted into the page as it stands.
  // The ad time is rounded to whole seconds, so 412.6 shows as 413.
  const std::string heading = fmt::format(
      "{} seeds counted of {} run; {} missions each, mode {}, fail rate {}; median {:.0f} s of full-screen ads per "
      "play hour",
      report["seedsCounted"].get<std::size_t>(), report["seedsRun"].get<std::size_t>(), options["missions"].get<int>(),
      EscapeHtml(options["mode"].get<std::string>()), options["failRate"].get<double>(),
      report["adSecondsPerPlayHour"]["p50"].get<double>());
  // The order matters because the browser runs each script as soon as it reaches it. The `charts`
  // element and the JSON must already be in the page, and the library must have defined uPlot,
  // before the drawing script runs. The JSON element's type keeps the browser from running it as
  // code.
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Campaign report</title>\n"
         "<style>\n" +
         library.style +
         "\nbody{font-family:sans-serif;margin:20px;color:#222}.chart{margin:18px 0}"
         "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}"
         "code{font-size:90%}\n</style>\n</head>\n<body>\n<h1>Campaign report</h1>\n<p id=\"heading\">" +
         heading + "</p>\n<h2>Missions where the curves change most</h2>\n" + StandoutTable(report) +
         "<h2>Seeds that failed</h2>\n" + FailedSeeds(report) + "<div id=\"charts\"></div>\n" +
         "<script type=\"application/json\" id=\"report-data\">" + ScriptJson(report) + "</script>\n<script>\n" +
         ScriptCode(library.script) + "\n</script>\n<script>" + kCharts + "</script>\n</body>\n</html>\n";
}

}  // namespace ms
