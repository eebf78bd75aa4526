#!/usr/bin/env bash
# Builds the native tree (engine, zarvok-sim, the asset generator, the tests)
# and the Windows tree (zarvok.exe and its tests) into build/ and build-win/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DZARVOK_ASSETS_TOOL="$PWD/build/zarvok-assets" >/dev/null
cmake --build build-win
