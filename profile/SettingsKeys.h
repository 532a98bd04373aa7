// Sections and keys of Velmora.ini. The file is a public format kept by players for years:
// these names are spelled here once and never renamed.
#pragma once

namespace velmora::ini {

inline constexpr const char* FileBaseName = "Velmora.ini";

inline constexpr const char* SectionOptions = "Options";
inline constexpr const char* KeyLarge = "Large";
inline constexpr const char* KeyColor = "Color";
inline constexpr const char* KeyFast = "Fast";
inline constexpr const char* KeyLang = "Lang";
// The look of the cards beside the four: the deck's folder name (empty or absent: the texts)
// and whether cards move (0 or 1, absent: 1).
inline constexpr const char* KeyDeck = "Deck";
inline constexpr const char* KeyMotion = "Motion";

// Section "Last": one key per player name, the game number on the table at closing.
inline constexpr const char* SectionLast = "Last";

// The table each player had in play when the window last closed, as the text of its record
// (the lines Ctrl+C puts on the clipboard), one line a value. Section "Position (Anna)" for
// the player Anna, "Position ()" for a nameless player: like the statistics' sections, no
// game number, player's section or other player's name can name it. Key "Lines" holds the
// number of lines, keys "1", "2", ... the lines in order; "DealInPlay" is 1 while the deal
// is counted as played and its end is still to be counted, "Pasted" is 1 for a game started
// from a pasted position, which counts nothing.
inline constexpr const char* SectionPlayerPosition = "Position";  // followed by " (Anna)"
inline constexpr const char* KeyPositionLines = "Lines";
inline constexpr const char* KeyDealInPlay = "DealInPlay";
inline constexpr const char* KeyPasted = "Pasted";
// A record of the most moves a record holds, each on a line of its own, with its game line,
// a random game's 8 rows and its aces line.
inline constexpr int MaxPositionLines = 10000 + 10;
// The old form, read once and moved into the player's own section: section "Position", key
// P the number of lines and "P.1", "P.2", ... the lines, which a player named "Anna.1" shared
// with Anna.
inline constexpr const char* SectionPosition = "Position";
inline constexpr int MaxOldPositionLines = 4096;

inline constexpr const char* SectionNames = "Names";
inline constexpr const char* KeyNum = "num";
inline constexpr const char* KeyNamePrefix = "Name";  // Name1, Name2, ...
inline constexpr const char* KeyLastName = "Last";

// Sections named by a game number ("12") or by a player name and a number ("Anna12").
inline constexpr const char* KeyMax = "max";
inline constexpr const char* KeyMin = "min";
inline constexpr const char* KeyAuthor = "author";

// The deals played (profile/Statistics.h): section "Statistics" for all players,
// "Statistics (Anna)" for a player; each key overall, and followed by a game number per game.
inline constexpr const char* SectionStatistics = "Statistics";
inline constexpr const char* KeyPlayed = "Played";
inline constexpr const char* KeyWon = "Won";
inline constexpr const char* KeyRun = "Run";
inline constexpr const char* KeyLongestRun = "LongestRun";
inline constexpr const char* KeyPoints = "Points";
inline constexpr const char* KeyBest = "Best";

// Section "Window": the main window as the player left it, beside the standard layout. Width
// and Height of its normal size (without the window manager's frame), State 0 normal, 1
// maximised, 2 full screen. A file without it starts at the standard size.
inline constexpr const char* SectionWindow = "Window";
inline constexpr const char* KeyWidth = "Width";
inline constexpr const char* KeyHeight = "Height";
inline constexpr const char* KeyState = "State";

inline constexpr int DefaultMax = 0;
inline constexpr int DefaultMin = 1000;

}  // namespace velmora::ini
