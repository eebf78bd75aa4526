#!/usr/bin/env bash
# site-bench.sh BUILD [POSTGRES_ADDRESS]: wrk on loopback (2 threads, 64
# connections) against tables of 1,000 and 1,000,000 entries filled through
# `import`: the first page, the last page, the entry page of the last place,
# /api/scores near the end and accepted submissions, on SQLite at both sizes
# and, when an address is given, on PostgreSQL at 1,000,000 (its schema
# "bench" is dropped and made anew); nginx serving the first page's bytes;
# the table page under 1,000 slow clients.
set -euo pipefail
build=$1
postgres=${2:-}
site=$build/site/zarvok-site
bench=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
chmod 755 "$work"
pid=""
nginx_pid=""
port=18080
base=http://127.0.0.1:$port
stop_all() {
    [ -z "$pid" ] || { kill "$pid"; wait "$pid" || true; }
    [ -z "$nginx_pid" ] || { kill "$nginx_pid"; wait "$nginx_pid" || true; }
    pid=""
    nginx_pid=""
}
trap 'stop_all; rm -rf "$work"' EXIT
ulimit -n 8192

"$build/site/site-bench-codes" 1100000 > "$work/codes"
head -n 1000 "$work/codes" > "$work/small"
head -n 1000000 "$work/codes" > "$work/large"
tail -n 100000 "$work/codes" > "$work/new"

json_field() {
    python3 -c "import json, sys; print(eval('json.load(sys.stdin)' + sys.argv[1]))" "$1"
}

measure() {
    local label=$1
    shift
    printf "%-58s" "$label"
    wrk -t2 -c64 -d10s "$@" | awk '/Requests\/sec/ {printf "%10s/s", $2} /Latency/ {lat=$2} /Non-2xx|answers other/ {extra=extra "  " $0}
        END {printf "  latency %s%s\n", lat, extra}'
}

# Fills DATABASE from a file of codes, starts the site on it and measures.
bench_table() {
    local label=$1 database=$2 codes=$3
    local started
    started=$(date +%s.%N)
    "$site" --database "$database" --access-log "" import "$codes" | head -n 1 | sed "s/^/$label: import: /"
    echo "$label: import took $(python3 -c "print(f'{$(date +%s.%N) - $started:.1f}')") s"
    started=$(date +%s.%N)
    "$site" --listen 127.0.0.1:$port --database "$database" --submit-rate 0 --access-log "" > "$work/site.out" &
    pid=$!
    until grep -q serving "$work/site.out" 2>/dev/null; do sleep 0.05; done
    echo "$label: serving after $(python3 -c "print(f'{$(date +%s.%N) - $started:.2f}')") s," \
        "$(awk '/VmRSS/ {printf "%d MB", $2 / 1024}' /proc/$pid/status) resident"
    local total last_id
    total=$(curl --noproxy "*" -s "$base/api/scores?limit=0" | json_field '["total"]')
    last_id=$(curl --noproxy "*" -s "$base/api/scores?offset=$((total - 1))&limit=1" | json_field '["entries"][0]["id"]')
    curl --noproxy "*" -s "$base/" > "$work/first-page.html"
    measure "$label: first page" "$base/"
    measure "$label: last page" "$base/?page=$(((total + 49) / 50))"
    measure "$label: entry page of the last place" "$base/entries/$last_id"
    measure "$label: /api/scores near the end" "$base/api/scores?offset=$((total - 50))&limit=50"
    measure "$label: accepted submissions" -s "$bench/submit.lua" "$base/" -- "$work/new" 2
    python3 "$bench/slow_clients.py" $port 1000 | sed "s/^/$label: /"
    echo "$label: $(awk '/VmRSS/ {printf "%d MB", $2 / 1024}' /proc/$pid/status) resident after the runs"
    stop_all
}

# nginx serving the first page's bytes as a file: the physical reference.
bench_nginx() {
    mkdir -p "$work/nginx/temp" "$work/nginx/html"
    cp "$work/first-page.html" "$work/nginx/html/index.html"
    cat > "$work/nginx/nginx.conf" <<CONF
worker_processes 2;
events { worker_connections 4096; }
http {
    access_log off;
    client_body_temp_path temp/body; proxy_temp_path temp/proxy; fastcgi_temp_path temp/fastcgi;
    uwsgi_temp_path temp/uwsgi; scgi_temp_path temp/scgi;
    server { listen 127.0.0.1:$port; root $work/nginx/html; }
}
CONF
    nginx -c "$work/nginx/nginx.conf" -p "$work/nginx/" -g "daemon off; pid $work/nginx/pid; error_log stderr;" &
    nginx_pid=$!
    until curl --noproxy "*" -s -o /dev/null "$base/"; do sleep 0.05; done
    measure "nginx: the first page's bytes" "$base/"
    stop_all
}

bench_table "SQLite 1,000" "sqlite:$work/small.sqlite" "$work/small"
bench_table "SQLite 1,000,000" "sqlite:$work/large.sqlite" "$work/large"
bench_nginx
if [ -n "$postgres" ]; then
    psql -q "$postgres" -c "DROP SCHEMA IF EXISTS bench CASCADE; CREATE SCHEMA bench;"
    separator="?"
    case "$postgres" in *\?*) separator="&" ;; esac
    bench_table "PostgreSQL 1,000,000" "$postgres${separator}options=-csearch_path%3Dbench" "$work/large"
fi
