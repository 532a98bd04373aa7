// Card pictures: the decks found in the data folders, the choice in the settings dialog in
// both languages, a deck chosen, shown and kept, a deck the system lacks read as the texts,
// and every colour of a place shown on its picture as a frame and a tint.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "profile/SettingsKeys.h"
#include "support/ProgramFixture.h"
#include "support/TestDeck.h"
#include "view/CardDeck.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The colour of a panel's pixel, as the panel draws it.
QColor PixelOf(QWidget* widget, QPoint at) {
    const QImage image = widget->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(qRound(at.x() * ratio), qRound(at.y() * ratio));
}

// The middle of the picture on a panel, where the test deck's cards have their square.
QPoint MiddleOf(const TPanel* panel) {
    return panel->rect().center();
}

// A point on the frame of the picture on a panel: its inner edge on the left, half way down,
// where the test deck's cards are white inside their border.
QPoint FrameOf(const TCardDeck& deck, const TPanel* panel) {
    const QRect at = deck.PictureRect(panel->rect());
    return QPoint(at.left() + TCardDeck::FrameWidth(panel->size()) - 1, at.center().y());
}

bool Near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QString Describe(const QColor& c) {
    return c.name();
}

}  // namespace

class CardDeckTest : public QObject {
    Q_OBJECT

    // Picks the entry of the deck (its folder; empty: the texts) in the settings dialog and
    // presses OK.
    static void ChooseDeck(TProgram& p, const QString& folder) {
        p.OnNextModal([folder](QWidget*) {
            QComboBox* list = OptionForm->ComboBoxKaarten;
            list->setCurrentIndex(folder.isEmpty() ? 0 : list->findData(folder));
            QTest::mouseClick(OptionForm->BitBtn1, Qt::LeftButton);
        });
        p.Form->MenuItemSettings->trigger();
    }

    // The entries of the settings dialog's list of looks and the one chosen, as the dialog
    // shows them when it is opened (then closed with Cancel).
    struct TLookList {
        QStringList Entries;
        int Current = -1;
        QString Chosen;
    };
    static TLookList OpenedLookList(TProgram& p) {
        TLookList seen;
        p.OnNextModal([&seen](QWidget*) {
            QComboBox* list = OptionForm->ComboBoxKaarten;
            for (int i = 0; i < list->count(); ++i) seen.Entries << list->itemText(i);
            seen.Current = list->currentIndex();
            seen.Chosen = OptionForm->ChosenDeck();
            QTest::mouseClick(OptionForm->BitBtn2, Qt::LeftButton);
        });
        p.Form->MenuItemSettings->trigger();
        return seen;
    }

    // Whether every label of the table is shown (the texts), or (false) hidden.
    static bool LabelsAre(TFormVelmora& f, bool shown) {
        for (TLabel* label : {f.CardSuitLabels[3][2], f.CardRankLabels[3][2], f.AceSuitLabels[0],
                              f.AceRankLabels[7]})
            if (label->isHidden() == shown) return false;
        return true;
    }
    static bool LabelsShown(TFormVelmora& f) { return LabelsAre(f, true); }
    static bool LabelsHidden(TFormVelmora& f) { return LabelsAre(f, false); }

private slots:
    void decksAreReadFromTheDataFolders() {
        TTestDecks decks;
        QVERIFY(decks.Add(QStringLiteral("b-deck"), QStringLiteral("Bravo"),
                          QStringLiteral("Bravo NL")));
        QVERIFY(
            decks.Add(QStringLiteral("a-deck"), QStringLiteral("Alpha"), QStringLiteral("Alfa")));
        // A folder without an index, and one whose index names a file that is not there.
        QVERIFY(QDir(decks.Root()).mkpath(QStringLiteral("no-index")));
        QVERIFY(decks.Add(QStringLiteral("no-svg"), QStringLiteral("Gone"), QStringLiteral("Weg")));
        QVERIFY(QFile::remove(decks.Root() + QStringLiteral("/no-svg/cards.svg")));
        // The player's own data folder comes first: its deck of the same folder name counts.
        const QString home = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/carddecks");
        QVERIFY(WriteTestDeck(home, QStringLiteral("b-deck"), QStringLiteral("Own"),
                              QStringLiteral("Eigen")));

        const QList<TDeckInfo> found = FindCardDecks();
        QStringList folders, names, dutch;
        for (const TDeckInfo& d : found) {
            folders << d.Folder;
            names << d.Name;
            dutch << d.DutchName;
        }
        QCOMPARE(folders, (QStringList{"b-deck", "a-deck"}));
        QCOMPARE(names, (QStringList{"Own", "Alpha"}));
        QCOMPARE(dutch, (QStringList{"Eigen", "Alfa"}));
        QVERIFY(FindCardDeck(QStringLiteral("a-deck")).has_value());
        for (const char* bad : {"", "no-svg", "no-index", "../carddecks/a-deck", "missing"})
            QVERIFY2(!FindCardDeck(QString::fromLatin1(bad)).has_value(), bad);
        // Every card of the deck is drawn from its own element.
        const std::shared_ptr<TCardDeck> deck = TCardDeck::Load(*FindCardDeck("a-deck"));
        QVERIFY(deck);
        for (const TCell card :
             {TCell{AceRank, 3, 0}, TCell{8, 1, 0}, TCell{9, 2, 0}, TCell{11, 0, 0}}) {
            const QImage picture = deck->Picture(card, QSize(50, 70), 1).toImage();
            QVERIFY2(Near(picture.pixelColor(25, 35), CardMark(card)),
                     qPrintable(TCardDeck::ElementOf(card)));
        }
        QCOMPARE(TCardDeck::ElementOf(TCell{AceRank, 3, 0}), QStringLiteral("1_spade"));
        QCOMPARE(TCardDeck::ElementOf(TCell{8, 1, 0}), QStringLiteral("10_heart"));
        QCOMPARE(TCardDeck::ElementOf(TCell{9, 2, 0}), QStringLiteral("jack_club"));
        QCOMPARE(TCardDeck::ElementOf(TCell{10, 0, 0}), QStringLiteral("queen_diamond"));
        QCOMPARE(TCardDeck::ElementOf(TCell{11, 3, 0}), QStringLiteral("king_spade"));
    }

    // The texts first, then the decks by their names in the dialog's language; without a
    // deck on the system, the texts alone. The decks are read when the dialog is first
    // opened, not at start-up.
    void theDialogOffersTheTextsAndTheDecks() {
        TTestDecks decks;
        {
            TProgram p;
            p.Run();
            QCOMPARE(OpenedLookList(p).Entries, (QStringList{"Tekst (klassiek)"}));
        }
        QVERIFY(
            decks.Add(QStringLiteral("a-deck"), QStringLiteral("Alpha"), QStringLiteral("Alfa")));
        TProgram p;
        p.Run();
        const auto entries = [] {
            QStringList texts;
            for (int i = 0; i < OptionForm->ComboBoxKaarten->count(); ++i)
                texts << OptionForm->ComboBoxKaarten->itemText(i);
            return texts;
        };
        QCOMPARE(entries(), (QStringList{"Tekst (klassiek)"}));
        QCOMPARE(OpenedLookList(p).Entries, (QStringList{"Tekst (klassiek)", "Alfa"}));
        QCOMPARE(OptionForm->GroupBoxKaarten->title(), QStringLiteral("&Kaarten"));
        QCOMPARE(OptionForm->CheckBoxBeweging->text(), QStringLiteral("&Beweging"));
        QVERIFY(OptionForm->CheckBoxBeweging->isChecked());
        p.Language(1);
        QCOMPARE(entries(), (QStringList{"Text (classic)", "Alpha"}));
        QCOMPARE(OptionForm->GroupBoxKaarten->title(), QStringLiteral("&Cards"));
        QCOMPARE(OptionForm->CheckBoxBeweging->text(), QStringLiteral("&Motion"));
        p.Language(0);
        QCOMPARE(entries(), (QStringList{"Tekst (klassiek)", "Alfa"}));
        // Opened again, the list is not read twice.
        QCOMPARE(OpenedLookList(p).Entries, (QStringList{"Tekst (klassiek)", "Alfa"}));
    }

    // A deck read when the window is already in English is named in English.
    void decksReadInEnglishAreNamedInEnglish() {
        TTestDecks decks;
        QVERIFY(
            decks.Add(QStringLiteral("a-deck"), QStringLiteral("Alpha"), QStringLiteral("Alfa")));
        TProgram p;
        p.Run(QByteArray("[Options]\nLang=0\n"));
        QCOMPARE(OpenedLookList(p).Entries, (QStringList{"Text (classic)", "Alpha"}));
    }

    void aDeckChosenIsShownAndKept() {
        QByteArray kept;
        TTestDecks decks;
        QVERIFY(
            decks.Add(QStringLiteral("a-deck"), QStringLiteral("Alpha"), QStringLiteral("Alfa")));
        {
            TProgram p;
            TFormVelmora& f = p.Run(QByteArray("[Last]\nAnna=1\n"));
            QVERIFY(f.Table.Deck() == nullptr);
            QVERIFY(LabelsShown(f));
            ChooseDeck(p, QStringLiteral("a-deck"));
            QVERIFY(f.Table.Deck() != nullptr);
            QCOMPARE(f.Table.Deck()->Info().Folder, QStringLiteral("a-deck"));
            QVERIFY(LabelsHidden(f));
            QVERIFY(p.ReadIni().contains("Deck=a-deck"));
            // Each place draws its own card, the ace column its aces.
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            for (const TPlace place : {TPlace::At(0, 0), TPlace::At(12, 7), TPlace::At(5, 3)}) {
                TPanel* panel = f.CardPanels[place.Col][place.Row];
                const TCell card = f.Game.Cell(place);
                if (ColorOf(panel) != clWhite) continue;
                QVERIFY2(Near(PixelOf(panel, MiddleOf(panel)), CardMark(card)),
                         qPrintable(Describe(PixelOf(panel, MiddleOf(panel)))));
            }
            // The pictures are drawn at the screen's ratio, not enlarged from a smaller one.
            TPanel* panel = f.CardPanels[1][1];
            const qreal ratio = panel->devicePixelRatioF();
            const QRect at = f.Table.Deck()->PictureRect(panel->rect());
            const QPixmap picture =
                f.Table.Deck()->Picture(f.Game.Cell(TPlace::At(1, 1)), at.size(), ratio);
            QCOMPARE(picture.devicePixelRatio(), ratio);
            QCOMPARE(picture.size(), QSize(qCeil(at.width() * ratio), qCeil(at.height() * ratio)));
            p.ChooseAces(0, 2);
            for (int row = 0; row < RowCount; ++row) {
                const TCell ace{AceRank, static_cast<std::int8_t>(f.Game.AceSuits[row]), 0};
                QCOMPARE(f.AcePanels[row]->Face(), ace);
            }
            kept = p.ReadIni();
        }
        // The next run shows the deck kept.
        {
            TProgram p;
            TFormVelmora& f = p.Run(kept);
            QVERIFY(f.Table.Deck() != nullptr);
            QVERIFY(LabelsHidden(f));
            QCOMPARE(OpenedLookList(p).Chosen, QStringLiteral("a-deck"));
            // Back to the texts: the labels come back, the file keeps the texts.
            ChooseDeck(p, QString());
            QVERIFY(f.Table.Deck() == nullptr);
            QVERIFY(LabelsShown(f));
            QVERIFY(p.ReadIni().contains("Deck=\n"));
        }
    }

    // A deck the file names that the system lacks: the texts, and the file keeps its name;
    // the look left as it is writes neither key.
    void anUnknownDeckIsTheTexts() {
        TTestDecks decks;
        QVERIFY(
            decks.Add(QStringLiteral("a-deck"), QStringLiteral("Alpha"), QStringLiteral("Alfa")));
        TProgram p;
        TFormVelmora& f = p.Run(QByteArray("[Options]\nDeck=gone\n"));
        QVERIFY(f.Table.Deck() == nullptr);
        QVERIFY(LabelsShown(f));
        QCOMPARE(OpenedLookList(p).Current, 0);
        p.Settings(-1, -1, -1, -1);
        QVERIFY(f.Table.Deck() == nullptr);
        const QByteArray ini = p.ReadIni();
        QVERIFY(ini.contains("Deck=gone"));
        QVERIFY(!ini.contains("Motion"));
        QVERIFY(ini.contains("Lang=1"));
    }

    // Every colour a place with a card can have: its frame on the picture, and a tint
    // that leaves the card's own colours near enough to read; white shows the card as it is.
    void everyColourShowsOnThePicture_data() {
        QTest::addColumn<TColor>("color");
        QTest::newRow("OK, favourable") << clLime;
        QTest::newRow("Warning, dangerous") << clFuchsia;
        QTest::newRow("mark on white") << clAqua;
        QTest::newRow("mark on a colour") << clTeal;
        QTest::newRow("in place") << clSilver;
        QTest::newRow("an Ace on the table") << clYellow;
        QTest::newRow("plain") << clWhite;
    }
    void everyColourShowsOnThePicture() {
        QFETCH(TColor, color);
        TTestDecks decks;
        QVERIFY(
            decks.Add(QStringLiteral("a-deck"), QStringLiteral("Alpha"), QStringLiteral("Alfa")));
        TProgram p;
        TFormVelmora& f = p.Run(QByteArray("[Options]\nDeck=a-deck\n[Last]\nAnna=1\n"));
        QVERIFY(f.Table.Deck() != nullptr);
        const TPlace place = *p.Find([](TPlace, TCell c) { return c.Rank != AceRank; });
        TPanel* panel = f.CardPanels[place.Col][place.Row];
        SetPanelColor(panel, color);
        const QColor mark = CardMark(f.Game.Cell(place));
        const QColor frame = PixelOf(panel, FrameOf(*f.Table.Deck(), panel));
        const QColor middle = PixelOf(panel, MiddleOf(panel));
        if (color == clWhite) {
            QVERIFY2(Near(middle, mark), qPrintable(Describe(middle)));
            QVERIFY2(Near(frame, ToQColor(clWhite)), qPrintable(Describe(frame)));
            return;
        }
        QVERIFY2(Near(frame, ToQColor(color), 0), qPrintable(Describe(frame)));
        QVERIFY2(!Near(middle, mark, 8), qPrintable(Describe(middle)));
        QVERIFY2(Near(middle, mark, 100), qPrintable(Describe(middle)));
    }

    // The marking tools and the selection on pictures, by real presses.
    void theMarksShowOnThePictures() {
        TTestDecks decks;
        QVERIFY(
            decks.Add(QStringLiteral("a-deck"), QStringLiteral("Alpha"), QStringLiteral("Alfa")));
        TProgram p;
        TFormVelmora& f = p.Run(QByteArray("[Options]\nDeck=a-deck\n[Last]\nAnna=1\n"));
        const TPlace place = *p.Find([](TPlace, TCell c) { return c.Rank != AceRank; });
        TPanel* panel = f.CardPanels[place.Col][place.Row];
        const QPoint frameAt = FrameOf(*f.Table.Deck(), panel);
        p.Right(place);
        QCOMPARE(PixelOf(panel, frameAt), ToQColor(clLime));
        p.Right(place);
        QVERIFY(PixelOf(panel, frameAt) != ToQColor(clLime));
        p.ChooseAces(0, 2);
        const TPlace card = *p.Find([&](TPlace q, TCell c) {
            return !c.IsEmpty() && ColorOf(f.CardPanels[q.Col][q.Row]) == clWhite;
        });
        p.Left(card);
        TPanel* selected = f.CardPanels[card.Col][card.Row];
        QCOMPARE(PixelOf(selected, FrameOf(*f.Table.Deck(), selected)), ToQColor(clAqua));
    }

private:
    static TColor ColorOf(const TPanel* panel) { return panel->Color(); }
};

VELMORA_TEST_MAIN(CardDeckTest)
#include "CardDeckTest.moc"
