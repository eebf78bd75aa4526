#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target zarvok-sim
echo "Zarvok (text). Type 'new' to start, 'tomorrow' for the next day, 'state' to look around."
exec build/zarvok-sim "$@"
