#!/usr/bin/env bash
# Card pictures, motion and the way shown, in the real window with the system's standard deck
# (kdegames-card-data-kf5): a place draws its card's picture, not a flat colour, with the
# marks' colours as frames; at a desktop
# scale of 2 the picture is drawn at the screen's pixels, not enlarged; and game 1 shown to its
# end by "Show the way" (D) ends with its message, a celebration, and nothing counted.
source "$(dirname "$0")/lib.sh"

DECK=/usr/share/carddecks/svg-standard
[ -f "$DECK/index.desktop" ] || fail "no standard deck in $DECK: tools/install-deps installs kdegames-card-data-kf5"

# The number of colours in the area (x y width height) of the screenshot.
colours_in() {
  convert "$SHOT" -crop "${3}x${4}+${1}+${2}" +repage -format '%k' info:
}

# How far the area is from itself drawn at half its pixels and enlarged again, 0 to 1: an
# area drawn at the screen's pixels loses its fine lines that way, one enlarged loses nothing.
detail_in() {
  convert "$SHOT" -crop "${3}x${4}+${1}+${2}" +repage "$WORK/area.png"
  convert "$WORK/area.png" -sample 50% -sample 200% "$WORK/coarse.png"
  { compare -metric RMSE "$WORK/area.png" "$WORK/coarse.png" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/'
}

E2E_SCREEN=1920x1200x24 start_x

# The deck at the standard size: a card place shows a picture of many colours.
printf '[Options]\nDeck=svg-standard\n[Last]\nAnna=1\n' >"$INI"
start_as_anna
shot
keep_shot decks-standard
n=$(colours_in $((CX + 42 + 34 * 2)) $((CY + 4 + 48 * 2)) 30 44)
[ "$n" -gt 8 ] || fail "card 2,2 of the standard deck shows $n colours: no picture"
echo "ok: card 2,2 drawn from the deck ($n colours)"
# The aces out, a note of OK on card 2,2 and card 5,3 selected: each colour a frame round the
# picture, at the middle of its top edge.
click_card 7 4
click_card 8 4
click_card 2 2 3
click_card 5 3
shot
keep_shot decks-standard-marks
expect_pixel "the OK note's frame on card 2,2" $((CX + 42 + 34 * 2 + 15)) $((CY + 4 + 48 * 2 + 2)) 00FF00
expect_pixel "the selection's frame on card 5,3" $((CX + 42 + 34 * 5 + 15)) $((CY + 4 + 48 * 3 + 2)) 00FFFF
kill "$GAME_PID"
wait_exit

# At a desktop scale of 2 the picture is drawn at twice the pixels: as fine as the text look's
# letters are at that scale, not a picture of the standard size enlarged.
export QT_SCALE_FACTOR=2
start_game
enter_name Anna
main=$(wait_window Velmora)
locate_main "$main" 852
shot
keep_shot decks-standard-scale-2
x=$((CX + 2 * (42 + 34 * 2))) y=$((CY + 2 * (4 + 48 * 2)))
n=$(colours_in "$x" "$y" 60 88)
[ "$n" -gt 8 ] || fail "at scale 2, card 2,2 shows $n colours: no picture"
d=$(detail_in "$x" "$y" 60 88)
awk -v d="$d" 'BEGIN { exit !(d > 0.1) }' || fail "at scale 2, card 2,2 is an enlarged picture (detail $d)"
echo "ok: at scale 2 the card is drawn at the screen's pixels (detail $d)"
kill "$GAME_PID"
wait_exit
unset QT_SCALE_FACTOR

# Game 1 shown to its end: the end's message of 100 points, then the cards lifted in a wave,
# and neither statistics nor a best score written.
printf '[Options]\nDeck=svg-standard\n[Last]\nAnna=1\n' >"$INI"
start_as_anna
xdotool windowfocus --sync "$main" 2>/dev/null || true
sleep 0.3
xdotool key d
sleep 1.5
shot
keep_shot decks-showing-the-way
expect_text "the strip's line while the way is shown" $((CX + 140)) $((CY + 388 + 8)) 200 20
box=
for _ in $(seq 1 900); do
  box=$(xdotool search --onlyvisible --name '^Velmora Version' 2>/dev/null | head -n 1 || true)
  [ -n "$box" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended while the way was shown"
  sleep 0.2
done
[ -n "$box" ] || fail "no end of the game came while the way was shown"
shot
keep_shot decks-shown-to-the-end
# The end's message, and every row from Ace to King: the last column holds the Kings.
expect_text "the end's message" $((CX + 150)) $((CY + 150)) 250 120
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_gone "$box"
sleep 0.5
shot
keep_shot decks-celebration
cp "$SHOT" "$WORK/lifted.png"
# A click ends it: the table at rest. Lifted, the cards lay elsewhere than at rest.
xdotool mousemove $((CX + 200)) $((CY + 200)) click 1
sleep 0.5
shot
keep_shot decks-after-the-celebration
table="487x388+$CX+$CY"
convert "$WORK/lifted.png" -crop "$table" +repage "$WORK/lifted-table.png"
convert "$SHOT" -crop "$table" +repage "$WORK/rest-table.png"
differ=$( { compare -metric AE "$WORK/lifted-table.png" "$WORK/rest-table.png" null: 2>&1 || true; } | sed 's/ .*//')
[ "${differ%.*}" -gt 2000 ] || fail "no card was lifted after the end's message ($differ pixels moved)"
echo "ok: the cards lifted after the win ($differ pixels), at rest after a click"
kill "$GAME_PID"
wait_exit
if grep -q '^\[Statistics' "$INI" || grep -q '^\[1\]' "$INI" || grep -q '^\[Anna1\]' "$INI"; then
  cat "$INI" >&2
  fail "the game shown to its end was counted"
fi
echo "ok: the game shown to its end counted nothing"
finish
