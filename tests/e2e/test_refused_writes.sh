#!/usr/bin/env bash
# Writes of the settings file that cannot be made, in the real window: another process keeps
# the file's lock (as a copy of the game stopped with SIGSTOP would), and a file size limit
# (ulimit -f) smaller than the file; and a signal while the lock is held. Each time the player is told "Unable to write to" the
# file while the lock is still held or the limit still in force, the window goes on, and the
# file is left as it was; after a signal nobody is there to read a box, so the refusal goes to
# standard error and the program ends. The seconds from OK to the message are printed, not
# judged.
source "$(dirname "$0")/lib.sh"
# A failure inside $(...) ends the test too.
shopt -s inherit_errexit

LOCK=$XDG_CONFIG_HOME/velmora/.Velmora.ini.lock
HOLDER=
trap 'status=$?; [ -n "$HOLDER" ] && kill "$HOLDER" 2>/dev/null; cleanup "$status"' EXIT

# Waits for a visible window whose title matches $1 (a regular expression), other than window
# $2, and prints its id.
wait_other_window() {
  local id
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$2" | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended while waiting for '$1'"
    sleep 0.1
  done
  fail "no window '$1' appeared"
}

# Confirms a new name and waits for the message that refuses its registration; prints the
# seconds it took.
refused_registration() {
  local name id message start end
  name=$(wait_window "Velmora...")
  xdotool windowfocus --sync "$name" 2>/dev/null || true
  sleep 0.3
  xdotool key --window "$name" ctrl+a BackSpace
  xdotool type --delay 30 "$1"
  start=$(date +%s.%N)
  xdotool key Return
  message=$(wait_window "Velmora Version 2.1")
  end=$(date +%s.%N)
  echo "figure: $2: $(awk "BEGIN { printf \"%.1f\", $end - $start }") s from OK to the message" >&2
  echo "$message"
}

close_message() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key Return
  wait_gone "$1"
}

start_x
printf '[Options]\nLang=0\n[Names]\nnum=1\nName1=Anna\nLast=Anna\n[Last]\nAnna=3\n' >"$INI"
cp "$INI" "$WORK/before.ini"

# 1. The lock held by another process for as long as the test needs it.
( exec 9>"$LOCK"; flock -x 9; exec sleep 300 ) &
HOLDER=$!
sleep 0.3
start_game
message=$(refused_registration Carla "a held lock")
kill -0 "$HOLDER" 2>/dev/null || fail "the lock was let go before the message came"
shot
keep_shot refused-held-lock
echo "ok: the registration under a held lock is refused while the lock is held"
close_message "$message"
main=$(wait_window Velmora)
echo "ok: the main window opens while the lock is held"
cmp -s "$INI" "$WORK/before.ini" || fail "the file changed under a held lock"
kill "$HOLDER"
wait "$HOLDER" 2>/dev/null || true
HOLDER=
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key alt+F4
wait_exit
ini_has "Carla=0"
echo "ok: once the lock is free the window's last write goes through"

# 2. A file size limit below the file's size: a refused write, not the end of the program.
head -c 3000 /dev/zero | tr '\0' ';' >>"$INI"
printf '\n' >>"$INI"
cp "$INI" "$WORK/before.ini"
(cd "$RUN_DIR" && ulimit -f 1 && exec "$PROGRAM" >"$WORK/stdout" 2>"$WORK/stderr") &
GAME_PID=$!
message=$(refused_registration Dirk "a file size limit")
shot
keep_shot refused-size-limit
echo "ok: the registration beyond the file size limit is refused and the program goes on"
close_message "$message"
main=$(wait_window Velmora)
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key alt+F4
# Closing writes the last game: refused the same way, in a message with the same caption as
# the one before the main window.
message=$(wait_other_window 'Velmora Version 2\.1' "$main")
close_message "$message"
wait_exit
cmp -s "$INI" "$WORK/before.ini" || fail "the file changed beyond the size limit"
leftovers=$(find "$XDG_CONFIG_HOME/velmora" -name '*.tmp' | wc -l)
[ "$leftovers" = 0 ] || fail "$leftovers temporary files left"
echo "ok: the file is as it was and no temporary file is left"

# 3. SIGTERM while another process holds the lock: the window's last write is refused, said in
# one line on standard error, and the program ends by the signal without a box to click.
printf '[Options]\nLang=0\n[Names]\nnum=1\nName1=Anna\nLast=Anna\n[Last]\nAnna=3\n' >"$INI"
start_game
enter_name Anna
wait_window Velmora >/dev/null
cp "$INI" "$WORK/before.ini"
( exec 9>"$LOCK"; flock -x 9; exec sleep 300 ) &
HOLDER=$!
sleep 0.3
kill -s TERM "$GAME_PID"
# Far longer than the lock's wait: a program still alive then waits for a person.
for _ in $(seq 1 150); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && { shot; fail "SIGTERM under a held lock: the program still runs"; }
STATUS=0
wait "$GAME_PID" || STATUS=$?
GAME_PID=
[ "$STATUS" = 143 ] || fail "after SIGTERM under a held lock the status is $STATUS"
[ "$(wc -l <"$WORK/stderr")" = 1 ] || fail "expected one line on standard error"
grep -qxF "velmora: Unable to write to $INI: another copy of the game holds its lock" "$WORK/stderr" ||
  fail "standard error does not name the refused write: $(cat "$WORK/stderr")"
cmp -s "$INI" "$WORK/before.ini" || fail "the file changed under a held lock"
kill "$HOLDER"
wait "$HOLDER" 2>/dev/null || true
HOLDER=
echo "ok: SIGTERM under a held lock ends the program, the refusal in one line on standard error"
finish
