// The game choice dialog: what it shows, the verdict each way of leaving it gives, the
// number box's range, and what carries over from one showing to the next.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QtTest/QtTest>

#include <memory>

#include "shell/ChoiceU.h"
#include "shell/Globals.h"
#include "support/PaintProbes.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"
#include "view/RadioGroup.h"

using namespace velmora;
using velmora::test::ExecWith;

namespace {

// A click on the entry's round indicator, where a player aims.
void ClickEntry(TChoiceForm& form, int index) {
    QRadioButton* entry = form.RadioGroup1->Item(index);
    QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(6, entry->height() / 2));
}

// Replaces the number box's text by typing, as a player does after selecting it all.
void TypeNumber(TChoiceForm& form, const QString& text) {
    QLineEdit* edit = form.SpinEdit1->findChild<QLineEdit*>();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

QString NumberText(TChoiceForm& form) {
    return form.SpinEdit1->findChild<QLineEdit*>()->text();
}

}  // namespace

class ChoiceFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TTempConfig> Config;

private slots:
    void init() {
        ResetGlobals();
        OptionDutch = true;
        Config = std::make_unique<test::TTempConfig>();
    }
    void cleanup() {
        Config.reset();
        ResetGlobals();
    }

    void designLayout() {
        TChoiceForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Spelkeuze"));
        QCOMPARE(form.size(), QSize(135, 148));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.RadioGroup1->geometry(), QRect(8, 8, 121, 73));
        QCOMPARE(form.RadioGroup1->title(), QString());
        QCOMPARE(form.RadioGroup1->Count(), 3);
        QCOMPARE(form.SpinEdit1->geometry(), QRect(72, 85, 57, 22));
        QCOMPARE(form.OKButton->geometry(), QRect(8, 114, 57, 25));
        QCOMPARE(form.CancelButton->geometry(), QRect(72, 114, 57, 25));
        QCOMPARE(form.OKButton->property("Tag").toInt(), 1);
        QCOMPARE(form.CancelButton->property("Tag").toInt(), 2);
        QVERIFY(!form.OKButton->isDefault() && !form.OKButton->autoDefault());
        QVERIFY(!form.CancelButton->isDefault() && !form.CancelButton->autoDefault());
        QCOMPARE(form.SpinEdit1->minimum(), 1);
        QCOMPARE(form.SpinEdit1->maximum(), 100);
        for (const char* name :
             {"RadioGroup1", "Label1", "SpinEdit1", "OKButton", "CancelButton"}) {
            QVERIFY2(form.findChild<QWidget*>(QString::fromLatin1(name)), name);
        }
    }

    void texts_data() {
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Dutch") << true
                               << QStringList{"&Geselecteerd spel", "Oud spel", "&Random spel"}
                               << "Spel no."
                               << "Annuleren";
        QTest::newRow("English") << false
                                 << QStringList{"&Selected Game", "Oud spel", "&Random Game"}
                                 << "Game no."
                                 << "Cancel";
    }
    // The dialog opens in the current language, and each language method switches it.
    void texts() {
        QFETCH(bool, dutch);
        QFETCH(QStringList, entries);
        QFETCH(QString, label);
        QFETCH(QString, cancel);
        const auto check = [&](TChoiceForm& form) {
            for (int i = 0; i < 3; ++i) QCOMPARE(form.RadioGroup1->Item(i)->text(), entries[i]);
            QCOMPARE(form.Label1->text(), label);
            // Its design place and height, its whole text, clear of the number box.
            QCOMPARE(form.Label1->pos(), QPoint(8, 90));
            QCOMPARE(form.Label1->height(), 13);
            QVERIFY(form.Label1->width() >= 39);
            QVERIFY(form.Label1->width() >= form.Label1->sizeHint().width());
            QVERIFY(form.Label1->geometry().right() < form.SpinEdit1->x());
            QCOMPARE(form.CancelButton->text(), cancel);
            QCOMPARE(form.OKButton->text(), QStringLiteral("OK"));
            QCOMPARE(form.windowTitle(), QStringLiteral("Spelkeuze"));
        };
        OptionDutch = dutch;
        TChoiceForm created;
        check(created);

        OptionDutch = !dutch;
        TChoiceForm other;
        dutch ? other.SetDutchTexts() : other.SetEnglishTexts();
        check(other);
    }

    // The first showing: the player's last game in the number box, brought into 1..100.
    void firstShowingShowsTheLastGame_data() {
        QTest::addColumn<int>("lastGame");
        QTest::addColumn<int>("shown");
        QTest::newRow("numbered game 37") << 37 << 37;
        QTest::newRow("random game") << 0 << 1;
        QTest::newRow("game 100") << 100 << 100;
        QTest::newRow("below the range") << -5 << 1;
        QTest::newRow("old game") << 101 << 100;
        QTest::newRow("far above") << 2000000000 << 100;
    }
    void firstShowingShowsTheLastGame() {
        QFETCH(int, lastGame);
        QFETCH(int, shown);
        GameChoice = lastGame;
        TChoiceForm form;
        const int result = ExecWith(form, [&] {
            QCOMPARE(form.RadioGroup1->ItemIndex(), 0);
            QVERIFY(form.Label1->isVisible());
            QVERIFY(form.SpinEdit1->isVisible());
            QCOMPARE(form.SpinEdit1->value(), shown);
            QCOMPARE(NumberText(form), QString::number(shown));
            QTest::mouseClick(form.OKButton, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(GameChoice, shown);
    }

    void entryGivesTheChoice_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("numberShown");
        QTest::addColumn<int>("choice");
        QTest::newRow("selected game") << 0 << true << 37;
        QTest::newRow("old game") << 1 << false << 101;
        QTest::newRow("random game") << 2 << false << 0;
    }
    void entryGivesTheChoice() {
        QFETCH(int, entry);
        QFETCH(bool, numberShown);
        QFETCH(int, choice);
        GameChoice = 37;
        TChoiceForm form;
        const int result = ExecWith(form, [&] {
            ClickEntry(form, entry == 0 ? 2 : 0);  // away and back: the click shows or hides
            ClickEntry(form, entry);
            QCOMPARE(form.RadioGroup1->ItemIndex(), entry);
            QCOMPARE(form.Label1->isVisible(), numberShown);
            QCOMPARE(form.SpinEdit1->isVisible(), numberShown);
            QTest::mouseClick(form.OKButton, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(GameChoice, choice);
    }

    // Every way out but OK is a cancel, whatever entry is selected.
    void cancelWays_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel button") << "button";
        QTest::newRow("Enter on the focused Cancel button") << "enter";
        QTest::newRow("close box") << "close";
        QTest::newRow("Esc") << "escape";
    }
    void cancelWays() {
        QFETCH(QString, way);
        GameChoice = 37;
        TChoiceForm form;
        const int result = ExecWith(form, [&] {
            ClickEntry(form, 2);
            if (way == QLatin1String("button")) {
                QTest::mouseClick(form.CancelButton, Qt::LeftButton);
            } else if (way == QLatin1String("enter")) {
                form.CancelButton->setFocus();
                QTest::keyClick(form.CancelButton, Qt::Key_Return);
            } else if (way == QLatin1String("close")) {
                form.close();
            } else {
                QTest::keyClick(&form, Qt::Key_Escape);
            }
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(GameChoice, GameCancelled);
    }

    // No button is the default: Enter in the number box does not close the dialog, and Enter
    // on the focused OK button accepts.
    void enterPressesOnlyTheFocusedButton() {
        GameChoice = 12;
        TChoiceForm form;
        const int result = ExecWith(form, [&] {
            QTest::keyClick(form.SpinEdit1, Qt::Key_Return);
            QVERIFY(form.isVisible());
            form.OKButton->setFocus();
            QTest::keyClick(form.OKButton, Qt::Key_Enter);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(GameChoice, 12);
    }

    // What is typed counts when OK is clicked: out of range to the nearer bound, no number 1.
    void typedNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("choice");
        QTest::newRow("42") << "42" << 42;
        QTest::newRow("250") << "250" << 100;
        QTest::newRow("letters") << "abc" << 1;
        QTest::newRow("digits then letters") << "12ab" << 1;
        QTest::newRow("nothing") << "" << 1;
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("-5") << "-5" << 1;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("beyond any integer") << "99999999999999999999" << 100;
    }
    void typedNumber() {
        QFETCH(QString, typed);
        QFETCH(int, choice);
        GameChoice = 50;
        TChoiceForm form;
        const int result = ExecWith(form, [&] {
            TypeNumber(form, typed);
            QCOMPARE(NumberText(form), typed);  // nothing refused while typing
            QTest::mouseClick(form.OKButton, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(GameChoice, choice);
        QCOMPARE(NumberText(form), QString::number(choice));
    }

    // Leaving the number box puts its text right at once.
    void numberPutRightWhenFocusLeaves_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("250") << "250"
                             << "100";
        QTest::newRow("letters") << "xyz"
                                 << "1";
        QTest::newRow("in range") << "64"
                                  << "64";
    }
    void numberPutRightWhenFocusLeaves() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TChoiceForm form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.SpinEdit1->setFocus();
        QVERIFY(form.SpinEdit1->hasFocus());
        TypeNumber(form, typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!form.SpinEdit1->hasFocus());
        QCOMPARE(NumberText(form), shown);
        QCOMPARE(form.SpinEdit1->value(), shown.toInt());
    }

    void valueSetFromOutsideIsBounded_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("value");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("-2") << -2 << 1;
        QTest::newRow("101") << 101 << 100;
        QTest::newRow("55") << 55 << 55;
    }
    void valueSetFromOutsideIsBounded() {
        QFETCH(int, set);
        QFETCH(int, value);
        TSpinEdit box;
        box.setRange(1, 100);
        box.setValue(set);
        QCOMPARE(box.value(), value);
        QCOMPARE(box.Value(), value);
    }

    // The dialog is hidden between showings: entry, number and its visibility carry over,
    // and FormCreate does not run again.
    void choiceCarriesOverBetweenShowings() {
        GameChoice = 37;
        TChoiceForm form;
        QCOMPARE(ExecWith(form,
                          [&] {
                              TypeNumber(form, QStringLiteral("55"));
                              QTest::mouseClick(form.OKButton, Qt::LeftButton);
                          }),
                 int(QDialog::Accepted));
        QCOMPARE(GameChoice, 55);

        GameChoice = 9;
        ExecWith(form, [&] {
            QCOMPARE(form.SpinEdit1->value(), 55);
            ClickEntry(form, 1);
            QTest::mouseClick(form.OKButton, Qt::LeftButton);
        });
        QCOMPARE(GameChoice, GameOld);

        ExecWith(form, [&] {
            QCOMPARE(form.RadioGroup1->ItemIndex(), 1);
            QVERIFY(!form.SpinEdit1->isVisible());
            QVERIFY(!form.Label1->isVisible());
            QTest::mouseClick(form.CancelButton, Qt::LeftButton);
        });
        QCOMPARE(GameChoice, GameCancelled);

        ExecWith(form, [&] {
            QCOMPARE(form.RadioGroup1->ItemIndex(), 1);
            ClickEntry(form, 0);
            QVERIFY(form.SpinEdit1->isVisible());
            QCOMPARE(form.SpinEdit1->value(), 55);
            QTest::mouseClick(form.OKButton, Qt::LeftButton);
        });
        QCOMPARE(GameChoice, 55);
    }

    // The dialog as painted in both languages: every text shows inside its own control,
    // and the picture changes with the language exactly where the text does ("Oud spel"
    // stays). VELMORA_SCREENSHOT_DIR keeps the pictures for a person to look at.
    void paintedTextsFollowTheLanguage() {
        GameChoice = 37;
        QList<QImage> texts[2];
        for (bool dutch : {true, false}) {
            OptionDutch = dutch;
            TChoiceForm form;
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            test::SaveScreenshotIfAsked(form,
                                        QStringLiteral("ChoiceForm-") + (dutch ? "nl" : "en"));
            const QImage image = form.grab().toImage();
            const auto area = [&](QWidget* w) {
                return QRect(w->mapTo(&form, QPoint(0, 0)), w->size());
            };
            // The round indicator left of an entry's text is no text.
            const int indicator = form.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                                  form.style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
            QList<QRect> areas;
            for (int i = 0; i < 3; ++i)
                areas << area(form.RadioGroup1->Item(i)).adjusted(indicator, 0, 0, 0);
            areas << area(form.Label1) << area(form.CancelButton) << area(form.OKButton)
                  << area(form.SpinEdit1->findChild<QLineEdit*>());
            for (const QRect& r : areas) {
                const int dark = test::FirstDarkColumn(image, r.left(), r.top(), r.bottom());
                QVERIFY2(dark >= 0 && dark <= r.right(), "a text shows in its control");
                texts[dutch] << image.copy(r);
            }
        }
        // Entries 0, 1 and 2, the number's caption, Cancel, OK, the number box.
        const bool differs[] = {true, false, true, true, true, false, false};
        for (int i = 0; i < 7; ++i) QCOMPARE(texts[0][i] != texts[1][i], differs[i]);
    }
};

VELMORA_TEST_MAIN(ChoiceFormTest)
#include "ChoiceFormTest.moc"
