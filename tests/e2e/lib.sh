# Shared steps of the real-window tests: a private X server, the built program started with
# a fresh configuration folder and working directory, xdotool for the mouse and keyboard,
# ImageMagick for screenshots and pixel colours.
set -euo pipefail

PROGRAM=$(readlink -f "${1:?usage: $0 path/to/velmora}")
E2E_NAME=$(basename "$0" .sh)
WORK=$(mktemp -d "/tmp/velmora-$E2E_NAME.XXXXXX")
ARTIFACTS=${VELMORA_E2E_ARTIFACTS:-$(dirname "$PROGRAM")/e2e-artifacts}
mkdir -p "$ARTIFACTS"
export XDG_CONFIG_HOME=$WORK/config
export XDG_RUNTIME_DIR=$WORK/runtime
# The window manager keeps its log and sessions below the cache folder, programs their data
# below the data folder: folders of this test's own, as other tests run at the same time.
export XDG_CACHE_HOME=$WORK/cache XDG_DATA_HOME=$WORK/data
mkdir -p "$XDG_CONFIG_HOME/velmora" "$WORK/run" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
INI=$XDG_CONFIG_HOME/velmora/Velmora.ini
RUN_DIR=$WORK/run
XVFB_PID=
WM_PID=
GAME_PID=
BUS_PID=
FAILED=0
SHOT=$WORK/shot.png

# At the exit, with the script's status as $1 (a trap of a test's own passes it on): a status
# other than 0 without fail() is a command that failed under set -e; its folder is kept too.
cleanup() {
  local status=${1:-$?}
  if [ "$status" != 0 ] && [ "$FAILED" = 0 ]; then
    FAILED=1
    echo "FAIL ($E2E_NAME): a command failed (status $status)" >&2
  fi
  [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null || true
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  if [ "$FAILED" = 0 ]; then rm -rf "$WORK"; else echo "work folder kept: $WORK" >&2; fi
}
trap cleanup EXIT

fail() {
  FAILED=1
  echo "FAIL ($E2E_NAME): $*" >&2
  if [ -f "$SHOT" ]; then
    cp "$SHOT" "$ARTIFACTS/$E2E_NAME-failure.png"
    echo "screenshot saved: $ARTIFACTS/$E2E_NAME-failure.png" >&2
  fi
  [ -f "$WORK/stderr" ] && sed 's/^/program: /' "$WORK/stderr" >&2
  exit 1
}

# A private X server on a display number the server itself finds free: it skips numbers whose
# lock file or socket is taken, the abstract sockets of servers in other containers included,
# so the program never lands on another session's display. -noreset: an X server starts over
# when its last client leaves, and a client that comes meanwhile can be refused; the check that
# it answers is such a last client, and the window manager that follows it was once refused.
start_x() {
  local number=
  # The file exists before the server starts: the shell that starts it in the background
  # may open it later than the loop below first reads it.
  : >"$WORK/display"
  Xvfb -displayfd 3 -noreset -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    number=$(sed -n '1{/^[0-9][0-9]*$/p}' "$WORK/display")
    [ -n "$number" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || fail "no X server could be started: $(cat "$WORK/xvfb.log")"
    sleep 0.1
  done
  [ -n "$number" ] || fail "the X server told no display number: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$number"
  xdpyinfo >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"
  start_wm
}

# The accessibility bus on the private X server, and Qt's accessibility always on, for the
# tests that read the window as a screen reader does. After start_x: started before it, the
# bus launcher would mark the display of the desktop the suite runs in.
start_accessibility() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  BUS_PID=$!
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# A window manager, as on a desktop: it frames the windows, gives them the focus and reads
# their hints (caption buttons, icon, icon name). One that ends at its start (refused by a
# server still busy) is started again, twice at most.
start_wm() {
  local attempt
  for attempt in 1 2 3; do
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 1 300); do
      [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && return 0
      kill -0 "$WM_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$WM_PID" 2>/dev/null &&
      fail "the window manager did not start on $DISPLAY: $(cat "$WORK/openbox.log")"
    wait "$WM_PID" 2>/dev/null || true
    WM_PID=
    echo "note: the window manager ended at its start (attempt $attempt): $(cat "$WORK/openbox.log")" >&2
    sleep 0.5
  done
  fail "the window manager ended at its start on $DISPLAY three times"
}

# Starts the program in $RUN_DIR, with the arguments given.
start_game() {
  (cd "$RUN_DIR" && exec "$PROGRAM" "$@" >"$WORK/stdout" 2>"$WORK/stderr") &
  GAME_PID=$!
}

# Waits for a visible window whose title is exactly $1 and prints its id.
wait_window() {
  local title=$1 id
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended while waiting for '$title'"
    sleep 0.1
  done
  fail "no window '$title' appeared"
}

# The message after a position is opened or pasted (the game counts nothing): read, then
# closed with Return.
close_message() {
  local box
  box=$(wait_window "Velmora Version 2.1")
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
  wait_gone "$box"
}

wait_gone() {
  local id=$1
  for _ in $(seq 1 100); do
    xdotool getwindowname "$id" >/dev/null 2>&1 || return 0
    xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.1
  done
  fail "window $id did not close"
}

wait_exit() {
  for _ in $(seq 1 100); do
    kill -0 "$GAME_PID" 2>/dev/null || { wait "$GAME_PID" || true; GAME_PID=; return 0; }
    sleep 0.1
  done
  fail "the program did not end"
}

# Answers the name dialog with a name and Enter.
enter_name() {
  local id
  id=$(wait_window "Velmora...")
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  sleep 0.3
  xdotool key --window "$id" ctrl+a BackSpace
  xdotool type --delay 30 "$1"
  xdotool key Return
  wait_gone "$id"
}

# Starts the game on the settings file already written, confirms Anna in the name dialog and
# finds the main window at its standard size: sets main, WX, WY, CX and CY.
start_as_anna() {
  start_game
  enter_name Anna
  main=$(wait_window Velmora)
  locate_main "$main" 426
}

# Sets WX, WY (the window) and CX, CY (its client area, below the menu bar) for the main
# window whose client area is $2 pixels high.
locate_main() {
  local id=$1 client_height=$2 info X Y HEIGHT last=
  # xwininfo gives the window's own place on the screen; under a window manager that frames
  # the window, xdotool's geometry counts the frame in. After a change of card size the
  # window manager may still be resizing the window: wait until it is as tall as its new
  # client area and holds still.
  for _ in $(seq 1 50); do
    info=$(xwininfo -id "$id")
    X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
    [ "$HEIGHT" -gt "$client_height" ] && [ "$last" = "$X $Y $HEIGHT" ] && break
    last="$X $Y $HEIGHT"
    sleep 0.1
  done
  WX=$X; WY=$Y
  CX=$X; CY=$((Y + HEIGHT - client_height))
}

shot() {
  sleep 0.4
  import -window root "$SHOT"
}

keep_shot() { cp "$SHOT" "$ARTIFACTS/$1.png"; }

pixel() {
  convert "$SHOT" -format '%[hex:p{'"$1,$2"'}]' info: | cut -c1-6
}

expect_pixel() {
  local what=$1 x=$2 y=$3 want=$4 got
  got=$(pixel "$x" "$y")
  [ "${got^^}" = "${want^^}" ] || fail "$what at ($x,$y): expected #$want, found #$got"
  echo "ok: $what #$want"
}

# Pixel coordinates inside card panel (col,row), near its lower right corner where no text
# lies, for small (0) or large (1) cards.
card_point() {
  local col=$1 row=$2 large=${3:-0}
  if [ "$large" = 1 ]; then
    echo "$((CX + 51 + 46 * col + 36)) $((CY + 5 + 57 * row + 48))"
  else
    echo "$((CX + 42 + 34 * col + 26)) $((CY + 4 + 48 * row + 41))"
  fi
}

# The centre of card panel (col,row), for clicks.
card_centre() {
  local col=$1 row=$2 large=${3:-0}
  if [ "$large" = 1 ]; then
    echo "$((CX + 51 + 46 * col + 20)) $((CY + 5 + 57 * row + 26))"
  else
    echo "$((CX + 42 + 34 * col + 15)) $((CY + 4 + 48 * row + 22))"
  fi
}

click_at() {
  local x=$1 y=$2 button=${3:-1} px py
  # mousemove --sync waits for the pointer to leave where it stands: with the pointer on the
  # spot already, it waits some 15 seconds before it gives up. Click there at once instead.
  read -r px py _ <<<"$(xdotool getmouselocation | sed 's/[a-z]*://g')"
  if [ "$px $py" = "$x $y" ]; then
    xdotool click "$button"
  else
    xdotool mousemove --sync "$x" "$y" click "$button"
  fi
  sleep 0.15
}

# Presses the left button at ($1,$2) and moves the pointer in $5 steps (8 unless told) to
# ($3,$4), the button held, as a hand drags.
press_and_move() {
  local x0=$1 y0=$2 x1=$3 y1=$4 steps=${5:-8} px py i
  read -r px py _ <<<"$(xdotool getmouselocation | sed 's/[a-z]*://g')"
  [ "$px $py" = "$x0 $y0" ] || xdotool mousemove --sync "$x0" "$y0"
  xdotool mousedown 1
  sleep 0.1
  for i in $(seq 1 "$steps"); do
    xdotool mousemove $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
    sleep 0.03
  done
  sleep 0.1
}

release_button() {
  xdotool mouseup 1
  sleep 0.15
}

# Drags card panel ($1,$2) to card panel ($3,$4), centre to centre, for small (0) or large (1)
# cards.
drag_card() {
  local large=${5:-0}
  # shellcheck disable=SC2046
  press_and_move $(card_centre "$1" "$2" "$large") $(card_centre "$3" "$4" "$large")
  release_button
}

click_card() {
  # shellcheck disable=SC2046
  click_at $(card_centre "$1" "$2" "${4:-0}") "${3:-1}"
}

# Game 1's aces chosen and the Two of clubs put at the head of its row: a game in progress.
play_two_of_clubs() {
  click_card 7 4
  click_card 8 4
  click_card 0 0
  click_card 0 1
}

expect_card() {
  local what=$1 col=$2 row=$3 want=$4 large=${5:-0}
  # shellcheck disable=SC2046
  expect_pixel "$what (card $col,$row)" $(card_point "$col" "$row" "$large") "$want"
}

# Fails unless the area (x y width height) holds dark pixels, such as a text's.
expect_text() {
  local what=$1 x=$2 y=$3 w=$4 h=$5 darkest
  darkest=$(convert "$SHOT" -crop "${w}x${h}+${x}+${y}" +repage -colorspace gray -format '%[fx:int(minima*255)]' info:)
  [ "$darkest" -lt 100 ] || fail "$what: no text in ${w}x${h}+${x}+${y} (darkest grey $darkest)"
  echo "ok: $what shows text"
}

ini_has() {
  grep -qxF -- "$1" "$INI" || { cat "$INI" >&2; fail "Velmora.ini lacks the line '$1'"; }
  echo "ok: Velmora.ini has $1"
}

# The window made larger than the standard size: the layout of the client area ($BASE_W by $BASE_H
# at the standard size for the card size) scales by one factor, centred.
# A length of the layout at scale $1.
sc() { awk -v s="$1" -v v="$2" 'BEGIN { printf "%d", (v * s >= 0) ? int(v * s + 0.5) : -int(-v * s + 0.5) }'; }

# The scale and the client area's place for the window $1 (its menu bar $MENU high): the
# largest scale that fits, the layout centred. Sets S, CX, CY.
locate_scaled() {
  local id=$1 info X Y W H cw ch
  info=$(xwininfo -id "$id")
  X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  W=$(sed -n 's/^ *Width: *//p' <<<"$info")
  H=$(sed -n 's/^ *Height: *//p' <<<"$info")
  WIN_W=$W WIN_H=$H
  S=$(awk -v w="$W" -v h="$((H - MENU))" -v bw="$BASE_W" -v bh="$BASE_H" \
    'BEGIN { s = w / bw; if (h / bh < s) s = h / bh; printf "%.10f", s }')
  cw=$(sc "$S" "$BASE_W")
  ch=$(sc "$S" "$BASE_H")
  CX=$((X + (W - cw) / 2))
  CY=$((Y + MENU + (H - MENU - ch) / 2))
}

# Waits until the window's size holds still and differs from "$2".
wait_resized() {
  local id=$1 before=$2 now last=
  for _ in $(seq 1 50); do
    now=$(xwininfo -id "$id" | sed -n 's/^ *\(Width\|Height\): *//p' | tr '\n' x)
    [ "$now" != "$before" ] && [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.1
  done
  fail "the window did not change its size from $before"
}
size_of() { xwininfo -id "$1" | sed -n 's/^ *\(Width\|Height\): *//p' | tr '\n' x; }

# Game 1 as dealt: the places of its eight aces (column,row), yellow; every other card white.
GAME1_ACES=" 0,1 3,1 8,1 7,4 8,4 4,6 9,6 10,7 "

# Every card panel and every ace panel of game 1 as dealt, small cards, at scale $S, read in one pass over the screenshot:
# near the panel's lower right corner, where no text lies.
check_table() {
  local what=$1 format= points=() col row x y i=0 got want size
  size=$(identify -format '%w %h' "$SHOT")
  for row in $(seq 0 7); do
    for col in $(seq 0 12); do
      x=$((CX + $(sc "$S" $((42 + 34 * col + 26)))))
      y=$((CY + $(sc "$S" $((4 + 48 * row + 41)))))
      format+="%[hex:p{$x,$y}] "
      points+=("card $col,$row")
    done
    x=$((CX + $(sc "$S" $((8 + 26)))))
    y=$((CY + $(sc "$S" $((4 + 48 * row + 41)))))
    (( y < ${size#* } && CX + $(sc "$S" 480) < ${size% *} )) || fail "$what: row $row lies off the screen"
    format+="%[hex:p{$x,$y}] "
    points+=("ace column $row")
  done
  read -r -a got <<<"$(convert "$SHOT" -format "$format" info:)"
  for i in "${!points[@]}"; do
    case ${points[$i]} in
      ace*) want=C0C0C0 ;;
      card*) [[ $GAME1_ACES == *" ${points[$i]#card } "* ]] && want=FFFF00 || want=FFFFFF ;;
    esac
    [ "${got[$i]:0:6}" = "$want" ] || fail "$what: ${points[$i]} is #${got[$i]:0:6}, expected #$want"
  done
  echo "ok: $what: all 104 cards and the ace column in their colours at scale $S"
}

# The centre of card panel (col,row) of small cards at scale $S, for clicks.
card_centre_scaled() {
  echo "$((CX + $(sc "$S" $((42 + 34 * $1 + 15))))) $((CY + $(sc "$S" $((4 + 48 * $2 + 22)))))"
}

# The whole client area of the window at small cards as $WORK/$1.png: table, strip and side
# bar.
table_shot() {
  # The pointer off the window, so that no button shows it (mousemove --sync would wait
  # long for a pointer that stands there already).
  xdotool mousemove 2 2
  shot
  convert "$SHOT" -crop "$((487 + 63))x426+${CX}+${CY}" +repage "$WORK/$1.png"
}

# Fails unless the tables $WORK/$1.png and $WORK/$2.png are the same pixel for pixel ($3 says
# what was compared).
same_table() {
  local diff
  diff=$(compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true)
  [ "$diff" = 0 ] || { cp "$WORK/$1.png" "$WORK/$2.png" "$ARTIFACTS/"; fail "$3: $diff pixels differ ($1 against $2)"; }
  echo "ok: $3, pixel for pixel"
}

# Clicks the aces and the first $2 moves of the answer in file $1.
play_answer() {
  local answer=$1 count=$2 from to
  while read -r place; do
    click_card "${place%,*}" "${place#*,}"
  done < <(grep -m1 'aces:' "$answer" | grep -o '[0-9]*,[0-9]*')
  while read -r from _ to; do
    click_card "${from%,*}" "${from#*,}"
    click_card "${to%,*}" "${to#*,}"
  done < <(grep -o '[0-9]*,[0-9]* -> [0-9]*,[0-9]*' "$answer" | head -n "$count")
}

# Answers the file dialog titled $1 (Qt's own, as on a desktop without a platform theme) by
# typing the name $2 over the one it proposes, and Enter.
answer_file_dialog() {
  local id
  id=$(wait_window "$1")
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  sleep 0.5
  xdotool key ctrl+a BackSpace
  xdotool type --delay 30 "$2"
  xdotool key Return
  wait_gone "$id"
}

finish() {
  echo "$E2E_NAME: passed"
}
