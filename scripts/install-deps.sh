#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that
# are missing; with --game, only those that building and playing the game need.
set -euo pipefail

game=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xauth
      zlib1g-dev x11-utils x11vnc novnc websockify)
packages=("${game[@]}")
if [ "${1:-}" != "--game" ]; then
    packages+=(googletest libgtest-dev libbenchmark-dev
               libboost1.81-dev nlohmann-json3-dev libsqlite3-dev libpqxx-dev pkg-config
               postgresql chromium chromium-driver python3-selenium
               xdotool matchbox-window-manager wrk curl nginx-light emscripten)
fi
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
