#!/usr/bin/env python3
"""Self-play tuning of vestra's search margins by SPSA (simultaneous perturbation).

usage: spsa.py [--engine PATH] [--match PATH] [--nodes N] [--pairs P] [--iterations K]
               [--openings FILE] [--state FILE] [NAME ...]

The margins and their ranges come from "vestra tunables"; NAME picks some of them (default:
all). Each iteration moves every tuned margin by +c or -c at random (c starts at a tenth of
its value and shrinks slowly), plays P colour-swapped game pairs of the plus side against the
minus side at N nodes from openings drawn at random, and moves every margin along its
perturbation by the plus side's net score. The state is kept in FILE as JSON, so a run can be
stopped and resumed; each iteration prints the settings reached as setoption lines.
"""
import argparse
import json
import os
import random
import re
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))

# Step sizes: c_k = c / (k + 1)^GAMMA, a_k = A / (k + 1 + STABILITY)^ALPHA (Spall's choices).
GAMMA, ALPHA, STABILITY = 0.101, 0.602, 50
LEARNING_RATE = 2.0  # a fully won mini-match moves a margin by twice its perturbation


def tunables(engine):
    out = subprocess.run([engine, "tunables"], capture_output=True, text=True, check=True).stdout
    table = {}
    for line in out.splitlines():
        name, value, low, high = line.split()
        table[name] = {"value": float(value), "min": int(low), "max": int(high)}
    return table


def setup_lines(values):
    return ["setoption tune_%s %d" % (name, round(v)) for name, v in sorted(values.items())]


def play(args, plus, minus, openings):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("\n".join(random.sample(openings, args.pairs)) + "\n")
        path = f.name
    command = [args.match, "--engine1", args.engine, "--engine2", args.engine,
               "--nodes", str(args.nodes), "--games", str(2 * args.pairs),
               "--concurrency", str(args.concurrency), "--openings", path]
    for line in setup_lines(plus):
        command += ["--setup1", line]
    for line in setup_lines(minus):
        command += ["--setup2", line]
    try:
        out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    finally:
        os.unlink(path)
    w, d, l = map(int, re.findall(r"\+(\d+) =(\d+) -(\d+) of", out)[-1])
    return (w - l) / (w + d + l)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", default=os.path.join(TOP, "build/bin/vestra"))
    parser.add_argument("--match", default=os.path.join(TOP, "build/bin/engine_match"))
    parser.add_argument("--nodes", type=int, default=20000)
    parser.add_argument("--pairs", type=int, default=8)
    parser.add_argument("--iterations", type=int, default=200)
    parser.add_argument("--concurrency", type=int, default=2)
    parser.add_argument("--openings", default=os.path.join(TOP, "tools/match/openings-six-ply.txt"))
    parser.add_argument("--state", default="spsa-state.json")
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()

    table = tunables(args.engine)
    unknown = [n for n in args.names if n not in table]
    if unknown:
        parser.error("no such margin: " + ", ".join(unknown))
    if os.path.exists(args.state):
        with open(args.state) as f:
            state = json.load(f)
    else:
        names = args.names or sorted(table)
        state = {"iteration": 0, "values": {n: table[n]["value"] for n in names},
                 "start": {n: table[n]["value"] for n in names}}
    with open(args.openings) as f:
        openings = [line.strip() for line in f if line.strip() and not line.startswith("#")]

    values = state["values"]
    while state["iteration"] < args.iterations:
        k = state["iteration"]
        plus, minus, signs, steps = {}, {}, {}, {}
        for name, v in values.items():
            lo, hi = table[name]["min"], table[name]["max"]
            steps[name] = max(1.0, abs(state["start"][name]) / 10) / (k + 1) ** GAMMA
            signs[name] = random.choice((-1, 1))
            plus[name] = min(hi, max(lo, v + signs[name] * steps[name]))
            minus[name] = min(hi, max(lo, v - signs[name] * steps[name]))
        result = play(args, plus, minus, openings)
        rate = LEARNING_RATE * (1 + STABILITY) ** ALPHA / (k + 1 + STABILITY) ** ALPHA
        for name in values:
            lo, hi = table[name]["min"], table[name]["max"]
            moved = values[name] + rate * steps[name] * signs[name] * result
            values[name] = min(hi, max(lo, moved))
        state["iteration"] = k + 1
        with open(args.state + ".tmp", "w") as f:
            json.dump(state, f, indent=1)
        os.replace(args.state + ".tmp", args.state)
        print("iteration %d: plus side %+.3f; %s" %
              (k + 1, result, " ".join("%s=%.1f" % (n, v) for n, v in sorted(values.items()))),
              flush=True)
    print("\n".join(setup_lines(values)))


if __name__ == "__main__":
    main()
