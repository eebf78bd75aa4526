#!/usr/bin/env bash
# Times zarvok-sim on a long generated script and prints commands per second.
# Usage: bench/runner-bench.sh [path to zarvok-sim] [games]
set -euo pipefail
sim=${1:-build/zarvok-sim}
games=${2:-20000}
script=$(mktemp)
trap 'rm -f "$script"' EXIT
{
    echo "sound off"
    for ((game = 0; game < games; ++game)); do
        echo "new"
        echo "yes"
        for ((day = 0; day < 31; ++day)); do
            printf 'tomorrow\nrun\nclose\ndontpay\nclose\nok\nclose\n'
        done
    done
} >"$script"
commands=$(grep -c . "$script")
start=$(date +%s%N)
"$sim" --seed 1 "$script" >/dev/null
end=$(date +%s%N)
elapsed=$(( (end - start) / 1000000 ))
echo "$commands commands in ${elapsed} ms: $(( commands * 1000 / (elapsed > 0 ? elapsed : 1) )) commands/s"
