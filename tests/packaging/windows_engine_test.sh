#!/usr/bin/env bash
# The Windows builds of vestra and perft under wine: a UCCI game position answered with a legal
# move, perft from the start position, bench searching the same tree as the Linux build, and
# the code-page conversion giving the same bytes as iconv does on Linux.
#   windows_engine_test.sh WINDOWS_BIN_DIR LINUX_BIN_DIR
set -euo pipefail
windows=$1
linux=$2
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$wine" ] || { echo "wine64 is not installed"; exit 77; }
work=$(mktemp -d)
# A prefix of its own, quiet, and no offer to install Mono or Gecko on its first start.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineserver=$(command -v wineserver || echo "$(dirname "$wine")/wineserver")
# The prefix's server outlives the programs: it goes before its folder does.
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
SECONDS=0
"$wine" wineboot --init >/dev/null 2>&1 || true
echo "wine prefix made in ${SECONDS}s"
run() { "$wine" "$@" | tr -d '\r'; }

# UCCI: handshake, a position after 1. h2e2 h9g7, a node budget, a legal answer.
fen="rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w - - 2 2"
{
  printf 'ucci\nisready\nposition fen %s\ngo nodes 5000\n' "$fen"
  # Quit only after the answer: it could cut the search short.
  for _ in $(seq 600); do grep -q '^bestmove' "$work/ucci.raw" 2>/dev/null && break; sleep 0.1; done
  echo quit
} | "$wine" "$windows/vestra.exe" >"$work/ucci.raw"
tr -d '\r' <"$work/ucci.raw" >"$work/ucci.out"
grep -qx ucciok "$work/ucci.out" || fail "no ucciok: $(cat "$work/ucci.out")"
grep -qx readyok "$work/ucci.out" || fail "no readyok"
move=$(sed -n 's/^bestmove \([a-i][0-9][a-i][0-9]\).*/\1/p' "$work/ucci.out")
[ -n "$move" ] || fail "no bestmove: $(tail -3 "$work/ucci.out")"
"$linux/perft" "$fen" 1 --divide | awk '{print $1}' | grep -qx "$move" || fail "illegal bestmove $move"
echo "vestra.exe: ucciok, bestmove $move"

start="rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1"
nodes=$(run "$windows/perft.exe" "$start" 3 | awk 'END {print $1}')
[ "$nodes" = 79666 ] || fail "perft.exe depth 3: $nodes"
echo "perft.exe depth 3: $nodes"

bench() { sed -n 's/^Total nodes: //p'; }
windows_nodes=$(run "$windows/vestra.exe" bench | bench)
linux_nodes=$("$linux/vestra" bench | bench)
[ -n "$windows_nodes" ] && [ "$windows_nodes" = "$linux_nodes" ] ||
  fail "bench nodes: vestra.exe $windows_nodes, Linux $linux_nodes"
echo "bench nodes: vestra.exe $windows_nodes, Linux $linux_nodes"

# Notation, opening names, characters Big5 or both pages lack, and plain ASCII.
cat >"$work/texts" <<'TEXTS'
炮二平五
俥九進一
马八进七
車一平二
中炮对屏风马
順炮直車對緩開車
abc 123
😀
TEXTS
run "$windows/code_pages.exe" <"$work/texts" >"$work/windows.hex"
"$linux/code_pages" <"$work/texts" >"$work/linux.hex"
diff "$work/linux.hex" "$work/windows.hex" || fail "code pages differ (left Linux, right Windows)"
echo "code pages: same bytes"
