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
import subprocess


def read_positions():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "positions.txt")
    with open(path) as f:
        return [line.strip() for line in f if line.startswith("position")]


class Engine:
    def __init__(self, path):
        self.path = path
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True)
        self.nodes = self.ms = 0
        self.send("ucci")
        self.read_until("ucciok")

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def read_until(self, prefix):
        last_info = ""
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError(self.path + " ended")
            if line.startswith("info") and " nodes " in line and " time " in line:
                last_info = line
            if line.startswith(prefix) or (prefix == "bestmove" and line.startswith("nobestmove")):
                return last_info

    def search(self, position, nodes):
        self.send(position)
        self.send("go nodes %d" % nodes)
        words = self.read_until("bestmove").split()
        self.nodes += int(words[words.index("nodes") + 1])
        self.ms += int(words[words.index("time") + 1])

    def quit(self):
        self.send("quit")
        self.proc.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--nodes", type=int, default=2000000)
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("engines", nargs="+")
    args = parser.parse_args()
    positions = read_positions()
    engines = [Engine(path) for path in args.engines]
    for _ in range(args.rounds):
        for pos in positions:
            for engine in engines:
                engine.search(pos, args.nodes)
    print("%-40s %12s %10s %12s" % ("engine", "nodes", "ms", "nodes/s"))
    for engine in engines:
        engine.quit()
        print("%-40s %12d %10d %12d" % (engine.path, engine.nodes, engine.ms,
                                         engine.nodes * 1000 // max(engine.ms, 1)))


if __name__ == "__main__":
    main()
