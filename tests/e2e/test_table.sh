#!/usr/bin/env bash
# The program in a real X server: the name dialog, the dealt table in small and large cards,
# the ace column, clicks and double clicks on cards, a right-button mark, and Exit.
source "$(dirname "$0")/lib.sh"

start_x
printf '[Last]\nAnna=1\n' >"$INI"
start_as_anna
shot
keep_shot table-small
# Game 1: the Ace of spades lies in column 0 of row 1, the Two of clubs in row 0.
expect_pixel "empty ace column" $((CX + 23)) $((CY + 26)) C0C0C0
expect_card "an Ace still on the table" 0 1 FFFF00
expect_card "a dealt card" 0 0 FFFFFF
expect_text "the player's name in the side bar" $((CX + 487 + 5)) $((CY + 20)) 50 13

# Diamonds first (row 4, column 7), then clubs (row 4, column 8).
click_card 7 4
click_card 8 4
shot
expect_card "the place the Ace of spades left, in column 0" 0 1 FFFF00
expect_pixel "the ace column, now filled" $((CX + 23)) $((CY + 4 + 48 * 4 + 40)) C0C0C0

# A double click selects and deselects; one click selects (aqua); another deselects.
# shellcheck disable=SC2046
read -r x y <<<"$(card_centre 1 0)"
xdotool mousemove --sync "$x" "$y" click --repeat 2 --delay 40 1
shot
expect_card "a card after a double click" 1 0 FFFFFF
click_card 1 0
shot
expect_card "the selected card" 1 0 00FFFF
click_card 1 0
click_card 1 0 3
shot
expect_card "a card marked OK" 1 0 00FF00

# Exit through the side bar's last button.
click_at $((CX + 550 - 63 + 30 + 12)) $((CY + 348 + 12))
wait_exit
ini_has "Anna=1"
ini_has "num=1"
ini_has "Name1=Anna"
ini_has "Last=Anna"

# Large cards: the name dialog offers the last name; Enter takes it.
printf '[Options]\nLarge=1\n' >>"$INI"
start_game
enter_name Anna
main=$(wait_window Velmora)
locate_main "$main" 505
shot
keep_shot table-large
expect_pixel "empty ace column" $((CX + 25)) $((CY + 31)) C0C0C0
expect_card "an Ace still on the table" 0 1 FFFF00 1
expect_card "a dealt card" 0 0 FFFFFF 1
kill "$GAME_PID"; wait_exit
finish
