#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. Safe to run again.
# With the argument `web`, what the browser build needs instead (scripts/web.sh): Debian's
# Emscripten, and the source package of pugixml unpacked into build/web-sources/.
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

if [ "${1:-}" = web ]; then
  packages=(emscripten cmake ninja-build dpkg-dev nlohmann-json3-dev libfmt-dev libcli11-dev libstb-dev
            fonts-dejavu-core chromium)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# The report page's chart library and the browser tests' driver, at the versions pinned in
# web/package-lock.json.
install_chart_library() {
  [ -f web/node_modules/uplot/dist/uPlot.iife.min.js ] && [ -f web/node_modules/puppeteer-core/package.json ] && return 0
  if ! command -v npm >/dev/null 2>&1; then
    echo "setup-deps: npm is needed to install the report page's chart library (web/package.json)" >&2
    exit 1
  fi
  echo "setup-deps: installing the chart library into web/node_modules"
  (cd web && npm ci --no-audit --no-fund --silent)
}
cd "$(dirname "$0")/.."

# pugixml as Debian ships its source: the browser build compiles it (there is no wasm package).
# The archive's own entries, as source entries, in a list of their own.
unpack_pugixml_source() {
  local target=build/web-sources/pugixml
  [ -f "$target/src/pugixml.cpp" ] && return 0
  local list=/etc/apt/sources.list.d/missionshooter-sources.sources
  if ! apt-cache showsrc pugixml >/dev/null 2>&1; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${as_root[@]}" tee "$list" >/dev/null
    "${as_root[@]}" apt-get update -qq
  fi
  local work
  work="$(mktemp -d)"
  (cd "$work" && apt-get source -qq pugixml >/dev/null 2>&1) || {
    echo "setup-deps: cannot fetch Debian's pugixml source package" >&2
    rm -rf "$work"
    exit 1
  }
  mkdir -p build/web-sources
  rm -rf "$target"
  mv "$work"/pugixml-*/ "$target"
  rm -rf "$work"
}

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
elif [ ${#missing[@]} -gt 0 ] || [ "${1:-}" = web ]; then
  echo "setup-deps: need root or sudo to install: ${missing[*]:-the pugixml source package}" >&2
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-deps: installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "${1:-}" = web ] && unpack_pugixml_source
install_chart_library
