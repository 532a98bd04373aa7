// The settings dialog: the selections it opens with, its texts in both languages, its
// verdict for OK, Cancel, Esc and the close box, the selections it keeps between showings,
// and the writing of the four options.
#include <QGroupBox>
#include <QPointer>
#include <QRegularExpression>

#include <memory>

#include "profile/ProfileFile.h"
#include "profile/SettingsFile.h"
#include "profile/SettingsKeys.h"
#include "shell/Globals.h"
#include "shell/Messages.h"
#include "shell/OptionsU.h"
#include "support/PaintProbes.h"
#include "support/TestMain.h"
#include "view/BitBtn.h"
#include "view/RadioGroup.h"

using namespace velmora;

namespace {

// The four groups with their captions and entries in one language.
struct TGroupTexts {
    const char* Name;
    const char* Caption;
    const char* Item0;
    const char* Item1;
};

constexpr TGroupTexts DutchTexts[] = {
    {"RadioGroupAfmeting", "&Afmeting", "&Klein", "&Groot"},
    {"RadioGroupKleuren", "&Kleuren", "&Niet", "&Wel"},
    {"RadioGroupAnnuleren", "&Annuleren", "&Traag", "&Snel"},
    {"RadioGroupTaal", "&Taal", "&Nederlands", "&Engels"},
};
constexpr TGroupTexts EnglishTexts[] = {
    {"RadioGroupAfmeting", "&Size", "&Small", "&Large"},
    {"RadioGroupKleuren", "&Colors", "&Disable", "&Enable"},
    {"RadioGroupAnnuleren", "&Cancel", "&Slow", "&Fast"},
    {"RadioGroupTaal", "&Language", "&Dutch", "&English"},
};

void SetFlags(bool large, bool color, bool fast, bool dutch) {
    OptionLarge = large;
    OptionColor = color;
    OptionFast = fast;
    OptionDutch = dutch;
}

std::string OptionText(const char* key) {
    return OpenSettings().ReadString(ini::SectionOptions, key, "absent");
}

}  // namespace

class OptionFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TTempConfig> Config_;

private slots:
    void init() {
        ResetGlobals();
        OptionDutch = true;  // the options as loaded from a missing file
        Config_ = std::make_unique<test::TTempConfig>();
        QVERIFY(Config_->IsValid());
    }
    void cleanup() {
        Config_.reset();
        ResetGlobals();
    }

    void formCreateShowsTheFlags_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("color");
        QTest::addColumn<bool>("fast");
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QList<int>>("items");
        QTest::newRow("defaults") << false << false << false << true << QList<int>{0, 0, 0, 0};
        QTest::newRow("all set, English")
            << true << true << true << false << QList<int>{1, 1, 1, 1};
        QTest::newRow("large only") << true << false << false << true << QList<int>{1, 0, 0, 0};
        QTest::newRow("colour and fast") << false << true << true << true << QList<int>{0, 1, 1, 0};
        QTest::newRow("English only") << false << false << false << false << QList<int>{0, 0, 0, 1};
    }
    void formCreateShowsTheFlags() {
        QFETCH(bool, large);
        QFETCH(bool, color);
        QFETCH(bool, fast);
        QFETCH(bool, dutch);
        QFETCH(QList<int>, items);
        SetFlags(large, color, fast, dutch);
        TOptionForm form;
        QCOMPARE(form.RadioGroupAfmeting->ItemIndex(), items[0]);
        QCOMPARE(form.RadioGroupKleuren->ItemIndex(), items[1]);
        QCOMPARE(form.RadioGroupAnnuleren->ItemIndex(), items[2]);
        QCOMPARE(form.RadioGroupTaal->ItemIndex(), items[3]);
        // The texts follow the language the run started in.
        QCOMPARE(form.RadioGroupTaal->title(), QString::fromUtf8(dutch ? "&Taal" : "&Language"));
        // Showing the dialog does not change what FormCreate selected.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.RadioGroupTaal->ItemIndex(), items[3]);
    }

    void textsInBothLanguages_data() {
        QTest::addColumn<bool>("dutch");
        QTest::newRow("Dutch") << true;
        QTest::newRow("English") << false;
    }
    void textsInBothLanguages() {
        QFETCH(bool, dutch);
        const auto& expected = dutch ? DutchTexts : EnglishTexts;
        auto check = [&](TOptionForm& form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("Instellingen"));
            QCOMPARE(form.BitBtn1->text(), QStringLiteral("OK"));
            QCOMPARE(form.BitBtn2->text(), QStringLiteral("Cancel"));
            for (const TGroupTexts& texts : expected) {
                auto* group = form.findChild<TRadioGroup*>(QString::fromUtf8(texts.Name));
                QVERIFY2(group, texts.Name);
                QCOMPARE(group->title(), QString::fromUtf8(texts.Caption));
                QCOMPARE(group->Count(), 2);
                QCOMPARE(group->Item(0)->text(), QString::fromUtf8(texts.Item0));
                QCOMPARE(group->Item(1)->text(), QString::fromUtf8(texts.Item1));
            }
        };
        // Made in that language.
        OptionDutch = dutch;
        TOptionForm made;
        check(made);
        if (QTest::currentTestFailed()) return;
        // Switched to it from the other one at run time; the selections stay.
        OptionDutch = !dutch;
        TOptionForm switched;
        switched.RadioGroupKleuren->SetItemIndex(1);
        if (dutch) {
            switched.SetDutchTexts();
        } else {
            switched.SetEnglishTexts();
        }
        check(switched);
        QCOMPARE(switched.RadioGroupKleuren->ItemIndex(), 1);
        QCOMPARE(switched.RadioGroupTaal->ItemIndex(), dutch ? 1 : 0);
    }

    void buttonsAreOkAndCancel() {
        TOptionForm form;
        QCOMPARE(form.BitBtn1->Tag(), 1);
        QCOMPARE(form.BitBtn2->Tag(), 2);
        QVERIFY(form.BitBtn1->isDefault());
        QVERIFY(!form.BitBtn1->icon().isNull());
        QVERIFY(!form.BitBtn2->icon().isNull());
        // The design's client area, with the group of the cards' look on its right.
        QCOMPARE(form.height(), 109);
        QCOMPARE(form.RadioGroupTaal->geometry(), QRect(230, 10, 91, 56));
        QCOMPARE(form.GroupBoxKaarten->x(), 330);
        // Every control lies inside the client area.
        for (QWidget* w :
             {static_cast<QWidget*>(form.RadioGroupAfmeting),
              static_cast<QWidget*>(form.RadioGroupTaal), static_cast<QWidget*>(form.BitBtn1),
              static_cast<QWidget*>(form.BitBtn2), static_cast<QWidget*>(form.GroupBoxKaarten)}) {
            QVERIFY2(form.rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
    }

    // OK with nothing changed: the dialog says OK and keeps its selections, and the four
    // keys are written all the same, over whatever the file held.
    void okWithNothingChangedWritesTheFourKeys_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("color");
        QTest::addColumn<bool>("fast");
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("defaults over the opposite values")
            << false << false << false << true
            << QByteArray("[Options]\nLarge=1\nColor=1\nFast=1\nLang=0\n");
        QTest::newRow("English run, no file") << true << false << true << false << QByteArray();
    }
    void okWithNothingChangedWritesTheFourKeys() {
        QFETCH(bool, large);
        QFETCH(bool, color);
        QFETCH(bool, fast);
        QFETCH(bool, dutch);
        QFETCH(QByteArray, file);
        if (!file.isEmpty()) QVERIFY(Config_->WriteSettings(file));
        SetFlags(large, color, fast, dutch);
        TOptionForm form;
        const int result =
            test::ExecWith(form, [&] { QTest::mouseClick(form.BitBtn1, Qt::LeftButton); });
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(OptionDialogOK);
        QVERIFY(form.isHidden());
        QCOMPARE(form.RadioGroupAfmeting->ItemIndex(), large ? 1 : 0);
        QCOMPARE(form.RadioGroupTaal->ItemIndex(), dutch ? 0 : 1);  // English stays English

        WriteOptions();
        QCOMPARE(OptionText(ini::KeyLarge), std::string(large ? "1" : "0"));
        QCOMPARE(OptionText(ini::KeyColor), std::string(color ? "1" : "0"));
        QCOMPARE(OptionText(ini::KeyFast), std::string(fast ? "1" : "0"));
        QCOMPARE(OptionText(ini::KeyLang), std::string(dutch ? "1" : "0"));
    }

    void writeOptionsWritesInItsOrder() {
        SetFlags(true, true, false, true);
        WriteOptions();
        const QString text = QString::fromUtf8(Config_->ReadSettings());
        qsizetype last = -1;
        for (const char* key : {ini::KeyLarge, ini::KeyColor, ini::KeyFast, ini::KeyLang}) {
            const QRegularExpression line(QStringLiteral("^%1\\s*=").arg(QString::fromUtf8(key)),
                                          QRegularExpression::MultilineOption);
            const qsizetype at = text.indexOf(line);
            QVERIFY2(at > last, key);
            last = at;
        }
    }

    // A refused write reaches the caller, who shows it; it is not swallowed.
    void writeOptionsReportsARefusedWrite() {
        // A configuration "folder" that is a plain file: no folder can be made under it.
        QFile blocker(Config_->ConfigHome() + QStringLiteral("/blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_CONFIG_HOME", blocker.fileName().toLocal8Bit());
        QStringList errors;
        const TMessageSink previous = SetMessageSink([&](TMessageKind kind, const QString& text) {
            if (kind == TMessageKind::Error) errors << text;
        });
        RunGuarded([] { WriteOptions(); });
        SetMessageSink(previous);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(QStringLiteral("Unable to write to ")),
                 qPrintable(errors[0]));
    }

    // Cancel: the verdict is false and the flags stay; the dialog is only hidden and opens
    // again on the changed selections, which an OK then confirms.
    void cancelKeepsTheSelectionsForNextTime() {
        OptionDialogOK = true;  // an earlier OK
        TOptionForm form;
        QPointer<TOptionForm> alive(&form);
        int result = test::ExecWith(form, [&] {
            test::ClickLeftPart(form.RadioGroupKleuren->Item(1));
            test::ClickLeftPart(form.RadioGroupTaal->Item(1));
            QCOMPARE(form.RadioGroupKleuren->ItemIndex(), 1);
            QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!OptionDialogOK);
        QVERIFY(!OptionColor);
        QVERIFY(OptionDutch);
        QVERIFY(alive);
        QVERIFY(form.isHidden());
        QVERIFY(!Config_->SettingsExist());  // the dialog itself writes nothing

        int kleuren = -1, taal = -1;
        result = test::ExecWith(form, [&] {
            kleuren = form.RadioGroupKleuren->ItemIndex();
            taal = form.RadioGroupTaal->ItemIndex();
            QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(kleuren, 1);
        QCOMPARE(taal, 1);
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(OptionDialogOK);
        QCOMPARE(form.RadioGroupKleuren->ItemIndex(), 1);
    }

    void closeBoxAndEscCountAsCancel_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("close box") << false;
    }
    void closeBoxAndEscCountAsCancel() {
        QFETCH(bool, escape);
        OptionDialogOK = true;  // an earlier OK
        TOptionForm form;
        QPointer<TOptionForm> alive(&form);
        const int result = test::ExecWith(form, [&] {
            test::ClickLeftPart(form.RadioGroupAfmeting->Item(1));
            if (escape) {
                QTest::keyClick(form.RadioGroupAfmeting->Item(1), Qt::Key_Escape);
            } else {
                form.close();  // what the window's close box asks of the dialog
            }
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!OptionDialogOK);
        QVERIFY(!OptionLarge);
        QVERIFY(alive);
        QCOMPARE(form.RadioGroupAfmeting->ItemIndex(), 1);
    }

    // Enter on a radio button presses the default button, OK.
    void enterPressesOk() {
        TOptionForm form;
        const int result = test::ExecWith(form, [&] {
            QRadioButton* item = form.RadioGroupKleuren->Item(1);
            test::ClickLeftPart(item);
            QTest::keyClick(item, Qt::Key_Return);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(OptionDialogOK);
        QCOMPARE(form.RadioGroupKleuren->ItemIndex(), 1);
    }

    // The "&" of an entry is its keyboard accelerator.
    void acceleratorSelectsAnEntry() {
        OptionDutch = false;
        TOptionForm form;
        int speed = -1;
        const int result = test::ExecWith(form, [&] {
            form.activateWindow();
            if (!QTest::qWaitForWindowActive(&form)) return;
            QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);  // "&Fast", the one F
            // A shortcut clicks its button the way a press on it would, a moment later.
            QTRY_COMPARE(form.RadioGroupAnnuleren->ItemIndex(), 1);
            speed = form.RadioGroupAnnuleren->ItemIndex();
            QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
        });
        if (result == -1) QSKIP("the window system did not activate the dialog");
        QCOMPARE(speed, 1);
    }
};

VELMORA_TEST_MAIN(OptionFormTest)
#include "OptionFormTest.moc"
