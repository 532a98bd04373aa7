#!/usr/bin/env bash
# What a screen reader reads, over AT-SPI on a session bus of its own: every card place a
# cell of one table, at its column and row, named by its card, or as an empty place, with its
# column, row and state, and no label of it an object of its own; the ace column the rows'
# headers; the buttons and tool panels named by their hints; the points; the names following
# moves made by keys and the language; and the place under the keyboard cursor taking the
# focus, as a screen reader follows it.
if [ -z "${VELMORA_E2E_BUS:-}" ]; then
  # A private session bus, so the accessibility bus of the desktop (if any) is not used.
  export VELMORA_E2E_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

CHECK=$(dirname "$0")/atspi_names.py
names() { /usr/bin/python3 "$CHECK" "$@" || fail "the accessible names are not as expected"; }
# The object given takes the focus after the keys given.
focus() {
  local want=$1
  shift
  /usr/bin/python3 "$CHECK" --focus "$want" xdotool key --delay 40 "$@" ||
    fail "the focus after the keys $*"
  echo "ok: after $*, the focus is on $want"
}
# Keys for the cursor; Right*3 stands for Right three times.
keys() {
  local k args=()
  for k in "$@"; do
    if [[ $k == *"*"* ]]; then
      for _ in $(seq 1 "${k#*\*}"); do args+=("${k%\**}"); done
    else
      args+=("$k")
    fi
  done
  xdotool key --delay 40 "${args[@]}"
  sleep 0.5
}

start_x
start_accessibility

printf '[Last]\nAnna=1\n' >"$INI"
start_game
enter_name Anna
main=$(wait_window Velmora)
xdotool windowfocus --sync "$main" 2>/dev/null || true
sleep 0.5

# Game 1 as dealt: the Two of clubs on the first place, the Ace of diamonds at 7,4.
names "table cell|Twee van klaveren|kolom 1, rij 1" "table cell|Aas van ruiten|kolom 8, rij 5" \
  "table cell|Tien van klaveren|kolom 13, rij 8" "push button|Spel opnieuw starten" \
  "push button|Een zet terug" "frame|Markeer kaarten met de rechter muistoets als gevaarlijk"
echo "ok: the dealt table's names"
# The places are the cells of one table, read each as one object: no label of a place is an
# object of its own.
/usr/bin/python3 "$CHECK" --table || fail "the places are not the cells of one table"
echo "ok: the places are the cells of a table of 8 rows and 13 columns, without children"

# The cursor starts on the first place; each arrow hands the focus to the place it moves to,
# and round the square of four the cursor is back where it started.
focus "table cell|Boer van ruiten|kolom 2, rij 1" Right
focus "table cell|Vijf van ruiten|kolom 2, rij 2" Down
focus "table cell|Aas van schoppen|kolom 1, rij 2" Left
focus "table cell|Twee van klaveren|kolom 1, rij 1" Up

# The aces by keys: their places are empty, free; the column names its aces.
keys Right*7 Down*4 space Right Return
names "table cell|lege plaats|kolom 8, rij 5, vrij" "table row header|Aas van ruiten|aaskolom, rij 1" \
  "table row header|Aas van klaveren|aaskolom, rij 2" "label|4 punten"
echo "ok: the names after the aces"

# The Two of clubs into the head of the clubs row: in place, and the points say so.
keys Up*4 Left*8 space Down space
names "table cell|Twee van klaveren|kolom 1, rij 2, op zijn plaats" \
  "table cell|lege plaats|kolom 1, rij 1, vrij" "label|5 punten"
echo "ok: the names after a move"

# The Three of clubs behind it: the Four of diamonds (12,3) behind the Three of diamonds, the
# Five of diamonds (2,2) behind that Four, the Three of clubs (10,5) into the place the Five
# left. Both clubs are in place; the card after them is not, nor are the diamonds, which
# follow a Three in a row whose head is no Two.
keys Right*11 Down space Left*4 Down*2 space
keys Left*6 Up*3 space Right*7 Down*3 space
keys Right space Left*8 Up*3 space
names "table cell|Twee van klaveren|kolom 1, rij 2, op zijn plaats" \
  "table cell|Drie van klaveren|kolom 2, rij 2, op zijn plaats" "table cell|Drie van schoppen|kolom 3, rij 2" \
  "table cell|Vier van ruiten|kolom 8, rij 5" "table cell|Vijf van ruiten|kolom 9, rij 5" "label|6 punten"
echo "ok: the names of two cards in place"
/usr/bin/python3 "$CHECK" --table || fail "after the moves, the places are not the cells of one table"
focus "table cell|Twee van klaveren|kolom 1, rij 2, op zijn plaats" Left
echo "test_screen_reader: all checks passed"
