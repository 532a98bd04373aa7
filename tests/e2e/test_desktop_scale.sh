#!/usr/bin/env bash
# Desktop scales on a 1920 by 1080 screen. At 1.5 (QT_SCALE_FACTOR=1.5) the small cards'
# table of game 1 is found in its colours at the places the scale gives in the screen's
# pixels, at the standard size and with the window made one and a half times as large. At 2 the large
# cards' window fits on the screen, frame and all.
source "$(dirname "$0")/lib.sh"

E2E_SCREEN=1920x1080x24 start_x
printf '[Last]\nAnna=1\n' >"$INI"
export QT_SCALE_FACTOR=1.5
start_game
enter_name Anna
main=$(wait_window Velmora)
BASE_W=550 BASE_H=426
locate_main "$main" $((426 * 3 / 2))
MENU=$((CY - WY))
first=$(size_of "$main")
locate_scaled "$main"
shot
keep_shot desktop-scale-1.5
[ "$S" = 1.5000000000 ] || fail "at a desktop scale of 1.5 the table is at $S"
check_table "desktop scale 1.5"
xdotool windowsize "$main" 1238 $((959 + MENU))
wait_resized "$main" "$first"
locate_scaled "$main"
shot
keep_shot desktop-scale-1.5-window-1.5
# The window's size in the layout's pixels is rounded: a scale within a pixel of 2.25.
awk -v s="$S" 'BEGIN { exit !(s > 2.24 && s < 2.26) }' ||
  fail "one and a half times as large at a desktop scale of 1.5, the table is at $S"
check_table "desktop scale 1.5, window one and a half times as large"
kill "$GAME_PID"
wait_exit
rm -f "$INI"

printf '[Options]\nLarge=1\n[Last]\nAnna=1\n' >"$INI"
export QT_SCALE_FACTOR=2
start_game
enter_name Anna
main=$(wait_window Velmora)
sleep 1
info=$(xwininfo -id "$main")
Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
W=$(sed -n 's/^ *Width: *//p' <<<"$info")
H=$(sed -n 's/^ *Height: *//p' <<<"$info")
(( X >= 0 && Y >= 0 && X + W <= 1920 && Y + H <= 1080 )) ||
  fail "the window (${W}x${H} at $X,$Y) runs off the 1920x1080 screen"
echo "ok: the window, ${W}x${H} at $X,$Y, fits on the screen"
shot
keep_shot desktop-scale-2
# The side bar's Exit button, drawn for the ratio: its red cross shows.
reds=$(convert "$SHOT" -crop "${W}x${H}+${X}+${Y}" +repage -fx 'r>0.6 && g<0.2 && b<0.2' \
  -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$reds" -gt 100 ] || fail "no red card texts or glyphs on the window ($reds pixels)"
echo "ok: the table shows at a desktop scale of 2"
kill "$GAME_PID"; wait_exit
finish
