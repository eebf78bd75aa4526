#!/usr/bin/env bash
# Builds everything and runs every test: the engine's, the transcripts, the
# web site's, and the Windows program's under Wine. Leaves nothing running.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
trap 'ZARVOK_WINE_ROOT="$PWD/build-win/wine" cmake/wine-stop.sh' EXIT
ctest --test-dir build --output-on-failure -j2
ctest --test-dir build-win --output-on-failure
