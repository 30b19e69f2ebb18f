#!/usr/bin/env bash
# Layout lint: at each listed scene's start and after each of its tasks, every node a child must
# touch lies inside the 960x640 screen and at least 24 px from a shown home, next, sound or camera
# button, and no figure covers more than a quarter of one (lib/layout_lint_scenes.py).
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

python3 - "$TULIP" "$scratch" <<'PY'
import subprocess
import sys
from layout_lint import lint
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
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
