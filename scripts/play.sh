#!/usr/bin/env bash
# Sets up, builds and lets the bot play ten missions headless. Arguments go to `missionshooter autoplay`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/missionshooter autoplay --missions 10 "$@"
