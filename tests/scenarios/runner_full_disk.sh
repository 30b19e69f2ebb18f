#!/usr/bin/env bash
# A capture on a full disk is a failure everywhere: the runner's capture step fails (status 3,
# the line named), the game's photo is not offered to the gallery, the trace says ok:false, and
# the picture taken before is still there, whole, with no part of the new one beside it. The
# full disk is a file-size limit of 32 KiB, far below a frame's picture; the trace goes out
# through a pipe, which the limit does not reach.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_on_full_disk() {
    local name=$1
    shift
    cat > "$scratch/$name.script"
    status=0
    (
        ulimit -f 32
        trap '' XFSZ
        exec "$TULIP" --headless --script "$scratch/$name.script" --trace - --data-dir "$data" "$@" \
            2> "$scratch/$name.err"
    ) | cat > "$scratch/$name.trace" || status=$?
}

no_parts_left() {
    local left
    left=$(find "$1" -maxdepth 1 -name '*.part')
    [ -z "$left" ] || fail "parts left behind: $left"
}

# The runner's own capture.
run_script shot --start GamePlaySceneSelection <<SCRIPT
wait 1
capture $scratch/shot.png
SCRIPT
expect_status 0 "capture with room"
cp "$scratch/shot.png" "$scratch/shot-before.png"
run_on_full_disk shot_full --start GamePlaySceneSelection <<SCRIPT
wait 1
capture $scratch/shot.png
wait 1
SCRIPT
expect_status 3 "capture on a full disk"
grep -q "script line 2" "$scratch/shot_full.err" || fail "the failed capture's line is not named"
check_trace "$scratch/shot_full.trace" "capture file=$scratch/shot.png ok=false" '!capture ok=true'
cmp -s "$scratch/shot.png" "$scratch/shot-before.png" || fail "the earlier capture was damaged"
no_parts_left "$scratch"

# The photo scene's save, showing the level map's picture as the last screenshot.
cp "$scratch/shot-before.png" "$data/GalleryImageName.png"
run_on_full_disk save_full --start GamePlaySceneSnapShot <<'SCRIPT'
wait 1
tapnode save
frames 3
quit
SCRIPT
expect_status 0 "save on a full disk"
check_trace "$scratch/save_full.trace" '#1 capture ok=false' '!capture ok=true' \
    '!bridge_out json={"calling_method_name":"savePhoto"}' '!missing'
cmp -s "$data/GalleryImageName.png" "$scratch/shot-before.png" || fail "the screenshot was damaged"
[ ! -e "$data/Gallery" ] || [ -z "$(ls -A "$data/Gallery")" ] || fail "a photo reached the gallery: $(ls "$data/Gallery")"
no_parts_left "$data"
echo ok
