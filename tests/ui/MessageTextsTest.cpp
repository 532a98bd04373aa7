// What the message boxes say and how they are captioned: a refused write says why where the
// player can mend it, in the interface's language; text from outside (a paste, a word of the
// command line) reaches a box or standard error with its invisible characters escaped; and
// every box carries the application's title, before the main window as after it.
#include <QClipboard>
#include <QFile>
#include <QMessageBox>

#include <unistd.h>

#include <cstdio>

#include "shell/CommandLine.h"
#include "support/FormFixture.h"
#include "support/StandardError.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The caption of the box the work opens, which is closed at once.
QString CaptionOfTheBox(const std::function<void()>& work) {
    QString caption = QStringLiteral("(no box)");
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            caption = box->windowTitle();
            box->close();
        }
    });
    work();
    return caption;
}

}  // namespace

class MessageTextsTest : public QObject {
    Q_OBJECT
private slots:
    void aRefusedWriteSaysWhyInBothLanguages();
    void theMessagesBeforeTheWindowSpeakItsLanguage();
    void pastedTextIsToldWithItsInvisibleCharactersEscaped();
    void anUnknownArgumentIsToldEscaped();
    void everyBoxCarriesTheApplicationsTitle();
};

void MessageTextsTest::aRefusedWriteSaysWhyInBothLanguages() {
    const std::string ini = "/home/anna/.config/velmora/Velmora.ini";
    const struct {
        TWriteFailure failure;
        std::string reason, where;
        bool dutch;
        QString advice;  // the box's second line; empty: none
    } cases[] = {
        {TWriteFailure::FolderIsAFile, "/home/anna/.config/velmora is a file, not a folder",
         "/home/anna/.config/velmora", true,
         "/home/anna/.config/velmora is een bestand, geen map. Verplaats of verwijder het, dan "
         "kan het spel weer schrijven."},
        {TWriteFailure::FolderIsAFile, "/home/anna/.config/velmora is a file, not a folder",
         "/home/anna/.config/velmora", false,
         "/home/anna/.config/velmora is a file, not a folder. Move or remove it, and the game can "
         "write again."},
        {TWriteFailure::ReadOnlyFileSystem, "Read-only file system", "/home/anna/.config/velmora",
         true,
         "/home/anna/.config/velmora ligt op een bestandssysteem dat alleen gelezen kan worden: "
         "het spel kan daar niets bewaren."},
        {TWriteFailure::ReadOnlyFileSystem, "Read-only file system", "/home/anna/.config/velmora",
         false,
         "/home/anna/.config/velmora is on a read-only file system: the game can keep "
         "nothing there."},
        {TWriteFailure::Refused, "No space left on device", "", true, ""},
        {TWriteFailure::LockBusy, "another copy of the game holds its lock", "", false, ""},
    };
    for (const auto& c : cases) {
        OptionDutch = c.dutch;
        const EIniWriteError error(ini, c.failure, c.reason, c.where);
        const QString refused = QStringLiteral("Unable to write to ") + QString::fromStdString(ini);
        QCOMPARE(WriteErrorText(error),
                 c.advice.isEmpty() ? refused : refused + QLatin1Char('\r') + c.advice);
        QCOMPARE(WriteErrorLine(error), refused + QStringLiteral(": ") +
                                            QString::fromStdString(c.reason) +
                                            (c.advice.isEmpty() ? QString() : ". " + c.advice));
    }
    OptionDutch = true;
}

// Before the main window reads the options, a refusal speaks the language the window will:
// the stored one, Dutch when none is stored.
void MessageTextsTest::theMessagesBeforeTheWindowSpeakItsLanguage() {
    const struct {
        QByteArray ini;  // empty: no file
        bool dutch;
    } cases[] = {{"", true}, {"[Options]\nLang=0\n", false}, {"[Options]\nLang=1\n", true}};
    for (const auto& c : cases) {
        TFormFixture fx;
        if (!c.ini.isEmpty()) fx.WriteIni(c.ini);
        OptionDutch = !c.dutch;
        UseStoredLanguage();
        QCOMPARE(OptionDutch, c.dutch);
        const EIniWriteError error("/x/Velmora.ini", TWriteFailure::FolderIsAFile, "", "/x");
        QCOMPARE(WriteErrorText(error).contains(QStringLiteral("geen map")), c.dutch);
    }
}

void MessageTextsTest::pastedTextIsToldWithItsInvisibleCharactersEscaped() {
    const QString rlo(QChar(0x202E)), isolate(QChar(0x2066)), zwsp(QChar(0x200B));
    const struct {
        QString pasted;
        QString told;
    } cases[] = {
        {"game 1\n  aces: " + rlo + "AD 7,4\n", "not an ace: '\\u202EAD'"},
        {"game 1\n  aces: AD 7,4 then AC 8,4\n     1  2C 0,0 -> 7," + isolate + "4\n", "\\u20664'"},
        {"game " + zwsp + "1: x\n", "after 'game \\u200B1:'"},
        // UTF-16 with its mark, as the clipboard hands it on: the mark's two bytes as two
        // replacement characters, every other character followed by a zero.
        {QString::fromUtf8(QByteArray("\xFF\xFEg\0a\0m\0e\0 \0"
                                      "1\0\n\0",
                                      16)),
         "UTF-16 (it begins with a byte-order mark)"},
        {QString::fromUtf8(QByteArray("\xFE\xFF\0g\0a\0m\0e\0 \0"
                                      "1\0\n",
                                      16)),
         "UTF-16 (it begins with a byte-order mark)"},
    };
    for (const auto& c : cases) {
        TFormFixture fx;
        TFormVelmora& f = fx.Start();
        QApplication::clipboard()->setText(c.pasted);
        f.PastePositionClick();
        QCOMPARE(fx.Messages.size(), 1);
        QVERIFY2(fx.Messages[0].contains(c.told), qPrintable(fx.Messages[0]));
        for (const QString& raw : {rlo, isolate, zwsp})
            QVERIFY2(!fx.Messages[0].contains(raw), qPrintable(fx.Messages[0]));
    }
}

void MessageTextsTest::anUnknownArgumentIsToldEscaped() {
    QByteArray program("velmora"), argument(
                                       "--size\xE2\x80\xAE"
                                       "2");
    char* argv[] = {program.data(), argument.data(), nullptr};
    std::optional<int> status;
    const QByteArray said = StandardErrorOf([&] { status = RefuseArguments(2, argv); });
    QCOMPARE(status, std::optional(2));
    QVERIFY2(said.contains("'--size\\u202E2'"), said.constData());
    QVERIFY2(!said.contains("\xE2\x80\xAE"), said.constData());
}

void MessageTextsTest::everyBoxCarriesTheApplicationsTitle() {
    // As the program starts: the program's name until the main window gives its title.
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    const TMessageSink before = SetMessageSink({});
    QCOMPARE(CaptionOfTheBox([] { ShowError(QStringLiteral("before the window")); }),
             QStringLiteral("Velmora Version 2.1"));
    QCOMPARE(CaptionOfTheBox([] { ShowMessage(QStringLiteral("before the window")); }),
             QStringLiteral("Velmora Version 2.1"));
    QCOMPARE(CaptionOfTheBox([] { AskYesNo(QStringLiteral("before the window?")); }),
             QStringLiteral("Velmora Version 2.1"));
    {
        TFormFixture fx;
        fx.Start();
        SetMessageSink({});
        QCOMPARE(CaptionOfTheBox([] { ShowError(QStringLiteral("with the window")); }),
                 QStringLiteral("Velmora Version 2.1"));
    }
    SetMessageSink(before);
}

VELMORA_TEST_MAIN(MessageTextsTest)
#include "MessageTextsTest.moc"
