#!/usr/bin/env bash
# Load figures of the user center (a benchmark, not a test): wrk on loopback, 64 connections,
# for "load" and for "newgame"+"gameover" pairs, on SQLite, on a PostgreSQL cluster, or on one
# PostgreSQL database shared by two services (postgres2: wrk splits the connections between them
# and each half is reported).
#   run_load.sh USERCENTER sqlite|postgres|postgres2 [SECONDS]
set -euo pipefail
bin=$(realpath "$1")
store_kind=$2
seconds=${3:-20}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"

start_service
ports=("$started_port")
if [ "$store_kind" = postgres2 ]; then
  start_service
  ports+=("$started_port")
fi
make_users 64 "${ports[0]}"

# Runs wrk with the given script, threads per service and rate (empty: saturated), the 64
# connections split between the services; prints one summary line per service.
measure() {
  local script=$1 threads=$2 rate=$3 share=$((64 / ${#ports[@]})) out=() runs=()
  [ -n "$rate" ] && rate=$((rate / ${#ports[@]}))
  for port in "${ports[@]}"; do
    out+=("$work/wrk.$port")
    RATE=$rate CONNECTIONS=$share nice wrk -t"$((threads / ${#ports[@]}))" -c"$share" -d"${seconds}s" --latency \
      -s "$here/$script" "http://127.0.0.1:$port/pavorel/" >"$work/wrk.$port" &
    runs+=($!)
  done
  wait "${runs[@]}"
  for file in "${out[@]}"; do tail -n 1 "$file"; done
}

echo "== $store_kind: load, saturated (wrk -t2 -c64 -d${seconds}s)"
measure load.lua 2 ""
# wrk adds its own timer overhead to each wait: offering 20% more lands near the goal rate.
echo "== $store_kind: load, offered about 5000 requests/s"
measure load.lua 2 6000
echo "== $store_kind: newgame+gameover, saturated; pairs/s = requests/s / 2 (wrk -t64 -c64 -d${seconds}s)"
measure gamepair.lua 64 ""
echo "== $store_kind: newgame+gameover, offered about 1000 pairs/s"
measure gamepair.lua 64 2400
