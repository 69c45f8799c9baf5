#!/bin/sh
# The installed copy makes reports with the source tree out of sight: `cmake --install` into a
# temporary prefix, then a report from PREFIX/bin with an empty folder mounted over the source
# tree (in a mount namespace of its own). Exits 77 (skipped) where no mount namespace can be made.
set -eu
build=$1
source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/installed-report-XXXXXX")
trap 'rm -rf "$work"' EXIT
if ! unshare --mount true 2>/dev/null; then
  echo "SKIPPED: no mount namespace here (needs root), so the source tree cannot be hidden"
  exit 77
fi
cmake --install "$build" --prefix "$work/prefix" >/dev/null
mkdir "$work/empty"
unshare --mount sh -c 'mount --bind "$1" "$2" && [ ! -e "$2/assets" ] &&
  "$3/prefix/bin/missionshooter" report --seeds 1-2 --missions 2 --jobs 2 --out "$3/report"' \
  sh "$work/empty" "$source" "$work"
grep -q uPlot "$work/report/report.html"
echo "installed report: made from $work/prefix with the source tree hidden"
