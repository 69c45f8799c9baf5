#!/usr/bin/env bash
# Runs one libFuzzer target for SECONDS under the address and undefined-behaviour sanitizers.
#   scripts/fuzz.sh TARGET SECONDS     TARGET: catalog scenario missions ads links store
# Seeds come from assets/, tests/scenarios/ and fuzz/seeds/; new inputs collect in build/fuzz/corpus/TARGET and
# a crashing input is written to build/fuzz/findings/. Exits non-zero on a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS" >&2
  exit 2
fi
target="$1"
seconds="$2"
case "$target" in
  catalog | missions | ads | links) seeds=(assets) ;;
  scenario) seeds=(tests/scenarios) ;;
  store) seeds=(fuzz/seeds/store) ;;
  *)
    echo "fuzz.sh: no target '$target' (catalog scenario missions ads links store)" >&2
    exit 2
    ;;
esac

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 4 --target "${target}_fuzz"
corpus="build/fuzz/corpus/$target"
findings="build/fuzz/findings"
mkdir -p "$corpus" "$findings"
# The store target writes a database per input; on a memory file system its syncs cost nothing.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"build/fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$findings/${target}-" "$corpus" "${seeds[@]}"
