#!/usr/bin/env bash
# Layout lint: at each listed scene's start and after each of its tasks (lib/layout_lint_scenes.py),
# and at every move the demo meets playing the whole game, every node a child must touch lies
# inside the 960x640 screen and at least 24 px from a shown home, next, sound or camera button,
# and no figure covers more than a quarter of one.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

python3 - "$TULIP" "$scratch" <<'PY'
import subprocess
import sys
from layout_lint import demo_moments, lint
from layout_lint_scenes import EXCEPTIONS, SCENES
from trace_check import Trace

tulip, scratch = sys.argv[1], sys.argv[2]
problems = []
for scene in SCENES:
    script = "%s/%s.script" % (scratch, scene.start)
    trace_file = "%s/%s.trace" % (scratch, scene.start)
    with open(script, "w") as out:
        for moment in scene.moments:
            out.write("\n".join(moment.steps + ["dump"]) + "\n")
        out.write("quit\n")
    run = subprocess.run([tulip, "--headless", "--script", script, "--trace", trace_file, "--data-dir",
                          "%s/data-%s" % (scratch, scene.start), "--start", scene.start],
                         stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        problems.append("%s: the run ended with status %d\n%s" % (scene.start, run.returncode, run.stderr))
        continue
    trace = Trace(trace_file)
    trace.require_none("missing")
    trees = trace.events("tree")
    if len(trees) != len(scene.moments):
        problems.append("%s: %d dumps for %d moments" % (scene.start, len(trees), len(scene.moments)))
        continue
    excused = {path for (name, path) in EXCEPTIONS if name == scene.start}
    for moment, tree in zip(scene.moments, trees):
        problems += ["%s, %s: %s" % (scene.start, moment.label, p) for p in lint(tree["root"], moment.touch, excused)]

# The demo plays the whole game; the script looks on and dumps the scene shortly after each new
# move, before the demo (which waits 24 frames) plays it.
script = "%s/demo.script" % scratch
with open(script, "w") as out:
    out.write("waitfor 150 move\nframes 20\ndump\n" * 400)
trace_file = "%s/demo.trace" % scratch
run = subprocess.run([tulip, "--headless", "--demo", "--script", script, "--trace", trace_file,
                      "--data-dir", "%s/data-demo" % scratch], stderr=subprocess.PIPE, text=True)
if run.returncode != 0:
    problems.append("the demo: the run ended with status %d\n%s" % (run.returncode, run.stderr))
else:
    trace = Trace(trace_file)
    trace.require_none("missing")
    trace.require("log", text="demo: the final photo is saved")
    linted = 0
    for scene, move, touch, root in demo_moments(trace):
        excused = {path for (name, path) in EXCEPTIONS if name == scene}
        linted += 1
        problems += ["%s, %s %s (demo): %s" % (scene, move["kind"], move.get("node"), p)
                     for p in lint(root, touch, excused)]
    if linted < 150:
        problems.append("the demo: only %d moves linted" % linted)
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
