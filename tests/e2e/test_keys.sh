#!/usr/bin/env bash
# Play by keys in a real X server: the cursor moved with the arrows, the aces and a move made
# with Space and Enter, the move taken back with Ctrl+Z and made again with Ctrl+Y and
# Ctrl+Shift+Z, the cursor's frame on the table. Checked by screenshot pixels.
source "$(dirname "$0")/lib.sh"

start_x
printf '[Last]\nAnna=1\n' >"$INI"
start_as_anna
xdotool windowfocus --sync "$main" 2>/dev/null || true
sleep 0.3
keys() {
  xdotool key --delay 40 "$@"
  sleep 0.2
}

# The cursor starts on the first place; the aces of game 1 lie at 7,4 (diamonds) and 8,4
# (clubs).
keys Right Right Right Right Right Right Right Down Down Down Down space
keys Right Return
keys Down  # off the places looked at below
shot
expect_card "a free empty place" 0 1 FFFF00

# The Two of clubs from 0,0 to the head of the clubs row, 0,1: in place, silver.
keys Up Up Up Up Up Left Left Left Left Left Left Left Left space
keys Right
shot
expect_card "the selection" 0 0 00FFFF
keys Left Down space
keys Right
shot
keep_shot keys-moved
expect_card "the Two in its final place" 0 1 C0C0C0
expect_card "the place it left" 0 0 FFFF00

keys ctrl+z
shot
keep_shot keys-undone
expect_card "taken back: the empty place again" 0 1 FFFF00
expect_card "taken back: the Two where it was" 0 0 FFFFFF

keys ctrl+y
shot
expect_card "made again" 0 1 C0C0C0
expect_card "made again: the place it left" 0 0 FFFF00
keys ctrl+z ctrl+shift+z
shot
expect_card "made again by the other key" 0 1 C0C0C0

# The frame around the place under the cursor (1,1): black at the panel's edge, white
# inside it, the panel's own colour in the middle.
left=$((CX + 42 + 34 * 1))
middle=$((CY + 4 + 48 * 1 + 22))
expect_pixel "the cursor's outer ring" "$left" "$middle" 000000
expect_pixel "the cursor's inner ring" $((left + 2)) "$middle" FFFFFF
expect_pixel "the cursor's place" $((left + 15)) $((CY + 4 + 48 * 1 + 3)) FFFFFF

# F1 opens the help view.
keys F1
shot
keep_shot keys-help
expect_text "the help text" $((CX + 20)) $((CY + 20)) 200 40
echo "test_keys: all checks passed"
