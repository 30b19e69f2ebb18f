#!/usr/bin/env bash
# A storm of random input on every screen: a few thousand touches, drags, taps and tilts with a
# fixed seed per screen. Under the sanitizer build a crash, a leak of a freed node or undefined
# behaviour ends the run with a failure; the game itself may end (its exit panel's "yes").
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

screens=(Policy Splash MainMenu GamePlaySceneSelection GamePlayCard GamePlayShoping GamePlayCake
         GamePlaySceneCakeDressup GamePlayHairWash GamePlayMakeUp GamePlayGirlDressUp GamePlayDayParty
         GamePlayPlay GamePlayEating GamePlayPonyHome GamePlayPonyClean GamePlayPonyHairWash
         GamePlayPonyDressUp GamePlaySceneSnapShot)

storm() {
    python3 - "$1" <<'PY'
import random, sys
rng = random.Random(sys.argv[1])
point = lambda: "%d %d" % (rng.randrange(-20, 980), rng.randrange(-20, 660))
lines = ["wait 1"]
events = 0
while events < 3000:
    kind = rng.random()
    if kind < 0.35:
        lines.append("tap " + point()); events += 2
    elif kind < 0.6:
        moves = rng.randrange(1, 30)
        lines.append("drag %s %s %d" % (point(), point(), moves)); events += moves + 2
    elif kind < 0.85:
        lines.append(rng.choice(["down", "move", "move", "up", "cancel"]) + " " + point()); events += 1
    elif kind < 0.95:
        lines.append("tilt %.2f %.2f -0.9" % (rng.uniform(-0.5, 0.5), rng.uniform(-0.5, 0.5))); events += 1
    else:
        lines.append("wait %.1f" % rng.uniform(0.1, 2)); events += 1
lines.append("quit")
print("\n".join(lines))
PY
}

for screen in "${screens[@]}"; do
    storm "$screen" > "$scratch/$screen.script"
    status=0
    rm -rf "$data"
    "$TULIP" --headless --start "$screen" --script "$scratch/$screen.script" --data-dir "$data" \
        --trace "$scratch/$screen.trace" 2> "$scratch/$screen.err" || status=$?
    [ "$status" -eq 0 ] || { tail -30 "$scratch/$screen.err" >&2; fail "storm on $screen: exit status $status"; }
    python3 "$scenario_lib/trace_check.py" "$scratch/$screen.trace" '!missing' || fail "storm on $screen: a missing asset"
done
