// The game's command line: --help and --version, answered before any window opens, and the
// start of the window system, which says in one line when no display can be reached.
#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The texts of the command line, in the language the settings file names, otherwise the
// desktop's (profile/HelpLanguage.h).
struct TCommandLineTexts {
    const char* Help;
    const char* UnknownArgument;  // %1: the argument
    const char* NoDisplay;
    const char* SecondFile;  // %1: the file after the first
};
extern const TCommandLineTexts DutchCommandLineTexts;
extern const TCommandLineTexts EnglishCommandLineTexts;

// Answers --help and --version on standard output and returns the exit status; returns
// nothing when the program is to start. Needs no display and no application object.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

// What is left once the window system has taken its own options: the game takes one
// position file (a path, or a file: URL as a desktop may hand it), and any other argument
// is named in one line, with status 2.
std::optional<int> RefuseArguments(int argc, char* argv[]);

// The position file the command line names, to be played on once the window is shown; empty
// when it names none.
QString PositionFileArgument(int argc, char* argv[]);

// Around the creation of the application object: the window system's messages are held,
// and when it cannot start (no display, one that cannot be reached) the program says so in
// one line and ends with status 1. Messages held while it started well are passed on.
void BeginWindowSystemStart();
void EndWindowSystemStart();

}  // namespace velmora
