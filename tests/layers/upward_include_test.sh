#!/usr/bin/env bash
# The include check on a small tree: an upward include is reported with its file and line, an
# allowed one is not, and a module list that lets a module include one above it is refused.
# Usage: upward_include_test.sh CHECK_SCRIPT
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cat >"$tree/CONTRIBUTING.md" <<'LIST'
1. `position` — rules. May include: nothing.
2. `board` — drawing. May include: `position`.
3. `arena` — the game. May include: `position`, `board`.
LIST
mkdir -p "$tree/position" "$tree/board" "$tree/arena"
printf '#include "board/view.h"\n#include "position/board.h"\n' >"$tree/arena/game.cpp"
printf '#include "position/board.h"\n#include <vector>\n#include "arena/game.h"\n' >"$tree/board/view.cpp"
printf '#include "board.h"\n' >"$tree/position/board.cpp"

out=$(bash "$check" "$tree")
code=$?
[[ $code == 1 ]] || fail "an upward include gave exit $code, not 1"
[[ $out == *'board/view.cpp:3: #include "arena/game.h"'* ]] || fail "offending line not named: $out"
[[ $(wc -l <<<"$out") == 1 ]] || fail "allowed includes reported too: $out"

sed -i 's/^2\. \(.*\)May include: .*$/2. \1May include: `arena`./' "$tree/CONTRIBUTING.md"
bash "$check" "$tree" >/dev/null 2>&1
code=$?
[[ $code == 2 ]] || fail "a list with an upward edge gave exit $code, not 2"
echo "1 passed, 0 failed"
