// The program on a Linux desktop: its fixed colours under a dark theme, Qt's own texts in
// the interface's language, and the ends of a run that do not come through the close box.
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>

#include <csignal>

#include "shell/ChoiceU.h"
#include "shell/NameU.h"
#include "shell/OptionsU.h"
#include "shell/Termination.h"
#include "shell/ToolkitTexts.h"
#include "shell/VelmoraU.Dialogs.h"
#include "support/FormFixture.h"
#include "support/ProgramFixture.h"
#include "view/BitBtn.h"
#include "view/RadioGroup.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The contrast ratio of two colours, 1 (none) to 21 (black on white), by the relative
// luminance of the web's accessibility rules.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The texts of a text field's context menu.
QStringList ContextMenuTexts() {
    QLineEdit edit(QStringLiteral("Anna"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
}

// The captions of the toolkit's own buttons: a message box's, a button box's and a file
// dialog's (the toolkit's own dialog, as on a desktop without a native one).
QStringList ButtonTexts() {
    QStringList texts;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Velmora"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Close |
                        QMessageBox::Ok);
    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel,
                                          QMessageBox::Close, QMessageBox::Ok})
        texts << box.button(b)->text();
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Close);
    for (QDialogButtonBox::StandardButton b :
         {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Close})
        texts << buttons.button(b)->text();
    for (QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        QFileDialog files;
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(mode);
        const auto* box = files.findChild<QDialogButtonBox*>();
        if (!box) return {QStringLiteral("no button box in the file dialog")};
        for (QAbstractButton* b : box->buttons()) texts << b->text();
    }
    return texts;
}

const QStringList DutchButtons = {"&Ja",     "&Nee",      "Annuleren", "Sluiten",
                                  "OK",      "OK",        "Annuleren", "Sluiten",
                                  "&Openen", "Annuleren", "Op&slaan",  "Annuleren"};
const QStringList EnglishButtons = {"&Yes",   "&No",   "Cancel", "Close",  "OK",    "OK",
                                    "Cancel", "Close", "&Open",  "Cancel", "&Save", "Cancel"};

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void fixedSurfacesKeepReadableTextsUnderADarkTheme();
    void toolkitTextsFollowTheLanguage();
    void toolkitButtonsSpeakDutchWithoutQtsTranslation();
    void endOfRunWritesTheLastGameAsTheCloseBox();
    void sessionEndWritesTheLastGameAndKeepsTheWindow();
    void quitFromOutsideWritesTheLastGame();
};

void DesktopTest::fixedSurfacesKeepReadableTextsUnderADarkTheme() {
    // A dark desktop palette: light text on dark windows and buttons.
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(230, 230, 230), QColor(53, 53, 53));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, QColor(238, 238, 236));
    dark.setColor(QPalette::Base, QColor(45, 45, 45));
    QApplication::setPalette(dark);
    {
        TProgram p;
        TFormVelmora& f = p.Run();
        for (TPanel* panel : {f.PanelOption, f.PanelAction}) {
            const QColor face = ToQColor(panel->Color());
            for (TLabel* label : panel->findChildren<TLabel*>()) {
                const QColor text = label->palette().color(QPalette::WindowText);
                QVERIFY2(Contrast(text, face) >= 7, qPrintable(label->objectName()));
            }
            // The glyph buttons: their face stays light, as the pictures are drawn for it.
            for (QToolButton* button : panel->findChildren<QToolButton*>()) {
                const QColor buttonFace = button->palette().color(QPalette::Button);
                QVERIFY2(Contrast(buttonFace, face) < 1.5, qPrintable(button->objectName()));
            }
        }
    }
    QApplication::setPalette(before);
}

void DesktopTest::toolkitTextsFollowTheLanguage() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QVERIFY2(QFileInfo::exists(folder + QStringLiteral("/qtbase_nl.qm")),
             "Qt's Dutch translation is missing; run tools/install-deps");
    TProgram p;
    p.Run();  // Dutch: no language stored
    const QStringList dutch = ContextMenuTexts();
    QVERIFY2(!dutch.contains(QStringLiteral("&Undo")) && !dutch.contains(QStringLiteral("&Paste")),
             qPrintable(dutch.join(QLatin1Char(' '))));
    // The message box's button keeps its one caption.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("OK"));
    QCOMPARE(ButtonTexts(), DutchButtons);
    p.Language(1);
    QCOMPARE(ContextMenuTexts(),
             QStringList({"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}));
    QCOMPARE(ButtonTexts(), EnglishButtons);
    p.Language(0);
    QCOMPARE(ContextMenuTexts(), dutch);
    QCOMPARE(ButtonTexts(), DutchButtons);
}

void DesktopTest::toolkitButtonsSpeakDutchWithoutQtsTranslation() {
    // A system without Qt's Dutch translation (its package not installed): a folder without
    // it stands for the system's. The buttons and the context menu speak Dutch all the same.
    const QTemporaryDir none;
    QVERIFY(none.isValid());
    const auto systemAgain = qScopeGuard([] { UseToolkitTexts(true); });
    UseToolkitTexts(false);
    UseToolkitTexts(true, none.path());
    QCOMPARE(ButtonTexts(), DutchButtons);
    QCOMPARE(ContextMenuTexts(),
             QStringList({"&Ongedaan maken", "Opnie&uw", "Kni&ppen", "&Kopiëren", "P&lakken",
                          "Verwijderen", "Alles selecteren"}));
    UseToolkitTexts(false, none.path());
    QCOMPARE(ButtonTexts(), EnglishButtons);
    UseToolkitTexts(true, none.path());
    QCOMPARE(ButtonTexts(), DutchButtons);
}

void DesktopTest::endOfRunWritesTheLastGameAsTheCloseBox() {
    // EndRun ends every event loop, and Qt starts none after that until the application's
    // own loop has run again: run it once at the end, so the tests after this one still
    // open their dialogs.
    const auto loopsAgain = qScopeGuard([] {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    });
    bool choiceLeftOpen = false;
    TProgram p;
    TFormVelmora& f = p.Run("[Last]\nAnna=7\n");
    FormVelmora = &f;
    WatchTermination(MainWindowEnds());
    f.show();
    // The file loses its last game once the table is dealt: only the write at the end can
    // bring it back.
    p.WriteIni("");
    // A signal while the game choice dialog is open: the dialog's loop ends too, though
    // nothing else closes the dialog. Should it stay open, it is closed after a while, so
    // the test fails rather than hangs.
    QTimer::singleShot(0, ChoiceForm, [] {
        QCOMPARE(QApplication::activeModalWidget(), ChoiceForm);
        EndRun(SIGTERM);
    });
    QTimer::singleShot(2000, ChoiceForm, [&] {
        choiceLeftOpen = true;
        ChoiceForm->close();
    });
    ChoiceForm->exec();
    QVERIFY(!choiceLeftOpen);
    QVERIFY(!f.isVisible());
    QVERIFY2(p.ReadIni().contains("[Last]\nAnna=7\n"), p.ReadIni().constData());
    QCOMPARE(TerminationSignal(), SIGTERM);
}

void DesktopTest::sessionEndWritesTheLastGameAndKeepsTheWindow() {
    TProgram p;
    TFormVelmora& f = p.Run("[Last]\nAnna=12\n");
    FormVelmora = &f;
    WatchTermination(MainWindowEnds());
    f.show();
    p.WriteIni("");
    SessionEnding();
    QVERIFY2(p.ReadIni().contains("Anna=12"), p.ReadIni().constData());
    QVERIFY(f.isVisible());
}

void DesktopTest::quitFromOutsideWritesTheLastGame() {
    TProgram p;
    TFormVelmora& f = p.Run("[Last]\nAnna=9\n");
    FormVelmora = &f;
    f.show();
    p.WriteIni("");
    WatchTermination(MainWindowEnds());
    // The loop ends from outside without closing the windows first (a quit() would close
    // them itself): the watch closes the window, so its game is written all the same.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    QVERIFY2(p.ReadIni().contains("Anna=9"), p.ReadIni().constData());
    QVERIFY(!f.isVisible());
}

VELMORA_TEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
