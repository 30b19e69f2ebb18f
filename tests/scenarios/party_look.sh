#!/usr/bin/env bash
# The dress-up look carries on: what the child put on the princess in level 5 is what she wears
# in the day party, the playground and the meal; start over in the parents' corner forgets it.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# Crown 2, dress 0, shoes 5.
run_script dress --start GamePlayGirlDressUp <<'SCRIPT'
wait 1
tapnode grid_Left/btn1
tap 196 259
tapnode grid_Left/btn0
tap 196 105
tapnode grid_Left/btn4
tap 196 487
wait 1
quit
SCRIPT
expect_status 0 "dress"
check_trace "$scratch/dress.trace" '!missing' 'setting key=princessLook1 value=2' \
    'setting key=princessLook0 value=0' 'setting key=princessLook4 value=5'

for scene in GamePlayDayParty GamePlayPlay GamePlayEating; do
    run_script "$scene" --start "$scene" <<'SCRIPT'
wait 0.5
quit
SCRIPT
    expect_status 0 "$scene"
    check_trace "$scratch/$scene.trace" '!missing' \
        '@0 picture node=crown file=girlDressUp/1-crown/2.png' \
        '@0 picture node=cloth file=girlDressUp/0-dress/0.png' \
        '@0 picture node=shoe file=girlDressUp/4-shoe/5.png' \
        '!picture node=necklace' '!picture node=parse'
done

run_gated over --start MainMenu <<'SCRIPT'
wait 1.5
tapnode parentsButton
pass-gate
tapnode cornerStartOver
tapnode cornerConfirmYes
quit
SCRIPT
expect_status 0 "start over"
run_script forgotten --start GamePlayDayParty <<'SCRIPT'
wait 0.5
quit
SCRIPT
expect_status 0 "forgotten"
check_trace "$scratch/forgotten.trace" '!missing' '!picture node=crown' '!picture node=cloth' '!picture node=shoe'
