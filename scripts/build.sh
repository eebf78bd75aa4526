#!/usr/bin/env bash
# Builds the native tree (engine, zarvok-sim, the asset generator, the web
# site, the tests, the benchmarks) and the Windows tree (zarvok.exe and its
# tests) into build/ and build-win/; with --game only what the game needs:
# the asset generator and zarvok.exe. ZARVOK_BUILD_ROOT puts both trees in
# another folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${ZARVOK_BUILD_ROOT:-$PWD}
native=()
windows=()
native_options=(-DBUILD_TESTING=ON -DZARVOK_BENCHMARKS=ON -DZARVOK_SITE=ON)
windows_options=(-DBUILD_TESTING=ON)
if [ "${1:-}" = "--game" ]; then
    native=(--target zarvok-assets)
    windows=(--target zarvok)
    # A tree made for the tests stays one; a new tree needs nothing but the game's packages.
    native_options=()
    windows_options=()
    [ -f "$root/build/CMakeCache.txt" ] || native_options=(-DBUILD_TESTING=OFF -DZARVOK_BENCHMARKS=OFF -DZARVOK_SITE=OFF)
    [ -f "$root/build-win/CMakeCache.txt" ] || windows_options=(-DBUILD_TESTING=OFF)
fi
scripts/install-deps.sh "$@"
cmake -S . -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${native_options[@]}" >/dev/null
cmake --build "$root/build" --parallel "$(nproc)" "${native[@]}"
cmake -S . -B "$root/build-win" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    "${windows_options[@]}" -DZARVOK_ASSETS_TOOL="$root/build/zarvok-assets" >/dev/null
cmake --build "$root/build-win" --parallel "$(nproc)" "${windows[@]}"
