// What Velmora.ini means: the one way the program opens it (where it lives: SettingsPlace.h),
// and every reading and writing of the options, the last games and the results. The keys are
// spelled in SettingsKeys.h; the file's rules are ProfileFile's.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

#include "profile/ProfileFile.h"
#include "profile/SettingsPlace.h"

namespace velmora {

// A fresh file object for one operation on Velmora.ini.
inline TProfileFile OpenSettings() {
    return TProfileFile(SettingsFilePath());
}

// The four options, [Options] Large, Color, Fast and Lang, into and from OptionLarge,
// OptionColor, OptionFast and OptionDutch. A missing key reads as false, Lang as true. The
// writing writes all four every time, in this order; a refused write raises EIniWriteError
// and the keys after it are then not written.
void ReadOptions();
void WriteOptions();
// The same from the file as read once, so that the start-up reads a large file only once.
// Both also read the look of the cards, [Options] Deck into OptionDeck (absent: empty) and
// Motion into OptionMotion (absent: true).
void ReadOptions(const TProfileEdit& file);
// Deck and Motion, written only by a change of either in the settings dialog, so that the
// file of a player who never changes them keeps the four options alone.
void WriteLookOptions();

// [Last]: the game on the table when the player last closed the window; 0 when none is
// stored.
std::int32_t ReadLastGame(const QString& player);
std::int32_t ReadLastGame(const TProfileEdit& file, const QString& player);
void WriteLastGame(const QString& player, std::int32_t game);
void WriteLastGame(TProfileEdit& file, const QString& player, std::int32_t game);

// The position kept for a player: the text of the record of the table the player had in
// play when the window last closed, in the player's own section (SettingsKeys.h), with how
// its deal counts. The text is read as it stands in the file, which a hand may have edited:
// the reader of records checks it. A player's position in the old form (the [Position]
// section, which names could share) is read when the player has none in the new one, and
// moved into it by the next write of the player's position.
struct TStoredPosition {
    std::string Text;         // the lines, each ended by "\n"; empty when none is kept
    bool DealInPlay = false;  // the deal counted as played, its end still to be counted
    bool Pasted = false;      // a game started from a pasted position: it counts nothing
};
// A count of lines outside 1..ini::MaxPositionLines reads as no position.
TStoredPosition ReadKeptPosition(const TProfileEdit& file, const QString& player);
// The text alone.
std::string ReadStoredPosition(const TProfileEdit& file, const QString& player);
std::string ReadStoredPosition(const QString& player);
// Keeps the position in place of the one kept before, every line of which goes; the empty
// text removes it. The player's old form goes too (what of it was the player's). False, with
// no position kept, for a text of more than ini::MaxPositionLines lines.
bool StorePosition(TProfileEdit& file, const QString& player, const TStoredPosition& position);
// The same in one locked change of its own, as a position that counts nothing.
bool WriteStoredPosition(const QString& player, const std::string& record);
// The old form of the player's position moved into the player's own section, when the
// player has none there, and removed.
void MoveOldPosition(TProfileEdit& file, const QString& player);

// The section of a player's own results for a numbered game: the name and the number, as
// "Anna12". The best results of all players are under the number alone ("12").
std::string PlayerGameSection(const QString& player, std::int32_t game);

// A stored result: "max", the best points (DefaultMax when none), and "min" (DefaultMin
// unless the file holds one).
struct TStoredResult {
    std::int32_t Max = 0;
    std::int32_t Min = 0;
    // Whether a best is stored ("max" other than DefaultMax).
    bool Stored() const;
    // Whether a "min" figure is stored with it (other than DefaultMin).
    bool MinStored() const;
};
// The best result of all players for numbered game n, with its "author" (read only where a
// best is stored, empty otherwise), from the file as read once (for the score list).
struct TGameBest {
    TStoredResult Result;
    std::string Author;
};
TGameBest ReadGameBest(const TProfileEdit& file, std::int32_t game);
// The player's own result of numbered game n; none (the defaults) for a nameless player.
TStoredResult ReadPlayerResult(const QString& player, std::int32_t game);
TStoredResult ReadPlayerResult(const TProfileEdit& file, const QString& player, std::int32_t game);

// Records the end of numbered game n with these points: the player's own best and the best
// of all players (with its author) are raised when the points beat them. Read, compared and
// written under one lock, so a second copy of the game ending a game at the same moment
// cannot put a lower result over a higher one.
// A nameless player has no best of its own, and a best of all that it beats gets an empty
// author, so no player is credited with it.
void RecordResult(const QString& player, std::int32_t game, std::int32_t points);

// The deals played (profile/Statistics.h), each counted under one lock, read afresh, so that
// two copies of the game counting at the same moment both count. A nameless player counts
// among all players only. The end of a deal is counted by the window in one change with the
// kept position it touches (shell/VelmoraU.Statistics.cpp).
void RecordDealPlayed(const QString& player, std::int32_t game, std::int32_t points);
// The player's own figures back to none; those of all players stay.
void ClearStatistics(const QString& player);

// [Window]: the main window's size and state as the player left it.
enum class TWindowState { Normal = 0, Maximised = 1, FullScreen = 2 };
struct TWindowPlace {
    int Width = 0;
    int Height = 0;
    TWindowState State = TWindowState::Normal;
    bool operator==(const TWindowPlace&) const = default;
};
// A side longer than this is no window's (the reader clamps what it gets to the screen).
inline constexpr int MaxWindowSide = 16384;
// The stored place; none when the file has none or its size is no size (a side missing, not
// a number, not positive or beyond MaxWindowSide). A State other than 0, 1 and 2 reads as
// normal.
std::optional<TWindowPlace> ReadWindowPlace(const TProfileEdit& file);
// The three keys in one locked change; a file without the section gains none while the
// window stays at its first place (the standard size, not maximised): the file of a player
// who never resizes the window stays as it was.
void WriteWindowPlace(const TWindowPlace& place, const TWindowPlace& first);
// The same as part of a change of the file.
void WriteWindowPlace(TProfileEdit& file, const TWindowPlace& place, const TWindowPlace& first);

}  // namespace velmora
