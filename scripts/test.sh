#!/usr/bin/env bash
# Builds everything and runs every test: the engine's, the transcripts, and
# the Windows program's under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --test-dir build --output-on-failure -j2
ctest --test-dir build-win --output-on-failure
