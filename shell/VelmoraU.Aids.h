// The texts of the additions (taking moves back and making them again, hints, "can it still
// be won?", the keyboard cursor and the names that screen readers read), as the language
// routines of the main window set them.
#pragma once

#include <QString>
#include <QStringList>

#include "engine/Model.h"

namespace velmora {

struct TAidTexts {
    QString UndoMove, RedoMove, Hint, CanWin, FullScreen;
    // Messages; %1.. as QString::arg fills them.
    QString NoWin;         // %1 the most points still reachable
    QString NoWinAtLeast;  // %1 the best points found; the most was not worked out in time
    QString NoHint;        // the search could not decide in its time
    QString CanWinYes;     // a win exists
    QString NotDecided;    // the search could not decide in its time
    // After an undecided search: %1 the tables searched, %2 the seconds it took.
    QString Searched;
    QString SearchOn;     // %1 the seconds a second W on the same table searches on
    QString SearchWithW;  // after H: %1 the seconds W then searches
    QString DigitGroup;   // between groups of three digits of the tables searched
    QString WonAlready;   // nothing left to win
    QString AcesHint;     // %1 %2 %3 the first ace, its column and row; %4 %5 %6 the second
    QString AceHint;      // %1 %2 %3 the ace still to click, its column and row
    // After a hint search that found no win in its time, beside the move it marks: %1 the
    // points that move leads to.
    QString NoWinYet;
    // After NoWin or NoWinAtLeast from a hint, beside the move it marks: that move leads to
    // those points.
    QString LostHint;
    QString HintSearching, CanWinSearching;  // the strip's line while H or W searches
    // Names and descriptions of the places.
    QString CardOf;  // %1 the rank's name, %2 the suit's
    QString EmptyPlace;
    QString PlaceAt;     // %1 column, %2 row, both counted from 1
    QString AcePlaceAt;  // %1 row, counted from 1
    QString InPlace, Free, Blocked;
    QString PointsName;     // %1 the points
    QStringList RankNames;  // Ace, Two .. King: ranks -1 .. 11
    QStringList SuitNames;  // diamonds, hearts, clubs, spades
    // Positions: the menu items and the message for a text that is no position.
    QString ContinuePosition, CopyPosition, PastePosition;
    QString NotAPosition;      // %1 what is wrong, naming the line
    QString TooManyMoves;      // a record beyond the bound: %1 the most moves a position holds
    QString TooLongToKeep;     // the game in play beyond it: %1 the same
    QString NoClipboard;       // the clipboard gave nothing: empty, or its owner did not answer
    QString NoClipboardText;   // the clipboard holds no text
    QString Pasted;            // after a paste: the game counts nothing
    QString PasteOver;         // the question before a paste replaces a game in progress
    QString Opened, OpenOver;  // the same two for a position file opened
    // Showing the way: the menu item and the line in the strip while it runs.
    QString ShowWay, ShowingWay;
    // Games as files: the File menu's item, the dialogs' titles and filters, and the message
    // for a file that cannot be read (%1 the file, %2 why).
    QString OpenPosition, SaveTitle, OpenTitle, PositionFiles, AllFiles;
    QString CannotReadFile;
};

// "Tien van harten" / "Ten of hearts"; "lege plaats" / "empty place" for an empty cell.
QString CardName(const TAidTexts& texts, TCell cell);

// "1.234.567" / "1,234,567".
QString GroupedNumber(const TAidTexts& texts, quint64 n);

}  // namespace velmora
