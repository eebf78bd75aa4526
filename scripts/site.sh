#!/usr/bin/env bash
# Builds the web site and the browser edition's page, and serves both on the
# embedded default: an SQLite file in ~/.local/share/zarvok,
# http://127.0.0.1:8080/ and the game at http://127.0.0.1:8080/play. Arguments
# go to zarvok-site (e.g. --listen 0.0.0.0:8080).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target zarvok-site zarvok-play
exec build/site/zarvok-site --play build/web/play "$@"
