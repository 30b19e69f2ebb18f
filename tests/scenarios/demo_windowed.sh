#!/usr/bin/env bash
# The demo in the window (a virtual X display): from the level map it presses the first level's
# button through the window's frame loop and the first level begins; a real mouse press before
# that hands over, and the demo presses nothing. In the window, --demo with a script is refused.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

status=0
"$TULIP" --demo --script /dev/null 2> "$scratch/both.err" || status=$?
expect_status 2 "--demo with --script in the window"
grep -q -- "--demo takes --script only with --headless" "$scratch/both.err" || fail "no usage message"

if ! command -v xvfb-run > /dev/null; then
    echo "skipped: xvfb-run is not installed"
    exit 0
fi
# The X server's GL driver keeps allocations until exit; they are not the player's.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
status=0
timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" "$TULIP" --demo --start GamePlaySceneSelection --seconds 8 \
    --trace "$scratch/window.trace" --data-dir "$data" 2> "$scratch/window.err" || status=$?
expect_status 0 "windowed demo"
check_trace "$scratch/window.trace" '!missing' 'log text="touch is working"' 'scene name=GamePlayCard' \
    'log text="demo: level 1"'

if ! command -v xdotool > /dev/null; then
    echo "skipped: xdotool is not installed"
    exit 0
fi
# The click comes as soon as the map is entered (its trace line is written), well before its
# buttons wake (4 s of frame time), however slowly a loaded machine starts the window.
cat > "$scratch/click.sh" <<CLICK
"\$@" &
player=\$!
window=\$(xdotool search --sync --name '^Tulip\$' | head -1)
until grep -q '"ev":"enter","name":"GamePlaySceneSelection"' "$scratch/handover.trace" 2> /dev/null; do sleep 0.05; done
xdotool mousemove --window "\$window" 100 100 click 1
wait "\$player"
CLICK
status=0
timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" bash "$scratch/click.sh" "$TULIP" --demo \
    --start GamePlaySceneSelection --seconds 8 --trace "$scratch/handover.trace" --data-dir "$data" \
    2> "$scratch/handover.err" || status=$?
expect_status 0 "windowed demo handed over"
check_trace "$scratch/handover.trace" 'log text="demo: handed over to the player"' '!log text="touch is working"' \
    '!scene name=GamePlayCard'
