// Every text of the main window in both languages, word for word: captions, hints, menu
// items (accelerators included), the help memo shown and the face-card letters. The expected
// texts are written out here, not taken from the program's own tables, so a changed letter in
// either language fails.
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "support/FormFixture.h"
#include "view/CardTexts.h"
#include "view/Hints.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Chooses what TextOf reads from a control: Caption is the text on it, Hint its hover text, and
// Shown whether it is hidden, which is told as a word so that all three kinds can be compared as
// strings.
enum class TWhat { Caption, Hint, Shown };

// One expectation per control and kind, so a control can have several rows: PanelOK has one for
// its hint and one for its caption. No expected text may be empty, because TextOf answers a
// missing control with a null string, and Qt compares that as equal to an empty one.
struct TTextRow {
    const char* Control;  // the object name
    TWhat What;
    // For a Shown row this and the next field hold "yes" or "no" instead of a text: MemoNl is
    // "yes" in Dutch and "no" in English.
    const char* Dutch;
    const char* English;
};

// "\r" is the carriage return that starts a new line in a hint.
const TTextRow MainWindowTexts[] = {
    {"ButtonCloseHelp", TWhat::Caption, "Terug", "Return"},
    {"ButtonCloseHelp", TWhat::Hint, "Afsluiten van Help-tekst", "Close Help-text"},
    {"LabelFixedPoints", TWhat::Caption, "Punten", "Points"},
    {"LabelFixedMoves", TWhat::Caption, "Zet:", "Move:"},
    {"LabelFixedGame", TWhat::Caption, "Spel", "Game"},
    {"LabelFixedName", TWhat::Caption, "Naam", "Name"},
    {"LabelFixedScore", TWhat::Caption, "Jouw Score", "Your Score"},
    {"MemoNl", TWhat::Shown, "yes", "no"},
    {"MemoEng", TWhat::Shown, "no", "yes"},
    {"MenuItemFile", TWhat::Caption, "&Bestand", "&File"},
    {"MenuItemF_Save", TWhat::Caption, "&Bewaren", "&Save"},
    {"MenuItemF_Open", TWhat::Caption, "&Open spel", "&Open game"},
    {"MenuItemF_Exit", TWhat::Caption, "&Einde", "&Exit"},
    {"MenuItemF_OpenPosition", TWhat::Caption, "Stand o&penen...", "Open &position..."},
    {"MenuItemMarkering", TWhat::Caption, "&Markering", "&Mark"},
    {"MenuItemM_MarkOK", TWhat::Caption, "Kies &OK", "Mark &OK"},
    {"MenuItemM_MarkWarning", TWhat::Caption, "Kies &Gevaar", "Mark &Warning"},
    {"MenuItemThisGame", TWhat::Caption, "&Dit spel", "&This game"},
    {"MenuItemT_Next", TWhat::Caption, "Zet &Vooruit", "&Next move"},
    {"MenuItemT_Previous", TWhat::Caption, "Zet &Terug", "&Previous move"},
    {"MenuItemT_Restart", TWhat::Caption, "&Opnieuw spelen", "&Restart"},
    {"MenuItemSettings", TWhat::Caption, "Instellingen", "&Settings"},
    {"MenuItemM_ShowFrom", TWhat::Caption, "Keuze &Van", "Mark &From"},
    {"MenuItemM_ShowTo", TWhat::Caption, "Keuze &Naar", "Mark &To"},
    {"MenuItemHelp", TWhat::Caption, "&Help", "&Help"},
    {"MenuItemH_Help", TWhat::Caption, "&Hoe te spelen?", "&How to play?"},
    {"PanelOK", TWhat::Hint, "Markeer kaarten met de rechter\rmuistoets die voordelig liggen",
     "Mark cards with the right mousebutton\rwhich lay good"},
    {"PanelWarning", TWhat::Hint, "Markeer kaarten met de rechter\rmuistoets als gevaarlijk",
     "Mark cards with the right mousebutton\rwhich lay bad"},
    {"PanelWarning", TWhat::Caption, "Gevaar", "Warning"},
    {"PanelFrom", TWhat::Caption, "Van", "From"},
    {"PanelFrom", TWhat::Hint,
     "Selecteer met de rechter muistoets\reen kaart en welke kaarten hier\rKunnen worden "
     "gelegd.",
     "Select with the right mousebutton\ra location. Cards are selected which can be laid "
     "here."},
    {"PanelTo", TWhat::Caption, "Naar", "To"},
    {"PanelTo", TWhat::Hint,
     "Click een kaart met de rechter muis-\rtoets. Plaatsen waar de kaart heen kan\rworden "
     "geselecteerd",
     "Click a card with the right mousebutton.\rThe locations where the card can go to "
     "will\rbe marked"},
    {"SpeedButtonOpen", TWhat::Hint, "Start een ander spel", "Start another game"},
    {"SpeedButtonExit", TWhat::Hint, "Verlaat Velmora", "Exit Velmora"},
    {"SpeedButtonNext", TWhat::Hint, "Een zet vooruit", "A move forward"},
    {"SpeedButtonPrevious", TWhat::Hint, "Een zet terug", "A move backward"},
    {"SpeedButtonRestart", TWhat::Hint, "Spel opnieuw starten", "Restart this game"},
    {"SpeedButtonSave", TWhat::Hint, "Bewaar spel", "Save this game"},
    {"SpeedButtonSettings", TWhat::Hint, "Instellingen aanpassen", "Modify the settings"},
    {"SpeedButtonHelp", TWhat::Hint, "Help-scherm", "Help screen"},
    // The same in both languages.
    {"FormVelmora", TWhat::Caption, "Velmora", "Velmora"},
    {"PanelOK", TWhat::Caption, "OK", "OK"},
    {"LabelFixedFree", TWhat::Caption, "#vrij...", "#vrij..."},
    {"MenuItemScore", TWhat::Caption, "Score", "Score"},
    {"MenuItemH_About", TWhat::Caption, "&About", "&About"},
    {"SpeedButtonScore", TWhat::Hint, "Score", "Score"},
};

// The face-card letters of the card labels: jack, queen, king.
const char* const DutchFaces[] = {"   B", "   V", "   H"};
// Runs parallel to DutchFaces, index for index. The three leading blanks are part of the text
// compared.
const char* const EnglishFaces[] = {"   J", "   Q", "   K"};

// Names the kind of a row for the failure message, since the control's name alone does not tell a
// wrong hint from a wrong caption.
QString WhatName(TWhat what) {
    switch (what) {
        case TWhat::Caption:
            return QStringLiteral("caption");
        case TWhat::Hint:
            return QStringLiteral("hint");
        // Leaves the switch for the return below it, so every path returns a text.
        case TWhat::Shown:
            break;
    }
    return QStringLiteral("shown");
}

// What the player meets of the row's control; a null string when the control is missing.
QString TextOf(TFormVelmora& f, const TTextRow& row) {
    const QString name = QString::fromLatin1(row.Control);
    // findChild searches only below the form, so the FormVelmora row needs the form's own name
    // compared first.
    QObject* object = f.objectName() == name ? &f : f.findChild<QObject*>(name);
    if (!object) return QString();
    // Null for a menu item, which is a QAction and no widget. A Hint or Shown row for one would
    // get the null string and fail.
    auto* widget = qobject_cast<QWidget*>(object);
    switch (row.What) {
        case TWhat::Shown:
            // isHidden tells the widget's own state, not that of its parents, so a memo that is
            // not hidden itself counts as shown even while a parent is hidden.
            return widget ? QString::fromLatin1(widget->isHidden() ? "no" : "yes") : QString();
        // The braces give expectedTip its own scope; without them the jump to the Caption case
        // would cross its initialisation and not compile.
        case TWhat::Hint: {
            if (!widget) return QString();
            // The tool tip shows each carriage return as a line break.
            QString expectedTip = Hint(widget);
            expectedTip.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            // A differing tool tip is returned inside a sentence that equals no hint of the table,
            // so the row fails and the message quotes the tip.
            if (widget->toolTip() != expectedTip)
                return QStringLiteral("tool tip \"%1\" beside").arg(widget->toolTip());
            // The hint goes back with its carriage returns, as the table writes them; only the
            // copy compared with the tool tip had them replaced.
            return Hint(widget);
        }
        case TWhat::Caption:
            break;
    }
    // The casts give null for any other class, so the first one that fits decides where the
    // caption is read.
    if (auto* panel = qobject_cast<TPanel*>(object)) return panel->Caption();
    if (auto* label = qobject_cast<TLabel*>(object)) return label->Caption();
    if (auto* button = qobject_cast<QPushButton*>(object)) return button->text();
    if (auto* menu = qobject_cast<QMenu*>(object)) {
        // The menu bar shows the title through the menu's action.
        if (menu->menuAction()->text() != menu->title()) return QStringLiteral("bar differs");
        return menu->title();
    }
    if (auto* action = qobject_cast<QAction*>(object)) return action->text();
    // This comes after the QMenu test because a menu is a popup and counts as a window too; asked
    // earlier, it would answer with its window title.
    if (widget && widget->isWindow()) return widget->windowTitle();
    return QStringLiteral("no caption");
}

}  // namespace

class TextTableTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this first and then calls mainWindowTexts once for each row added here.
    void mainWindowTexts_data();
    void mainWindowTexts();
};

void TextTableTest::mainWindowTexts_data() {
    // startDutch is the language in the settings file at the start, dutch the one expected when
    // the texts are read.
    QTest::addColumn<bool>("startDutch");
    QTest::addColumn<bool>("dutch");
    QTest::newRow("started in Dutch") << true << true;
    QTest::newRow("started in English") << false << false;
    // Here the program starts with Lang=1, OptionDutch becomes false, SwitchLanguage runs, and the
    // English column is expected. The two switching rows catch a text that is set at the start but
    // missed by a switch.
    QTest::newRow("switched to English") << true << false;
    QTest::newRow("switched to Dutch") << false << true;
}

void TextTableTest::mainWindowTexts() {
    QFETCH(bool, startDutch);
    QFETCH(bool, dutch);
    TFormFixture fx;
    fx.WriteIni(startDutch ? "[Options]\nLang=1\n" : "[Options]\nLang=0\n");
    TFormVelmora& f = fx.Start();
    if (startDutch != dutch) {
        // SwitchLanguage takes no language as an argument, so the option is set before the call.
        OptionDutch = dutch;
        f.SwitchLanguage();
    }
    // Mismatches are gathered instead of ending the test at the first, so one run lists every
    // wrong text.
    QStringList wrong;
    for (const TTextRow& row : MainWindowTexts) {
        const QString want = QString::fromUtf8(dutch ? row.Dutch : row.English);
        const QString got = TextOf(f, row);
        if (got != want)
            wrong << QStringLiteral("%1 %2: \"%3\" instead of \"%4\"")
                         .arg(QString::fromLatin1(row.Control), WhatName(row.What), got, want);
    }
    // The face cards stand at indices 9 to 11 of RankTexts: with i = 1, RankTexts[10] must be "
    // V" in Dutch and "   Q" in English. They are read after any switch, like the texts of the
    // controls.
    for (int i = 0; i < 3; ++i) {
        const QString want = QString::fromLatin1(dutch ? DutchFaces[i] : EnglishFaces[i]);
        if (RankTexts[9 + i] != want)
            wrong << QStringLiteral("RankTexts %1: \"%2\" instead of \"%3\"")
                         .arg(9 + i)
                         .arg(RankTexts[9 + i], want);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

VELMORA_TEST_MAIN(TextTableTest)
#include "TextTableTest.moc"
