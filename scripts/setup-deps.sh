#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. Safe to run again.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev libpugixml-dev nlohmann-json3-dev libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev python3
  clang libclang-rt-dev
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libstb-dev libfontconfig-dev fonts-dejavu-core
  chromium
  slurmctld slurmd slurm-client munge
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# The report page's chart library, at the version pinned in web/package-lock.json.
install_chart_library() {
  [ -f web/node_modules/uplot/dist/uPlot.iife.min.js ] && return 0
  if ! command -v npm >/dev/null 2>&1; then
    echo "setup-deps: npm is needed to install the report page's chart library (web/package.json)" >&2
    exit 1
  fi
  echo "setup-deps: installing the chart library into web/node_modules"
  (cd web && npm ci --no-audit --no-fund --silent)
}
cd "$(dirname "$0")/.."

if [ ${#missing[@]} -eq 0 ]; then
  install_chart_library
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

echo "setup-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_chart_library
