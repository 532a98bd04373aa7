// The player name dialog against a real Velmora.ini in a temporary configuration folder:
// what it lists, what it registers, what it refuses.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QtTest>

#include <memory>
#include <string>

#include "profile/SettingsFile.h"
#include "profile/SettingsKeys.h"
#include "shell/Globals.h"
#include "shell/NameU.h"
#include "support/PaintProbes.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

using namespace velmora;
using velmora::test::ExecLeftOpen;
using velmora::test::ExecWith;

namespace {

// A label at its design place and height, at least its design width, showing its whole
// text and staying inside the room it has.
void CheckLabel(const QLabel* label, QRect design, int room) {
    QCOMPARE(label->pos(), design.topLeft());
    QCOMPARE(label->height(), design.height());
    QVERIFY(label->width() >= design.width());
    QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    QVERIFY2(label->geometry().right() < room, qPrintable(label->text()));
}

QStringList ListTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
    return texts;
}

}  // namespace

class NameFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TTempConfig> Config;
    std::unique_ptr<test::TMessageRecorder> Recorder;

    QString Names(const char* key) const {
        return QString::fromStdString(Config->Ini().ReadString(ini::SectionNames, key, "<none>"));
    }
    int Num() const { return Config->Ini().ReadInteger(ini::SectionNames, ini::KeyNum, -1); }

    // Opens the dialog, puts the text in the edit box as a player would type it, and
    // confirms with a click on OK. Returns what exec() returned.
    int TypeAndConfirm(TNameForm& form, const QString& name) {
        return ExecWith(form, [&] {
            form.Edit1->clear();
            test::TypeText(form.Edit1, name);
            QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        });
    }

private slots:
    void init() {
        ResetGlobals();
        Config = std::make_unique<test::TTempConfig>();
        QVERIFY(Config->IsValid());
        Recorder = std::make_unique<test::TMessageRecorder>();
    }
    void cleanup() {
        Recorder.reset();
        Config.reset();
        ResetGlobals();
    }

    // The file is looked up afresh each time, so each test's folder is the one used.
    void settingsPathFollowsConfigHome() {
        QCOMPARE(QString::fromStdString(SettingsFilePath()), Config->SettingsPath());
        test::TTempConfig other;
        QCOMPARE(QString::fromStdString(SettingsFilePath()), other.SettingsPath());
        QVERIFY(other.SettingsPath() != Config->SettingsPath());
    }

    void designLayoutAndTexts() {
        TNameForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Velmora..."));
        QCOMPARE(form.size(), QSize(144, 214));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.Label1->text(), QStringLiteral("Tik je naam in, of kies deze:"));
        const QRect label(5, 5, 132, 13);
        CheckLabel(form.Label1, label, form.width());
        QCOMPARE(form.Edit1->geometry(), QRect(5, 30, 121, 21));
        QCOMPARE(form.ListBox1->geometry(), QRect(5, 65, 121, 97));
        QCOMPARE(form.BitBtn1->geometry(), QRect(7, 171, 121, 31));
        QCOMPARE(form.BitBtn1->text(), QStringLiteral("OK"));
        QVERIFY(form.BitBtn1->isDefault());
        QVERIFY(!form.BitBtn1->icon().isNull());
        for (const char* name : {"Label1", "Edit1", "ListBox1", "BitBtn1"}) {
            QVERIFY2(form.findChild<QWidget*>(QString::fromLatin1(name)), name);
        }

        form.SetEnglishTexts();
        QCOMPARE(form.Label1->text(), QStringLiteral("Select or type your name"));
        CheckLabel(form.Label1, label, form.width());
        form.SetDutchTexts();
        QCOMPARE(form.Label1->text(), QStringLiteral("Tik je naam in, of kies deze"));
        CheckLabel(form.Label1, label, form.width());
    }

    // The name box shows the last name with the focus and its text selected, so a new
    // player's typing replaces it: "Bob" is registered, not "AnnaBob".
    void aReturningPlayerTypesOverTheLastName() {
        QVERIFY(Config->WriteSettings("[Names]\nnum=1\nName1=Anna\nLast=Anna\n"));
        TNameForm form;
        QCOMPARE(form.Edit1->text(), QStringLiteral("Anna"));
        QString selected;
        const int result = ExecWith(form, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QCOMPARE(QApplication::focusWidget(), form.Edit1);
            selected = form.Edit1->selectedText();
            QTest::keyClicks(form.Edit1, QStringLiteral("Bob"));
            QTest::keyClick(form.Edit1, Qt::Key_Return);
        });
        QCOMPARE(selected, QStringLiteral("Anna"));
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(PlayerName, QStringLiteral("Bob"));
        QCOMPARE(Names("Name2"), QStringLiteral("Bob"));
        QCOMPARE(Names("Last"), QStringLiteral("Bob"));
    }

    void firstStartRegistersTheTypedName_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("OK clicked") << false;
        QTest::newRow("Enter in the edit box") << true;
    }
    void firstStartRegistersTheTypedName() {
        QFETCH(bool, byEnter);
        TNameForm form;
        QCOMPARE(form.ListBox1->count(), 0);
        QCOMPARE(form.Edit1->text(), QString());
        QCOMPARE(NameCount, 0);

        const int result = ExecWith(form, [&] {
            QTest::keyClicks(form.Edit1, QStringLiteral("Anna"));
            if (byEnter) {
                QTest::keyClick(form.Edit1, Qt::Key_Return);
            } else {
                QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
            }
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(PlayerName, QStringLiteral("Anna"));
        QCOMPARE(NameCount, 1);
        QCOMPARE(Num(), 1);
        QCOMPARE(Names("Name1"), QStringLiteral("Anna"));
        QCOMPARE(Names(ini::KeyLastName), QStringLiteral("Anna"));
        QVERIFY(Recorder->All().isEmpty());
    }

    // What the dialog lists from a file, and what one confirmation writes to it.
    void confirmation_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("listed");  // in the list's order
        QTest::addColumn<QString>("shownLast");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("num");            // "num" afterwards
        QTest::addColumn<QStringList>("names");  // Name1.."num" afterwards; "<none>": no key
        const QByteArray two = "[Names]\r\nnum=2\r\nName1=Bert\r\nName2=anna\r\nLast=Bert\r\n";
        QTest::newRow("listed name: only Last") << two << QStringList{"anna", "Bert"} << "Bert"
                                                << "anna" << 2 << QStringList{"Bert", "anna"};
        QTest::newRow("other letter case: own key")
            << two << QStringList{"anna", "Bert"} << "Bert"
            << "Anna" << 3 << QStringList{"Bert", "anna", "Anna"};
        QTest::newRow("new name after two") << two << QStringList{"anna", "Bert"} << "Bert"
                                            << "Carl" << 3 << QStringList{"Bert", "anna", "Carl"};
        QTest::newRow("num beyond the stored names: empty entries")
            << QByteArray("[Names]\nnum=4\nName1=Dirk\nName3=Cor\n")
            << QStringList{"", "", "Cor", "Dirk"} << ""
            << "Eva" << 5 << QStringList{"Dirk", "<none>", "Cor", "<none>", "Eva"};
        QTest::newRow("empty name registered once") << QByteArray() << QStringList{} << ""
                                                    << "" << 1 << QStringList{""};
        QTest::newRow("empty name already listed")
            << QByteArray("[Names]\nnum=1\nName1=\n") << QStringList{""} << ""
            << "" << 1 << QStringList{""};
        QTest::newRow("negative num counts as none")
            << QByteArray("[Names]\nnum=-3\n") << QStringList{} << ""
            << "Fem" << 1 << QStringList{"Fem"};
        QTest::newRow("keys in other letter case")
            << QByteArray("[NAMES]\nNUM=1\nNAME1=Gijs\nLAST=Gijs\n") << QStringList{"Gijs"}
            << "Gijs"
            << "Gijs" << 1 << QStringList{"Gijs"};
    }
    void confirmation() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, listed);
        QFETCH(QString, shownLast);
        QFETCH(QString, typed);
        QFETCH(int, num);
        QFETCH(QStringList, names);
        if (!file.isEmpty()) QVERIFY(Config->WriteSettings(file));

        TNameForm form;
        QCOMPARE(ListTexts(form.ListBox1), listed);
        QCOMPARE(form.Edit1->text(), shownLast);

        QCOMPARE(TypeAndConfirm(form, typed), int(QDialog::Accepted));
        QCOMPARE(PlayerName, typed);
        QCOMPARE(NameCount, num);
        QCOMPARE(Num(), num);
        for (int k = 1; k <= names.size(); ++k) {
            const std::string key = "Name" + std::to_string(k);
            QCOMPARE(Names(key.c_str()), names[k - 1]);
        }
        const std::string beyond = "Name" + std::to_string(names.size() + 1);
        QCOMPARE(Names(beyond.c_str()), QStringLiteral("<none>"));
        QCOMPARE(Names(ini::KeyLastName), typed);
        QVERIFY(Recorder->All().isEmpty());
    }

    // A name that was listed changes nothing but "Last": every other byte stays.
    void listedNameChangesOnlyLast() {
        const QByteArray before = "[Names]\nnum=1\nName1=Hans\nLast=Bob\n[Last]\nHans=7\n";
        QVERIFY(Config->WriteSettings(before));
        TNameForm form;
        QCOMPARE(TypeAndConfirm(form, QStringLiteral("Hans")), int(QDialog::Accepted));
        QByteArray after = Config->ReadSettings();
        after.replace("\r\n", "\n");
        QCOMPARE(after, QByteArray("[Names]\nnum=1\nName1=Hans\nLast=Hans\n[Last]\nHans=7\n"));
    }

    // Another copy of the game registered names while this dialog was open.
    void countGrownWhileOpenIsHonoured() {
        QVERIFY(Config->WriteSettings("[Names]\nnum=1\nName1=Ivo\n"));
        TNameForm form;
        const int result = ExecWith(form, [&] {
            Config->Ini().WriteInteger(ini::SectionNames, ini::KeyNum, 3);
            Config->Ini().WriteString(ini::SectionNames, "Name2", "Jan");
            Config->Ini().WriteString(ini::SectionNames, "Name3", "Kees");
            QTest::keyClicks(form.Edit1, QStringLiteral("Lot"));
            QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(NameCount, 4);
        QCOMPARE(Num(), 4);
        QCOMPARE(Names("Name3"), QStringLiteral("Kees"));
        QCOMPARE(Names("Name4"), QStringLiteral("Lot"));
    }

    void listEntryCopiedIntoTheEditBox() {
        QVERIFY(
            Config->WriteSettings("[Names]\nnum=3\nName1=Mia\nName2=Bas\nName3=Ruud\nLast=Mia\n"));
        TNameForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(ListTexts(form.ListBox1), (QStringList{"Bas", "Mia", "Ruud"}));

        QListWidget* list = form.ListBox1;
        const QRect ruud = list->visualItemRect(list->item(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ruud.center());
        QCOMPARE(form.Edit1->text(), QStringLiteral("Ruud"));

        // A second click on the selected entry copies it again over what was typed since.
        form.Edit1->setText(QStringLiteral("Ru"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ruud.center());
        QCOMPARE(form.Edit1->text(), QStringLiteral("Ruud"));

        // Moving the selection with the keyboard copies too.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(form.Edit1->text(), QStringLiteral("Mia"));

        // Without a selection nothing happens.
        list->clearSelection();
        form.Edit1->setText(QStringLiteral("Nora"));
        form.ListBox1Click();
        QCOMPARE(form.Edit1->text(), QStringLiteral("Nora"));
        const QPoint belowEntries(5, list->viewport()->height() - 3);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, belowEntries);
        QCOMPARE(form.Edit1->text(), QStringLiteral("Nora"));
    }

    void storableNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("storable");
        QTest::newRow("plain") << "Anna" << true;
        QTest::newRow("inner blank") << "Jan de Vries" << true;
        QTest::newRow("letters beyond ASCII") << QStringLiteral("Zoë Ørsted") << true;
        QTest::newRow("inner ; and #") << "a;b#c" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("equals sign") << "a=b" << false;
        QTest::newRow("brackets") << "[x]" << false;
        QTest::newRow("closing bracket") << "x]" << false;
        QTest::newRow("leading ;") << ";x" << false;
        QTest::newRow("leading #") << "#x" << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("line feed") << "a\nb" << false;
        QTest::newRow("carriage return") << "a\rb" << false;
        QTest::newRow("C1 control") << QStringLiteral("a\u0085b") << false;
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << false;
        QTest::newRow("leading blank") << " lead" << false;
        QTest::newRow("trailing blank") << "trail " << false;
        QTest::newRow("only a blank") << " " << false;
    }
    void storableNames() {
        QFETCH(QString, name);
        QFETCH(bool, storable);
        QCOMPARE(IsStorableName(name), storable);
    }

    // A refused name: one message in both languages, the dialog open, the file untouched.
    void badNameRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withFile");
        QTest::newRow("a=b") << "a=b" << true;
        QTest::newRow("[x]") << "[x]" << true;
        QTest::newRow(";x") << ";x" << true;
        QTest::newRow("tab") << "a\tb" << true;
        QTest::newRow("leading blank") << " lead" << true;
        QTest::newRow("no file yet") << "a=b" << false;
    }
    void badNameRefused() {
        QFETCH(QString, name);
        QFETCH(bool, withFile);
        const QByteArray before =
            "; kept as it is\r\n[Names]\r\nnum=1\r\nName1=Olga\r\nLast=Olga\r\n";
        if (withFile) QVERIFY(Config->WriteSettings(before));

        TNameForm form;
        const int result = ExecWith(form, [&] {
            // Set as a paste would: a typed tab moves the focus instead.
            form.Edit1->setText(name);
            QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
            QVERIFY(form.isVisible());
        });
        QCOMPARE(result, ExecLeftOpen);
        QCOMPARE(Recorder->Messages(), QStringList{RefusedNameText()});
        QVERIFY(Recorder->Errors().isEmpty());
        QCOMPARE(RefusedNameText().count(QLatin1Char('\r')), 1);
        QCOMPARE(PlayerName, QString());
        QCOMPARE(NameCount, withFile ? 1 : 0);
        QCOMPARE(form.ListBox1->count(), withFile ? 1 : 0);
        if (withFile) {
            QCOMPARE(Config->ReadSettings(), before);
        } else {
            QVERIFY(!Config->SettingsExist());
        }
    }

    void refusedNameCanBeCorrected() {
        TNameForm form;
        const int result = ExecWith(form, [&] {
            QTest::keyClicks(form.Edit1, QStringLiteral("Piet=1"));
            QTest::keyClick(form.Edit1, Qt::Key_Return);
            QVERIFY(form.isVisible());
            QCOMPARE(form.Edit1->selectedText(), QStringLiteral("Piet=1"));
            QTest::keyClicks(form.Edit1, QStringLiteral("Piet"));
            QTest::keyClick(form.Edit1, Qt::Key_Return);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(Recorder->Messages().size(), 1);
        QCOMPARE(PlayerName, QStringLiteral("Piet"));
        QCOMPARE(Num(), 1);
        QCOMPARE(Names("Name1"), QStringLiteral("Piet"));
    }

    void nameBeyondAsciiRoundTrips() {
        const QString zoe = QStringLiteral("Zoë");
        {
            TNameForm form;
            QCOMPARE(TypeAndConfirm(form, zoe), int(QDialog::Accepted));
        }
        QVERIFY(Config->ReadSettings().contains("Name1=Zo\xc3\xab"));
        QVERIFY(Config->ReadSettings().contains("Last=Zo\xc3\xab"));

        // The next start lists it, shows it as the last name, and knows it as listed.
        ResetGlobals();
        TNameForm again;
        QCOMPARE(ListTexts(again.ListBox1), QStringList{zoe});
        QCOMPARE(again.Edit1->text(), zoe);
        QCOMPARE(ExecWith(again, [&] { QTest::mouseClick(again.BitBtn1, Qt::LeftButton); }),
                 int(QDialog::Accepted));
        QCOMPARE(PlayerName, zoe);
        QCOMPARE(Num(), 1);
    }

    void tooLongNameIsCutAtTheLimit() {
        TNameForm form;
        form.Edit1->setText(QString(MaxNameLength + 20, QLatin1Char('x')));
        QCOMPARE(form.Edit1->text().size(), MaxNameLength);
    }

    // The limit counts UTF-16 units, and an emoji takes two: pasted or stored, a long row
    // of emoji is cut before the emoji that does not fit, never between its two halves, so
    // the name reaches the file and PlayerName whole.
    void aLongEmojiNameIsCutAtAWholeCharacter() {
        QString emoji;
        for (int i = 0; i < 128; ++i) emoji += QString::fromUcs4(U"\U0001F600", 1);
        const QString whole = emoji.left(MaxNameLength - 1);  // 127 emoji
        const auto wholeCharacters = [](const QString& text) {
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i].isHighSurrogate() && i + 1 < text.size() &&
                    text[i + 1].isLowSurrogate()) {
                    ++i;
                } else if (text[i].isSurrogate()) {
                    return false;
                }
            }
            return true;
        };
        {
            TNameForm form;
            form.Edit1->clear();
            form.Edit1->insert(emoji);  // as a paste puts it in
            QVERIFY(wholeCharacters(form.Edit1->text()));
            QCOMPARE(form.Edit1->text(), whole);
            // Cut in the middle of the text as well as at its end.
            form.Edit1->setText(QStringLiteral("ab"));
            form.Edit1->setCursorPosition(1);
            form.Edit1->insert(emoji);
            QVERIFY(wholeCharacters(form.Edit1->text()));
            QCOMPARE(form.Edit1->text(),
                     QLatin1Char('a') + emoji.left(MaxNameLength - 3) + QLatin1Char('b'));
            form.Edit1->setText(emoji);
            QCOMPARE(form.Edit1->text(), whole);
            QCOMPARE(ExecWith(form, [&] { QTest::mouseClick(form.BitBtn1, Qt::LeftButton); }),
                     int(QDialog::Accepted));
        }
        QCOMPARE(PlayerName, whole);
        QCOMPARE(Names("Name1"), whole);
        QCOMPARE(Names("Last"), whole);
        // A name stored cut by an older copy reads back without its lost half.
        QVERIFY(Config->WriteSettings("[Names]\nnum=1\nName1=x\nLast=" +
                                      QString(MaxNameLength - 1, QLatin1Char('x')).toUtf8() +
                                      "\xF0\x9F\x98\x80\n"));
        TNameForm again;
        QCOMPARE(again.Edit1->text(), QString(MaxNameLength - 1, QLatin1Char('x')));
    }

    // The close box chooses no name and writes nothing; Esc does not close the dialog.
    void closeBoxWritesNothing() {
        TNameForm form;
        const int result = ExecWith(form, [&] {
            QTest::keyClicks(form.Edit1, QStringLiteral("Quinten"));
            QTest::keyClick(form.Edit1, Qt::Key_Escape);
            QVERIFY(form.isVisible());
            form.close();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(PlayerName, QString());
        QCOMPARE(NameCount, 0);
        QVERIFY(!Config->SettingsExist());
    }

    // A file that cannot be written: the error text is shown, the name is chosen all the
    // same and the dialog closes.
    void refusedWriteIsReported() {
        QVERIFY(QDir(Config->ConfigHome()).mkpath(QStringLiteral(".")));
        QFile blocker(QDir(Config->ConfigHome()).filePath(QStringLiteral("velmora")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
        blocker.close();

        TNameForm form;
        QCOMPARE(TypeAndConfirm(form, QStringLiteral("Roos")), int(QDialog::Accepted));
        // The file that stands for the folder is named, with what to do about it.
        const QString shown = QStringLiteral("Unable to write to ") + Config->SettingsPath() +
                              QLatin1Char('\r') + blocker.fileName() +
                              QStringLiteral(
                                  " is a file, not a folder. Move or remove it, and "
                                  "the game can write again.");
        QCOMPARE(Recorder->Errors(), QStringList{shown});
        QCOMPARE(PlayerName, QStringLiteral("Roos"));
    }

    // A count at the top of the integer range cannot grow: an error, and nothing written.
    void countAtTheLimitIsNotWrapped() {
        const QByteArray before = "[Names]\nnum=2147483647\n";
        QVERIFY(Config->WriteSettings(before));
        TNameForm form;
        QCOMPARE(form.ListBox1->count(), MaxListedNames);
        QCOMPARE(TypeAndConfirm(form, QStringLiteral("Sam")), int(QDialog::Accepted));
        QCOMPARE(Recorder->Errors(), QStringList{QStringLiteral("Integer overflow")});
        QCOMPARE(Config->ReadSettings(), before);
        QCOMPARE(PlayerName, QStringLiteral("Sam"));
    }

    // The dialog as painted at start-up: its caption text, the last name in the edit box
    // and one row of the list per registered name, nothing below them.
    // VELMORA_SCREENSHOT_DIR keeps the picture for a person to look at.
    void paintedDialogShowsTheNames() {
        QVERIFY(
            Config->WriteSettings("[Names]\nnum=3\nName1=Mia\nName2=Bas\nName3=Zoë\nLast=Mia\n"));
        TNameForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        test::SaveScreenshotIfAsked(form, QStringLiteral("NameForm"));
        const QImage image = form.grab().toImage();
        const auto showsText = [&](QWidget* w, QRect r) {
            r = QRect(w->mapTo(&form, r.topLeft()), r.size());
            const int dark = test::FirstDarkColumn(image, r.left(), r.top(), r.bottom());
            return dark >= 0 && dark <= r.right();
        };
        QVERIFY(showsText(form.Label1, form.Label1->rect()));
        QCOMPARE(form.Edit1->text(), QStringLiteral("Mia"));
        QVERIFY(showsText(form.Edit1, form.Edit1->rect().adjusted(3, 3, -3, -3)));
        QWidget* rows = form.ListBox1->viewport();
        QCOMPARE(form.ListBox1->count(), 3);
        int bottom = 0;
        for (int i = 0; i < 3; ++i) {
            const QRect row = form.ListBox1->visualItemRect(form.ListBox1->item(i));
            QVERIFY2(showsText(rows, row), qPrintable(form.ListBox1->item(i)->text()));
            bottom = row.bottom();
        }
        QVERIFY(!showsText(rows, QRect(0, bottom + 1, rows->width(), rows->height() - bottom - 1)));
    }
};

VELMORA_TEST_MAIN(NameFormTest)
#include "NameFormTest.moc"
