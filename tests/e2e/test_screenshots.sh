#!/usr/bin/env bash
# The screenshots kept for software centres: the main window with game 1 and its aces
# chosen, in Dutch and English, with small and large cards, maximised (the table scaled
# up), and a card dragged halfway to its empty place, taken from the real window.
# The suite makes them afresh into its artifacts folder and checks that the copies kept in
# packaging/screenshots match them in size and that a screenshot the AppStream metadata
# names has that size. With VELMORA_UPDATE_SCREENSHOTS=1 it writes the new pictures over the kept
# ones (tools/update-screenshots does that).
source "$(dirname "$0")/lib.sh"

SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
KEPT=$SOURCE/packaging/screenshots
METAINFO=$SOURCE/packaging/org.velmora.Velmora.metainfo.xml
NEW=$ARTIFACTS/screenshots
mkdir -p "$NEW"

start_x

# name  Lang  Large  client height  dragged
cases=(
  "table-nl-small 1 0 426 0"
  "table-en-small 0 0 426 0"
  "table-nl-large 1 1 505 0"
  "table-en-large 0 1 505 0"
  "drag-en-large 0 1 505 1"
)
for c in "${cases[@]}"; do
  read -r name lang large height dragged <<<"$c"
  printf '[Options]\nLang=%s\nLarge=%s\n[Last]\nAnna=1\n' "$lang" "$large" >"$INI"
  start_game
  enter_name Anna
  main=$(wait_window Velmora)
  locate_main "$main" "$height"
  # Diamonds first (row 4, column 7), then clubs (row 4, column 8).
  click_card 7 4 1 "$large"
  click_card 8 4 1 "$large"
  if [ "$dragged" = 1 ]; then
    # The Two of clubs on its way from the head of row 0 to the empty head of row 1.
    read -r x0 y0 <<<"$(card_centre 0 0 "$large")"
    read -r _ y1 <<<"$(card_centre 0 1 "$large")"
    press_and_move "$x0" "$y0" $((x0 + 14)) $(((y0 + 2 * y1) / 3))
  else
    xdotool mousemove 0 0
  fi
  sleep 0.5
  import -window "$main" "$NEW/$name.png"
  [ "$dragged" = 1 ] && release_button
  cp "$NEW/$name.png" "$SHOT"
  kill "$GAME_PID"
  wait_exit
  echo "ok: $name made"
done

# Maximised, as the settings file keeps it from an earlier run: the table scaled up.
name=table-en-maximised
MENU=$((CY - WY)) BASE_W=550 BASE_H=426
printf '[Options]\nLang=0\n[Last]\nAnna=1\n[Window]\nWidth=825\nHeight=%s\nState=1\n' $((639 + MENU)) >"$INI"
start_game
enter_name Anna
main=$(wait_window Velmora)
for _ in $(seq 1 50); do
  xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ && break
  sleep 0.1
done
sleep 0.5
locate_scaled "$main"
# shellcheck disable=SC2046
click_at $(card_centre_scaled 7 4)
# shellcheck disable=SC2046
click_at $(card_centre_scaled 8 4)
xdotool mousemove 0 0
sleep 0.5
import -window "$main" "$NEW/$name.png"
cp "$NEW/$name.png" "$SHOT"
# The ace column filled: the Ace of diamonds heads row 0 (red on silver).
expect_pixel "the maximised table's ace column" $((CX + $(sc "$S" 34))) $((CY + $(sc "$S" 45))) C0C0C0
kill "$GAME_PID"
wait_exit
echo "ok: $name made"
cases+=("$name")

[ "${VELMORA_UPDATE_SCREENSHOTS:-0}" = 1 ] && mkdir -p "$KEPT" && cp "$NEW"/*.png "$KEPT/"

for c in "${cases[@]}"; do
  read -r name _ <<<"$c"
  new_size=$(identify -format '%wx%h' "$NEW/$name.png")
  [ -f "$KEPT/$name.png" ] || fail "packaging/screenshots/$name.png is missing; run tools/update-screenshots"
  kept_size=$(identify -format '%wx%h' "$KEPT/$name.png")
  [ "$kept_size" = "$new_size" ] ||
    fail "packaging/screenshots/$name.png is $kept_size, the window now $new_size; run tools/update-screenshots"
  echo "ok: $name.png kept, ${new_size}"
done
# AppStream takes a screenshot only at a web address, and the project has none to give for
# them yet: the metadata names none until it has. A screenshot it names is one of these,
# with its size.
while read -r name size; do
  [ -f "$NEW/$name.png" ] || fail "the metadata names $name.png, which the window does not make"
  [ "$(identify -format '%wx%h' "$NEW/$name.png")" = "$size" ] ||
    fail "the metadata gives $name.png as $size, the window now $(identify -format '%wx%h' "$NEW/$name.png")"
  echo "ok: $name.png, $size, in the metadata"
done < <(sed -n 's:.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">[^<]*/\([^/<]*\)\.png</image>.*:\3 \1x\2:p' "$METAINFO")
finish
