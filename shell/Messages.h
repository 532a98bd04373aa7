// Every message the program shows goes through here: the plain box with an OK button, and
// the error box for a run-time error that ended an event's work. Tests put a sink in place
// of the modal boxes and read the texts.
#pragma once

#include <QString>

#include <exception>
#include <functional>

#include "profile/ProfileFile.h"

namespace velmora {

enum class TMessageKind { Message, Error };

// The application's title, "Velmora Version 2.1": the name a task bar reads once the main
// window is made, and the caption of every message box, those before the main window too.
QString ApplicationTitle();

// Receives each message; a carriage return in the text starts a new line.
using TMessageSink = std::function<void(TMessageKind, const QString&)>;

// Replaces the sink and returns the previous one; an empty sink shows the real boxes.
TMessageSink SetMessageSink(TMessageSink sink);

void ShowMessage(const QString& text);
void ShowError(const QString& text);

// A question in a box with Yes and No (No the default), their captions in the language of
// the interface; true for Yes. Tests put a sink in place of the box that answers it.
using TQuestionSink = std::function<bool(const QString&)>;
TQuestionSink SetQuestionSink(TQuestionSink sink);
bool AskYesNo(const QString& text);

// The language of the messages before the main window reads the options: the one the
// window will speak, as the settings file names it, Dutch when it names none.
void UseStoredLanguage();

// The message of a refused write: "Unable to write to" the file, and where something the
// player can mend is in the way (a lock file, a file where a folder should be, a read-only
// file system), a line on it, in the language of the interface.
QString WriteErrorText(const EIniWriteError& error);
// The same as one line for standard error, with the system's reason: for the ends of a run
// with nobody to answer a box.
QString WriteErrorLine(const EIniWriteError& error);

// Runs one event's work. A run-time error (a violated bound, an overflow, a refused write)
// ends that work and is shown in the error box; the program goes on.
template <typename F>
void RunGuarded(F&& work) {
    try {
        work();
    } catch (const EIniWriteError& e) {
        ShowError(WriteErrorText(e));
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

}  // namespace velmora
