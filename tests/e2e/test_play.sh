#!/usr/bin/env bash
# A session as a player has it, in a real X server: a name typed into the name dialog, the
# aces, moves by clicks (card then place, and place then card), the right-button tools, the
# game choice, score and settings dialogs, English and large cards, help, Save and Exit
# through the menu. Checked by screenshot pixels, Velmora.ini and the saved test.vlm.
source "$(dirname "$0")/lib.sh"

start_x
printf '[Last]\nAnna=1\n' >"$INI"
start_as_anna
side() { echo $((CX + 487 + 42)) $((CY + $1 + 12)); }  # a side-bar button by its top
tool() { echo $((CX + $1 + 28)) $((CY + 388 + 16)); }  # a tool panel by its left

# Game 1 with diamonds first, clubs second.
click_card 7 4
click_card 8 4
shot
expect_card "a free empty place" 0 1 FFFF00

# The Two of clubs to the head of the clubs row: it is in place, silver.
click_card 0 0
shot
expect_card "the selection" 0 0 00FFFF
click_card 0 1
shot
expect_card "a card in its final place" 0 1 C0C0C0
expect_card "the place it left" 0 0 FFFF00

# Four of diamonds into the gap it fits (card first), then the Ten of diamonds (place
# first): the place it leaves lies right of a King and can take nothing more.
click_card 9 5
click_card 7 4
click_card 9 5
click_card 4 2
shot
keep_shot play-small-nl
expect_card "a blocked empty place" 4 2 FF0000
expect_card "the Four of diamonds moved" 7 4 FFFFFF

# Right-button tools: OK marks lime; From on the empty head of row 0 marks both Twos of
# diamonds (white cards, so aqua).
click_card 1 0 3
# shellcheck disable=SC2046
click_at $(tool 296)
click_card 0 0 3
shot
expect_card "an OK mark" 1 0 00FF00
expect_card "a card From marks" 0 5 00FFFF
expect_card "the other card From marks" 0 7 00FFFF

# The game choice dialog, left with Esc: the table stays.
# shellcheck disable=SC2046
click_at $(side 228)
choice=$(wait_window Spelkeuze)
shot
keep_shot dialog-choice-nl
xdotool key Escape
wait_gone "$choice"

# The score list in Dutch.
# shellcheck disable=SC2046
click_at $(side 258)
score=$(wait_window Scorelijst)
shot
keep_shot dialog-score-nl
xdotool key Escape
wait_gone "$score"

# Help in Dutch, then back.
# shellcheck disable=SC2046
click_at $(side 318)
shot
keep_shot help-nl
click_at $((CX + 8 + 37)) $((CY + 388 + 19))
shot
expect_card "the table after help" 4 2 FF0000

# Settings: large cards and English, by the accelerators, then Enter for OK.
# shellcheck disable=SC2046
click_at $(side 288)
settings=$(wait_window Instellingen)
shot
keep_shot dialog-settings-nl
xdotool key alt+g alt+e
sleep 0.2
shot
keep_shot dialog-settings-chosen
xdotool key Return
wait_gone "$settings"
locate_main "$main" 505
shot
keep_shot play-large-en
expect_card "a blocked empty place, large" 4 2 FF0000 1
expect_card "a card in its final place, large" 0 1 C0C0C0 1
expect_card "an OK mark, large" 1 0 00FF00 1
side() { echo $((CX + 650 + 42)) $((CY + $1 + 12)); }

# The dialogs in English.
# shellcheck disable=SC2046
click_at $(side 346)
score=$(wait_window Scorelijst)
shot
keep_shot dialog-score-en
xdotool key Escape
wait_gone "$score"
# shellcheck disable=SC2046
click_at $(side 376)
settings=$(wait_window Instellingen)
shot
keep_shot dialog-settings-en
xdotool key Escape
wait_gone "$settings"
# shellcheck disable=SC2046
click_at $(side 406)
shot
keep_shot help-en

# Save and Exit through the File menu: the save dialog proposes test.vlm in the working
# folder, and Enter takes it.
xdotool key alt+f s
dialog=$(wait_window "Save game")
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
sleep 0.5
xdotool key Return
wait_gone "$dialog"
for _ in $(seq 1 50); do [ -f "$RUN_DIR/test.vlm" ] && break; sleep 0.1; done
[ -f "$RUN_DIR/test.vlm" ] || fail "Save made no test.vlm"
head -n 1 "$RUN_DIR/test.vlm" | grep -qx 'game 1' || fail "test.vlm holds no record of game 1: $(cat "$RUN_DIR/test.vlm")"
echo "ok: test.vlm holds the game: $(head -n 2 "$RUN_DIR/test.vlm" | tr '\n' '|')"
xdotool key alt+f e
wait_exit
ini_has "Anna=1"
ini_has "Large=1"
ini_has "Lang=0"
ini_has "Name1=Anna"
finish
