#!/usr/bin/env bash
# The main window made larger in a real X server: dragged by its frame to one and a half
# times its size, maximised by a double click on its caption, full screen by F11 and back by
# F11 and Esc. Each time the whole table of game 1 as dealt is found at its scaled places in
# its colours, a card's text shows inside its panel, and the size and state outlive a restart.
source "$(dirname "$0")/lib.sh"

start_x
printf '[Last]\nAnna=1\n' >"$INI"

BASE_W=550
BASE_H=426

# A card's texts show inside its panel: the suit sign and the rank of card 1,0 (the Jack of
# diamonds, red) lie within the panel's bounds.
check_card_text() {
  local what=$1 left top width height
  left=$((CX + $(sc "$S" $((42 + 34)))))
  top=$((CY + $(sc "$S" 4)))
  width=$(($(sc "$S" $((42 + 34 + 30))) - $(sc "$S" $((42 + 34)))))
  height=$(($(sc "$S" $((4 + 44))) - $(sc "$S" 4)))
  local reds
  reds=$(convert "$SHOT" -crop "${width}x${height}+${left}+${top}" +repage -fx 'r>0.8 && g<0.3 && b<0.3' \
    -format '%[fx:int(mean*w*h+0.5)]' info:)
  [ "$reds" -gt "$(sc "$S" 20)" ] || fail "$what: the card's red text does not show in its panel ($reds pixels)"
  # Around the panel, in the spacing to its neighbours: no red ink.
  reds=$(convert "$SHOT" -crop "$(sc "$S" 4)x${height}+$((left + width))+${top}" +repage \
    -fx 'r>0.8 && g<0.3 && b<0.3' -format '%[fx:int(mean*w*h+0.5)]' info:)
  [ "$reds" = 0 ] || fail "$what: red ink right of the card's panel"
  echo "ok: $what: the card's text shows inside its panel"
}

start_game
enter_name Anna
main=$(wait_window Velmora)
locate_main "$main" $BASE_H
MENU=$((CY - WY))
first=$(size_of "$main")
locate_scaled "$main"
[ "$S" = 1.0000000000 ] || fail "the window starts at scale $S"
shot
check_table "the standard size"

# Dragged larger by its frame, to one and a half times the standard client area.
xdotool windowsize "$main" "$(sc 1.5 $BASE_W)" $(($(sc 1.5 $BASE_H) + MENU))
wait_resized "$main" "$first"
locate_scaled "$main"
shot
keep_shot resize-1.5
[ "$S" = 1.5000000000 ] || fail "the window is at scale $S, not 1.5"
check_table "one and a half times"
check_card_text "one and a half times"
expect_text "the player's name in the side bar" $((CX + $(sc "$S" $((487 + 5))))) $((CY + $(sc "$S" 20))) "$(sc "$S" 50)" "$(sc "$S" 13)"
larger=$(size_of "$main")

# Maximised by a double click on the caption.
xdotool mousemove --sync $((WX + 60)) $((WY - 8)) click --repeat 2 --delay 60 1
wait_resized "$main" "$larger"
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || fail "the window is not maximised"
locate_scaled "$main"
shot
keep_shot resize-maximised
awk -v s="$S" 'BEGIN { exit !(s > 1.5) }' || fail "the maximised window is at scale $S"
check_table "maximised"
check_card_text "maximised"

# Full screen by F11: the whole screen, the table scaled further; back by F11, maximised again.
maximised=$(size_of "$main")
xdotool key F11
wait_resized "$main" "$maximised"
locate_scaled "$main"
[ "$WIN_W x $WIN_H" = "1280 x 1024" ] || fail "full screen is ${WIN_W}x${WIN_H}"
shot
check_table "full screen"
xdotool key F11
wait_resized "$main" "1280x1024x"
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && fail "F11 did not leave full screen"
[ "$(size_of "$main")" = "$maximised" ] || fail "back from full screen the window is $(size_of "$main"), not maximised ($maximised)"
echo "ok: F11 goes full screen and back"
# Esc leaves full screen too.
xdotool key F11
wait_resized "$main" "$maximised"
xdotool key Escape
wait_resized "$main" "1280x1024x"
echo "ok: Esc leaves full screen"

# Closed maximised: the next run starts maximised, and its normal size is the larger one.
xdotool key alt+F4
wait_exit
ini_has "[Window]"
ini_has "State=1"
ini_has "Width=$(sc 1.5 $BASE_W)"
start_game
enter_name Anna
main=$(wait_window Velmora)
sleep 0.5
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || fail "the window does not start maximised"
echo "ok: the window starts maximised again"
xdotool mousemove --sync 640 5 click --repeat 2 --delay 60 1
wait_resized "$main" "$maximised"
[ "$(size_of "$main")" = "$larger" ] || fail "restored, the window is $(size_of "$main"), not $larger"
echo "ok: the window's normal size is kept across a restart"
kill "$GAME_PID"; wait_exit
finish
