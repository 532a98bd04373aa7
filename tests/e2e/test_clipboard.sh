#!/usr/bin/env bash
# A paste from a clipboard whose owner does not answer, in a real X server: the message says
# that the clipboard gave nothing, not that the text is no position, and the game on the
# table stays as it was.
if [ -z "${VELMORA_E2E_BUS:-}" ]; then
  # A private session bus, so the accessibility bus of the desktop (if any) is not used.
  export VELMORA_E2E_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

SILENT=$(dirname "$PROGRAM")/tests/silent_clipboard
[ -x "$SILENT" ] || fail "the silent clipboard owner is not built: $SILENT"
CHECK=$(dirname "$0")/atspi_names.py
names() { /usr/bin/python3 "$CHECK" "$@" || fail "the message is not as expected"; }

start_x
start_accessibility
trap 'status=$?; [ -n "${OWNER_PID:-}" ] && kill "$OWNER_PID" 2>/dev/null; cleanup "$status"' EXIT

printf '[Options]\nLang=0\n[Last]\nAnna=1\n' >"$INI"
start_as_anna
play_two_of_clubs
shot
expect_card "the Two of clubs in place" 0 1 C0C0C0

"$SILENT" >"$WORK/owner.txt" &
OWNER_PID=$!
for _ in $(seq 1 50); do grep -q owner "$WORK/owner.txt" 2>/dev/null && break; sleep 0.1; done
grep -q owner "$WORK/owner.txt" || fail "the silent owner did not take the clipboard"

xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key ctrl+v
box=$(wait_window "Velmora Version 2.1")
shot
keep_shot clipboard-silent
names "label|The clipboard gave nothing: it is empty, or the program that filled it did not answer.
The game on the table stays as it was."
echo "ok: the clipboard that does not answer is told, not blamed on a text"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_gone "$box"
shot
expect_card "the game in progress stays" 0 1 C0C0C0
kill "$OWNER_PID"
OWNER_PID=
xdotool key alt+f e
wait_exit
finish
