#!/usr/bin/env python3
"""Opens the page of a small campaign report in headless Chromium: every chart must have drawn
something, the gold charts must carry labelled ticks and every weapon price named on its line,
no legend may show "--", the page must log no error, and the tables must show report.json's
figures with the seeds and attempts behind each rate. Exits 77 (skipped) when no Chromium is
installed."""

import json
import re
import shutil
import subprocess
import sys
import tempfile
from html import unescape
from pathlib import Path

SKIPPED = 77

# Runs before anything else on the page: keeps every error and console.error.
CATCH_ERRORS = """<script>
window.__errors = [];
window.addEventListener('error', e => window.__errors.push(String(e.message)));
const __consoleError = console.error;
console.error = (...a) => { window.__errors.push(a.join(' ')); __consoleError(...a); };
</script>"""

# Runs once the page has drawn: what every chart's canvas holds, written into the DOM.
PROBE = """<script>
window.addEventListener('load', () => setTimeout(() => {
  const charts = [...document.querySelectorAll('.chart')].map(box => {
    const canvas = box.querySelector('canvas');
    let painted = 0;
    if (canvas && canvas.width > 0 && canvas.height > 0) {
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      for (let i = 3; i < pixels.length; i += 4) if (pixels[i] !== 0) painted++;
    }
    return { id: box.id, painted, ticks: JSON.parse(box.dataset.yTicks || '[]'),
             labels: [...box.querySelectorAll('.line-label')].map(e => e.textContent),
             legend: [...box.querySelectorAll('.u-legend')].map(e => e.textContent).join(' | ') };
  });
  const rows = [...document.querySelectorAll('#standouts tbody tr[data-list]')].map(
    tr => [tr.dataset.list].concat([...tr.cells].slice(1).map(td => td.textContent)));
  const weapons = [...document.querySelectorAll('#weapons tbody tr')].map(tr => [...tr.cells].map(td => td.textContent));
  const out = document.createElement('pre');
  out.id = 'probe';
  out.textContent = JSON.stringify({ charts, rows, weapons, errors: window.__errors });
  document.body.appendChild(out);
}, 200));
</script>"""


def find_browser():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


def fail(message):
    print("report page: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    binary = sys.argv[1]
    browser = find_browser()
    if not browser:
        print("SKIPPED: no Chromium on PATH (scripts/setup-deps.sh installs Debian's chromium)")
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix="report-browser-") as work:
        work = Path(work)
        # Five seeds: the fewest on which a mission is ranked.
        run = subprocess.run([binary, "report", "--seeds", "1-5", "--missions", "10", "--jobs", "5",
                              "--out", str(work / "report")], capture_output=True, text=True)
        if run.returncode != 0:
            fail("the report command failed:\n" + run.stdout + run.stderr)
        report = json.loads((work / "report" / "report.json").read_text())
        page = (work / "report" / "report.html").read_text()
        probed = page.replace("<head>", "<head>\n" + CATCH_ERRORS, 1).replace("</body>", PROBE + "\n</body>", 1)
        probe_page = work / "report" / "probe.html"
        probe_page.write_text(probed)

        shown = subprocess.run([browser, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                "--user-data-dir=" + str(work / "profile"), "--window-size=1200,900",
                                "--enable-logging=stderr", "--v=0", "--virtual-time-budget=5000",
                                "--dump-dom", probe_page.as_uri()],
                               capture_output=True, text=True, timeout=120)
        found = re.search(r'<pre id="probe">(.*?)</pre>', shown.stdout, re.S)
        if not found:
            fail("the page never finished drawing:\n" + shown.stderr[-3000:])
        probe = json.loads(unescape(found.group(1)))

        console = [line for line in shown.stderr.splitlines() if "CONSOLE" in line and "ERROR" in line.upper()]
        if probe["errors"] or console:
            fail("the page logged errors: " + json.dumps(probe["errors"] + console))

        modes = sorted({m["mode"] for m in report["missions"]})
        kinds = ("gold", "flow", "time", "loss", "ads", "adhour", "banners")
        wanted = {f"{chart}-{mode}" for mode in modes for chart in kinds} | {"adtime"}
        drawn = {c["id"] for c in probe["charts"] if c["painted"] > 0}
        if wanted - drawn:
            fail("charts left empty or missing: " + ", ".join(sorted(wanted - drawn)) + " of " + json.dumps(probe["charts"]))
        for chart in probe["charts"]:
            if "--" in chart["legend"]:
                fail(f"the legend of {chart['id']} shows '--': {chart['legend']}")
            if len(chart["ticks"]) < 2 or not all(chart["ticks"]):
                fail(f"the y axis of {chart['id']} has unlabelled ticks: {chart['ticks']}")

        priced = [w["name"] for w in report["weaponPrices"] if w["price"] > 0]
        for chart in (c for c in probe["charts"] if c["id"].startswith("gold-")):
            if not any(t.endswith("k") for t in chart["ticks"]):
                fail(f"the gold axis of {chart['id']} has no thousands: {chart['ticks']}")
            named = " ".join(chart["labels"])
            unnamed = [name for name in priced if name not in named] + ([] if "every weapon" in named else ["every weapon"])
            if unnamed:
                fail(f"price lines without their name on {chart['id']}: {unnamed} (labels {chart['labels']})")

        percent = lambda share: f"{share * 100:.1f}%"
        expected = [[key, m["mode"], str(m["mission"]), str(m["seeds"]), str(m["attempts"]),
                     percent(m["unchosenLossRate"]), percent(m["deliberateLossRate"]), f'{m["goldEarnedMedian"]:.0f}']
                    for key in ("hardest", "mostLucrative") for m in report[key]]
        if not expected or probe["rows"] != expected:
            fail("the standout table differs from report.json:\n  page " + json.dumps(probe["rows"]) +
                 "\n  json " + json.dumps(expected))
        if [row[:2] for row in probe["weapons"][:-1]] != [[w["name"], str(w["price"])] for w in report["weaponPrices"]]:
            fail("the weapon table differs from report.json: " + json.dumps(probe["weapons"]))
        print(f"report page: {len(drawn)} charts drawn with labelled ticks, {len(priced)} prices named, "
              f"{len(expected)} table rows with their sample sizes match report.json")
    return 0


if __name__ == "__main__":
    sys.exit(main())
