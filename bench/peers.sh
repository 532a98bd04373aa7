#!/usr/bin/env bash
# Velmora side by side with the patience programs of the desktops, KPatience and AisleRiot,
# each measured only when it is installed (otherwise a line says it is skipped). Velmora runs
# in the text look and with the deck svg-standard (when that deck is installed). One X server
# (Xvfb 1920x1080x24) with openbox, a session bus for them all; each run starts one program
# with fresh configuration, data and cache folders, the programs taken in turn, round after
# round. Peers start on Klondike: KPatience `--gametype klondike`, AisleRiot
# `--variation klondike`.
# Printed, as medians over the runs:
#   first window   launch to the first window mapped (openbox's frame of it, as the map event
#                  on the root window tells). Velmora's first window is its name dialog, the
#                  peers' their table; "main window" is Velmora's table after the dialog is
#                  answered at once with Enter (for the peers the same as the first window).
#   peak memory    VmHWM of the process after the click below and a second of rest.
#   click          a left click (xdotool) to the first change of the window's pixels: on an
#                  ace in Velmora (it goes to the ace column), on the stock in the peers
#                  (a card is turned), the pointer moved there before. The window at its
#                  first size. The time counts from the start of xdotool; the time that
#                  xdotool takes to start and move the pointer is printed as a floor.
#   resize         in a run of its own: xdotool windowsize to 1920x1080 to the last change of
#                  the screen before it held still for half a second.
# Pixels are read by bench/peers/screenwatch.cpp through shared memory, many times a second.
# It is a benchmark, not a test: nothing here passes or fails on a figure.
#
# Usage: bench/peers.sh [RUNS]     (5 runs of each program unless told)
# KEEP_WORK=1 keeps the work folder in /tmp.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
[[ $RUNS =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }
for tool in cmake Xvfb xdpyinfo xev xdotool xwininfo openbox dbus-daemon import stdbuf; do
  command -v "$tool" >/dev/null || { echo "$tool is missing; run tools/install-deps" >&2; exit 1; }
done

WORK=$(mktemp -d /tmp/velmora-peers.XXXXXX)
XVFB_PID=
WM_PID=
BUS_PID=
XEV_PID=
READER_PID=
PROGRAM_PID=
cleanup() {
  stop_program
  local pid
  for pid in $READER_PID $XEV_PID $WM_PID $BUS_PID $XVFB_PID; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT

die() {
  echo "peers.sh: $*" >&2
  exit 1
}
source "$ROOT/bench/window-lib.sh"

# --- The programs -------------------------------------------------------------------------

echo "Building the release program and the screen watcher..." >&2
build_release_velmora
WATCH=$WORK/screenwatch
"$(cache_value CMAKE_CXX_COMPILER)" -std=c++20 -O2 -o "$WATCH" "$ROOT/bench/peers/screenwatch.cpp" \
  -lX11 -lXext >"$WORK/watch.log" 2>&1 || { cat "$WORK/watch.log" >&2; die "the screen watcher did not build"; }

# Name, then the command line; Velmora's names start with "velmora".
PROGRAMS=("velmora-text")
if [ -f /usr/share/carddecks/svg-standard/index.desktop ]; then
  PROGRAMS+=("velmora-svg-standard")
else
  echo "velmora-svg-standard: skipped, the deck svg-standard is not installed" >&2
fi
KPAT=$(command -v kpat || command -v /usr/games/kpat || true)
SOL=$(command -v sol || command -v /usr/games/sol || true)
if [ -n "$KPAT" ]; then PROGRAMS+=("kpatience"); else echo "kpatience: skipped, not installed" >&2; fi
if [ -n "$SOL" ]; then PROGRAMS+=("aisleriot"); else echo "aisleriot: skipped, not installed" >&2; fi

# --- The X server, the window manager, the bus and the map events -------------------------

: >"$WORK/display"
Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 1 100); do
  number=$(sed -n '1{/^[0-9][0-9]*$/p}' "$WORK/display")
  [ -n "$number" ] && break
  kill -0 "$XVFB_PID" 2>/dev/null || die "no X server could be started"
  sleep 0.1
done
[ -n "$number" ] || die "the X server told no display number"
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
xdpyinfo >/dev/null 2>&1 || die "the X server on $DISPLAY does not answer"
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# KPatience ends at its start without a session bus.
dbus-daemon --session --nofork --print-address=4 4>"$WORK/bus" >/dev/null 2>&1 &
BUS_PID=$!
for _ in $(seq 1 50); do [ -s "$WORK/bus" ] && break; sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
export DBUS_SESSION_BUS_ADDRESS
export XDG_CACHE_HOME=$WORK/wm-cache
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
for _ in $(seq 1 300); do
  [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && break
  sleep 0.1
done

# Every frame that openbox maps on the root window is stamped with the time it appeared.
watch_maps

# Waits up to $2 seconds for a top-level window mapped after line $1 of the event log and
# prints the log line and the time it was mapped.
wait_map() {
  local from=$1 deadline=$((SECONDS + $2)) found
  while [ "$SECONDS" -lt "$deadline" ]; do
    found=$(awk -v from="$from" '
      NR > from && previous ~ / MapNotify event/ && / override NO/ { print NR, stamp; exit }
      { previous = $0; stamp = $1 }' "$EVENTS")
    if [ -n "$found" ]; then echo "$found"; return 0; fi
    kill -0 "$PROGRAM_PID" 2>/dev/null || return 1
    sleep 0.005
  done
  return 1
}

stop_program() {
  [ -n "$PROGRAM_PID" ] || return 0
  kill "$PROGRAM_PID" 2>/dev/null || true
  wait "$PROGRAM_PID" 2>/dev/null || true
  PROGRAM_PID=
}

# The visible window of the program, waited for up to 5 seconds.
find_window() {
  local name=$1 id
  for _ in $(seq 1 100); do
    if [[ $name == velmora* ]]; then
      id=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1 || true)
    else
      id=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | head -n 1 || true)
    fi
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

# Where to click in window $2 of program $1, relative to the window: Velmora's first ace
# (the first pixel of the aces' yellow, a little inside), the peers' stock.
click_target() {
  case $1 in
    velmora*)
      import -window "$2" "$WORK/window.png"
      convert "$WORK/window.png" -depth 8 txt:- |
        awk -F'[,: ]+' '!found && /#FFFF00/ { print $1 + 8, $2 + 8; found = 1 } END { exit !found }'
      ;;
    kpatience) echo 266 161 ;;
    aisleriot) echo 56 146 ;;
  esac
}

# One run of program $1, of kind $2 (click or resize); appends the figures to $WORK/$1.$2:
# click: "first window ms, main window ms, click ms, peak KiB, xdotool's own ms"; resize:
# "resize ms".
run_once() {
  local name=$1 kind=$2 dir from start n first_at main_at id geometry ended x y w h target
  dir=$(mktemp -d "$WORK/run.XXXXXX")
  mkdir -p "$dir/config/velmora" "$dir/data" "$dir/cache"
  [ "$name" = velmora-svg-standard ] &&
    printf '[Options]\nDeck=svg-standard\n' >"$dir/config/velmora/Velmora.ini"
  local command
  case $name in
    velmora*) command=("$VELMORA") ;;
    kpatience) command=("$KPAT" --gametype klondike) ;;
    aisleriot) command=("$SOL" --variation klondike) ;;
  esac
  from=$(wc -l <"$EVENTS")
  start=$EPOCHREALTIME
  (cd "$dir" && XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data XDG_CACHE_HOME=$dir/cache \
    exec "${command[@]}" >"$dir/output" 2>&1) &
  PROGRAM_PID=$!
  read -r n first_at < <(wait_map "$from" 30) ||
    { cat "$dir/output" >&2; die "$name showed no window"; }
  main_at=$first_at
  if [[ $name == velmora* ]]; then
    id=$(xdotool search --sync --onlyvisible --name '^Velmora\.\.\.$' | head -n 1)
    xdotool windowfocus --sync "$id" keydown --window "$id" Return keyup Return
    if ! read -r n main_at < <(wait_map "$n" 5); then
      stop_program
      rm -rf "$dir"
      return 1
    fi
  fi
  id=$(find_window "$name") || { stop_program; rm -rf "$dir"; return 1; }
  # The table painted and the program at rest (KPatience's solver has told its verdict).
  sleep 2
  eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/ { print "x=" $NF }
    /Absolute upper-left Y/ { print "y=" $NF } /Width:/ { print "w=" $NF }
    /Height:/ { print "h=" $NF }')"
  if [ "$kind" = click ]; then
    target=$(click_target "$name" "$id") || { stop_program; rm -rf "$dir"; return 1; }
    # The pointer first, so that a hover has shown before the click; the time the move
    # takes xdotool to make is a floor under the click's figure.
    read -r _ _ ended < <("$WATCH" "$x" "$y" "$w" "$h" 0 300 -- \
      xdotool mousemove --window "$id" $target)
    sleep 0.5
    read -r geometry _ < <("$WATCH" "$x" "$y" "$w" "$h" 0 3000 -- xdotool click 1)
    sleep 1
    local peak
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$PROGRAM_PID/status")
    [ "$geometry" != - ] || { stop_program; rm -rf "$dir"; return 1; }
    awk -v s="$start" -v f="$first_at" -v m="$main_at" -v c="$geometry" -v p="$peak" -v e="$ended" \
      'BEGIN { printf "%.1f %.1f %.2f %d %.2f\n", (f - s) * 1000, (m - s) * 1000, c, p, e }' \
      >>"$WORK/$name.click"
  else
    read -r _ geometry _ < <("$WATCH" 0 0 1920 1080 500 10000 -- xdotool windowsize "$id" 1920 1080)
    [ "$geometry" != - ] || { stop_program; rm -rf "$dir"; return 1; }
    echo "$geometry" >>"$WORK/$name.resize"
  fi
  stop_program
  rm -rf "$dir"
}

MISSED=0
run() {
  local tries=0
  until run_once "$@"; do
    MISSED=$((MISSED + 1))
    tries=$((tries + 1))
    [ "$tries" -lt 3 ] || die "$1 failed its $2 run three times"
  done
}

echo "Measuring $RUNS runs of each (${PROGRAMS[*]}), in turn, after one run of each to warm up..." >&2
for name in "${PROGRAMS[@]}"; do run "$name" click; done
for name in "${PROGRAMS[@]}"; do rm -f "$WORK/$name.click"; done
for _ in $(seq 1 "$RUNS"); do
  for name in "${PROGRAMS[@]}"; do run "$name" click; done
  for name in "${PROGRAMS[@]}"; do run "$name" resize; done
done

# Median of column $2 of file $1.
median() {
  cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 }
    END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo
echo "Velmora and its peers: medians of $RUNS runs, Xvfb 1920x1080x24 with openbox, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-22s %13s %12s %12s %10s %12s\n' "" "first window" "main window" "peak memory" click "resize"
for name in "${PROGRAMS[@]}"; do
  printf '%-22s %10.1f ms %9.1f ms %8.1f MiB %7.2f ms %9.1f ms\n' "$name" \
    "$(median "$WORK/$name.click" 1)" "$(median "$WORK/$name.click" 2)" \
    "$(awk -v k="$(median "$WORK/$name.click" 4)" 'BEGIN { print k / 1024 }')" \
    "$(median "$WORK/$name.click" 3)" "$(median "$WORK/$name.resize" 1)"
done
echo "(Velmora's first window is its name dialog, its main window the table after Enter)"
echo "(click: xdotool took $(cat "$WORK"/*.click | sort -n -k5 | awk '{ v[NR] = $5 }
  END { print v[int((NR + 1) / 2)] }') ms to start and move the pointer, the median over all runs)"
[ "$MISSED" = 0 ] || echo "($MISSED runs repeated)"
