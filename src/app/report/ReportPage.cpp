/*
 * Turns a report's JSON into one HTML page, returned as a string, with the chart library's script
 * and style written into it. LoadChartLibrary finds and reads the library, and ReportPage joins it
 * with the tables, the data and the drawing script. The tables are written here from the full
 * report, while the charts are drawn in the browser from the shortened copy that Charted makes.
 * Text is escaped by where it lands: EscapeHtml for elements, ScriptCode for the library's code,
 * ScriptJson for the data. The keys read here must match those the report's writer uses, in the
 * C++ code and in the page's script alike.
 */
#include "app/report/ReportPage.h"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>

#include "platform/store/AtomicFile.h"

namespace ms {

namespace {

// A folder counts as holding the library only when both this script and the stylesheet below are
// in it.
constexpr const char* kScript = "uPlot.iife.min.js";
constexpr const char* kStyle = "uPlot.min.css";

// The chart library's files are some tens of kilobytes.
constexpr std::size_t kLargestLibraryFile = 4u << 20;

// The limit passed for either file is 4 << 20 = 4,194,304 bytes, far above the size expected.
std::string ReadLibraryFile(const std::filesystem::path& file) { return ReadWholeFile(file, kLargestLibraryFile); }

// Text inside an element: no markup may start in it.
std::string EscapeHtml(const std::string& text) {
  std::string out;
  // Each input character is looked at once, so the "&" of an entity just written is not escaped
  // again: "a<b" gives "a&lt;b". Going byte by byte keeps UTF-8 whole, because the bytes of a
  // multi-byte character are all 0x80 or above and match none of the cases.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      // Element text does not need this one, but it lets the result stand in a double-quoted
      // attribute too. Apostrophes pass unchanged, so a single-quoted attribute would not do.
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
  // "from" is the first character not yet copied. For "a</b" the match is at 1, so "a" and "<\/"
  // are written and "from" becomes 3; the return below then adds "b", giving "a<\/b". Without a
  // match the loop does not run and the code comes back unchanged.
  for (std::size_t at = code.find("</"); at != std::string::npos; at = code.find("</", from)) {
    out += code.substr(from, at - from) + "<\\/";
    from = at + 2;
  }
  return out + code.substr(from);
}

// JSON inside a script element: every "<" written \u003c, so no markup can start or end there.
std::string ScriptJson(const nlohmann::json& value) {
  std::string out;
  // The arguments ask for a single line with non-ASCII text left as UTF-8. With the replace
  // handler, bytes that are not valid UTF-8 become the replacement character; the default handler
  // would throw and no page would be made.
  for (char c : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) {
    if (c == '<') out += "\\u003c";
    else out += c;
  }
  return out;
}

// Takes a share from 0 to 1, not a percentage: 0.1234 gives "12.3%". A small share that is not
// zero can still read "0.0%", as 0.0004 does.
std::string Percent(double share) { return fmt::format("{:.1f}%", share * 100); }

// The standout missions, each with the seeds and attempts its rates stand on.
std::string StandoutTable(const nlohmann::json& report) {
  // The report is const, so operator[] cannot add a missing key: every key read here must already
  // exist. A null where a number or text is expected makes get throw, and then no page is
  // produced.
  std::string rows;
  // The first of each pair is the key in the report and the row's data-list value; the second is
  // the wording in the "why" column. A mission that is in both lists gets two rows.
  for (const auto& [list, label] : {std::pair{"hardest", "hardest"}, std::pair{"mostLucrative", "most lucrative"}})
    for (const nlohmann::json& m : report[list])
      rows += fmt::format(
          "<tr data-list=\"{}\"><td>{}</td><td>{}</td><td>{}</td><td class=\"seeds\">{}</td>"
          "<td class=\"attempts\">{}</td><td class=\"loss\">{}</td><td class=\"chosen\">{}</td>"
          "<td class=\"gold\">{:.0f}</td></tr>\n",
          list, label, EscapeHtml(m["mode"].get<std::string>()), m["mission"].get<int>(), m["seeds"].get<int>(),
          m["attempts"].get<long long>(), Percent(m["unchosenLossRate"].get<double>()),
          Percent(m["deliberateLossRate"].get<double>()), m["goldEarnedMedian"].get<double>());
  // The rows may already hold the lucrative missions, so the message is put in front of them,
  // where the hardest would have stood. It spans all eight columns and has no data-list, so a
  // search for rows by that attribute passes it over.
  if (report["hardest"].empty())
    rows = fmt::format("<tr><td colspan=\"8\">No mission played by {} seeds or more was lost without the bot choosing "
                       "to lose it.</td></tr>\n",
                       report["fewestSeedsToRank"].get<int>()) +
           rows;
  // The headings follow the order of the cells written above. A new column needs a heading here, a
  // cell in each row and a larger colspan in the message row.
  return "<table id=\"standouts\">\n<thead><tr><th>why</th><th>mode</th><th>mission</th><th>seeds</th>"
         "<th>attempts</th><th>losses not chosen (per attempt)</th><th>losses chosen by the bot</th>"
         "<th>gold earned (median per seed)</th></tr></thead>\n<tbody>\n" +
         rows + "</tbody>\n</table>\n";
}

std::string AffordedText(const nlohmann::json& weapon, const char* mode) {
  // Tested first, so firstAffordable is not read for a weapon that costs nothing.
  if (weapon["price"].get<int>() == 0) return "owned from the start";
  // A null mission means that the median player does not reach the price in this mode. With
  // {"classic": 7, "timetrial": null} the two cells read "after mission 7" and "never".
  const nlohmann::json& mission = weapon["firstAffordable"][mode];
  return mission.is_null() ? std::string("never") : fmt::format("after mission {}", mission.get<int>());
}

// Each weapon's price and when the median player first holds that much gold.
std::string WeaponTable(const nlohmann::json& report) {
  // Rows keep the order of weaponPrices; nothing is sorted here, although the charts sort the
  // prices for their own lines.
  std::string rows;
  for (const nlohmann::json& w : report["weaponPrices"])
    rows += fmt::format("<tr><td class=\"name\">{}</td><td class=\"price\">{}</td><td>{}</td><td>{}</td></tr>\n",
                        EscapeHtml(w["name"].get<std::string>()), w["price"].get<int>(),
                        AffordedText(w, "classic"), AffordedText(w, "timetrial"));
  // The last row takes its total from allWeaponsPrice instead of adding up the rows, so it agrees
  // with the "every weapon" line in the gold charts. Its two mission cells stay empty.
  return "<table id=\"weapons\">\n<thead><tr><th>weapon</th><th>price (gold)</th><th>median player affords it, classic"
         "</th><th>time trial</th></tr></thead>\n<tbody>\n" +
         rows + fmt::format("<tr><td>every weapon</td><td class=\"price\">{}</td><td></td><td></td></tr>\n",
                            report["allWeaponsPrice"].get<long long>()) +
         "</tbody>\n</table>\n";
}

std::string FailedSeeds(const nlohmann::json& report) {
  // The paragraph and the list below share the id "failed", so a lookup by id finds the outcome in
  // either case.
  if (report["failedSeeds"].empty()) return "<p id=\"failed\">Every seed finished.</p>\n";
  std::string items;
  // The seed is read as an unsigned 64-bit number, so values above the signed range print
  // unchanged. The reason and the replay are free text and are escaped.
  for (const nlohmann::json& f : report["failedSeeds"])
    items += fmt::format("<li>seed {}: {}<br><code>{}</code></li>\n", f["seed"].get<std::uint64_t>(),
                         EscapeHtml(f["reason"].get<std::string>()), EscapeHtml(f["replay"].get<std::string>()));
  return "<ul id=\"failed\">\n" + items + "</ul>\n";
}

// Draws every chart from the report's JSON; one chart per figure and mode. Each chart's y ticks
// are also written on its box (data-y-ticks), and price lines carry their names as labels.
constexpr const char* kCharts = R"JS(
(function () {
  const report = JSON.parse(document.getElementById('report-data').textContent);
  const charts = document.getElementById('charts');
  const width = Math.min(960, document.body.clientWidth - 40);
  const goldTicks = [0, 100, 500, 1e3, 5e3, 1e4, 5e4, 1e5, 5e5, 1e6, 5e6, 1e7, 5e7, 1e8];
  const goldText = v => v >= 1e6 ? (v / 1e6) + 'M' : v >= 1e3 ? (v / 1e3) + 'k' : String(v);
  const percent = v => Math.round(v * 100) + '%';
  const line = (label, stroke, extra) => Object.assign({ label, stroke, width: 2 }, extra || {});
  const dashed = (label, stroke) => line(label, stroke, { width: 1.5, dash: [6, 4] });
  const sources = {
    missionReward: ['mission reward', '#286ec8'], continueBonus: ['tap-to-continue bonus (Home, Next, Restart)', '#16a085'],
    doubleReward: ['double reward (ad)', '#27ae60'], skipReward: ['skip reward (ad)', '#8e44ad'],
    freeCoins: ['free coins (ad)', '#f39c12'], storeAdPacks: ['store ad packs', '#d35400'],
    startingGold: ['starting gold', '#7f8c8d'], other: ['other', '#95a5a6'] };
  const spendings = { weaponStore: ['spent: weapon store', '#c0392b'], armory: ['spent: armory', '#e74c3c'],
                      other: ['spent: other', '#b03a2e'] };

  // o: { id, title, y: axis label, x: x values, series: [[series options, values]], yScale,
  //      yTicks: tick values, yText: tick label, right: { label, series } for a second axis,
  //      labels: [[value, text]] drawn beside their lines, bands }
  function chart(o) {
    const box = document.createElement('div');
    box.className = 'chart';
    box.id = o.id;
    charts.appendChild(box);
    const text = o.yText || (v => String(v));
    // The library leaves out ticks too close to their neighbours (null); the rest get a label.
    const yAxis = { scale: 'y', label: o.y, size: 70,
                    values: (u, splits) => { const shown = splits.map(v => v == null ? null : text(v));
                                             box.dataset.yTicks = JSON.stringify(shown.filter(v => v != null));
                                             return shown; } };
    if (o.yTicks) {
      yAxis.splits = (u, axis, min, max) => o.yTicks.filter(v => v >= min && v <= max);
      yAxis.filter = (u, splits) => splits;  // every chosen tick keeps its label
    }
    const axes = [{ label: o.xLabel || 'mission' }, yAxis];
    const series = [{ label: o.xLabel || 'mission' }];
    const data = [o.x];
    const scales = { x: { time: false }, y: o.yScale || {} };
    for (const [options, values] of o.series) { series.push(Object.assign({ scale: 'y' }, options)); data.push(values); }
    if (o.right) {
      scales.r = {};
      axes.push({ scale: 'r', side: 1, label: o.right.label, size: 60, grid: { show: false } });
      for (const [options, values] of o.right.series) { series.push(Object.assign({ scale: 'r' }, options)); data.push(values); }
    }
    const hooks = {};
    if (o.labels) hooks.draw = [u => {
      u.over.querySelectorAll('.line-label').forEach(e => e.remove());
      let lastTop = Infinity;
      for (const [value, label] of [...o.labels].sort((a, b) => a[0] - b[0])) {
        let top = u.valToPos(value, 'y') - 15;
        if (top > lastTop - 13) top = lastTop - 13;  // keep close lines' names apart
        lastTop = top;
        const tag = document.createElement('div');
        tag.className = 'line-label';
        tag.textContent = label;
        tag.style.top = top + 'px';
        u.over.appendChild(tag);
      }
    }];
    new uPlot({ title: o.title, width, height: 300, scales, axes, series, hooks, bands: o.bands || [],
                legend: { live: false } }, data, box);
  }
  const constant = (n, v) => n.map(() => v);
  const failRate = percent(report.options.failRate || 0);
  for (const mode of ['classic', 'timetrial']) {
    const ms = report.missions.filter(m => m.mode === mode);
    if (ms.length === 0) continue;
    const n = ms.map(m => m.mission);
    const name = mode === 'classic' ? 'Classic' : 'Time trial';
    const prices = [...new Set(report.weaponPrices.map(w => w.price).filter(p => p > 0))].sort((a, b) => a - b);
    const priceName = p => report.weaponPrices.filter(w => w.price === p).map(w => w.name).join(', ') + ': ' + goldText(p);
    const priceLines = prices.map(p => [dashed(priceName(p), '#9a9a9a'), constant(n, p)]);
    const everything = 'every weapon: ' + goldText(report.allWeaponsPrice);
    chart({ id: 'gold-' + mode, y: 'gold held',
            title: name + ': gold held after each mission (median, 10th to 90th percentile), against weapon prices',
            x: n, yScale: { distr: 4, asinh: 100 }, yTicks: goldTicks, yText: goldText,
            series: [[line('90th percentile', 'rgba(40,110,200,0.5)', { width: 1 }), ms.map(m => m.goldAfter.p90)],
                     [line('median', '#286ec8'), ms.map(m => m.goldAfter.p50)],
                     [line('10th percentile', 'rgba(40,110,200,0.5)', { width: 1 }), ms.map(m => m.goldAfter.p10)]]
                    .concat(priceLines, [[dashed(everything, '#c0392b'), constant(n, report.allWeaponsPrice)]]),
            bands: [{ series: [1, 3], fill: 'rgba(40,110,200,0.15)' }],
            labels: prices.map(p => [p, priceName(p)]).concat([[report.allWeaponsPrice, everything]]) });
    chart({ id: 'flow-' + mode, y: 'gold per seed',
            title: name + ': gold gained and spent in each mission by source (mean per seed)', x: n,
            series: Object.entries(sources).map(([key, [label, colour]]) => [line(label, colour), ms.map(m => m.incomePerSeed[key])])
              .concat(Object.entries(spendings).map(([key, [label, colour]]) =>
                [dashed(label, colour), ms.map(m => m.spendingPerSeed[key])])) });
    if (mode === 'timetrial') {
      chart({ id: 'time-' + mode, y: 'share of the time limit', yText: percent,
              title: name + ': finishing time as a share of the mission\'s time limit (median, 10th to 90th percentile)',
              x: n, series: [[line('90th percentile', 'rgba(200,110,40,0.5)', { width: 1 }), ms.map(m => m.timeShare.p90)],
                             [line('median', '#c86e28'), ms.map(m => m.timeShare.p50)],
                             [line('10th percentile', 'rgba(200,110,40,0.5)', { width: 1 }), ms.map(m => m.timeShare.p10)],
                             [dashed('the time limit', '#c0392b'), constant(n, 1)]],
              bands: [{ series: [1, 3], fill: 'rgba(200,110,40,0.15)' }] });
    } else {
      chart({ id: 'time-' + mode, y: 'game seconds',
              title: name + ': game seconds of the finishing attempt (median, 10th to 90th percentile)', x: n,
              series: [[line('90th percentile', 'rgba(200,110,40,0.5)', { width: 1 }), ms.map(m => m.gameSeconds.p90)],
                       [line('median', '#c86e28'), ms.map(m => m.gameSeconds.p50)],
                       [line('10th percentile', 'rgba(200,110,40,0.5)', { width: 1 }), ms.map(m => m.gameSeconds.p10)]],
              bands: [{ series: [1, 3], fill: 'rgba(200,110,40,0.15)' }] });
    }
    chart({ id: 'loss-' + mode, y: 'share of attempts or seeds', yText: percent,
            title: name + ': losses per attempt, apart those the bot chose (fail rate ' + failRate +
                   '), skips per seed; and the seeds and attempts behind them', x: n,
            series: [[line('losses the bot did not choose', '#c0392b'), ms.map(m => m.unchosenLossRate)],
                     [dashed('losses the bot chose', '#e08e83'), ms.map(m => m.deliberateLossRate)],
                     [line('skipped with a rewarded ad (per seed)', '#8e44ad'), ms.map(m => m.skipRate)]],
            right: { label: 'seeds, attempts',
                     series: [[line('seeds', '#7f8c8d', { width: 1 }), ms.map(m => m.seeds)],
                              [line('attempts', '#bdc3c7', { width: 1 }), ms.map(m => m.attempts)]] } });
    chart({ id: 'ads-' + mode, y: 'ads per seed',
            title: name + ': full-screen ads in each mission (mean per seed), against ' +
                   report.thresholds.interstitialsPerMission + ' interstitial per mission', x: n,
            series: [[line('interstitial', '#2c3e50'), ms.map(m => m.adsPerSeed.interstitial)],
                     [line('rewarded', '#27ae60'), ms.map(m => m.adsPerSeed.rewarded)],
                     [line('app open', '#e67e22'), ms.map(m => m.adsPerSeed.appopen)],
                     [dashed('limit: interstitials per mission', '#c0392b'),
                      constant(n, report.thresholds.interstitialsPerMission)]] });
    chart({ id: 'adhour-' + mode, y: 'ad seconds per play hour',
            title: name + ': seconds of full-screen ads per hour of play in each mission, against the limit', x: n,
            series: [[line('full-screen ad seconds per play hour', '#2c3e50'), ms.map(m => m.adSecondsPerPlayHour)],
                     [dashed('limit: ' + report.thresholds.adSecondsPerPlayHour + ' s per hour', '#c0392b'),
                      constant(n, report.thresholds.adSecondsPerPlayHour)]] });
    chart({ id: 'banners-' + mode, y: 'banners per seed',
            title: name + ': banners shown in each mission (mean per seed), apart from the full-screen ads', x: n,
            series: [[line('banners shown', '#7f8c8d'), ms.map(m => m.adsPerSeed.banner)]] });
  }
  if (report.seeds.length > 0) {
    const seeds = report.seeds.map(s => s.seed);
    const which = report.seeds.length < report.seedsCounted
      ? ' (the first ' + report.seeds.length + ' of ' + report.seedsCounted + ' seeds)' : '';
    chart({ id: 'adtime', xLabel: 'seed', y: 'ad seconds per play hour',
            title: 'Seconds of full-screen ads per hour of play, by seed' + which + ', against the limit', x: seeds,
            series: [[line('full-screen ad seconds per play hour', '#2c3e50', { points: { show: true, size: 6 } }),
                      report.seeds.map(s => s.adSecondsPerPlayHour)],
                     [dashed('limit: ' + report.thresholds.adSecondsPerPlayHour + ' s per hour', '#c0392b'),
                      constant(seeds, report.thresholds.adSecondsPerPlayHour)]] });
  }
})();
)JS";

// What the charts draw from: the report, its seeds cut to the first kChartedSeeds.
nlohmann::json Charted(const nlohmann::json& report) {
  // Copies the other keys one by one instead of copying the whole report and cutting it
  // afterwards, so a long list of seeds is not duplicated first.
  nlohmann::json charted = nlohmann::json::object();
  for (const auto& [key, value] : report.items())
    if (key != "seeds") charted[key] = value;
  const nlohmann::json& seeds = report["seeds"];
  // Set even when there are no seeds, because the page's script reads report.seeds.length and
  // skips the per-seed chart when it is 0.
  charted["seeds"] = nlohmann::json::array();
  // Keeps the seeds from the front, in the report's order, and all of them when there are no more
  // than kChartedSeeds. The script compares the length of this list with seedsCounted, which is
  // copied unchanged, and says in the chart's title when fewer are drawn.
  for (std::size_t i = 0; i < seeds.size() && i < kChartedSeeds; ++i) charted["seeds"].push_back(seeds[i]);
  return charted;
}

}  // namespace

std::vector<std::filesystem::path> ChartLibraryCandidates(const std::filesystem::path& executable) {
  std::vector<std::filesystem::path> candidates;
  // Climbs from the program's file to its folder and then to the folder above: /opt/game/bin/tool
  // looks in /opt/game/share/missionshooter/uplot. An empty path means the program's place is
  // unknown, and only the folder below is offered.
  if (!executable.empty())
    candidates.push_back(executable.parent_path().parent_path() / "share" / "missionshooter" / "uplot");
  // This folder is fixed when the program is built. It comes last, so a library installed beside
  // the program is preferred.
  candidates.emplace_back(MISSIONSHOOTER_CHART_LIBRARY_DIR);
  return candidates;
}

ChartLibrary LoadChartLibrary() {
  std::error_code error;
  // On Linux this link points at the running program's file, whatever the working directory or the
  // name it was started by. A failure is reported through "error" and does not throw.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  std::string looked;
  // The list is built once, before the first pass, so "error" still tells here whether the link
  // was read; the file checks in the loop then reuse the variable.
  for (const auto& folder : ChartLibraryCandidates(error ? std::filesystem::path() : executable)) {
    // Both files must be in the same folder, so the script and the style come from one copy of the
    // library. A folder with just one of them is passed over.
    if (std::filesystem::is_regular_file(folder / kScript, error) && std::filesystem::is_regular_file(folder / kStyle, error))
      return {ReadLibraryFile(folder / kScript), ReadLibraryFile(folder / kStyle)};
    // Collects each folder passed over, so the error below can list every place that was tried.
    looked += "\n  " + folder.string();
  }
  // Reached only when no candidate held both files. A file that is found but cannot be read does
  // not lead to a try of the next folder.
  throw std::runtime_error(std::string("the chart library (") + kScript + ") is missing; run scripts/setup-deps.sh. "
                           "Looked in:" + looked);
}

std::string ReportPage(const nlohmann::json& report, const ChartLibrary& library) {
  // The options are read through value(), so a missing one falls back to 0 missions, an empty mode
  // or a fail rate of "0.0%". The other figures in the heading have no fallback and must be in the
  // report.
  const nlohmann::json& options = report["options"];
  // The mode is the only text put into the heading, so it alone is escaped; the rest are formatted
  // numbers.
  const std::string heading = fmt::format(
      "{} seeds counted of {} run; {} missions each, mode {}, the bot losing {} of its attempts on purpose; median "
      "{:.0f} s of full-screen ads per play hour (limit {:.0f} s)",
      report["seedsCounted"].get<std::size_t>(), report["seedsRun"].get<std::size_t>(), options.value("missions", 0),
      EscapeHtml(options.value("mode", "")), Percent(options.value("failRate", 0.0)),
      report["adSecondsPerPlayHour"]["p50"].get<double>(), report["thresholds"]["adSecondsPerPlayHour"].get<double>());
  // The order of the parts matters. The page's own rules follow the library's style, so they win
  // where both set the same property with equal specificity. The charts box and the data element
  // come before the scripts, because the drawing script runs as soon as it is parsed and looks
  // both up by id. The library's script comes before the drawing script, which calls uPlot. The
  // data element's type is application/json, so the browser keeps it as text and does not run it.
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Campaign report</title>\n"
         "<style>\n" +
         library.style +
         "\nbody{font-family:sans-serif;margin:20px;color:#222}.chart{margin:18px 0}"
         "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}"
         "code{font-size:90%}.u-over{overflow:hidden}.line-label{position:absolute;right:6px;font-size:11px;"
         "color:#555;background:rgba(255,255,255,0.8);padding:0 3px;pointer-events:none;white-space:nowrap}\n</style>\n</head>\n<body>\n<h1>Campaign report</h1>\n<p id=\"heading\">" +
         heading + "</p>\n<p id=\"economy\">Economy: <code>" + EscapeHtml(report.value("economy", "")) +
         "</code></p>\n<h2>Missions where the curves change most</h2>\n" + StandoutTable(report) +
         "<h2>Weapons against the gold of the median player</h2>\n" + WeaponTable(report) +
         "<h2>Seeds that failed</h2>\n" + FailedSeeds(report) + "<div id=\"charts\"></div>\n" +
         "<script type=\"application/json\" id=\"report-data\">" + ScriptJson(Charted(report)) +
         "</script>\n<script>\n" +
         ScriptCode(library.script) + "\n</script>\n<script>" + kCharts + "</script>\n</body>\n</html>\n";
}

}  // namespace ms
