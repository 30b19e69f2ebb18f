#!/usr/bin/env bash
# The mix over a few scenes: while a spoken line plays the music eases down to a third (over
# 0.3 s) and comes back after it; the random praise never starts while another line plays or
# within a second after one ended.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

for screen in MainMenu GamePlayCard GamePlayHairWash GamePlayShoping GamePlayPonyClean; do
    run_script "$screen" --start "$screen" <<'SCRIPT'
wait 40
SCRIPT
    expect_status 0 "$screen"
done

python3 - "$scratch" <<'PY'
import sys
from trace_check import Trace
from voice_mix import DUCKED, PRAISE_FOLDER, QUIET_FRAMES, voice_spans

EASE = 9  # frames: 0.3 s at 30 frames a second


def volume_at(trace, frame):
    """The music's volume heard after frame: the latest setting times the latest ducking."""
    setting, duck = 1.0, 1.0
    for event in trace.events("music_volume"):
        if event["f"] > frame:
            break
        if "duck" in event:
            duck = event["duck"]
        else:
            setting = event["volume"]
    return setting * duck


for screen in ["MainMenu", "GamePlayCard", "GamePlayHairWash", "GamePlayShoping", "GamePlayPonyClean"]:
    trace = Trace("%s/%s.trace" % (sys.argv[1], screen))
    trace.require_none("missing")
    spans = sorted(voice_spans(trace))
    assert spans, (screen, "no spoken line")
    praise = [e["f"] for e in trace.events("sound") if e["file"].startswith(PRAISE_FOLDER)]
    for frame in praise:
        others = [s for s in spans if s[0] != frame and s[0] < frame < s[1] + QUIET_FRAMES - 1]
        assert not others, (screen, "praise over another voice", frame, others)
    ducked = restored = 0
    for i, (start, end) in enumerate(spans):
        if end - start > EASE + 1:
            assert abs(volume_at(trace, start + EASE) - DUCKED) < 0.01, (screen, start, volume_at(trace, start + EASE))
            ducked += 1
        after = end + EASE
        if all(s[0] > after or s[1] < end for s in spans[i + 1:]) and after < trace.lines[-1]["f"]:
            assert volume_at(trace, after) == 1.0, (screen, end, volume_at(trace, after))
            restored += 1
    assert ducked and restored, (screen, ducked, restored)
    eases = [e for e in trace.events("music_volume") if "duck" in e]
    assert all(0 < abs(b["duck"] - a["duck"]) < 0.08 or b["duck"] == a["duck"] for a, b in zip(eases, eases[1:])), \
        (screen, "the ducking jumps")
    print("%-18s %2d lines, %2d praise, ducked %d times, back up %d times" % (screen, len(spans), len(praise), ducked,
                                                                              restored))
PY
