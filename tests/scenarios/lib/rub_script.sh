# Script lines for rubbing a tool on a spot (source it; each function writes runner lines).
#   rub_moves X Y N                 N moves on one spot, a point apart so that each is a real movement
#   carry_and_rub FROM_X FROM_Y X Y N
#                                   a touch that picks up the tool at FROM, rubs N moves at X Y, lets
#                                   go there and waits 0.3 s
rub_moves() {
    local i
    for ((i = 0; i < $3; i++)); do echo "move $(($1 + i % 2)) $2"; done
}

carry_and_rub() {
    echo "down $1 $2"
    rub_moves "$3" "$4" "$5"
    echo "up $3 $4"
    echo "wait 0.3"
}
