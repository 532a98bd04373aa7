#!/usr/bin/env bash
# Positions in a real X server: a numbered and a random game played by clicks (the moves
# velmora-solve gives), the window closed in the middle (by the close box, by SIGTERM), the
# program started again, the last position continued from the menu and the table compared
# pixel by pixel with the one before closing; the random game's record copied with Ctrl+C
# solved by velmora-solve and pasted back with Ctrl+V in another run to the same table; text
# that is no position pasted changes nothing.
source "$(dirname "$0")/lib.sh"

SOLVE=$(dirname "$PROGRAM")/solver/velmora-solve
[ -x "$SOLVE" ] || fail "velmora-solve is not built beside the program: $SOLVE"
command -v xclip >/dev/null || fail "xclip is missing (tools/install-deps installs it)"

start_x

start_main() {
  start_as_anna
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  sleep 0.3
}

key() {
  xdotool key --delay 60 "$@"
  sleep 0.4
}

clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }

# --- A numbered game, closed by the close box in the middle.
printf '[Last]\nAnna=1\n' >"$INI"
start_main
"$SOLVE" 1 --threads 2 --quiet >"$WORK/answer1.txt"
play_answer "$WORK/answer1.txt" 7
table_shot numbered-before
keep_shot positions-numbered-before
key alt+F4
wait_exit
ini_has "[Position (Anna)]"
ini_has "Lines=4"  # its lines: the game, the aces and two lines of moves
ini_has "DealInPlay=1"  # its deal counts at its real end, once continued
start_main
table_shot numbered-fresh
cmp -s "$WORK/numbered-before.png" "$WORK/numbered-fresh.png" &&
  fail "the start did not deal the last game afresh"
key alt+d s
table_shot numbered-continued
same_table numbered-before numbered-continued "the numbered game continued"
# Undo goes back to the ace column: seven moves, then nothing more.
key ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z
table_shot numbered-undone
key ctrl+z
table_shot numbered-undone-again
same_table numbered-undone numbered-undone-again "undo stops at the ace column"
key ctrl+y ctrl+y ctrl+y ctrl+y ctrl+y ctrl+y ctrl+y
table_shot numbered-redone
same_table numbered-before numbered-redone "the moves made again"
key alt+F4
wait_exit

# --- A random game: its record (with its table) copied, solved, played, copied again.
printf '[Last]\nAnna=0\n' >"$INI"
start_main
key ctrl+c
clipboard >"$WORK/dealt.txt"
head -n 1 "$WORK/dealt.txt" | grep -qx 'game 0' || fail "Ctrl+C in a random game: $(cat "$WORK/dealt.txt")"
[ "$(wc -l <"$WORK/dealt.txt")" = 9 ] || fail "the record holds no table of 8 rows: $(cat "$WORK/dealt.txt")"
"$SOLVE" --from - --threads 2 --quiet --budget 20s <"$WORK/dealt.txt" >"$WORK/answer0.txt" ||
  fail "velmora-solve refused the random game's record: $(cat "$WORK/dealt.txt")"
play_answer "$WORK/answer0.txt" 6
table_shot random-before
keep_shot positions-random-before
key ctrl+c
clipboard >"$WORK/record.txt"
grep -q '^     5 ' "$WORK/record.txt" || fail "the record lacks its moves: $(cat "$WORK/record.txt")"
"$SOLVE" --from "$WORK/record.txt" --threads 2 --quiet --budget 20s >"$WORK/answer-record.txt" ||
  fail "velmora-solve refused the copied record"
head -n 1 "$WORK/answer-record.txt" | grep -q '^game 0 after 6 moves: ' ||
  fail "velmora-solve on the copied record: $(head -n 1 "$WORK/answer-record.txt")"
echo "ok: velmora-solve solves the copied record: $(head -n 1 "$WORK/answer-record.txt")"
# Closed by a signal, the way the close box closes it.
kill -s TERM "$GAME_PID"
wait_exit
ini_has "[Position (Anna)]"
ini_has "Lines=12"  # the game line, 8 rows, the aces and two lines of moves
start_main
key alt+d s
table_shot random-continued
same_table random-before random-continued "the random game continued"

# --- Another run: the copied record pasted back gives the same table; text that is no
# position gets its message and changes nothing.
key alt+F4
wait_exit
start_main
xclip -i -selection clipboard <"$WORK/record.txt"
key ctrl+v
# The message after the paste: the game started from it counts nothing.
box=$(wait_window "Velmora Version 2.1")
shot
keep_shot positions-pasted
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_gone "$box"
table_shot random-pasted
same_table random-before random-pasted "the copied record pasted in another run"
printf 'game 0\n  aces: AH 0,0\n' | xclip -i -selection clipboard
key ctrl+v
box=$(wait_window "Velmora Version 2.1")
shot
keep_shot positions-bad-paste
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_gone "$box"
table_shot random-after-bad
same_table random-before random-after-bad "text that is no position changes nothing"

# The menu with the new items, for the eye.
key alt+d
shot
keep_shot positions-menu-nl
key Escape
key alt+F4
wait_exit
finish
