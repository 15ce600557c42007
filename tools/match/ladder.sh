#!/bin/sh
# Plays the arena's opponents i and i+2 against each other for i from FIRST to LAST, each with
# its own node budget and randomness, and prints one table row per pair.
# usage: ladder.sh BIN_DIR FIRST LAST GAMES [OUT_DIR [CONCURRENCY]]
set -eu
bin=$1 first=$2 last=$3 games=$4 out=${5:-/tmp/ladder} concurrency=${6:-1}
mkdir -p "$out"
nodes() { echo $((1 << $(echo "8 8 8 9 9 10 10 11 12 13 14 15 16 17 18 18 19 20 21 22 23 24 25 26" | cut -d' ' -f$(($1 + 1))))); }
word() { echo "huge large medium large medium large medium medium medium medium medium medium medium medium medium small small small small small small small small small" | cut -d' ' -f$(($1 + 1)); }
echo "| pair | nodes | randomness | stronger side's score (W-D-L) | Elo of stronger |"
echo "|---|---|---|---|---|"
i=$first
while [ "$i" -le "$last" ]; do
    j=$((i + 2))
    "$bin/engine_match" --engine1 "$bin/vestra" --name1 "opponent$j" --nodes1 "$(nodes $j)" \
        --setup1 "setoption randomness $(word $j)" \
        --engine2 "$bin/vestra" --name2 "opponent$i" --nodes2 "$(nodes $i)" \
        --setup2 "setoption randomness $(word $i)" \
        --games "$games" --concurrency "$concurrency" --pgn "$out/ladder-$i-$j.pgn" > "$out/ladder-$i-$j.txt"
    score=$(grep "score" "$out/ladder-$i-$j.txt" | tail -1)
    elo=$(grep "Elo difference" "$out/ladder-$i-$j.txt" | sed 's/Elo difference: //')
    echo "| $j vs $i | $(nodes $j) vs $(nodes $i) | $(word $j) vs $(word $i) | $score | $elo |"
    i=$((i + 1))
done
