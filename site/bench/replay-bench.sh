#!/usr/bin/env bash
# replay-bench.sh BUILD: the CPU time of verifying the bot's 30-day replays
# and of the longest replay taken (20,000 commands), then wrk on loopback
# (2 threads, 64 connections) posting the bot's replays, each under a name
# of its own, to a site on SQLite.
set -euo pipefail
build=$1
site=$build/site/zarvok-site
bench=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=""
port=18080
trap '[ -z "$pid" ] || { kill "$pid"; wait "$pid" || true; }; rm -rf "$work"' EXIT

# The benchmark's bot: it repays the opening loan, then presses Tomorrow,
# runs from fights, answers every box; lines a window refuses stay out.
{
    printf 'sound off\nnew\nfinances\nselect 4\nrepay\ndone\n'
    for ((day = 0; day < 150; ++day)); do
        printf 'tomorrow\nrun\nclose\nrepay\ndontpay\nclose\ncancel\nyes\nok Bot\nok\ndone\n'
    done
} > "$work/bot.script"
for ((seed = 1; seed <= 60; ++seed)); do
    "$build/zarvok-sim" --seed $seed --record "$work/$seed.replay" "$work/bot.script" > "$work/$seed.out"
    # Games that lasted their 30 days and entered a table.
    grep -q "^row 1 .* 30$" "$work/$seed.out" && cp "$work/$seed.replay" "$work/day30-$seed.replay"
done
echo "30-day games: $(ls "$work"/day30-*.replay | wc -l) of 60 seeds"
"$build/site/site-replay-bench" 200 "$work"/day30-*.replay | tail -n 1 | sed 's/^/30-day replays: /'

# The longest replay: one game padded to 20,000 commands with visits to the finances.
first=$(ls "$work"/day30-*.replay | head -n 1)
python3 - "$first" "$work/longest.replay" <<'PY'
import sys
lines = open(sys.argv[1], encoding="latin-1").read().splitlines()
padding = 20000 - (len(lines) - 1)
lines[8:8] = ["finances", "done"] * (padding // 2)
open(sys.argv[2], "w", encoding="latin-1").write("\n".join(lines) + "\n")
PY
"$build/site/site-replay-bench" 5 "$work/longest.replay" | tail -n 1 | sed 's/^/20,000 commands: /'

# One replay a line, JSON-escaped, without its name line, for replays.lua.
python3 - "$work/bodies" "$work"/day30-*.replay <<'PY'
import json, sys
with open(sys.argv[1], "w") as out:
    for path in sys.argv[2:]:
        text = open(path, encoding="latin-1").read()
        out.write(json.dumps(text[:text.rstrip("\n").rfind("\n") + 1])[1:-1] + "\n")
PY
"$site" --listen 127.0.0.1:$port --database "sqlite:$work/site.sqlite" --submit-rate 0 --access-log "" \
    > "$work/site.out" &
pid=$!
until grep -q serving "$work/site.out" 2>/dev/null; do sleep 0.05; done
printf "%-58s" "SQLite: accepted replays"
wrk -t2 -c64 -d10s -s "$bench/replays.lua" "http://127.0.0.1:$port/" -- "$work/bodies" |
    awk '/Requests\/sec/ {printf "%10s/s", $2} /Latency/ {lat=$2} /Non-2xx|answers other/ {extra=extra "  " $0}
         END {printf "  latency %s%s\n", lat, extra}'
