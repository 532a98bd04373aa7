#!/usr/bin/env bash
# A whole game won by hints alone, in a real X server: H, then a click on the place the hint
# marked and put the keyboard cursor on (the ace to click, or the empty place the card goes
# to), again and again from the deal, until the game is won; no table comes back on the way.
# Each table is known by a hash of the screenshot of its cards.
source "$(dirname "$0")/lib.sh"

GAME=26  # won by hints in 145 moves, its first search in a fraction of a second
start_x
printf '[Last]\nAnna=%s\n' "$GAME" >"$INI"
start_game
enter_name Anna
main=$(wait_window Velmora)
locate_main "$main" 426
xdotool windowfocus --sync "$main" 2>/dev/null || true
sleep 0.3

quick_shot() { import -window root "$SHOT"; }

# The colours of every place: "col row ring card" a line, ring the pixel where the keyboard
# cursor's black ring lies, card the panel's own colour (or its mark's) left of its text,
# inside the ring.
places() {
  local format= row col
  for row in $(seq 0 7); do
    for col in $(seq 0 12); do
      format+="$col $row %[hex:p{$((CX + 42 + 34 * col)),$((CY + 4 + 48 * row + 22))}]"
      format+=" %[hex:p{$((CX + 42 + 34 * col + 5)),$((CY + 4 + 48 * row + 24))}]\n"
    done
  done
  convert "$SHOT" -format "$format" info:
}

# A message box of the program (the hint's aces to click, the won game): Enter closes it.
boxes() { xdotool search --onlyvisible --name '^Velmora Version' 2>/dev/null | wc -l; }

# The place under the cursor, when the hint has marked it (aqua on a card, teal on a yellow
# one or an empty place); nothing while the search still runs.
hinted() {
  places | awk '$3 ~ /^000000/ && ($4 ~ /^00FFFF/ || $4 ~ /^008080/) { print $1, $2; exit }'
}

# The cards as the screenshot shows them, hashed, with the edge of every panel left out: the
# keyboard cursor's frame lies there, wherever the hint put it.
MASK=
for col in $(seq 0 12); do
  MASK+="rectangle $((34 * col)),0 $((34 * col + 3)),383 "
  MASK+="rectangle $((34 * col + 26)),0 $((34 * col + 29)),383 "
done
for row in $(seq 0 7); do
  MASK+="rectangle 0,$((48 * row)) 441,$((48 * row + 3)) "
  MASK+="rectangle 0,$((48 * row + 40)) 441,$((48 * row + 43)) "
done
table_hash() {
  quick_shot
  convert "$SHOT" -crop "442x384+$((CX + 42))+$((CY + 4))" +repage -fill black -draw "$MASK" \
    rgb:- | md5sum | cut -c1-32
}

declare -A seen
last=$(table_hash)
seen[$last]=deal
steps=0
won=0
for step in $(seq 1 400); do
  # Found again at every step: under load the window manager may still move the window after
  # it first held still, and every place below is read from CX and CY.
  locate_main "$main" 426
  xdotool key h
  if [ "$step" = 1 ]; then
    # The first hint names the two aces in a box, shown just after their marks: closed
    # before the place is looked for, or the box would take the click.
    for _ in $(seq 1 200); do
      [ "$(boxes)" -gt 0 ] && break
      sleep 0.05
    done
    [ "$(boxes)" -gt 0 ] || fail "the first hint named no aces"
    xdotool key Return
    for _ in $(seq 1 100); do
      [ "$(boxes)" = 0 ] && break
      sleep 0.05
    done
  fi
  place=
  for _ in $(seq 1 200); do  # a search takes seconds at most
    sleep 0.05
    if [ "$(boxes)" -gt 0 ]; then
      xdotool key Return
      sleep 0.2
    fi
    quick_shot
    place=$(hinted)
    [ -n "$place" ] && break
  done
  [ -n "$place" ] || fail "step $step: H marked no place under the cursor"
  # shellcheck disable=SC2086
  click_card $place
  steps=$step
  # The won game's own message.
  if [ "$(boxes)" -gt 0 ]; then
    won=1
    break
  fi
  # The move has been made once the cards look otherwise.
  for _ in $(seq 1 40); do
    hash=$(table_hash)
    [ "$hash" != "$last" ] && break
    sleep 0.05
  done
  [ "$hash" != "$last" ] || fail "step $step: the click on $place changed nothing"
  [ -z "${seen[$hash]:-}" ] || fail "step $step: the table of step ${seen[$hash]} came back"
  seen[$hash]=$step
  last=$hash
done
[ "$won" = 1 ] || fail "no win after $steps hints"
xdotool key Return
shot
keep_shot hints-won
# Won: every row in place, silver, to its King; the empty places after them blocked.
# (Looked at left of the text, inside the cursor's frame.)
for row in $(seq 0 7); do
  y=$((CY + 4 + 48 * row + 24))
  expect_pixel "row $row's King in place" $((CX + 42 + 34 * 11 + 5)) "$y" C0C0C0
  expect_pixel "row $row's empty place blocked" $((CX + 42 + 34 * 12 + 5)) "$y" FF0000
done
echo "ok: game $GAME won by $steps hints and clicks, no table twice"
finish
