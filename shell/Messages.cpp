// The message boxes, or the sink that stands in for them.
#include "shell/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "profile/HelpLanguage.h"
#include "profile/Options.h"
#include "profile/SettingsFile.h"

namespace velmora {

namespace {

TMessageSink& Sink() {
    static TMessageSink sink;
    return sink;
}

TQuestionSink& QuestionSink() {
    static TQuestionSink sink;
    return sink;
}

void ShowBox(TMessageKind kind, const QString& text) {
    if (Sink()) {
        Sink()(kind, text);
        return;
    }
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(kind == TMessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    ApplicationTitle(), shown, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

// How to mend what stands in the way of a write, %1 the path to mend; Dutch and English.
struct TWriteAdvice {
    const char* NotAFile;
    const char* CannotOpen;
    const char* FolderIsAFile;
    const char* ReadOnlyFileSystem;
};
const TWriteAdvice DutchWriteAdvice = {
    "%1 is geen gewoon bestand. Verwijder het, dan kan het spel weer schrijven.",
    "Het slotbestand %1 kan niet worden gemaakt of geopend. Verwijder het, of maak de map "
    "beschrijfbaar.",
    "%1 is een bestand, geen map. Verplaats of verwijder het, dan kan het spel weer schrijven.",
    "%1 ligt op een bestandssysteem dat alleen gelezen kan worden: het spel kan daar niets "
    "bewaren.",
};
const TWriteAdvice EnglishWriteAdvice = {
    "%1 is not a plain file. Remove it, and the game can write again.",
    "The lock file %1 can be neither made nor opened. Remove it, or make its folder writable.",
    "%1 is a file, not a folder. Move or remove it, and the game can write again.",
    "%1 is on a read-only file system: the game can keep nothing there.",
};

QString WriteAdvice(const EIniWriteError& error) {
    const TWriteAdvice& advice = OptionDutch ? DutchWriteAdvice : EnglishWriteAdvice;
    const QString where = QString::fromStdString(error.Where());
    switch (error.Failure()) {
        case TWriteFailure::LockNotAFile:
            return QString::fromUtf8(advice.NotAFile).arg(where);
        case TWriteFailure::LockCannotOpen:
            return QString::fromUtf8(advice.CannotOpen).arg(where);
        case TWriteFailure::FolderIsAFile:
            return QString::fromUtf8(advice.FolderIsAFile).arg(where);
        case TWriteFailure::ReadOnlyFileSystem:
            return QString::fromUtf8(advice.ReadOnlyFileSystem).arg(where);
        case TWriteFailure::Refused:
        case TWriteFailure::LockBusy:
            break;
    }
    return {};
}

}  // namespace

QString ApplicationTitle() {
    return QStringLiteral("Velmora Version 2.1");
}

void UseStoredLanguage() {
    OptionDutch = StoredDutch(SettingsFilePath()).value_or(true);
}

QString WriteErrorText(const EIniWriteError& error) {
    const QString advice = WriteAdvice(error);
    const QString text = QString::fromStdString(error.what());
    return advice.isEmpty() ? text : text + QLatin1Char('\r') + advice;
}

QString WriteErrorLine(const EIniWriteError& error) {
    QString line = QString::fromStdString(error.what());
    if (!error.Reason().empty())
        line += QStringLiteral(": ") + QString::fromStdString(error.Reason());
    const QString advice = WriteAdvice(error);
    if (!advice.isEmpty()) line += QStringLiteral(". ") + advice;
    return line;
}

TMessageSink SetMessageSink(TMessageSink sink) {
    TMessageSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

void ShowMessage(const QString& text) {
    ShowBox(TMessageKind::Message, text);
}
void ShowError(const QString& text) {
    ShowBox(TMessageKind::Error, text);
}

TQuestionSink SetQuestionSink(TQuestionSink sink) {
    TQuestionSink previous = std::move(QuestionSink());
    QuestionSink() = std::move(sink);
    return previous;
}

bool AskYesNo(const QString& text) {
    if (QuestionSink()) return QuestionSink()(text);
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), shown,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    box.button(QMessageBox::Yes)
        ->setText(OptionDutch ? QStringLiteral("&Ja") : QStringLiteral("&Yes"));
    box.button(QMessageBox::No)
        ->setText(OptionDutch ? QStringLiteral("&Nee") : QStringLiteral("&No"));
    return box.exec() == QMessageBox::Yes;
}

}  // namespace velmora
