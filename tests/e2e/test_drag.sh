#!/usr/bin/env bash
# Moves by drag and drop in a real X server, the mouse driven by xdotool (the button
# pressed, the pointer moved in steps, the button let go): a drag to an empty place makes the
# move that the two clicks make; a drag let go on a card, or ended by Esc, leaves the table as
# it was; a press that moves less than the drag distance is a click; while the card is
# dragged its panel follows the pointer. Checked by screenshot pixels.
source "$(dirname "$0")/lib.sh"

start_x
printf '[Last]\nAnna=1\n' >"$INI"
start_as_anna

# Game 1 with diamonds first, clubs second (as test_play).
click_card 7 4
click_card 8 4

# The Two of clubs dragged to the head of the clubs row; halfway there, the copy of its
# panel (selected, so aqua) is under the pointer, and its place on the table is selected.
read -r x0 y0 <<<"$(card_centre 0 0)"
read -r x1 y1 <<<"$(card_centre 0 1)"
press_and_move "$x0" "$y0" $((x0 + 9)) $(((y0 + y1) / 2))
shot
keep_shot drag-halfway
expect_pixel "the dragged copy under the pointer" $((x0 + 9 + 11)) $(((y0 + y1) / 2 + 19)) 00FFFF
expect_pixel "the dragged copy's other corner" $((x0 + 9 - 13)) $(((y0 + y1) / 2 - 19)) 00FFFF
# shellcheck disable=SC2046
xdotool mousemove "$x1" "$y1"
sleep 0.1
release_button
shot
expect_card "the Two of clubs moved, in its final place" 0 1 C0C0C0
expect_card "the place it left" 0 0 FFFF00

# The Four of diamonds let go on a card (the Three of spades): nothing moves and nothing
# stays selected.
drag_card 9 5 2 1
shot
expect_card "the Four of diamonds, not moved" 9 5 FFFFFF
expect_card "the empty place it fits" 7 4 FFFF00
expect_card "the card it was let go on" 2 1 FFFFFF

# Let go on an empty place it does not fit: refused as the second click refuses it, that
# place becomes the selection (a yellow place, marked teal). Esc ends the selection.
drag_card 9 5 3 1
shot
expect_card "the empty place it does not fit, selected" 3 1 008080
expect_card "the Four of diamonds, not moved nor selected" 9 5 FFFFFF
xdotool key Escape
sleep 0.15

# Esc while it is dragged over the empty place: the drag ends, letting go there does nothing.
# shellcheck disable=SC2046
press_and_move $(card_centre 9 5) $(card_centre 7 4)
xdotool key Escape
sleep 0.15
# shellcheck disable=SC2046
xdotool mousemove $(card_centre 7 4 | awk '{ print $1 + 2, $2 + 2 }')
sleep 0.1
release_button
shot
expect_card "the Four of diamonds after Esc" 9 5 FFFFFF
expect_card "the empty place after Esc" 7 4 FFFF00

# A press that moves a few pixels, less than the drag distance, is a click: the card is
# selected, and a click on the empty place then makes the move.
read -r x0 y0 <<<"$(card_centre 9 5)"
press_and_move "$x0" "$y0" $((x0 + 3)) $((y0 + 2)) 2
release_button
shot
expect_card "the Four of diamonds, selected by the short press" 9 5 00FFFF
click_card 7 4
shot
expect_card "the Four of diamonds moved by the click" 7 4 FFFFFF
expect_card "the place it left" 9 5 FFFF00

# The Ten of diamonds dragged to the place the Four left.
drag_card 4 2 9 5
shot
expect_card "a place right of a King, left by the Ten" 4 2 FF0000
expect_card "the Ten of diamonds moved" 9 5 FFFFFF
finish
