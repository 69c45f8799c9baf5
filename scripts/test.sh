#!/usr/bin/env bash
# Sets up, builds and runs every test. With the argument `asan`, under the sanitizer preset (the
# browser game's phone test runs with the default preset only).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/setup-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
# The browser build on an emulated phone, once per run of the default preset.
if [ "$preset" = default ]; then
  scripts/web.sh
  scripts/web.sh test
fi
