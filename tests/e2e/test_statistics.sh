#!/usr/bin/env bash
# The statistics in a real X server: a deal left unfinished by a restart counts as played and
# not won, the restarted deal counts once its first move is made, and the statistics dialog,
# opened by its accelerator on the menu bar, shows both beside an earlier win, as a screen
# reader reads its figures; closing the window leaves the second deal, and the file holds the
# counts.
if [ -z "${VELMORA_E2E_BUS:-}" ]; then
  # A private session bus, so the accessibility bus of the desktop (if any) is not used.
  export VELMORA_E2E_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

CHECK=$(dirname "$0")/atspi_names.py
names() { /usr/bin/python3 "$CHECK" "$@" || fail "the statistics are not as expected"; }

start_x
start_accessibility

# An earlier win of game 1 by Anna, and one by another player.
printf '[Last]\nAnna=1\n[Statistics]\nPlayed=2\nWon=2\nRun=2\nLongestRun=2\nPoints=200\nBest=100\nPlayed1=2\nWon1=2\nRun1=2\nLongestRun1=2\nPoints1=200\nBest1=100\n[Statistics (Anna)]\nPlayed=1\nWon=1\nRun=1\nLongestRun=1\nPoints=100\nBest=100\nPlayed1=1\nWon1=1\nRun1=1\nLongestRun1=1\nPoints1=100\nBest1=100\n' >"$INI"
start_as_anna

# Game 1's aces, the Two of clubs to the head of its row, then Restart: the deal is left.
play_two_of_clubs
shot
expect_card "the Two of clubs in place" 0 1 C0C0C0
xdotool key alt+d o
sleep 0.3
shot
expect_card "the restarted table" 0 0 FFFFFF
play_two_of_clubs

xdotool key alt+s
stats=$(wait_window Statistieken)
sleep 0.5
shot
keep_shot dialog-statistics-nl
# Anna: 3 played, 1 won, 33%, run 0, longest 1; all players: 4 played, 2 won, 50%.
names "dialog|Statistieken" "table cell|33%" "table cell|50%" "push button|Wis mijn cijfers"
echo "ok: the dialog shows the deal left beside the win"
xdotool key Escape
wait_gone "$stats"

xdotool key alt+b e
wait_exit
ini_has "Played=3"
ini_has "Won=1"
ini_has "Run=0"
ini_has "Played1=3"
ini_has "Played=4"
# The deal in progress at closing is kept, not counted as left: it counts at its real end.
ini_has "[Position (Anna)]"
ini_has "DealInPlay=1"
finish
