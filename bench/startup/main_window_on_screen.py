#!/usr/bin/python3
"""Start-up as the user waits on it: from starting a program with no file to
its main window painted on screen.

Each run starts the program on a display of its own (Xvfb, black root) with a
fresh home folder and fresh XDG folders in /tmp, and watches the screen
(Tickwell, which asks for its system setup file first, finds one with its
defaults in its data folder): the
main window is on screen once a top-level window of at least 400 x 300 is
mapped and most of its area holds painted (not black) pixels. Several
programs (builds) are run in turn, round by round, so that they share the
machine's load alike. Printed: each run's time in ms and each program's median.

    main_window_on_screen.py NAME=PROGRAM [NAME=PROGRAM ...]
        [--rounds N] [--display :N] [--cpus LIST]

--cpus pins each program to the cores given (taskset -c LIST).
Needs Xvfb and python3-xlib.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

from Xlib import X, display as xdisplay
from Xlib.error import XError

SCREEN = (1600, 1200)
MIN_SIZE = (400, 300)
PAINTED_SHARE = 0.6
# Tickwell's SYSTEM.CNF: the 574-byte record, all zero (port 1, 60 Hz, the
# default shot and setup folders).
SYSTEM_CONFIG = ("Halcyra-inc/Tickwell", "SYSTEM.CNF", bytes(574))


def main_window(root):
    """The first mapped top-level window big enough to be a main window, as
    (x, y, width, height) clipped to the screen; None while there is none."""
    for child in root.query_tree().children:
        try:
            if child.get_attributes().map_state != X.IsViewable:
                continue
            g = child.get_geometry()
        except XError:
            continue
        if g.width < MIN_SIZE[0] or g.height < MIN_SIZE[1]:
            continue
        x, y = max(g.x, 0), max(g.y, 0)
        w, h = min(g.width, SCREEN[0] - x), min(g.height, SCREEN[1] - y)
        if w > 0 and h > 0:
            return x, y, w, h
    return None


def painted(root, rect):
    """True when most of the rectangle on screen is no longer the black root."""
    x, y, w, h = rect
    raw = root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
    step = 4 * 13  # every 13th pixel is enough
    samples = len(raw) // step
    lit = sum(1 for i in range(0, samples * step, step) if raw[i] or raw[i + 1] or raw[i + 2])
    return samples > 0 and lit >= PAINTED_SHARE * samples


def run_once(command, screen, display_name, cache, time_limit=60.0):
    work = tempfile.mkdtemp(prefix="main-window-")
    try:
        home = os.path.join(work, "home")
        os.makedirs(home)
        folder, name, record = SYSTEM_CONFIG
        os.makedirs(os.path.join(work, "data", folder))
        with open(os.path.join(work, "data", folder, name), "wb") as config:
            config.write(record)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "data"), XDG_STATE_HOME=os.path.join(work, "state"),
                   XDG_RUNTIME_DIR=work, XDG_CACHE_HOME=cache, DISPLAY=display_name)
        root = screen.screen().root
        shown = None
        start = time.monotonic()
        process = subprocess.Popen(command, env=env, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            while time.monotonic() - start < time_limit and process.poll() is None:
                rect = main_window(root)
                if rect and painted(root, rect):
                    shown = (time.monotonic() - start) * 1000
                    break
                time.sleep(0.002)
        finally:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        return shown
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("programs", nargs="+", help="NAME=PROGRAM")
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--display", default=":94")
    parser.add_argument("--cpus", help="taskset -c LIST for each program")
    args = parser.parse_args()
    programs = []
    for entry in args.programs:
        name, program = entry.split("=", 1)
        programs.append((name, (["taskset", "-c", args.cpus] if args.cpus else []) + [os.path.abspath(program)]))

    server = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "%dx%dx24" % SCREEN, "-br", "-noreset",
                               "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The font caches are kept between runs, as a user's are; a first run of
    # each program, not counted, fills them.
    cache = tempfile.mkdtemp(prefix="main-window-cache-")
    try:
        time.sleep(1.0)
        screen = xdisplay.Display(args.display)
        for _, command in programs:
            run_once(command, screen, args.display, cache)
        results = {name: [] for name, _ in programs}
        for round_number in range(args.rounds):
            for name, command in programs:
                shown = run_once(command, screen, args.display, cache)
                if shown is not None:
                    results[name].append(shown)
                print("round %d %s: %s" % (round_number + 1, name, "%.0f" % shown if shown else "not shown"),
                      flush=True)
        print("main window on screen, median over %d rounds (ms):" % args.rounds)
        for name, times in results.items():
            if times:
                print("  %s: %.0f (min %.0f, max %.0f)" % (name, statistics.median(times), min(times), max(times)))
            else:
                print("  %s: never shown" % name)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(cache, ignore_errors=True)


if __name__ == "__main__":
    main()
