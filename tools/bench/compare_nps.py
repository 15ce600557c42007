#!/usr/bin/env python3
"""Nodes per second of UCCI engines on the bench positions, side by side in one run.

usage: compare_nps.py [--nodes N] [--rounds R] ENGINE [ENGINE ...]

Every engine searches every position of positions.txt (beside this script) with "go nodes N";
nodes and time are taken from its last "info" line before "bestmove". The engines take turns
position by position, R rounds over the set, so a slow spell of the machine falls on all of
them alike rather than on whichever engine happened to be running.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "match"))
from ucci_engine import UcciEngine  # noqa: E402


def read_positions():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "positions.txt")
    with open(path) as f:
        return [line.strip() for line in f if line.startswith("position")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--nodes", type=int, default=2000000)
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("engines", nargs="+")
    args = parser.parse_args()
    positions = read_positions()
    engines = [UcciEngine(path) for path in args.engines]
    nodes = [0] * len(engines)
    ms = [0] * len(engines)
    for _ in range(args.rounds):
        for pos in positions:
            for i, engine in enumerate(engines):
                fields = engine.search(pos, args.nodes)
                nodes[i] += fields.get("nodes", 0)
                ms[i] += fields.get("time", 0)
    print("%-40s %12s %10s %12s" % ("engine", "nodes", "ms", "nodes/s"))
    for i, engine in enumerate(engines):
        engine.quit()
        print("%-40s %12d %10d %12d" % (engine.path, nodes[i], ms[i],
                                         nodes[i] * 1000 // max(ms[i], 1)))


if __name__ == "__main__":
    main()
