#!/usr/bin/env bash
# On a screen smaller than the size the settings file keeps (a stored size from a larger
# screen, or written by hand), the window is fitted to the screen with the frame the window
# manager adds: the whole frame lies on the screen, the window is as large as the screen
# leaves room for, and the score strip with its step buttons shows at its bottom.
export E2E_SCREEN=${E2E_SCREEN:-1024x600x24}
source "$(dirname "$0")/lib.sh"

start_x
read -r SCREEN_W SCREEN_H <<<"$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')"
BASE_W=550
BASE_H=426

# The menu bar's height, from the window at its standard size.
printf '[Last]\nAnna=1\n' >"$INI"
start_as_anna
MENU=$((CY - WY))
kill "$GAME_PID"
wait_exit

# The window's frame (left top right bottom), from the window manager.
frame_of() {
  xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1 \3 \2 \4/p'
}

for stored in "1000 900" "2000 2000" "$SCREEN_W $SCREEN_H"; do
  read -r width height <<<"$stored"
  printf '[Last]\nAnna=1\n[Window]\nWidth=%s\nHeight=%s\nState=0\n' "$width" "$height" >"$INI"
  start_game
  enter_name Anna
  main=$(wait_window Velmora)
  sleep 1
  read -r left top right bottom <<<"$(frame_of "$main")"
  [ -n "$bottom" ] || fail "the window manager tells no frame"
  locate_scaled "$main"
  info=$(xwininfo -id "$main")
  WX=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  WY=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  outer_left=$((WX - left)) outer_top=$((WY - top))
  outer_right=$((WX + WIN_W + right)) outer_bottom=$((WY + WIN_H + bottom))
  (( outer_left >= 0 && outer_top >= 0 && outer_right <= SCREEN_W && outer_bottom <= SCREEN_H )) ||
    fail "stored ${width}x$height: the frame runs from ($outer_left,$outer_top) to ($outer_right,$outer_bottom), off the ${SCREEN_W}x$SCREEN_H screen"
  # As tall as the screen leaves room for, and as wide as asked or as the screen allows.
  [ $((WIN_H + top + bottom)) = "$SCREEN_H" ] ||
    fail "stored ${width}x$height: the window is $WIN_H high with a frame of $((top + bottom)), the screen $SCREEN_H"
  want_w=$((width < SCREEN_W - left - right ? width : SCREEN_W - left - right))
  [ "$WIN_W" = "$want_w" ] || fail "stored ${width}x$height: the window is $WIN_W wide, not $want_w"
  shot
  keep_shot "small-screen-${width}x$height"
  # The strip at the bottom of the layout: the OK panel's colour, the glyph of the Restart
  # button beside the step buttons (which are greyed while there is no move to step over),
  # and the table above them.
  expect_pixel "stored ${width}x$height: the OK panel" $((CX + $(sc "$S" 137))) $((CY + $(sc "$S" 404))) 00FF00
  expect_text "stored ${width}x$height: the Restart button" $((CX + $(sc "$S" 404))) \
    $((CY + $(sc "$S" 397))) "$(sc "$S" 17)" "$(sc "$S" 17)"
  (( CY + $(sc "$S" $BASE_H) <= WY + WIN_H )) || fail "stored ${width}x$height: the strip ends below the window"
  check_table "stored ${width}x$height"
  echo "ok: stored ${width}x$height: the window with its frame fits the ${SCREEN_W}x$SCREEN_H screen"
  kill "$GAME_PID"
  wait_exit
done
finish
