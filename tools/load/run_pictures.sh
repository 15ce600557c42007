#!/usr/bin/env bash
# Figures of the web pages for shared games (a benchmark, not a test): wrk on loopback against
# /pub/board.jsp in the large style (type 3), with a few dozen FENs that the picture cache
# holds and with thousands that it cannot, and the size of the /s/ page of a 40-ply game.
#   run_pictures.sh USERCENTER [SECONDS] [CONNECTIONS]
set -euo pipefail
bin=$(realpath "$1")
seconds=${2:-10}
connections=${3:-32}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/usercenter-pictures-XXXXXX)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$bin" --listen 127.0.0.1:0 --data "$work/data" 2>"$work/server.log" &
pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.log" 2>/dev/null || true)
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { echo "usercenter did not start" >&2; cat "$work/server.log" >&2; exit 1; }
base=http://127.0.0.1:$port

# A 40-ply game of the engine against itself at depth 4, as short codes:
# b2b4 h7h5 b4i4 h9i7 i4a4 c9a7 a0a1 b7b4 a1b1 h5i5 h2i2 i5e5 i2e2 b4b0 b1b0 i9h9 a4e4 h9h3 b0b8 h3g3
# e4b4 g3g0 b4b9 d9e8 e3e4 e5e2 c0e2 g0g3 i0i1 g3c3 i1f1 c3i3 b8b2 i3a3 f1f6 a3d3 f6e6 e9d9 h0f1 d3d1
moves=WTT4N1v-Bft8atWOEMM4M7HGHJb5b8LQIXWqQtKGDhbIPPq-V0YmhbW9ZdEoIkNsZBBgS4G-HjGQiDaM
title=$(printf '云枰竞技场 - 测试对局' | iconv -t GBK | base64 -w0 | tr '+/' '-_' | tr -d '=')
link="$base/s/?m=$moves&e=A04&r=1&t=$title"
echo "== /s/ page of a 40-ply game"
curl -s -o /dev/null -w "status %{http_code}, %{size_download} bytes as sent" "$link"
curl -s -o /dev/null -H "Accept-Encoding: gzip" -w ", %{size_download} bytes gzip\n" "$link"

export FENS CONNECTIONS=$connections
for FENS in 64 4096; do
  echo "== /pub/board.jsp type 3, $FENS FENs, warm-up round"
  nice wrk -t2 -c"$connections" -d"$seconds"s --latency -s "$here/pictures.lua" "$base" | tail -n 1
  echo "== /pub/board.jsp type 3, $FENS FENs (wrk -t2 -c$connections -d${seconds}s)"
  nice wrk -t2 -c"$connections" -d"$seconds"s --latency -s "$here/pictures.lua" "$base" | tail -n 1
done
# wrk adds its own timer overhead to each wait: offering 20% more lands near the goal rate.
echo "== /pub/board.jsp type 3, 64 FENs, offered about 500 pictures/s"
FENS=64 RATE=600 nice wrk -t2 -c"$connections" -d"$seconds"s --latency -s "$here/pictures.lua" "$base" | tail -n 1
