#!/usr/bin/python3
"""The whole road a user waits on, in the running program: from starting
Ostaline with --open on a shot whose reports are stale to its graph on screen.

Each run starts the program on a display of its own (Xvfb) with a fresh home
folder and a fresh copy of the shot, so every report is made again, and
watches the screen: the graph is on screen once the chart area shows trace
colours. Several programs (builds) are run in turn, round by round, so that
they share the machine's load alike. Printed: each run's time to the graph
and to each report file, in ms, and the median of each program.

    open_on_screen.py SHOT.DAT NAME=PROGRAM [NAME=PROGRAM ...]
        [--rounds N] [--excel] [--display :N]

The shot is one the report road benchmark keeps (REPORT_ROAD_OUTPUT); --excel
turns the automatic Excel export on as the user's setting does.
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

SCREEN = (1600, 1200)
# Where the first graph page's traces are on a 1600 x 1200 screen: the chart
# area left of the shot header, below the read-out table.
CHART_BAND = (20, 220, 840, 360)  # x, y, width, height


def traces_shown(root):
    """True when the chart band holds bright, saturated pixels: traces, not
    the dark grid, the grey tables or the window's own colours."""
    x, y, w, h = CHART_BAND
    raw = root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
    coloured = 0
    for i in range(0, len(raw), 4 * 7):  # every 7th pixel is enough
        b, g, r = raw[i], raw[i + 1], raw[i + 2]
        hi, lo = max(r, g, b), min(r, g, b)
        if hi > 150 and hi - lo > 100:
            coloured += 1
            if coloured > 40:
                return True
    return False


def run_once(program, shot, display_name, excel, cache, time_limit=120.0):
    work = tempfile.mkdtemp(prefix="open-on-screen-")
    try:
        home = os.path.join(work, "home")
        config = os.path.join(home, ".config", "Halcyra-inc")
        os.makedirs(config)
        with open(os.path.join(config, "Ostaline.conf"), "w") as settings:
            settings.write("[Settings]\nApplicationLook=209\n")
            if excel:
                settings.write("AutoExportExcel=1\n")
        folder = os.path.join(work, "shot")
        os.makedirs(folder)
        target = os.path.join(folder, "SHOT1.DAT")
        shutil.copyfile(shot, target)
        reports = {
            "xml": os.path.join(folder, "Xml", "SHOT1.xml"),
            "report pdf": os.path.join(folder, "Pdf", "SHOT1.pdf"),
            "graph pdf": os.path.join(folder, "Pdf", "SHOT1 - with Graph.pdf"),
        }
        if excel:
            reports["excel"] = os.path.join(folder, "Excel", "SHOT1.xlsx")
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_CACHE_HOME=cache,
                   DISPLAY=display_name)
        screen = xdisplay.Display(display_name)
        root = screen.screen().root
        times = {}
        start = time.monotonic()
        process = subprocess.Popen([program, "--open", target], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            while time.monotonic() - start < time_limit:
                now = time.monotonic()
                for name, path in reports.items():
                    if name not in times and os.path.exists(path):
                        times[name] = (now - start) * 1000
                if traces_shown(root):
                    times["graph on screen"] = (time.monotonic() - start) * 1000
                    break
                time.sleep(0.005)
        finally:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
            screen.close()
        return times
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("shot")
    parser.add_argument("programs", nargs="+", help="NAME=PROGRAM")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--excel", action="store_true")
    parser.add_argument("--display", default=":93")
    args = parser.parse_args()
    programs = [entry.split("=", 1) for entry in args.programs]

    server = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The font caches are kept between runs, as a user's are; a first run of
    # each program, not counted, fills them.
    cache = tempfile.mkdtemp(prefix="open-on-screen-cache-")
    try:
        time.sleep(1.0)
        for name, program in programs:
            run_once(program, args.shot, args.display, args.excel, cache)
        results = {name: [] for name, _ in programs}
        for round_number in range(args.rounds):
            for name, program in programs:
                times = run_once(program, args.shot, args.display, args.excel, cache)
                results[name].append(times)
                shown = " ".join("%s=%.0f" % item for item in sorted(times.items(), key=lambda item: item[1]))
                print("round %d %s: %s" % (round_number + 1, name, shown), flush=True)
        print("median over %d rounds (ms):" % args.rounds)
        for name, runs in results.items():
            steps = sorted({step for times in runs for step in times}, key=lambda s: statistics.median(
                [t[s] for t in runs if s in t]))
            print("  %s: %s" % (name, ", ".join(
                "%s %.0f" % (step, statistics.median([t[step] for t in runs if step in t])) for step in steps)))
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(cache, ignore_errors=True)


if __name__ == "__main__":
    main()
