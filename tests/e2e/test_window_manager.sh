#!/usr/bin/env bash
# What a desktop's window manager and task bar get from the program: the dialogs' caption
# buttons, the caption of a message before the main window exists, the name box that a
# returning player types over, the window's icon and icon name, and captions shown whole.
source "$(dirname "$0")/lib.sh"

# The Motif hints of a window: the functions and decorations it asks for.
MWM_FUNC_MINIMIZE=8
MWM_FUNC_MAXIMIZE=16
MWM_DECOR_MINIMIZE=32
MWM_DECOR_MAXIMIZE=64

# A dialog of fixed size asks for no minimise or maximise button, and the window manager
# offers it no maximise action.
expect_close_box_only() {
  local what=$1 id=$2 hints functions decorations actions
  hints=$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //')
  IFS=', ' read -r _ functions decorations _ <<<"$hints"
  [ -n "$decorations" ] || fail "$what: no window-manager hints ($hints)"
  (( (functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE)) == 0 )) ||
    fail "$what: asks for minimise or maximise ($hints)"
  (( (decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE)) == 0 )) ||
    fail "$what: asks for minimise or maximise buttons ($hints)"
  actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
  grep -q MAXIMIZE <<<"$actions" && fail "$what: can be maximised ($actions)"
  grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "$what: cannot be closed ($actions)"
  echo "ok: $what has a close box only"
}

# The text of a string property of a window.
wm_text() {
  xprop -id "$1" "$2" | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'
}

start_x
printf '[Options]\nLang=0\n[Names]\nnum=1\nName1=Anna\nLast=Anna\n[Last]\nAnna=1\nBob=1\n' >"$INI"
start_game

# The name dialog offers the last name, selected: typing replaces it. A name the file cannot
# store is refused in a message captioned with the application's title, as every message is.
name=$(wait_window "Velmora...")
expect_close_box_only "the name dialog" "$name"
xdotool windowfocus --sync "$name" 2>/dev/null || true
sleep 0.3
xdotool type --delay 30 "Piet=1"
xdotool key Return
refusal=$(wait_window "Velmora Version 2.1")
# The search ignores letter case; the caption must be the title as it is spelt.
got=$(wm_text "$refusal" _NET_WM_NAME)
[ "$got" = "Velmora Version 2.1" ] || fail "the message's caption: '$got'"
echo "ok: the message is captioned Velmora Version 2.1"
shot
keep_shot refused-name
xdotool windowfocus --sync "$refusal" 2>/dev/null || true
xdotool key Return
wait_gone "$refusal"
xdotool windowfocus --sync "$name" 2>/dev/null || true
sleep 0.3
xdotool type --delay 30 "Bob"
xdotool key Return
wait_gone "$name"

main=$(wait_window Velmora)
locate_main "$main" 426
side() { echo $((CX + 487 + 42)) $((CY + $1 + 12)); }  # a side-bar button by its top

# The task bar's name for the window is the application's title; the caption stays.
[ "$(wm_text "$main" _NET_WM_NAME)" = "Velmora" ] || fail "caption: $(wm_text "$main" _NET_WM_NAME)"
got=$(wm_text "$main" _NET_WM_ICON_NAME)
[ "$got" = "Velmora Version 2.1" ] || fail "icon name: '$got'"
echo "ok: the icon name is the application's title"

# The window's icon is the project's: a white card with a black spade in its middle.
read -r -a icon <<<"$(xprop -id "$main" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/,/ /g')"
[ "${#icon[@]}" -gt 2 ] || fail "the window has no icon"
w=${icon[0]}
h=${icon[1]}
centre=${icon[$((2 + (h / 2) * w + w / 2))]}
top=${icon[$((2 + (h / 8) * w + w / 2))]}
dark=$(( (centre & 0xff) + ((centre >> 8) & 0xff) + ((centre >> 16) & 0xff) ))
light=$(( (top & 0xff) + ((top >> 8) & 0xff) + ((top >> 16) & 0xff) ))
(( dark < 240 && light > 600 )) || fail "the icon is not the project's (centre $centre, top $top)"
echo "ok: the window shows the project's icon"

# Small cards in English: the strip's "Move:" shows whole, its colon included.
shot
keep_shot window-manager-small-en
expect_text "the colon of 'Move:'" $((CX + 98)) $((CY + 388 + 6)) 5 13

# The dialogs of the side bar, each left with Esc.
for dialog in "228 Game choice" "258 Score list" "288 Settings"; do
  read -r top what <<<"$dialog"
  # shellcheck disable=SC2046
  click_at $(side "$top")
  for _ in $(seq 1 50); do
    id=$(xdotool getactivewindow 2>/dev/null || true)
    [ -n "$id" ] && [ "$id" != "$main" ] && break
    sleep 0.1
  done
  [ -n "$id" ] && [ "$id" != "$main" ] || fail "the $what dialog did not open"
  expect_close_box_only "the $what dialog" "$id"
  xdotool key Escape
  wait_gone "$id"
done

# Closed by the window manager, as by the caption's close box.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key alt+F4
wait_exit
ini_has "Name2=Bob"
ini_has "Last=Bob"
finish
