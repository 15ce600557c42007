#!/usr/bin/env bash
# Abuse figures of the user center (a benchmark, not a test): wrk on "load" (64 connections, by
# session cookie, from 127.0.0.1) alone, then while a second wrk sends wrong passwords for
# ever-new names (170 connections, from 127.0.0.2) and a script holds slow connections that send
# a header byte a second (from 127.0.0.3); the attack runs twice, once keeping its connections
# and once opening a new one for each request.
#   [RATE=N] run_abuse.sh USERCENTER sqlite|postgres [SECONDS] [SLOW_CONNECTIONS]
# With RATE the "load" runs offer about N requests/s instead of saturating the service.
# Goal: under attack "load" keeps at least half its throughput and a p99 under 100 ms.
set -euo pipefail
bin=$(realpath "$1")
store_kind=$2
seconds=${3:-15}
slow=${4:-1000}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"

# wrk cannot choose its source address: a preloaded connect() does it.
cc -shared -fPIC -O2 -o "$work/source_address.so" "$here/source_address.c" -ldl

start_service
port=$started_port
make_users 64 "$port"
url=http://127.0.0.1:$port/pavorel/

echo "== $store_kind: load alone (wrk -t2 -c64 -d${seconds}s)"
CONNECTIONS=64 wrk -t2 -c64 -d"${seconds}s" --latency -s "$here/load.lua" "$url" | tail -n 1

for mode in keep-alive close; do
  echo "== $store_kind: load under attack: wrong passwords (wrk -t1 -c170, Connection: $mode)" \
    "and $slow slow connections"
  attack=$((seconds + 4))
  python3 "$here/slow_connections.py" "$port" "$slow" "$attack" 127.0.0.3 >"$work/slow.out" &
  slowpid=$!
  ATTACK_CONNECTION=$mode SOURCE_ADDRESS=127.0.0.2 LD_PRELOAD="$work/source_address.so" \
    wrk -t1 -c170 -d"${attack}s" -s "$here/wrong_passwords.lua" "$url" >"$work/attack.out" &
  attackpid=$!
  sleep 2
  CONNECTIONS=64 wrk -t2 -c64 -d"${seconds}s" --latency -s "$here/load.lua" "$url" | tail -n 1
  wait "$attackpid" "$slowpid"
  tail -n 1 "$work/attack.out"
  cat "$work/slow.out"
done
