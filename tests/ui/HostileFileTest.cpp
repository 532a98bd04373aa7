// Settings files as players, editors, old Windows copies of the game and damaged disks leave
// them, each through the real start-up path (the name dialog, then the main window) and the
// score list, and then written to: the stored values or the defaults, no crash, and every
// line the writes did not change kept. Then settings that cannot be read or written at all.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableWidget>
#include <QToolButton>

#include <sys/stat.h>

#include <random>
#include <string>

#include "profile/SettingsKeys.h"
#include "shell/NameU.h"
#include "shell/ScoreU.h"
#include "shell/StatisticsU.h"
#include "support/FormFixture.h"
#include "support/PlaySupport.h"
#include "support/TestSupport.h"
#include "view/Tablist.h"

using namespace velmora;
using namespace velmora::test;

namespace {

enum TOptions { Large = 1, Color = 2, Fast = 4, Dutch = 8 };

// What stands where the settings should be written.
enum class TBlocker { FileForFolder, FolderForFile, PipeForFile };

constexpr char Bom[] = "\xEF\xBB\xBF";

// The bytes of a literal, NUL bytes included.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N]) {
    return QByteArray(text, static_cast<qsizetype>(N - 1));
}

QString DashRow(int game) {
    return QStringLiteral("%1   - -\t   - -\t").arg(game, 3);
}

// The lines of a settings file as the game reads them: without the byte-order mark and the
// line ends (with every carriage return before them), a line that is not UTF-8 taken as
// Windows-1252.
QStringList FileLines(const QByteArray& bytes) {
    const QByteArray body = bytes.startsWith(Bom) ? bytes.mid(3) : bytes;
    QList<QByteArray> raw = body.split('\n');
    if (!raw.isEmpty() && raw.back().isEmpty()) raw.removeLast();
    QStringList lines;
    for (QByteArray line : raw) {
        while (line.endsWith('\r')) line.chop(1);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom);
        QString text = utf8(line);
        if (utf8.hasError()) {
            QStringDecoder cp1252("windows-1252");
            text = cp1252(line);
        }
        lines.append(text);
    }
    return lines;
}

bool IsUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    (void)QString(utf8(bytes));
    return !utf8.hasError();
}

// A key line of one of the keys, whatever its letter case and blanks.
bool IsKeyLine(const QString& line, const QStringList& keys) {
    const QString t = line.trimmed();
    const qsizetype equals = t.indexOf(QLatin1Char('='));
    if (equals < 0 || t.startsWith(QLatin1Char('[')) || t.startsWith(QLatin1Char(';')))
        return false;
    const QString name = t.left(equals).trimmed();
    for (const QString& key : keys)
        if (name.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList WithoutKeys(QStringList lines, const QStringList& keys) {
    lines.removeIf([&](const QString& line) { return IsKeyLine(line, keys); });
    return lines;
}

// The file after the writes holds every line it held before, in its order, but for the lines
// of the keys written, which may have changed or come in, and for the headers of sections
// the writes added at the end. CRLF files stay CRLF; the byte-order mark stays or stays away.
void CheckKeptLines(const QByteArray& before, const QByteArray& after, const QStringList& keys,
                    const QStringList& addedSections) {
    QVERIFY(IsUtf8(after));
    QCOMPARE(after.startsWith(Bom), before.startsWith(Bom));
    const QByteArray body = before.startsWith(Bom) ? before.mid(3) : before;
    const qsizetype firstEnd = body.indexOf('\n');
    if (firstEnd > 0 && body[firstEnd - 1] == '\r') {
        for (qsizetype i = after.indexOf('\n'); i >= 0; i = after.indexOf('\n', i + 1))
            QVERIFY2(i > 0 && after[i - 1] == '\r', "a CRLF file keeps CRLF on every line");
    }
    const QStringList kept = WithoutKeys(FileLines(before), keys);
    QStringList now = WithoutKeys(FileLines(after), keys);
    const auto isAddedHeader = [&](const QString& line) {
        return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) &&
               addedSections.contains(line.mid(1, line.size() - 2), Qt::CaseInsensitive);
    };
    while (now.size() > kept.size() && isAddedHeader(now.back())) now.removeLast();
    QCOMPARE(now.size(), kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i)
        QVERIFY2(now[i] == kept[i], qPrintable(QStringLiteral("line %1").arg(i)));
}

// Random bytes of a fixed seed, with no "[" (so no section header comes of them).
QByteArray Junk(unsigned seed, int size) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray junk;
    while (junk.size() < size) {
        const char c = static_cast<char>(byte(rng));
        if (c != '[') junk.append(c);
    }
    return junk;
}

}  // namespace

class HostileFileTest : public QObject {
    Q_OBJECT

private slots:
    void startReadAndWriteBack_data();
    void startReadAndWriteBack();
    void unwritableSettingsAreReportedAndPlayGoesOn_data();
    void unwritableSettingsAreReportedAndPlayGoesOn();
    void aLockFileInTheWayIsNamedWithWhatToDo();
    void hostileStatisticsAreReadSound_data();
    void hostileStatisticsAreReadSound();
};

namespace {

// A column of the statistics dialog's figures: the player's (0) or all players' (1).
QStringList StatisticsColumn(const TStatisticsForm& form, int col) {
    QStringList texts;
    for (int row = 0; row < form.GridTotals->rowCount(); ++row)
        texts << form.GridTotals->item(row, col)->text();
    return texts;
}

QStringList NothingPlayed() {
    return {"0", "0", "-", "0", "0", "-", "-"};
}

}  // namespace

void HostileFileTest::startReadAndWriteBack_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("player");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("best");       // the side bar's best score (game > 0)
    QTest::addColumn<int>("listed");         // entries of the name list
    QTest::addColumn<QStringList>("names");  // some of them
    QTest::addColumn<QString>("lastName");   // the name dialog's edit box
    QTest::addColumn<QStringList>("rows");   // score rows other than dashes

    const QStringList none;
    QTest::newRow("no file") << false << QByteArray() << "Anna" << int(Dutch) << 0 << "" << 0
                             << none << "" << none;
    QTest::newRow("empty file") << true << QByteArray() << "Anna" << int(Dutch) << 0 << "" << 0
                                << none << "" << none;
    QTest::newRow("CRLF line ends")
        << true
        << QByteArray(
               "; Velmora\r\n[Options]\r\nLarge=1\r\nFast=1\r\n[Names]\r\nnum=1\r\nName1=Anna\r\n"
               "Last=Anna\r\n"
               "[Last]\r\nAnna=37\r\n[Anna37]\r\nmax=100\r\nmin=80\r\n[37]\r\nmax=100\r\n"
               "author=Bob\r\n")
        << "Anna" << int(Large | Fast | Dutch) << 37 << "100/80" << 1 << QStringList{"Anna"}
        << "Anna" << QStringList{" 37   + 80\t   - 100\tBob"};
    QTest::newRow("byte-order mark")
        << true
        << QByteArray(
               "\xEF\xBB\xBF[Options]\nColor=1\n[Last]\nAnna=37\n[37]\nmax=64\n"
               "author=Bob\n")
        << "Anna" << int(Color | Dutch) << 37 << "0" << 0 << none << ""
        << QStringList{" 37   - -\t   - 64\tBob"};
    // As the Windows game left it: CRLF, names in Windows-1252 ("Zo\xEB" is "Zoë").
    QTest::newRow("old Windows copy")
        << true
        << QByteArray(
               "[Options]\r\nLarge=1\r\nLang=0\r\n[Names]\r\nnum=2\r\nName1=Zo\xEB\r\n"
               "Name2=Bj\xF6rn\r\nLast=Zo\xEB\r\n[Last]\r\nZo\xEB=37\r\nBj\xF6rn=5\r\n"
               "[Zo\xEB"
               "37]\r\nmax=57\r\n[37]\r\nmax=80\r\nauthor=Bj\xF6rn\r\n")
        << QStringLiteral("Zoë") << int(Large) << 37 << "57" << 2
        << QStringList{QStringLiteral("Zoë"), QStringLiteral("Björn")} << QStringLiteral("Zoë")
        << QStringList{QStringLiteral(" 37   - 57\t   - 80\tBjörn")};
    QTest::newRow("duplicate sections and keys: the first counts")
        << true
        << QByteArray(
               "[Options]\nLarge=1\nLarge=0\n[Names]\nnum=1\nName1=Anna\nName1=Eve\n"
               "Last=Anna\n[Last]\nAnna=12\nAnna=30\n[Options]\nColor=1\nFast=1\n"
               "[Anna12]\nmax=40\n[Anna12]\nmax=90\n[12]\nmax=50\nauthor=Bob\n"
               "author=Carl\n[Names]\nnum=5\nName2=Bob\n[Last]\nAnna=31\n")
        << "Anna" << int(Large | Dutch) << 12 << "40" << 1 << QStringList{"Anna"} << "Anna"
        << QStringList{" 12   - 40\t   - 50\tBob"};
    QTest::newRow("names in other letter case")
        << true
        << QByteArray(
               "[OPTIONS]\nlarge=1\ncOlOr=1\n; edited by hand\n[last]\nANNA=12\n[anna12]\n"
               "MAX=64\n[12]\n"
               "Max=70\nAUTHOR=Bob\n[names]\nNUM=1\nNAME1=Anna\nLAST=Anna\n")
        << "Anna" << int(Large | Color | Dutch) << 12 << "64" << 1 << QStringList{"Anna"} << "Anna"
        << QStringList{" 12   - 64\t   - 70\tBob"};
    // A key before any section, "[" without "]" (no section: its keys stay in the section
    // before), keys without "=", lines of blanks only.
    QTest::newRow("lines without = or ] and blank lines")
        << true
        << QByteArray(
               "Large=1\n[Options\nColor=1\n[Options]\nLarge\nFast 1\n \t \nLang=0\n\n"
               "[Last]\nAnna 12\n   \n[Last\nAnna=7\n[Anna7\nmax=44\n")
        << "Anna" << 0 << 7 << "0" << 0 << none << "" << none;
    QTest::newRow("values that are no numbers")
        << true
        << QByteArray(
               "[Options]\nLarge=yes\nColor=true\nFast=1.0\nLang=nee\n[Last]\n"
               "Anna=12abc\n[Anna5]\nmax=1e2\n[5]\nmax=five\nauthor=Bob\n[6]\nmax= \n"
               "author=Carl\n")
        << "Anna" << int(Dutch) << 0 << "" << 0 << none << "" << none;
    QTest::newRow("hexadecimal with 0x and $")
        << true
        << QByteArray(
               "[Options]\nLarge=0x1\nColor=$0\nFast=0X00000001\nLang=$0\n[Last]\n"
               "Anna=0x25\n[Anna37]\nmax=$39\n[37]\nmax=0x50\nauthor=Bob\n[38]\nmax=0x\n"
               "author=Carl\n[39]\nmax=$\nauthor=Dirk\n")
        << "Anna" << int(Large | Fast) << 37 << "57" << 0 << none << ""
        << QStringList{" 37   - 57\t   - 80\tBob"};
    QTest::newRow("signs")
        << true
        << QByteArray(
               "[Options]\nLarge=+1\nColor=-1\nFast=-0\nLang=+0\n[Last]\nAnna=+37\n"
               "[Anna37]\nmax=+57\n[37]\nmax=+80\nauthor=Bob\n[38]\nmax=+-5\n"
               "author=Carl\n")
        << "Anna" << int(Large | Color) << 37 << "57" << 0 << none << ""
        << QStringList{" 37   - 57\t   - 80\tBob"};
    // 4294967297 and 4294967333 would read as 1 and 37 if the number wrapped.
    QTest::newRow("values past 32 bits")
        << true
        << QByteArray(
               "[Options]\nLarge=4294967297\nColor=0xFFFFFFFF\nFast=0x100000001\n"
               "Lang=-2147483649\n[Last]\nAnna=4294967333\n[Anna37]\nmax=57\n[12]\n"
               "max=2147483648\nauthor=Bob\n[13]\nmax=2147483647\nauthor=Carl\n")
        << "Anna" << int(Color | Dutch) << 0 << "" << 0 << none << ""
        << QStringList{" 13   - -\t   - 2147483647\tCarl", " 37   - 57\t   - -\t"};
    for (const char* last : {"-5", "-2", "101", "2147483647"}) {
        QTest::addRow("Last %s: a random game", last)
            << true << QByteArray("[Last]\nAnna=") + last + "\n[Anna" + last + "]\nmax=50\n"
            << "Anna" << int(Dutch) << 0 << "" << 0 << none << "" << none;
    }
    {
        // The player's own bests of 10 000 games, then the options and the last game.
        QByteArray big;
        for (int k = 1; k <= 10000; ++k)
            big +=
                "[Anna" + QByteArray::number(k) + "]\nmax=" + QByteArray::number(4 + k % 97) + "\n";
        big += "[Options]\nFast=1\n[Last]\nAnna=12\n";
        QStringList rows;
        for (int g = 1; g <= 100; ++g)
            rows << QStringLiteral("%1   - %2\t   - -\t").arg(g, 3).arg(4 + g % 97);
        QTest::newRow("10 000 sections")
            << true << big << "Anna" << int(Fast | Dutch) << 12 << "16" << 0 << none << "" << rows;
    }
    {
        const QByteArray x(100000, 'x'), y(100000, 'y'), z(100000, 'z');
        QTest::newRow("lines of 100 000 characters")
            << true
            << "[Options]\nLarge=1\n" + x + "\nColor=1\n[Names]\nnum=1\nName1=" + y +
                   "\nLast=Anna\n[Last]\nAnna=9\n[" + z + "]\nmax=1\n[Anna9]\nmax=70\n"
            << "Anna" << int(Large | Color | Dutch) << 9 << "70" << 1
            << QStringList{QString(1023, QLatin1Char('y'))} << "Anna"
            << QStringList{"  9   - 70\t   - -\t"};
    }
    QTest::newRow("binary junk and NUL bytes")
        << true
        << Junk(1, 4096) + "\n[Options]\n" + Bytes("Large=1\0\nColor\0=1\nFast=1\n") +
               Junk(2, 512) + Bytes("\n\0\0\0\n[Last]\n\0=1\nAnna=37\n[Anna37]\nmax=57\n")
        << "Anna" << int(Fast | Dutch) << 37 << "57" << 0 << none << ""
        << QStringList{" 37   - 57\t   - -\t"};
    QTest::newRow("huge Names num")
        << true
        << QByteArray(
               "[Names]\nnum=2147483647\nName1=Bob\nName3=Carla\nLast=Bob\n[Last]\n"
               "Bob=20\n")
        << "Bob" << int(Dutch) << 20 << "0" << MaxListedNames << QStringList{"Bob", "Carla"}
        << "Bob" << none;
    // The window's own section, hand-edited: the window starts at its standard size and the section
    // is written back with the window's place.
    QTest::newRow("hostile Window section")
        << true
        << QByteArray(
               "[Window]\nWidth=-700\nHeight=99999999999\nState=full\n[Last]\nAnna=5\n"
               "[Window]\nWidth=900\n")
        << "Anna" << int(Dutch) << 5 << "0" << 0 << none << "" << none;
    QTest::newRow("negative Names num")
        << true << QByteArray("[Names]\nnum=-3\nName1=Bob\nLast=Bob\n") << "Bob" << int(Dutch) << 0
        << "" << 0 << none << "Bob" << none;
}

void HostileFileTest::startReadAndWriteBack() {
    QFETCH(bool, present);
    QFETCH(QByteArray, file);
    QFETCH(QString, player);
    QFETCH(int, options);
    QFETCH(int, game);
    QFETCH(QString, best);
    QFETCH(int, listed);
    QFETCH(QStringList, names);
    QFETCH(QString, lastName);
    QFETCH(QStringList, rows);

    TFormFixture fx;
    if (present) fx.WriteIni(file);
    QCOMPARE(QFileInfo::exists(fx.IniPath()), present);

    // The name dialog first, as the program makes it.
    TNameForm nameForm;
    QCOMPARE(nameForm.ListBox1->count(), listed);
    for (const QString& name : names)
        QVERIFY2(!nameForm.ListBox1->findItems(name, Qt::MatchExactly).isEmpty(),
                 qPrintable(name.left(40)));
    QCOMPARE(nameForm.Edit1->text(), lastName);
    const int countBefore = NameCount;

    // The main window with the name the dialog gives.
    TFormVelmora& f = fx.Start(player);
    QCOMPARE(OptionLarge, bool(options & Large));
    QCOMPARE(OptionColor, bool(options & Color));
    QCOMPARE(OptionFast, bool(options & Fast));
    QCOMPARE(OptionDutch, bool(options & Dutch));
    QCOMPARE(GameChoice, game);
    QCOMPARE(f.LabelGame->Caption(), QString::number(game));
    QCOMPARE(f.LabelScore->isHidden(), game == 0);
    if (game != 0) QCOMPARE(f.LabelScore->Caption(), best);
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("-"));
    QCOMPARE(CheckInvariants(f.Game, false), std::string());

    // The score list.
    {
        QStringList expected;
        for (int g = 1; g <= 100; ++g) expected << DashRow(g);
        for (const QString& row : rows) expected[row.left(3).trimmed().toInt() - 1] = row;
        TScoreForm scores;
        QCOMPARE(scores.TabList1->count(), 100);
        for (int g = 1; g <= 100; ++g)
            QCOMPARE(scores.TabList1->item(g - 1)->text(), expected[g - 1]);
    }
    // No file of these holds the deals played: the statistics show none.
    {
        TStatisticsForm stats;
        for (int col = 0; col < 2; ++col) QCOMPARE(StatisticsColumn(stats, col), NothingPlayed());
        QCOMPARE(stats.GridGames->rowCount(), 0);
    }

    // The writes: OK in the name dialog, then the window closes.
    QCOMPARE(ExecWith(nameForm,
                      [&] {
                          nameForm.Edit1->setText(player);
                          QTest::mouseClick(nameForm.BitBtn1, Qt::LeftButton);
                      }),
             int(QDialog::Accepted));
    QCOMPARE(PlayerName, player);
    f.close();
    QCOMPARE(fx.Errors, QStringList());
    QCOMPARE(fx.Messages, QStringList());

    const QByteArray after = fx.ReadIni();
    QStringList written{QString::fromLatin1(ini::KeyLastName), player};
    if (file.contains("[Window]"))
        written << QString::fromLatin1(ini::KeyWidth) << QString::fromLatin1(ini::KeyHeight)
                << QString::fromLatin1(ini::KeyState);
    if (NameCount != countBefore)
        written << QString::fromLatin1(ini::KeyNum)
                << QString::fromLatin1(ini::KeyNamePrefix) + QString::number(NameCount);
    CheckKeptLines(file, after, written,
                   {QString::fromLatin1(ini::SectionNames), QString::fromLatin1(ini::SectionLast)});
    if (QTest::currentTestFailed()) return;

    const TProfileFile ini = OpenSettings();
    QCOMPARE(ini.ReadInteger(ini::SectionLast, player.toStdString(), -1), game);
    QCOMPARE(QString::fromStdString(ini.ReadString(ini::SectionNames, ini::KeyLastName, "")),
             player);
    // The window stayed at its first place: a stored section says so, and no file gains one.
    if (file.contains("[Window]")) {
        QCOMPARE(ReadWindowPlace(ini.Snapshot()), std::optional(f.StandardPlace()));
    } else {
        QVERIFY(!ReadWindowPlace(ini.Snapshot()));
    }
}

void HostileFileTest::unwritableSettingsAreReportedAndPlayGoesOn_data() {
    QTest::addColumn<int>("blocker");
    QTest::addColumn<bool>("gameEnd");  // else the window's close
    const struct {
        TBlocker Kind;
        const char* Name;
    } blockers[] = {{TBlocker::FileForFolder, "a file for the folder"},
                    {TBlocker::FolderForFile, "a folder for the file"},
                    {TBlocker::PipeForFile, "a named pipe for the file"}};
    for (const auto& b : blockers) {
        QTest::addRow("%s, closing", b.Name) << int(b.Kind) << false;
        QTest::addRow("%s, end of a game", b.Name) << int(b.Kind) << true;
    }
}

void HostileFileTest::unwritableSettingsAreReportedAndPlayGoesOn() {
    QFETCH(int, blocker);
    QFETCH(bool, gameEnd);
    const auto kind = static_cast<TBlocker>(blocker);
    TFormFixture fx;
    const QString folder = QFileInfo(fx.IniPath()).path();
    const QByteArray content = "[Last]\nAnna=37\n";
    QString kept;  // a file that must keep its bytes
    switch (kind) {
        case TBlocker::FileForFolder:
            kept = folder;
            break;
        case TBlocker::FolderForFile:
            kept = fx.IniPath() + QStringLiteral("/kept.txt");
            break;
        case TBlocker::PipeForFile:
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(::mkfifo(QFile::encodeName(fx.IniPath()).constData(), 0600), 0);
            kept = folder + QStringLiteral("/kept.txt");
            break;
    }
    QVERIFY(QDir().mkpath(QFileInfo(kept).path()));
    {
        QFile f(kept);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const auto unchanged = [&] {
        QFile f(kept);
        struct stat st {};
        const bool statted = ::stat(QFile::encodeName(fx.IniPath()).constData(), &st) == 0;
        const bool sameKind = kind == TBlocker::FileForFolder   ? !statted
                              : kind == TBlocker::FolderForFile ? statted && S_ISDIR(st.st_mode)
                                                                : statted && S_ISFIFO(st.st_mode);
        return sameKind && f.open(QIODevice::ReadOnly) && f.readAll() == content;
    };
    // A file that stands for the folder is named, with what to do about it.
    const QString advice =
        kind == TBlocker::FileForFolder
            ? QLatin1Char('\r') + folder +
                  QStringLiteral(
                      " is een bestand, geen map. Verplaats of verwijder het, dan kan "
                      "het spel weer schrijven.")
            : QString();
    const QStringList refused{QStringLiteral("Unable to write to ") + fx.IniPath() + advice};

    // What cannot be read gives the defaults, silently, and nothing waits on the pipe.
    TNameForm nameForm;
    QCOMPARE(nameForm.ListBox1->count(), 0);
    TFormVelmora& f = fx.Start();
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("0"));
    QVERIFY(OptionDutch);
    {
        TScoreForm scores;
        QCOMPARE(scores.TabList1->item(36)->text(), DashRow(37));
    }
    QVERIFY(fx.Errors.isEmpty());

    if (gameEnd) {
        f.NewGame(9);  // as the game choice dialog deals it
        QCOMPARE(f.LabelScore->Caption(), QStringLiteral("0"));
        QVERIFY(PlayToTheEnd(fx));
        QCOMPARE(fx.Messages.size(), 1);
        QVERIFY(fx.Messages[0].startsWith(QStringLiteral("Het spel is ten einde")));
        // The deal counted at its first move (told once a run), then the best result.
        QCOMPARE(fx.Errors, refused + refused);
        QVERIFY(unchanged());
        // The game goes on: a restart and a new ace column.
        f.SpeedButtonRestart->click();
        QCOMPARE(f.LabelFree->Caption(), QStringLiteral("-"));
        fx.ChooseAces(1, 3);
        QVERIFY(f.LabelFree->Caption() != QStringLiteral("."));
        QCOMPARE(CheckInvariants(f.Game, true), std::string());
        QCOMPARE(fx.Errors, refused + refused);
        fx.Errors.clear();
    }

    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.close();
    QVERIFY(!f.isVisible());
    QCOMPARE(fx.Errors, refused);
    QVERIFY(unchanged());
}

// A folder where the lock file should be: the refusal names the lock file, not the settings
// file, and says how to mend it, in the language of the interface.
void HostileFileTest::aLockFileInTheWayIsNamedWithWhatToDo() {
    const struct {
        const char* ini;
        const char* advice;  // %1 the lock file
    } cases[] = {
        {"[Last]\nAnna=37\n",
         "%1 is geen gewoon bestand. Verwijder het, dan kan het spel weer schrijven."},
        {"[Options]\nLang=0\n[Last]\nAnna=37\n",
         "%1 is not a plain file. Remove it, and the game can write again."},
    };
    for (const auto& c : cases) {
        TFormFixture fx;
        fx.WriteIni(c.ini);
        const QString lock = QFileInfo(fx.IniPath()).path() + QStringLiteral("/.") +
                             QFileInfo(fx.IniPath()).fileName() + QStringLiteral(".lock");
        QVERIFY(QDir().mkpath(lock));
        TFormVelmora& f = fx.Start();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.close();
        QCOMPARE(fx.Errors, QStringList{QStringLiteral("Unable to write to ") + lock +
                                        QLatin1Char('\r') + QString::fromUtf8(c.advice).arg(lock)});
        QCOMPARE(fx.ReadIni(), QByteArray(c.ini));
    }
}

// The deals played as a hand or a damaged disk leaves them: read sound (none below 0, no more
// won than played, no run longer than the wins, points within 100 a deal), shown, and counted
// on from there by the next deal; the specified keys read as they stood.
void HostileFileTest::hostileStatisticsAreReadSound_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("anna");  // the dialog's column of Anna's figures
    QTest::addColumn<int>("played");        // all players' deals once a deal is played
    const QByteArray kept = "[Last]\nAnna=9\n[9]\nmax=57\nauthor=Bob\n";
    QTest::newRow("negative") << kept + "[Statistics (Anna)]\nPlayed=-4\nWon=-2\nBest=-9\n"
                              << NothingPlayed() << 1;
    QTest::newRow("garbage") << kept + "[Statistics (Anna)]\nPlayed=many\nWon=\x01\xff\nRun==\n"
                             << NothingPlayed() << 1;
    QTest::newRow("more won than played, a run beyond the wins")
        << kept +
               "[Statistics (Anna)]\nPlayed=2\nWon=7\nRun=9\nLongestRun=9\nPoints=900\n"
               "Best=1000\n"
        << QStringList{"2", "2", "100%", "2", "2", "100", "100"} << 1;
    QTest::newRow("huge, past 32 bits, twice")
        << kept +
               "[Statistics]\nPlayed=2147483647\nPlayed=1\nWon=2147483647\n"
               "Points=2147483647\n[Statistics (Anna)]\nPlayed=99999999999\n"
        << NothingPlayed() << 2147483647;
    QTest::newRow("other letter case and CRLF")
        << QByteArray(
               "[Last]\r\nAnna=9\r\n[STATISTICS (anna)]\r\nplayed=0x4\r\nWON=$2\r\n"
               "points=$C8\r\nbest=100\r\n")
        << QStringList{"4", "2", "50%", "0", "0", "50", "100"} << 1;
    QTest::newRow("a section with no name inside") << kept + "[Statistics ()]\nPlayed=5\n"
                                                   << NothingPlayed() << 1;
}

void HostileFileTest::hostileStatisticsAreReadSound() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, anna);
    QFETCH(int, played);
    TFormFixture fx;
    fx.WriteIni(file);
    TFormVelmora& f = fx.Start();
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("9"));
    {
        TStatisticsForm stats;
        QCOMPARE(StatisticsColumn(stats, 0), anna);
    }
    // A deal played and left by a restart: counted on from the figures as read.
    fx.ChooseAces(0, 2);
    const TMove m = LegalMoves(f.Game).at(0);
    fx.Left(m.From);
    fx.Left(m.To);
    f.SpeedButtonRestart->click();
    f.close();
    QCOMPARE(fx.Errors, QStringList());
    const TProfileEdit ini = OpenSettings().Snapshot();
    const TDealFigures all = ReadDealFigures(ini, StatisticsSection(""), AllGames);
    QCOMPARE(all.Played, played);
    QVERIFY(all.Won <= all.Played && all.Run <= all.LongestRun && all.LongestRun <= all.Won);
    const TDealFigures own = ReadDealFigures(ini, StatisticsSection("Anna"), AllGames);
    QCOMPARE(own.Played, anna[0].toInt() + 1);
    QCOMPARE(own.Run, 0);
    QVERIFY(own.Points <= 100 * own.Played);
    QCOMPARE(ini.ReadInteger("Last", "Anna", 0), 9);
    if (file.contains("[9]")) {
        QCOMPARE(ini.ReadInteger("9", "max", 0), 57);
        QCOMPARE(ini.ReadString("9", "author", ""), std::string("Bob"));
    }
}

VELMORA_TEST_MAIN(HostileFileTest)

#include "HostileFileTest.moc"
