#!/usr/bin/env bash
# Games saved as files, in a real X server: a game played by clicks is saved through the
# standard save dialog (the name typed over the one it proposes, in the working folder), the
# file holds the record Ctrl+C copies, a second save to the same name is refused at the
# dialog's own question and made after it, and a second run with the file on the command
# line shows the same table pixel for pixel.
source "$(dirname "$0")/lib.sh"

SOLVE=$(dirname "$PROGRAM")/solver/velmora-solve
[ -x "$SOLVE" ] || fail "velmora-solve is not built beside the program: $SOLVE"
command -v xclip >/dev/null || fail "xclip is missing (tools/install-deps installs it)"

start_x

key() {
  xdotool key --delay 60 "$@"
  sleep 0.4
}

# File > Save, the main window given the focus first.
menu_save() {
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  sleep 0.3
  key alt+f s
}

# File > Save with kept.vlm typed over the name proposed, and Enter, where the file is
# already: the dialog ($dialog) stays open, at its question whether to replace it.
save_as_kept_again() {
  menu_save
  dialog=$(wait_window "Save game")
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  sleep 0.5
  xdotool key ctrl+a BackSpace
  xdotool type --delay 30 kept.vlm
  xdotool key Return
  sleep 0.8
}

# Closes the main window by Alt+F4, the window given the focus first (a dialog just closed
# may have left it elsewhere).
close_main() {
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  sleep 0.3
  key alt+F4
  wait_exit
}

start_main() {
  start_as_anna
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  sleep 0.3
}

printf '[Options]\nLang=0\n[Last]\nAnna=1\n' >"$INI"
start_main
"$SOLVE" 1 --threads 2 --quiet >"$WORK/answer1.txt"
play_answer "$WORK/answer1.txt" 6
table_shot saved

# Save, File > Save: the name typed without its ending gets ".vlm", in the working folder.
menu_save
answer_file_dialog "Save game" kept
saved=$RUN_DIR/kept.vlm
# The file is renamed into place once it is whole on disk.
for _ in $(seq 1 50); do [ -f "$saved" ] && break; sleep 0.1; done
[ -f "$saved" ] || fail "no $saved after Save: $(ls -A "$RUN_DIR")"
key ctrl+c
xclip -o -selection clipboard >"$WORK/copied.txt" 2>/dev/null || true
cmp -s "$saved" "$WORK/copied.txt" ||
  fail "the saved file is not the record Ctrl+C copies: $(cat "$saved")"
head -n 1 "$saved" | grep -qx 'game 1' || fail "the saved file begins '$(head -n 1 "$saved")'"
[ "$(tail -c 1 "$saved" | od -An -c | tr -d ' ')" = '\n' ] || fail "the saved file ends without a newline"
! grep -q $'\r' "$saved" || fail "the saved file holds carriage returns"
echo "ok: Save wrote the game's record to $saved"
cp "$saved" "$WORK/first.vlm"

# One more move, then Save to the same name: the dialog asks first; No keeps the file, and
# the dialog stays open for another name (Esc closes it, as Cancel).
while read -r from _ to; do
  click_card "${from%,*}" "${from#*,}"
  click_card "${to%,*}" "${to#*,}"
done < <(grep -o '[0-9]*,[0-9]* -> [0-9]*,[0-9]*' "$WORK/answer1.txt" | sed -n 7p)
table_shot saved-later
save_as_kept_again
shot
keep_shot files-replace-question
xdotool key Escape  # No, the question's default
sleep 0.5
cmp -s "$saved" "$WORK/first.vlm" || fail "the file was replaced though the question was answered No"
xdotool key Escape  # the save dialog, as Cancel
wait_gone "$dialog"
cmp -s "$saved" "$WORK/first.vlm" || fail "Cancel changed the file"
echo "ok: No at the dialog's question and Cancel leave the file as it was"
save_as_kept_again
xdotool key alt+y  # Yes, replace it
wait_gone "$dialog"
for _ in $(seq 1 50); do cmp -s "$saved" "$WORK/first.vlm" || break; sleep 0.1; done
cmp -s "$saved" "$WORK/first.vlm" && fail "Yes at the dialog's question did not replace the file"
grep -q '^     5 ' "$saved" || fail "the replaced file lacks its moves: $(cat "$saved")"
[ "$(ls -A "$RUN_DIR")" = kept.vlm ] || fail "the working folder holds more than the saved game: $(ls -A "$RUN_DIR")"
echo "ok: Yes at the dialog's question replaced the file, and left nothing beside it"
close_main

# A second run with the file on the command line, as a double click on it starts the game.
start_game kept.vlm
enter_name Anna
close_message
main=$(wait_window Velmora)
locate_main "$main" 426
table_shot opened
same_table saved-later opened "the saved game opened from the command line"
close_main

# A file that is no position: the message, then the game as it would start without it.
printf 'game 1\n  aces: AD 7,4 then AC 8,4\n     1  KS 0,0 -> 4,6\n' >"$RUN_DIR/bad.vlm"
start_game bad.vlm
enter_name Anna
box=$(wait_window "Velmora Version 2.1")
shot
keep_shot files-bad-file
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_gone "$box"
main=$(wait_window Velmora)
locate_main "$main" 426
shot
expect_card "the game dealt afresh after the bad file: the Ace of diamonds" 7 4 FFFF00
close_main
finish
