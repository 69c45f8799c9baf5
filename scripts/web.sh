#!/usr/bin/env bash
# The game in the browser.
#   scripts/web.sh                       sets up Debian's Emscripten and builds build/web/
#   scripts/web.sh serve [--port P] [--host H]
#                                        serves build/web/ (default port 8080, every address)
#   scripts/web.sh test                  the phone test in headless Chromium (web/test/phone.test.mjs)
#   scripts/web.sh bench                 the page's ?bench=firefight in headless Chromium beside the
#                                        native benchmark of the same firefight (build/default)
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-build}" in
  serve)
    shift
    [ -f build/web/index.html ] || { echo "web.sh: build/web is not built yet: run scripts/web.sh" >&2; exit 1; }
    exec node web/serve.mjs build/web "$@"
    ;;
  test)
    shift
    exec node web/test/phone.test.mjs build/web "$@"
    ;;
  bench)
    shift
    native=build/default/bench/gameplay_bench
    [ -x "$native" ] || native=
    exec node web/test/bench.mjs build/web $native "$@"
    ;;
  build) ;;
  *)
    echo "usage: scripts/web.sh [serve [--port P] [--host H] | test | bench]" >&2
    exit 2
    ;;
esac

scripts/setup-deps.sh web
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
# Emscripten's optimiser finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "web.sh: the page is in build/web/ ($(du -sh build/web | cut -f1)); scripts/web.sh serve serves it"
