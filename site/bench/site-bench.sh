#!/usr/bin/env bash
# site-bench.sh BUILD [POSTGRES_ADDRESS]: wrk on loopback against a fresh
# site: the first table page, an entry page and submissions with SQLite,
# and the table page with PostgreSQL when an address is given.
set -euo pipefail
build=$1
postgres=${2:-}
site=$build/site/zarvok-site
bench=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=""
stop_site() {
    [ -z "$pid" ] || { kill "$pid"; wait "$pid" || true; }
    pid=""
}
trap 'stop_site; rm -rf "$work"' EXIT

"$build/site/site-bench-codes" 60000 > "$work/codes"
head -n 1000 "$work/codes" > "$work/table-codes"
tail -n +1001 "$work/codes" > "$work/new-codes"

# Starts the site on DATABASE with a table of 1,000 entries.
start_site() {
    "$site" --listen 127.0.0.1:18080 --database "$1" --submit-rate 0 > "$work/site.out" &
    pid=$!
    until grep -q serving "$work/site.out" 2>/dev/null; do sleep 0.1; done
    while read -r code; do
        curl -s -o /dev/null -H 'Content-Type: application/json' -d "{\"code\":\"$code\"}" \
            http://127.0.0.1:18080/api/codes
    done < "$work/table-codes"
}

measure() {
    echo "== $1"
    shift
    wrk -t2 -c16 -d10s "$@" | grep -E "Requests/sec|Latency|answers|Non-2xx"
}

start_site "sqlite:$work/site.sqlite"
measure "SQLite: table page" http://127.0.0.1:18080/
measure "SQLite: entry page" http://127.0.0.1:18080/entries/500
measure "SQLite: accepted submissions" -s "$bench/submit.lua" http://127.0.0.1:18080/ -- "$work/new-codes" 2
stop_site

if [ -n "$postgres" ]; then
    start_site "$postgres"
    measure "PostgreSQL: table page" http://127.0.0.1:18080/
    stop_site
fi
