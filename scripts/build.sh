#!/usr/bin/env bash
# Builds the native tree (engine, zarvok-sim, the asset generator, the web
# site, the tests, the benchmarks) and the Windows tree (zarvok.exe and its
# tests) into build/ and build-win/; with --game only what the game needs:
# the asset generator and zarvok.exe. ZARVOK_BUILD_ROOT puts both trees in
# another folder.
set -euo pipefail
cd "$(dirname "$0")/.."
all=ON
native=()
windows=()
if [ "${1:-}" = "--game" ]; then
    all=OFF
    native=(--target zarvok-assets)
    windows=(--target zarvok)
fi
root=${ZARVOK_BUILD_ROOT:-$PWD}
scripts/install-deps.sh "$@"
cmake -S . -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=$all -DZARVOK_BENCHMARKS=$all -DZARVOK_SITE=$all >/dev/null
cmake --build "$root/build" --parallel "$(nproc)" "${native[@]}"
cmake -S . -B "$root/build-win" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DBUILD_TESTING=$all -DZARVOK_ASSETS_TOOL="$root/build/zarvok-assets" >/dev/null
cmake --build "$root/build-win" --parallel "$(nproc)" "${windows[@]}"
