// The deals played, kept in Velmora.ini beside the scores: for each player and for all
// players together, overall and per game number (0 for random deals), the deals played and
// won, the current and the longest run of won deals, the points and the best points. Standard
// C++ only, so that the fuzzer reads it as the program does.
//
// The file holds them in sections of their own: "Statistics" for all players and
// "Statistics (Anna)" for the player Anna. Neither ends in a digit, so neither can be a
// game's section ("12") or a player's own best ("Anna12"), nor is one "Options", "Last" or
// "Names". Their keys: Played, Won, Run, LongestRun, Points (the sum of the deals' points)
// and Best overall, and the same followed by the game number per game (Played12, Won0).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "profile/ProfileFile.h"

namespace velmora {

// The scope of the overall figures, beside the game numbers 0..100.
inline constexpr std::int32_t AllGames = -1;

// A set of figures as read from the file, made sound: none below 0, no more won than played,
// no run longer than the deals won, the current run no longer than the longest, the points
// within 100 a deal and the best within 0..100. A missing key reads as 0.
struct TDealFigures {
    std::int32_t Played = 0;
    std::int32_t Won = 0;
    std::int32_t Run = 0;
    std::int32_t LongestRun = 0;
    std::int32_t Points = 0;
    std::int32_t Best = 0;

    // Won per played in percent, 0 when none were played.
    std::int32_t WinRate() const;
    // Points per played deal, rounded; 0 when none were played.
    std::int32_t AveragePoints() const;
    bool operator==(const TDealFigures&) const = default;
};

// The section of a player's figures; the empty name gives the section of all players.
std::string StatisticsSection(const std::string& player);

// The figures of a section for one game (0..100) or for all games (AllGames).
TDealFigures ReadDealFigures(const TProfileEdit& file, const std::string& section,
                             std::int32_t game);

// A deal of game g has its first move, with these points on the table: played once more,
// the points counted, for the player (none for a nameless one) and for all players.
void CountDealPlayed(TProfileEdit& file, const std::string& player, std::int32_t game,
                     std::int32_t points);
// That deal has ended (its end shown, or left unfinished) with these points, having had
// startPoints at its first move: won when it reached 100 and was not left, the run of won
// deals raised or ended, the points counted for the change since, the best raised.
void CountDealEnded(TProfileEdit& file, const std::string& player, std::int32_t game,
                    std::int32_t startPoints, std::int32_t points, bool won);

// The games the section holds figures of (a key such as Played12), in order: 0 for random
// deals, the numbered games, and any higher number a hand-edited last game dealt.
std::vector<std::int32_t> CountedGames(const TProfileEdit& file, const std::string& section);

// Every figure of the player to 0 (the keys the file holds; the figures of all players stay).
void ClearDealFigures(TProfileEdit& file, const std::string& player);

}  // namespace velmora
