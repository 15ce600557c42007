#!/usr/bin/env python3
"""How often a player of engine_match games loses a lot in one move, judged by vestra.

usage: blunders.py [--engine PATH] [--nodes N] [--threshold CP] PLAYER PGN...

For every move PLAYER made, vestra scores the position before the move and the position after
it (each at N nodes); the move loses (before - (-after)) centipawns for the mover. Prints the
number of PLAYER's moves and how many lost THRESHOLD or more.
"""
import argparse
import re

from ucci_engine import UcciEngine


def games(paths):
    for path in paths:
        text = open(path).read()
        for block in re.split(r"\n(?=\[Game )", text):
            tags = dict(re.findall(r'\[(\w+) "([^"]*)"\]', block))
            body = re.sub(r"\[[^\]]*\]", "", block)
            moves = [m.replace("-", "").lower() for m in re.findall(r"[A-I]\d-[A-I]\d", body)]
            if moves:
                yield tags, moves


def score(engine, fen, moves, nodes):
    position = "position fen " + fen + (" moves " + " ".join(moves) if moves else "")
    return engine.search(position, nodes).get("score", 0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", default="vestra")
    parser.add_argument("--nodes", type=int, default=20000)
    parser.add_argument("--threshold", type=int, default=400)
    parser.add_argument("player")
    parser.add_argument("pgn", nargs="+")
    args = parser.parse_args()
    engine = UcciEngine(args.engine)
    total = lost = 0
    for tags, moves in games(args.pgn):
        fen = tags.get("FEN", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w")
        red = tags.get("Red") == args.player
        if not red and tags.get("Black") != args.player:
            continue
        first = 0 if (fen.split()[1] == "w") == red else 1
        for i in range(first, len(moves), 2):
            before = score(engine, fen, moves[:i], args.nodes)
            after = score(engine, fen, moves[:i + 1], args.nodes)
            total += 1
            if abs(before) < 20000 and before + after >= args.threshold:
                lost += 1
    engine.quit()
    print("%s: %d moves, %d lost %d or more (%.1f%%)" %
          (args.player, total, lost, args.threshold, 100.0 * lost / max(total, 1)))


if __name__ == "__main__":
    main()
