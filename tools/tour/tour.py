#!/usr/bin/env python3
"""The tour's runner (scripts/tour starts it): plays each run of the stops file headless, in
parallel, and writes the screenshots and index.html, a contact sheet with captions.

Stops file lines (blank lines and # comments are skipped):
    run NAME SCREEN [promo] [OPTION...]
                              a headless run started at SCREEN (promo: against the promotion
                              dev server, with everything downloaded by an earlier run), with
                              more tulip options
    shot FILE CAPTION...      a screenshot FILE.png at this moment, with its caption
    rub FX FY X Y N           carry the tool at (FX, FY) to (X, Y), rub N moves there, let go
    anything else             a runner script line, as it is
Exit status 1 when a run fails, a screenshot is missing or a `missing` asset event occurs.
"""

import argparse
import concurrent.futures
import html
import json
import os
import subprocess
import sys
import time


class Run:
    def __init__(self, name, screen, options):
        self.name, self.screen = name, screen
        self.promo = options[:1] == ["promo"]
        self.options = options[1:] if self.promo else options
        self.lines = []
        self.shots = []  # (file, caption)


def read_stops(path):
    runs = []
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "run":
            runs.append(Run(words[1], words[2], words[3:]))
        elif not runs:
            sys.exit("%s:%d: a line before the first run" % (path, number))
        elif words[0] == "shot":
            runs[-1].shots.append((words[1], " ".join(words[2:])))
            runs[-1].lines.append(("shot", words[1]))
        elif words[0] == "rub":
            fx, fy, x, y, n = (int(w) for w in words[1:6])
            runs[-1].lines.append(("line", "down %d %d" % (fx, fy)))
            runs[-1].lines.extend(("line", "move %d %d" % (x + i % 2, y)) for i in range(n))
            runs[-1].lines.append(("line", "up %d %d" % (x, y)))
            runs[-1].lines.append(("line", "wait 0.3"))
        else:
            runs[-1].lines.append(("line", line))
    return runs


def start_promo_server(options, folder):
    port_file = os.path.join(folder, "promo.port")
    server = subprocess.Popen([sys.executable, options.promo_server, "--assets", options.assets, "--lifetime",
                               "240", "--port-file", port_file], stdout=subprocess.DEVNULL,
                              stderr=open(os.path.join(folder, "promo_server.err"), "w"))
    for _ in range(100):
        if os.path.exists(port_file) and os.path.getsize(port_file) > 0:
            return server, "http://127.0.0.1:%s" % open(port_file).read().strip()
        time.sleep(0.1)
    server.kill()
    raise RuntimeError("the promotion server did not start")


def play(run, options, promo_url):
    folder = os.path.join(options.out, "runs", run.name)
    os.makedirs(folder, exist_ok=True)
    script = os.path.join(folder, "script.txt")
    with open(script, "w") as out:
        for kind, text in run.lines:
            out.write("capture %s\n" % os.path.join(options.out, text + ".png") if kind == "shot" else text + "\n")
        out.write("quit\n")
    trace = os.path.join(folder, "trace.jsonl")
    command = [options.tulip, "--headless", "--assets", options.assets, "--script", script, "--trace", trace,
               "--data-dir", os.path.join(folder, "data"), "--start", run.screen, "--window", options.window] + run.options
    faults = []
    if run.promo:
        # The first run downloads the promotions; the second shows them.
        download = command[:command.index("--script")] + ["--seconds", "20", "--trace", trace + ".download",
                                                          "--data-dir", os.path.join(folder, "data"),
                                                          "--start", "GamePlaySceneSelection",
                                                          "--promo-server", promo_url]
        subprocess.run(download, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        command += ["--promo-server", promo_url]
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "stderr.txt"), "w"))
    if done.returncode != 0:
        faults.append("%s: exit status %d (see %s)" % (run.name, done.returncode, os.path.join(folder, "stderr.txt")))
    for file, _ in run.shots:
        if not os.path.isfile(os.path.join(options.out, file + ".png")):
            faults.append("%s: no screenshot %s.png" % (run.name, file))
    if os.path.exists(trace):
        for line in open(trace):
            event = json.loads(line)
            if event.get("ev") == "missing":
                faults.append("%s: missing %s \"%s\" (%s)" % (run.name, event["kind"], event["name"], event["where"]))
    return faults


def write_index(runs, out):
    cells = []
    for run in runs:
        for file, caption in run.shots:
            cells.append('<figure><a href="%s.png"><img src="%s.png" alt=""></a><figcaption>%s</figcaption></figure>'
                         % (file, file, html.escape(caption)))
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as page:
        page.write("<!doctype html>\n<meta charset=\"utf-8\">\n<title>Tulip tour</title>\n<style>\n"
                   "body { font-family: sans-serif; background: #f4f0f7; margin: 16px; }\n"
                   "figure { display: inline-block; margin: 8px; width: 320px; vertical-align: top; }\n"
                   "img { width: 320px; border: 1px solid #bbb; }\n"
                   "figcaption { font-size: 13px; }\n</style>\n<h1>Tulip tour</h1>\n")
        page.write("\n".join(cells) + "\n")


def main():
    parser = argparse.ArgumentParser()
    for option in ("--tulip", "--assets", "--out", "--stops", "--promo-server"):
        parser.add_argument(option, required=True)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--window", default="960x640", help="the offscreen size the screenshots are taken at")
    options = parser.parse_args()
    options.out = os.path.abspath(options.out)
    runs = read_stops(options.stops)
    server, url = None, None
    if any(run.promo for run in runs):
        server, url = start_promo_server(options, os.path.join(options.out, "runs"))
    try:
        with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
            faults = [fault for found in pool.map(lambda run: play(run, options, url), runs) for fault in found]
    finally:
        if server:
            server.kill()
            server.wait()
    write_index(runs, options.out)
    shots = sum(len(run.shots) for run in runs)
    for fault in faults:
        print("tour: " + fault, file=sys.stderr)
    print("tour: %d screenshots of %d runs in %s/index.html, %d faults" % (shots, len(runs), options.out, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
