#!/usr/bin/env bash
# Runs the benchmark programs of this tree beside the same programs built on an older commit's
# engine and game (the benchmark sources of this tree, so both sides measure the same thing),
# alternating old and new round by round on one machine, and prints the median of each side.
#
#   scripts/bench-compare.sh BASE [ROUNDS] [FILTER] [PROGRAMS...]
#     BASE      the commit to compare with (e.g. main, or a hash)
#     ROUNDS    old/new pairs per program (default 3)
#     FILTER    a --benchmark_filter regular expression (default: every benchmark)
#     PROGRAMS  bench program names (default: every bench/*_bench.cpp)
set -euo pipefail
cd "$(dirname "$0")/.."

base=${1:?"usage: scripts/bench-compare.sh BASE [ROUNDS] [FILTER] [PROGRAMS...]"}
rounds=${2:-3}
filter=${3:-.}
shift $(( $# < 3 ? $# : 3 ))
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for source in bench/*_bench.cpp; do programs+=("$(basename "$source" .cpp)"); done
fi

# One build folder per base commit: the exported files carry the commit's dates, which a build
# folder made for another base would take for up to date.
work=build/bench-baseline/$(git rev-parse --short "$base")
tree=$work/tree
rm -rf "$tree"
mkdir -p "$tree"
git archive "$base" | tar -x -C "$tree"
rm -rf "$tree/bench"
cp -r bench "$tree/bench"
# The report page's chart library is installed, not committed: the older report needs it too.
if [ -d web/node_modules ]; then cp -r web/node_modules "$tree/web/"; fi

# The machine is shared: never more than four compile jobs.
cmake -S "$tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work/build" -j 4 --target "${programs[@]}" >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default -j 4 --target "${programs[@]}" >/dev/null

results=$work/results
rm -rf "$results"
mkdir -p "$results"
for program in "${programs[@]}"; do
  for round in $(seq 1 "$rounds"); do
    for side in old new; do
      binary=build/default/bench/$program
      [ "$side" = old ] && binary=$work/build/bench/$program
      "$binary" --benchmark_filter="$filter" --benchmark_min_time=0.2 --benchmark_format=json \
        >"$results/$program.$side.$round.json" 2>/dev/null
    done
  done
done

python3 - "$results" <<'EOF'
import json, pathlib, statistics, sys
from collections import defaultdict

times = defaultdict(lambda: {"old": [], "new": []})
counters = defaultdict(dict)
order = []
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    side = path.name.split(".")[-3]
    for run in json.loads(path.read_text())["benchmarks"]:
        name = run["name"]
        if name not in times:
            order.append(name)
        times[name][side].append(run["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[run["time_unit"]])
        for key, value in run.items():
            if key.endswith("_kB") or key in ("x_real_time",):
                counters[name].setdefault(side, {}).setdefault(key, []).append(value)

def show(ns):
    return f"{ns / 1e6:10.3f} ms" if ns >= 1e6 else f"{ns / 1e3:10.2f} us" if ns >= 1e4 else f"{ns:10.1f} ns"

print(f"{'benchmark':58} {'old (median)':>14} {'new (median)':>14} {'speed-up':>9}")
for name in order:
    old, new = times[name]["old"], times[name]["new"]
    if not old or not new:
        continue
    o, n = statistics.median(old), statistics.median(new)
    line = f"{name:58} {show(o):>14} {show(n):>14} {o / n:8.2f}x"
    for key in sorted(counters[name].get("new", {})):
        line += f"  {key} {statistics.median(counters[name]['old'][key]):.1f} -> {statistics.median(counters[name]['new'][key]):.1f}"
    print(line)
EOF
