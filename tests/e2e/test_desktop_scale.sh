#!/usr/bin/env bash
# A desktop scale of 2 on a 1920 by 1080 screen (QT_SCALE_FACTOR=2): the large cards'
# window fits on the screen, frame and all, and its table shows in its colours.
source "$(dirname "$0")/lib.sh"

E2E_SCREEN=1920x1080x24 start_x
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
