#!/usr/bin/python3
"""The processor time of a download against its wire time, for several
builds side by side.

Each run starts the timer simulator on a pseudo-terminal, paced at a real
line rate, and lets a build's download_probe take its shots; the builds run
in turn, round by round, so they share the machine's load alike. A last run
of each build under `strace -c -f` counts its system calls. Printed: each
run, then each build's medians and its calls that wait or look at the port.

    download_cpu.py NAME=PROBE [NAME=PROBE ...] --sim HC_TIMER_SIM
        [--baud 115200] [--shots 30] [--rounds 5] [--no-strace]
"""

import argparse
import os
import re
import signal
import statistics
import subprocess
import tempfile

COUNTED = ["clock_nanosleep", "nanosleep", "ioctl", "poll", "ppoll", "read", "write"]


def start_simulator(sim, baud, shots, runtime):
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    process = subprocess.Popen([sim, "--baud", str(baud), "--shots", str(shots)], stdout=subprocess.PIPE,
                               env=env, text=True)
    return process, process.stdout.readline().strip()


def download(probe, sim, baud, shots, prefix=()):
    with tempfile.TemporaryDirectory() as runtime, tempfile.TemporaryDirectory() as folder:
        simulator, device = start_simulator(sim, baud, shots, runtime)
        try:
            done = subprocess.run([*prefix, probe, device, str(shots), folder], capture_output=True, text=True)
        finally:
            simulator.send_signal(signal.SIGINT)
            simulator.wait()
    fields = done.stdout.split()
    if done.returncode != 0 or len(fields) < 10:
        raise SystemExit(f"{probe}: {done.stdout}{done.stderr}")
    return {fields[i]: float(fields[i + 1]) for i in range(0, len(fields) - 1, 2)}


def count_calls(probe, sim, baud, shots):
    with tempfile.NamedTemporaryFile(suffix=".strace") as out:
        download(probe, sim, baud, shots, prefix=("strace", "-c", "-f", "-o", out.name))
        text = open(out.name).read()
    calls = {}
    for line in text.splitlines():
        cells = line.split()
        # % time, seconds, usecs/call, calls, [errors], syscall
        if len(cells) >= 5 and re.fullmatch(r"[\d.]+", cells[0]) and cells[-1] in COUNTED:
            calls[cells[-1]] = int(cells[3])
        if len(cells) >= 5 and cells[-1] == "total":
            calls["total"] = int(cells[3])
    return calls


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", nargs="+", help="NAME=PROBE")
    parser.add_argument("--sim", required=True)
    parser.add_argument("--baud", type=int, default=115200)
    parser.add_argument("--shots", type=int, default=30)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--no-strace", action="store_true")
    args = parser.parse_args()
    programs = [p.split("=", 1) for p in args.programs]

    print("load before:", os.getloadavg())
    runs = {name: [] for name, _ in programs}
    for round_number in range(args.rounds):
        order = programs if round_number % 2 == 0 else list(reversed(programs))
        for name, probe in order:
            result = download(probe, args.sim, args.baud, args.shots)
            runs[name].append(result)
            print(f"round {round_number + 1} {name}: wall {result['wall_ms']:.0f} ms, cpu {result['cpu_ms']:.1f} ms "
                  f"({result['cpu_percent']:.2f} %)", flush=True)
    calls = {}
    if not args.no_strace:
        for name, probe in programs:
            calls[name] = count_calls(probe, args.sim, args.baud, args.shots)
    print("load after:", os.getloadavg())

    print(f"\n{args.shots} shots at {args.baud} baud, medians of {args.rounds} runs")
    print(f"{'build':<10}{'wall ms':>10}{'cpu ms':>10}{'cpu %':>8}")
    for name, _ in programs:
        wall = statistics.median(r["wall_ms"] for r in runs[name])
        cpu = statistics.median(r["cpu_ms"] for r in runs[name])
        percent = statistics.median(r["cpu_percent"] for r in runs[name])
        print(f"{name:<10}{wall:>10.0f}{cpu:>10.1f}{percent:>8.2f}")
    if calls:
        print("\nsystem calls of one run (strace -c -f)")
        print(f"{'build':<10}" + "".join(f"{c:>17}" for c in COUNTED + ["total"]))
        for name, _ in programs:
            print(f"{name:<10}" + "".join(f"{calls[name].get(c, 0):>17}" for c in COUNTED + ["total"]))


if __name__ == "__main__":
    main()
