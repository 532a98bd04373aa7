// Games as files: Save writes the record of the game on the table to the file named in the
// save dialog, "Open position" (Ctrl+O) plays a file on as a paste does, and nothing is
// emptied or lost that the player did not choose. The dialogs are answered through their
// hook, as a player would answer them; the real dialog is driven in tests/e2e/test_files.sh.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>

#include "engine/Notation.h"
#include "engine/PlayRecord.h"
#include "shell/CommandLine.h"
#include "shell/FileDialogs.h"
#include "support/FormFixture.h"
#include "support/PlaySupport.h"

using namespace velmora;
using namespace velmora::test;

class PositionFileTest : public QObject {
    Q_OBJECT

private slots:
    void saveThenOpenGivesTheSameGame();
    void cancelEmptiesNothing();
    void aWriteThatFailsLosesNothing();
    void aSymbolicLinkIsFollowedOnlyToAFile();
    void aHostileFileChangesNothing_data();
    void aHostileFileChangesNothing();
    void aGameInProgressIsLeftOnlyAfterTheQuestion();
    void theCommandLineNamesOneFile();
};

namespace {

// Answers the file dialogs in the test's place, in order, and keeps what each was asked.
class TDialogAnswers {
public:
    TDialogAnswers() {
        SetFileDialogHook([this](const TFileDialogRequest& request) {
            Asked.push_back(request);
            if (Answers.empty()) return QString();
            const QString answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    }
    ~TDialogAnswers() { SetFileDialogHook({}); }
    std::deque<QString> Answers;  // an empty one is Cancel
    std::vector<TFileDialogRequest> Asked;
};

// Answers every question, and keeps them.
class TQuestionAnswers {
public:
    explicit TQuestionAnswers(bool yes) : Yes(yes) {
        SetQuestionSink([this](const QString& text) {
            Asked << text;
            return Yes;
        });
    }
    ~TQuestionAnswers() { SetQuestionSink({}); }
    bool Yes;
    QStringList Asked;
};

// Everything the window shows: the table, the strip and the side bar, pixel for pixel.
QImage Look(TFormVelmora& f) {
    return f.Client->grab().toImage();
}

QByteArray Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("(cannot be read)");
    return file.readAll();
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The names in a folder, hidden ones (a temporary file left behind) too.
QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The window as the test left it, to compare after a command that must change nothing.
struct TKept {
    QImage Look;
    std::string Record;
    std::size_t Undo = 0;
};
TKept Keep(TFormVelmora& f) {
    return {Look(f), PlayRecordText(f.Record), f.History.UndoCount()};
}
void ExpectKept(TFormVelmora& f, const TKept& kept) {
    QVERIFY(Look(f) == kept.Look);
    QCOMPARE(PlayRecordText(f.Record), kept.Record);
    QCOMPARE(f.History.UndoCount(), kept.Undo);
}

// A window of its own with a message sink of its own, started at game 2 in English.
TKept StartInEnglish(TFormFixture& fx) {
    fx.WriteIni("[Options]\nLang=0\n[Last]\nAnna=2\n");
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    PlayFirstMoves(fx, 3);
    return Keep(f);
}

}  // namespace

void PositionFileTest::saveThenOpenGivesTheSameGame() {
    // A numbered and a random game, saved from the menu and opened from the menu and by
    // Ctrl+O: the same table, the same points, the same moves to take back to the ace column.
    QTemporaryDir folder;
    TDialogAnswers dialogs;
    for (const char* last : {"5", "0"}) {
        TFormFixture fx;
        fx.WriteIni(QByteArray("[Options]\nColor=1\n[Last]\nAnna=") + last + "\n");
        TFormVelmora& saved = fx.Start();
        saved.show();
        fx.ChooseAces(1, 3);
        PlayFirstMoves(fx, 9);
        const QString path = folder.filePath(QStringLiteral("game-%1.vlm").arg(last));
        dialogs.Answers = {path};
        saved.MenuItemF_Save->trigger();
        QVERIFY2(fx.Errors.isEmpty(), qPrintable(fx.Errors.join(QLatin1Char('|'))));
        const TFileDialogRequest& asked = dialogs.Asked.back();
        QVERIFY(asked.Save);
        QCOMPARE(asked.Name, QStringLiteral("test.vlm"));
        // At first the working folder, as the game always saved there; then the last one.
        QCOMPARE(asked.Folder, dialogs.Asked.size() == 1 ? QDir::currentPath() : folder.path());
        QVERIFY(asked.Filters.first().contains(QStringLiteral("*.vlm")));
        // The record of Copy position, in UTF-8 with LF line ends and a trailing newline.
        const QByteArray bytes = Read(path);
        QCOMPARE(bytes, QByteArray::fromStdString(PlayRecordText(saved.Record)));
        QVERIFY(bytes.endsWith('\n') && !bytes.contains('\r'));
        QVERIFY(bytes.startsWith(QByteArray("game ") + last + "\n"));

        TFormVelmora opened;
        opened.show();
        opened.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&opened));
        dialogs.Answers = {path};
        QTest::keyClick(&opened, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs.Asked.back().Save, false);
        QCOMPARE(dialogs.Asked.back().Folder, folder.path());
        // The one message: the opened game counts nothing.
        QCOMPARE(fx.Messages.size(), 1);
        QVERIFY2(fx.Messages[0].startsWith(QStringLiteral("De stand is geopend.")) ||
                     fx.Messages[0].startsWith(QStringLiteral("The position is opened.")),
                 qPrintable(fx.Messages.join(QLatin1Char('|'))));
        QCOMPARE(PlayRecordText(opened.Record), PlayRecordText(saved.Record));
        QCOMPARE(opened.LabelPoints->Caption(), saved.LabelPoints->Caption());
        QCOMPARE(opened.LabelGame->Caption(), QString::fromLatin1(last));
        QVERIFY(Look(opened) == Look(saved));
        for (int i = 0; i < 9; ++i) {
            QVERIFY(opened.MenuItemT_UndoMove->isEnabled());
            opened.MenuItemT_UndoMove->trigger();
            saved.MenuItemT_UndoMove->trigger();
            QVERIFY(Look(opened) == Look(saved));
        }
        QVERIFY(!opened.MenuItemT_UndoMove->isEnabled());
        QCOMPARE(opened.Phase(), TPhase::Play);
    }
}

void PositionFileTest::cancelEmptiesNothing() {
    QTemporaryDir folder;
    const QString old = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    Put(QStringLiteral("test.vlm"), "game 3\n");
    TDialogAnswers dialogs;
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    const TKept kept = Keep(f);
    dialogs.Answers = {QString()};
    f.MenuItemF_Save->trigger();
    dialogs.Answers = {QString()};
    f.MenuItemF_OpenPosition->trigger();
    QDir::setCurrent(old);
    QCOMPARE(dialogs.Asked.size(), std::size_t{2});
    QCOMPARE(Read(folder.filePath(QStringLiteral("test.vlm"))), QByteArray("game 3\n"));
    QCOMPARE(Names(folder.path()), QStringList{QStringLiteral("test.vlm")});
    ExpectKept(f, kept);
    QVERIFY(fx.Messages.isEmpty() && fx.Errors.isEmpty());
}

void PositionFileTest::aWriteThatFailsLosesNothing() {
    // Each refusal is "Unable to write to" the file in the error box; the file there stays as
    // it was, no temporary file is left, and the game goes on.
    QTemporaryDir top;
    QVERIFY(::chmod(top.path().toLocal8Bit().constData(), 0755) == 0);
    const QString locked = top.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(locked));
    Put(locked + QStringLiteral("/kept.vlm"), "game 3\n");
    const QString readOnly = top.filePath(QStringLiteral("read-only.vlm"));
    Put(readOnly, "game 4\n");
    QVERIFY(::chmod(readOnly.toLocal8Bit().constData(), 0444) == 0);
    QVERIFY(::chmod(locked.toLocal8Bit().constData(), 0555) == 0);
    struct Case {
        const char* what;
        QString path;
        QByteArray before;  // empty: nothing there
        bool folderBits;    // the folder's permission refuses it (else the file's, or the name)
    };
    const Case cases[] = {
        {"a read-only folder, over a file", locked + QStringLiteral("/kept.vlm"), "game 3\n", true},
        {"a read-only folder, a new file", locked + QStringLiteral("/new.vlm"), {}, true},
        {"a read-only file", readOnly, "game 4\n", false},
        {"a folder's name", locked, {}, false},
        {"a folder that is not there", top.filePath(QStringLiteral("gone/game.vlm")), {}, false},
    };
    TDialogAnswers dialogs;
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    PlayFirstMoves(fx, 2);
    const TKept kept = Keep(f);
    for (const Case& c : cases) {
        fx.Errors.clear();
        dialogs.Answers = {c.path};
        // Root writes into any folder: the check of a read-only folder is made as nobody.
        const bool root = c.folderBits && ::geteuid() == 0;
        if (root) ::setfsuid(65534);
        f.MenuItemF_Save->trigger();
        if (root) ::setfsuid(0);
        QVERIFY2(fx.Errors == QStringList{QStringLiteral("Unable to write to ") + c.path},
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.what),
                                                         fx.Errors.join(QLatin1Char('|')))));
        if (!c.before.isEmpty()) QCOMPARE(Read(c.path), c.before);
        ExpectKept(f, kept);
    }
    QCOMPARE(Names(locked), QStringList{QStringLiteral("kept.vlm")});
    QCOMPARE(Names(top.path()),
             (QStringList{QStringLiteral("locked"), QStringLiteral("read-only.vlm")}));
    // The game goes on, and saves where it may.
    PlayFirstMoves(fx, 1);
    QCOMPARE(f.History.UndoCount(), kept.Undo + 1);
    QVERIFY(::chmod(locked.toLocal8Bit().constData(), 0755) == 0);
    dialogs.Answers = {locked + QStringLiteral("/kept.vlm")};
    f.MenuItemF_Save->trigger();
    QCOMPARE(Read(locked + QStringLiteral("/kept.vlm")),
             QByteArray::fromStdString(PlayRecordText(f.Record)));
    QCOMPARE(Names(locked), QStringList{QStringLiteral("kept.vlm")});
}

void PositionFileTest::aSymbolicLinkIsFollowedOnlyToAFile() {
    // A name that is a link to a file (the dialog asked before it was replaced) is written
    // through to that file and stays a link; a link that leads nowhere is replaced by the
    // saved game, and nothing is made where it pointed.
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("target.vlm"));
    const QString link = folder.filePath(QStringLiteral("link.vlm"));
    const QString dangling = folder.filePath(QStringLiteral("dangling.vlm"));
    const QString nowhere = folder.filePath(QStringLiteral("elsewhere/nowhere.vlm"));
    QVERIFY(QDir().mkdir(folder.filePath(QStringLiteral("elsewhere"))));
    Put(target, "game 3\n");
    QVERIFY(QFile::link(target, link));
    QVERIFY(QFile::link(nowhere, dangling));
    TDialogAnswers dialogs;
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    const QByteArray record = QByteArray::fromStdString(PlayRecordText(f.Record));
    dialogs.Answers = {link, dangling};
    f.MenuItemF_Save->trigger();
    f.MenuItemF_Save->trigger();
    QVERIFY(fx.Errors.isEmpty());
    QCOMPARE(Read(target), record);
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(!QFileInfo(dangling).isSymLink());
    QCOMPARE(Read(dangling), record);
    QVERIFY(!QFileInfo::exists(nowhere));
}

void PositionFileTest::aHostileFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    TPlayRecord game3;
    game3.Game = 3;
    const std::string table = BoardRowsText(DealtTableOf(game3).DealtBoard, "  ");
    QByteArray thrice = QByteArray("game 0\n") + QByteArray::fromStdString(table);
    thrice.replace(2 + 7, 2, "AH");
    thrice.replace(5 + 7, 2, "AH");
    thrice.replace(8 + 7, 2, "AH");
    const QByteArray illegal = "game 1\n  aces: AD 7,4 then AC 8,4\n     1  KS 0,0 -> 4,6\n";
    QByteArray cr = illegal;
    cr.replace('\n', '\r');
    QByteArray binary;
    for (int i = 0; i < 4096; ++i) binary += char((i * 7919) % 256);
    QByteArray huge = "game 1\n";
    while (huge.size() <= (1 << 20)) huge += QByteArray(4096, ' ') + "\n";
    QTest::newRow("huge") << huge << QStringLiteral("more than 1 MiB of text");
    QTest::newRow("binary") << binary << QStringLiteral("zero bytes");
    QTest::newRow("a third card") << thrice << QStringLiteral("a third AH");
    QTest::newRow("a move that is not legal")
        << illegal << QStringLiteral("\rline 3: move 1 (KS 0,0 -> 4,6): 0,0 holds 2C");
    QTest::newRow("CR line ends") << cr << QStringLiteral("\rline 3: move 1 (KS 0,0 -> 4,6)");
    QTest::newRow("UTF-16") << QByteArray(
                                   "\xFF\xFEg\0a\0m\0e\0 \0"
                                   "1\0\n\0",
                                   16)
                            << QStringLiteral("UTF-16");
    QTest::newRow("UTF-16 without its mark") << QByteArray(
                                                    "g\0a\0m\0e\0 \0"
                                                    "1\0\n\0",
                                                    14)
                                             << QStringLiteral("zero bytes");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("no position");
}

void PositionFileTest::aHostileFileChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hostile.vlm"));
    Put(path, bytes);
    TDialogAnswers dialogs;
    TQuestionAnswers questions(true);
    TFormFixture fx;
    const TKept kept = StartInEnglish(fx);
    dialogs.Answers = {path};
    fx.Form->MenuItemF_OpenPosition->trigger();
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY2(fx.Messages[0].startsWith(QStringLiteral(
                 "This is not a Velmora position; the game on the table stays as it was.\r")) &&
                 fx.Messages[0].contains(expected),
             qPrintable(fx.Messages[0]));
    QVERIFY(questions.Asked.isEmpty());
    ExpectKept(*fx.Form, kept);
    QCOMPARE(Read(path), bytes);
}

void PositionFileTest::aGameInProgressIsLeftOnlyAfterTheQuestion() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("game.vlm"));
    Put(path, "game 1\n  aces: AD 7,4\n");
    TDialogAnswers dialogs;
    // A file that cannot be read gets its message, and leaves the game as it was.
    for (const QString& unreadable :
         {folder.filePath(QStringLiteral("missing.vlm")), folder.path()}) {
        TFormFixture fx;
        const TKept kept = StartInEnglish(fx);
        TQuestionAnswers questions(true);
        dialogs.Answers = {unreadable};
        fx.Form->MenuItemF_OpenPosition->trigger();
        QCOMPARE(fx.Messages.size(), 1);
        QVERIFY2(fx.Messages[0].startsWith(
                     QStringLiteral("The file %1 cannot be read; the game on the table stays as "
                                    "it was.\r")
                         .arg(unreadable)),
                 qPrintable(fx.Messages[0]));
        QVERIFY(questions.Asked.isEmpty());
        ExpectKept(*fx.Form, kept);
    }
    const QString question = QStringLiteral(
        "The game on the table is still in progress. Replace it with the position from the file "
        "and end this game?\rThis cannot be undone.");
    const QString pasteQuestion = QStringLiteral(
        "The game on the table is still in progress. Replace it with the pasted "
        "position and end this game?\rThis cannot be undone.");
    const QString opened = QStringLiteral(
        "The position is opened. A game started from an opened position counts "
        "in no statistics and records no best score, whatever is played after it.");
    // No keeps the game; Yes plays the file; a paste asks the same.
    for (const bool yes : {false, true}) {
        TFormFixture fx;
        const TKept kept = StartInEnglish(fx);
        TQuestionAnswers questions(yes);
        dialogs.Answers = {path};
        fx.Form->MenuItemF_OpenPosition->trigger();
        QCOMPARE(questions.Asked, QStringList{question});
        QCOMPARE(fx.Messages, yes ? QStringList{opened} : QStringList{});
        if (!yes) {
            ExpectKept(*fx.Form, kept);
            QApplication::clipboard()->setText(QString::fromLatin1(Read(path)));
            fx.Form->MenuItemT_PastePosition->trigger();
            QCOMPARE(questions.Asked, (QStringList{question, pasteQuestion}));
            ExpectKept(*fx.Form, kept);
        } else {
            QCOMPARE(fx.Form->LabelGame->Caption(), QStringLiteral("1"));
            QCOMPARE(fx.Form->Record.Aces.size(), std::size_t{1});
            QCOMPARE(fx.Form->Record.Aces[0].Place, TPlace::At(7, 4));
        }
    }
    // Before the first move after the ace column no game is in progress: no question.
    TFormFixture fx;
    fx.WriteIni("[Options]\nLang=1\n[Last]\nAnna=2\n");
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    TQuestionAnswers questions(false);
    dialogs.Answers = {path};
    f.MenuItemF_OpenPosition->trigger();
    QVERIFY(questions.Asked.isEmpty());
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("1"));
    // In Dutch, the same question in Dutch.
    TFormFixture dutch;
    dutch.WriteIni("[Options]\nLang=1\n[Last]\nAnna=2\n");
    dutch.Start();
    dutch.ChooseAces(0, 2);
    PlayFirstMoves(dutch, 1);
    dialogs.Answers = {path};
    dutch.Form->MenuItemF_OpenPosition->trigger();
    QCOMPARE(questions.Asked,
             QStringList{QStringLiteral("Het spel op tafel is nog bezig. Het vervangen door de "
                                        "stand uit het bestand en dit spel beëindigen?\rDat kan "
                                        "niet ongedaan worden gemaakt.")});
}

void PositionFileTest::theCommandLineNamesOneFile() {
    struct Case {
        QList<QByteArray> args;
        bool refused;
        QString file;
    };
    const Case cases[] = {
        {{}, false, {}},
        {{"game.vlm"}, false, QStringLiteral("game.vlm")},
        {{"/tmp/a b.vlm"}, false, QStringLiteral("/tmp/a b.vlm")},
        {{"file:///tmp/a%20b.vlm"}, false, QStringLiteral("/tmp/a b.vlm")},
        {{"a.vlm", "b.vlm"}, true, {}},
        {{"--bogus"}, true, {}},
        {{"-"}, true, {}},
        {{"game.vlm", "-x"}, true, {}},
    };
    for (const Case& c : cases) {
        QList<QByteArray> words{"velmora"};
        words += c.args;
        std::vector<char*> argv;
        for (QByteArray& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        const int argc = int(words.size());
        const auto refused = RefuseArguments(argc, argv.data());
        QCOMPARE(refused.has_value(), c.refused);
        if (refused) QCOMPARE(*refused, 2);
        if (!c.refused) QCOMPARE(PositionFileArgument(argc, argv.data()), c.file);
    }
}

VELMORA_FORM_TEST_MAIN(PositionFileTest)
#include "PositionFileTest.moc"
