#!/usr/bin/env bash
# The program as a citizen of the desktop: its command line, with and without a display; a
# dark desktop theme (Qt's GTK theme with GTK's dark Adwaita), under which every text and
# picture on the fixed colours keeps a contrast a reader can use; and SIGTERM, SIGINT and
# SIGHUP and the end of the desktop session (an X session manager, xsm, shutting down), which
# end the program the way the close box does, so the last game is written.
source "$(dirname "$0")/lib.sh"

# --- The command line --------------------------------------------------------------------

# Runs the program with the arguments given, no display and no platform chosen; sets
# STATUS, OUT and ERR.
run_bare() {
  STATUS=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$WORK/out" 2>"$WORK/err" || STATUS=$?
  OUT=$(cat "$WORK/out")
  ERR=$(cat "$WORK/err")
}

expect_one_line() {
  local what=$1 want_status=$2 pattern=$3
  [ "$STATUS" = "$want_status" ] || fail "$what: status $STATUS, not $want_status ($ERR)"
  [ -z "$OUT" ] || fail "$what: printed on standard output: $OUT"
  [ "$(wc -l <"$WORK/err")" = 1 ] || fail "$what: not one line on standard error: $ERR"
  [[ $ERR =~ $pattern ]] || fail "$what: says '$ERR'"
  echo "ok: $what: $ERR"
}

# --help speaks the settings file's language when it names one ([Options] Lang), otherwise
# the desktop's (Dutch for nl*): every stored value against every kind of locale.
for stored in 0 1 none; do
  for lang in nl_NL.UTF-8 en_US.UTF-8 C; do
    case $stored:$lang in
      1:* | none:nl_NL.UTF-8) want="Gebruik: velmora [--help | --version | BESTAND]" ;;
      *) want="Usage: velmora [--help | --version | FILE]" ;;
    esac
    rm -f "$INI"
    [ "$stored" = none ] || printf '[Options]\nLang=%s\n' "$stored" >"$INI"
    run_bare LC_ALL= LC_MESSAGES= LANG=$lang "$PROGRAM" --help
    [ "$STATUS" = 0 ] && [ -z "$ERR" ] || fail "--help (Lang=$stored, LANG=$lang): status $STATUS, $ERR"
    [[ $OUT == "$want"* ]] || fail "--help (Lang=$stored, LANG=$lang) says: $OUT"
    grep -q -- '--version' "$WORK/out" || fail "--help does not name --version"
  done
done
rm -f "$INI"
# LC_ALL before LC_MESSAGES before LANG.
run_bare LC_ALL=en_GB.UTF-8 LC_MESSAGES=nl_NL.UTF-8 LANG=nl_NL.UTF-8 "$PROGRAM" --help
[[ $OUT == "Usage: velmora"* ]] || fail "--help with LC_ALL=en_GB says: $OUT"
run_bare LC_ALL= LC_MESSAGES=nl_BE.UTF-8 LANG=en_US.UTF-8 "$PROGRAM" --help
[[ $OUT == "Gebruik: velmora"* ]] || fail "--help with LC_MESSAGES=nl_BE says: $OUT"
echo "ok: --help without a display, in the stored language or the desktop's"

run_bare "$PROGRAM" --version
[ "$STATUS" = 0 ] && [ -z "$ERR" ] || fail "--version: status $STATUS, $ERR"
[[ $OUT =~ ^velmora\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version says: $OUT"
echo "ok: --version without a display: $OUT"

run_bare LC_ALL= LC_MESSAGES= LANG=nl_NL.UTF-8 "$PROGRAM"
expect_one_line "no display" 1 '^velmora: geen beeldscherm bereikbaar'
run_bare LC_ALL= LC_MESSAGES= LANG=nl_NL.UTF-8 DISPLAY=:1999 "$PROGRAM"
expect_one_line "a display that cannot be reached" 1 '^velmora: geen beeldscherm bereikbaar'
[ ! -e "$INI" ] || fail "a start without a display wrote $INI"

# The player's stored language before the desktop's; without one, the desktop's.
printf '[Options]\nLang=0\n' >"$INI"
run_bare LC_ALL= LC_MESSAGES= LANG=nl_NL.UTF-8 "$PROGRAM"
expect_one_line "no display, in English" 1 '^velmora: no display can be reached'
run_bare LC_ALL= LC_MESSAGES= LANG=nl_NL.UTF-8 "$PROGRAM" -h
[[ $OUT == "Usage: velmora"* ]] || fail "-h in English says: $OUT"
rm -f "$INI"
run_bare LC_ALL= LC_MESSAGES= LANG=C "$PROGRAM"
expect_one_line "no display, in the desktop's English" 1 '^velmora: no display can be reached'

start_x
STATUS=0
LC_ALL= LC_MESSAGES= LANG=nl_NL.UTF-8 "$PROGRAM" --bogus >"$WORK/out" 2>"$WORK/err" || STATUS=$?
OUT=$(cat "$WORK/out")
ERR=$(cat "$WORK/err")
expect_one_line "an unknown argument" 2 "^velmora: onbekend argument '--bogus'"
STATUS=0
LC_ALL= LC_MESSAGES= LANG=nl_NL.UTF-8 "$PROGRAM" a.vlm b.vlm >"$WORK/out" 2>"$WORK/err" || STATUS=$?
OUT=$(cat "$WORK/out")
ERR=$(cat "$WORK/err")
expect_one_line "a second position file" 2 "^velmora: één standbestand tegelijk; 'b.vlm' is er één te veel"

# --- A dark desktop theme ----------------------------------------------------------------

# The contrast ratio of two colours #RRGGBB (1 to 21), by relative luminance.
contrast() {
  awk -v r1=$((16#${1:0:2})) -v g1=$((16#${1:2:2})) -v b1=$((16#${1:4:2})) \
    -v r2=$((16#${2:0:2})) -v g2=$((16#${2:2:2})) -v b2=$((16#${2:4:2})) '
    function ch(c) { v = c / 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4 }
    function lum(r, g, b) { return 0.2126 * ch(r) + 0.7152 * ch(g) + 0.0722 * ch(b) }
    BEGIN { la = lum(r1, g1, b1); lb = lum(r2, g2, b2); if (la < lb) { t = la; la = lb; lb = t }
            printf "%.1f\n", (la + 0.05) / (lb + 0.05) }'
}

# The darkest pixel of an area (x y width height) as #RRGGBB.
darkest() {
  convert "$SHOT" -crop "${3}x${4}+${1}+${2}" +repage txt:- | awk 'NR > 1 {
      split($2, c, /[(),]/); l = 0.3 * c[2] + 0.59 * c[3] + 0.11 * c[4]
      if (best == "" || l < best) { best = l; hex = substr($3, 2, 6) } }
    END { print hex }'
}

# Fails unless the darkest pixel of the area stands out from the colour behind it by the
# ratio given.
expect_contrast() {
  local what=$1 x=$2 y=$3 w=$4 h=$5 behind=$6 least=$7 ink ratio
  ink=$(darkest "$x" "$y" "$w" "$h")
  ratio=$(contrast "$ink" "$behind")
  awk -v r="$ratio" -v l="$least" 'BEGIN { exit !(r >= l) }' ||
    fail "$what: ink #$ink on #$behind, contrast $ratio below $least"
  echo "ok: $what: #$ink on #$behind, contrast $ratio"
}

printf '[Last]\nAnna=1\n' >"$INI"
export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
start_game
unset QT_QPA_PLATFORMTHEME GTK_THEME
enter_name Anna
main=$(wait_window Velmora)
locate_main "$main" 426
xdotool mousemove 0 0
shot
keep_shot desktop-dark-theme
# The theme is in force: the menu bar is dark.
menu=$(convert "$SHOT" -crop "200x10+$((CX + 340))+$((CY - 15))" +repage -colorspace gray -format '%[fx:int(mean*255)]' info:)
[ "$menu" -lt 100 ] || fail "the dark theme is not in force: the menu bar's grey is $menu"
echo "ok: the menu bar is dark (grey $menu)"

SIDE_X=$((CX + 487))
face=$(pixel $((SIDE_X + 58)) $((CY + 200)))
[ "${face^^}" = D4D0C8 ] || fail "the side bar is #$face, not #D4D0C8"
for label in "Naam 5" "the name 20" "Spel 35" "the game 50" "Jouw Score 65" "#vrij... 95" "the phase 110"; do
  y=${label##* }
  expect_contrast "side bar: ${label% *}" $((SIDE_X + 5)) $((CY + y)) 50 13 D4D0C8 7
done
expect_contrast "strip: Punten" $((CX + 29)) $((CY + 388 + 6)) 40 13 D4D0C8 7
expect_contrast "strip: Zet:" $((CX + 74)) $((CY + 388 + 6)) 22 13 D4D0C8 7
# Each glyph button, in the side bar and in the strip: the picture stands out from the
# button's own face, and that face stays as light as the panel it lies on.
for button in "Save 517 198" "Open 517 228" "Score 517 258" "Settings 517 288" "Help 517 318" \
  "Exit 517 348" "Restart 400 393" "Previous 427 393" "Next 454 393"; do
  read -r name left top <<<"$button"
  bx=$((CX + left))
  by=$((CY + top))
  button_face=$(pixel $((bx + 3)) $((by + 3)))
  expect_contrast "button $name: its picture" $((bx + 4)) $((by + 4)) 17 17 "$button_face" 3
  ratio=$(contrast "$button_face" D4D0C8)
  awk -v r="$ratio" 'BEGIN { exit !(r < 1.6) }' ||
    fail "button $name: its face #$button_face is not light beside the panel's #D4D0C8"
done
kill "$GAME_PID"
wait_exit

# --- Signals --------------------------------------------------------------------------------

# The value under the key in a section of the settings file.
ini_value() {
  awk -v s="[$1]" -v k="$2" '$0 == s { in_s = 1; next } /^\[/ { in_s = 0 }
    in_s && index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }' "$INI"
}

# Each signal to a player at the table of game 42: the file loses its last game once the
# table is dealt, so only the program's own write at the end can bring it back.
for sig in TERM INT HUP; do
  printf '[Last]\nBea=42\n' >"$INI"
  start_game
  enter_name Bea
  main=$(wait_window Velmora)
  printf '[Last]\n' >"$INI"
  pid=$GAME_PID
  kill -s "$sig" "$pid"
  STATUS=0
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid" || STATUS=$?
  GAME_PID=
  [ "$STATUS" = $((128 + $(kill -l "$sig"))) ] || fail "after SIG$sig the status is $STATUS"
  [ "$(ini_value Last Bea)" = 42 ] || { cat "$INI" >&2; fail "SIG$sig: game 42 not written for Bea"; }
  echo "ok: SIG$sig writes the last game and ends the program by the signal"
done

# SIGTERM while a modal dialog is open (the settings): the dialog ends with the program.
printf '[Last]\nBea=42\n' >"$INI"
start_game
enter_name Bea
main=$(wait_window Velmora)
locate_main "$main" 426
# shellcheck disable=SC2046
click_at $((CX + 487 + 42)) $((CY + 288 + 12))
wait_window Instellingen >/dev/null
printf '[Last]\n' >"$INI"
kill -s TERM "$GAME_PID"
wait_exit
[ "$(ini_value Last Bea)" = 42 ] || { cat "$INI" >&2; fail "SIGTERM over the settings dialog: game 42 not written"; }
echo "ok: SIGTERM over the settings dialog writes the last game"

# The end of the desktop session: the program runs under xsm, which on SIGTERM shuts the
# session down (save, then end every client).
printf '[Last]\nBea=42\n' >"$INI"
mkdir -p "$WORK/home"
printf '%s\n' "$PROGRAM" >"$WORK/home/.xsmstartup"
(cd "$RUN_DIR" && HOME=$WORK/home exec xsm >"$WORK/xsm.log" 2>&1) &
XSM_PID=$!
GAME_PID=$XSM_PID  # until the program's window tells its own
enter_name Bea
main=$(wait_window Velmora)
GAME_PID=$(xdotool getwindowpid "$main")
printf '[Last]\n' >"$INI"
kill -s TERM "$XSM_PID"
for _ in $(seq 1 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the program did not end with the session"
GAME_PID=
wait "$XSM_PID" || true
[ "$(ini_value Last Bea)" = 42 ] || { cat "$INI" "$WORK/xsm.log" >&2; fail "the end of the session: game 42 not written"; }
echo "ok: the end of the desktop session writes the last game and ends the program"

# A signal while the name dialog asks: the program ends, no main window opens.
rm -f "$INI"
start_game
id=$(wait_window "Velmora...")
kill -s TERM "$GAME_PID"
wait_exit
[ ! -s "$INI" ] || ! grep -q '^\[Last\]' "$INI" || fail "a signal at the name dialog wrote a last game"
echo "ok: SIGTERM at the name dialog ends the program"
finish
