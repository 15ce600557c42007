#!/usr/bin/env python3
"""Adds another engine's search score to each position of tuner_generate's output.

usage: label.py [--engine PATH] [--nodes N] IN OUT

Each line `FEN;R` of IN becomes `FEN;R;S` in OUT, where S is the score in centipawns for Red of
a UCI engine (Fairy-Stockfish playing Xiangqi by default) searching N nodes; a mate counts as
3000. tuner_tune --blend uses S as a label beside the game's result.
"""
import argparse
import re
import subprocess

MATE = 3000


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--engine", default="/usr/games/fairy-stockfish")
    ap.add_argument("--nodes", type=int, default=4000)
    ap.add_argument("src")
    ap.add_argument("dst")
    args = ap.parse_args()
    proc = subprocess.Popen([args.engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            text=True, bufsize=1)

    def send(line):
        proc.stdin.write(line + "\n")
        proc.stdin.flush()

    send("uci")
    send("setoption name UCI_Variant value xiangqi")
    send("isready")
    for line in proc.stdout:
        if line.startswith("readyok"):
            break
    with open(args.src) as src, open(args.dst, "w") as out:
        for row in src:
            fen, result = row.strip().split(";")[:2]
            send("position fen %s - - 0 1" % fen)
            send("go nodes %d" % args.nodes)
            score = None
            for line in proc.stdout:
                m = re.search(r" score (cp|mate) (-?\d+)", line) if line.startswith("info") else None
                if m:
                    value = int(m.group(2))
                    score = value if m.group(1) == "cp" else (MATE if value > 0 else -MATE)
                if line.startswith("bestmove"):
                    break
            if score is None:
                continue
            if fen.split()[1] == "b":  # the engine speaks for the side to move
                score = -score
            out.write("%s;%s;%d\n" % (fen, result, score))
    send("quit")
    proc.wait()


if __name__ == "__main__":
    main()
