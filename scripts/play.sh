#!/usr/bin/env bash
# Sets up, builds and runs the game headless. Arguments go to `missionshooter run`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/missionshooter run "$@"
