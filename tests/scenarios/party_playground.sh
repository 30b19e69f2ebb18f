#!/usr/bin/env bash
# The playground from the opening to the party meal: the ball twice, then the princess down the
# slide twice, each only in its turn; the pointing hands, the looped ball and slide sounds that
# each continuation stops with every other effect, the celebrations 2 s and 5 s after the taps,
# the last one stopping every effect right after its completion sound and moving on to the
# meal; no interstitial, both idle loops and the praise voice. Under the tilt the ball is hit
# where it shows.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script play --start GamePlayPlay <<'SCRIPT'
frames 1
dump handPointing1
# The princess is not first.
tap 750 420
tapnode ball
dump handPointing1
# During a play neither the ball nor the princess reacts.
wait 1
tapnode ball
tap 750 420
wait 1.2
dump handPointing1
tap 750 420
tapnode ball
dump handPointing1
wait 2.2
dump handPointing2
# The ball's turns are over.
tapnode ball
tap 750 420
dump handPointing2
wait 2
tap 450 150
tapnode ball
wait 3.2
dump handPointing2
tap 750 420
wait 5.5
quit
SCRIPT
expect_status 0 "play run"
t="$scratch/play.trace"
check_trace "$t" \
    '!missing' \
    '#1 scene name=GamePlayEating fade=0.5' \
    'ready name=GamePlayEating' \
    '!bridge_out json={"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}}' \
    '!scene name=GamePlayPonyHome' \
    '!anim node=girl name=starShineAnim'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, frames_of, lands_after
from voice_mix import require_praise_rule
trace = Trace(sys.argv[1])

ready = trace.require("ready", name="GamePlayPlay")["f"]
trace.require_at(ready / 30, "sound", file="sounds/day-party/speaking/at-last.mp3")

# Two ball games, then two slides, each once, on the taps in their turn.
plays = trace.events("anim", node="GamePlayPlaying")
assert [e["name"] for e in plays] == ["ballAnim", "ballAnim", "girlSlide", "girlSlide"], plays
taps = frames_of(plays)
assert trace.sound_frames("sounds/selection.mp3") == taps, (trace.sound_frames("sounds/selection.mp3"), taps)
ball_voice = trace.sound_frames("sounds/day-party/speaking/play-with-ball.mp3")
ball_loop = trace.sound_frames("sounds/day-party/ball-sound.mp3", loop=True)
slide_voice = trace.sound_frames("sounds/day-party/speaking/when-taking-slide.mp3")
slide_loop = trace.sound_frames("sounds/day-party/slide.mp3", loop=True)
assert ball_voice == ball_loop == taps[:2] and slide_voice == slide_loop == taps[2:], (ball_voice, slide_voice)

# Every continuation stops all effects and celebrates: 2 s after a ball game, 5 s after a
# slide; a tap waits for the celebration of the play before it.
stops = frames_of(trace.events("sound_stop_all"))
done = trace.sound_frames("sounds/completion.mp3")
assert len(done) == 4 and stops == done, (stops, done)
for tap, end, seconds in zip(taps, done, [2, 2, 5, 5]):
    assert lands_after(tap, seconds, end), (tap, end, seconds)
for end, next_tap in zip(done, taps[1:]):
    assert next_tap > end, (done, taps)

# The last one: the completion sound, then every effect stops, then the meal, all on one frame.
last = [e for e in trace.lines if e["f"] == done[3] and e["ev"] in ("sound", "sound_stop_all", "scene")]
assert [e["ev"] for e in last] == ["sound", "sound_stop_all", "scene"], last
assert last[2]["name"] == "GamePlayEating", last

# The hands: the first points at the ball from the start, hides at each ball tap and shakes
# sideways after the first game; the second shows and shakes for the slides.
hand1 = trace.dumped("handPointing1")
assert [r["visible"] for r in hand1] == [True, False, True, False], hand1
assert hand1[0]["pos"] == [430.0, 110.0] and hand1[2]["pos"][1] == 110.0 and hand1[2]["pos"][0] != 430.0, hand1
hand2 = trace.dumped("handPointing2")
assert [r["visible"] for r in hand2] == [True, False, True], hand2
assert all(r["pos"][1] == 430.0 and r["pos"][0] != 630.0 for r in hand2), hand2

# Idle loops from the scene's entering; the praise voice from set-up.
enter = trace.require("enter", name="GamePlayPlay")["f"]
girl = trace.anim_timeline("girl", enter)[:2]
assert girl == [("smileAnim", 60), ("breathAnim", 120)], girl
pony = trace.anim_timeline("pony", enter)[:5]
assert pony == [("frontLegAnim", 0), ("jumpAnim", 60), ("hairPieceAnim", 90), ("eyeBlink", 150), ("breathAnim", 151)], pony
setup = trace.require("screen", name="GamePlayPlay")["f"]
due, skipped = require_praise_rule(trace, setup, 2)
assert due, "no praise was due" 
PY

# Tilted 9 points up, the ball shows at 69..133: a tap at 64 misses it, one at 130 plays.
run_script tilt --start GamePlayPlay <<'SCRIPT'
frames 1
tilt 0 0.3 0
tap 350 64
tap 350 130
wait 0.2
quit
SCRIPT
expect_status 0 "tilt run"
check_trace "$scratch/tilt.trace" '!missing' '#1 anim node=GamePlayPlaying name=ballAnim' '@0.133 anim node=GamePlayPlaying name=ballAnim'
