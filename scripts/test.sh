#!/usr/bin/env bash
# Sets up, builds and runs every test. With the argument `asan`, under the sanitizer preset.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/setup-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
