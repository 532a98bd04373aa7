// The tab list: its defaults, the reading and writing of TabsString, the stops in quarter
// characters, and tab characters painted at the stops.
#include <QFontInfo>

#include "support/PaintProbes.h"
#include "support/TestMain.h"
#include "view/Tablist.h"

using namespace velmora;

namespace {

const QString Defaults = QStringLiteral("0;100;200;300;400;500;600;700;800;900;");

// A list of the score list's size, shown, with the given rows.
struct TShownList {
    TTabList List;
    explicit TShownList(const QStringList& rows) {
        List.resize(336, 196);
        List.addItems(rows);
        List.show();
    }
};

}  // namespace

class TabListTest : public QObject {
    Q_OBJECT

private slots:
    void creationSetsTheDefaults() {
        TTabList list;
        QCOMPARE(list.TabsString(), Defaults);
        QCOMPARE(list.property("TabsString").toString(), Defaults);
        QCOMPARE(QFontInfo(list.font()).pixelSize(), 11);
        QVERIFY(QFontInfo(list.font()).fixedPitch());
        QVERIFY(!list.isSortingEnabled());

        TShownList shown({QStringLiteral("b"), QStringLiteral("a\tc")});
        QVERIFY(QTest::qWaitForWindowExposed(&shown.List));
        QCOMPARE(shown.List.visualItemRect(shown.List.item(0)).height(), TTabList::ItemHeight);
        QCOMPARE(shown.List.item(0)->text(), QStringLiteral("b"));  // kept in order
    }

    void writingTabsString_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("two values") << "0;50;"
                                    << "0;50;0;0;0;0;0;0;0;0;";
        QTest::newRow("last value without its ;") << "0;50;70"
                                                  << "0;50;0;0;0;0;0;0;0;0;";
        QTest::newRow("empty text") << ""
                                    << "0;0;0;0;0;0;0;0;0;0;";
        QTest::newRow("the defaults") << Defaults << Defaults;
        QTest::newRow("empty and no number") << "10;;abc;12x;"
                                             << "10;0;0;0;0;0;0;0;0;0;";
        QTest::newRow("sign and hexadecimal") << "-5;+7;$20;0x10;"
                                              << "-5;7;32;16;0;0;0;0;0;0;";
        QTest::newRow("beyond 32 bits") << "99999999999;2147483647;"
                                        << "0;2147483647;0;0;0;0;0;0;0;0;";
        QTest::newRow("more than ten") << "1;2;3;4;5;6;7;8;9;10;11;12;"
                                       << "1;2;3;4;5;6;7;8;9;10;";
    }
    void writingTabsString() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        TTabList list;
        list.SetTabsString(written);
        QCOMPARE(list.TabsString(), read);
        // The property is the same text.
        TTabList viaProperty;
        viaProperty.setProperty("TabsString", written);
        QCOMPARE(viaProperty.TabsString(), read);
    }

    // The stops are whole quarter characters: each lands on the asked pixel or up to a
    // quarter character left of it, with the list's font of the moment.
    void stopsAreQuarterCharacters_data() {
        QTest::addColumn<int>("pixels");
        QTest::newRow("default font") << 11;
        QTest::newRow("larger font") << 23;
    }
    void stopsAreQuarterCharacters() {
        QFETCH(int, pixels);
        TTabList list;
        QFont font = list.font();
        font.setPixelSize(pixels);
        list.setFont(font);
        list.SetTabsString(QStringLiteral("0;37;100;111;250;333;512;640;777;901;"));
        const int average = QFontMetrics(list.font())
                                .horizontalAdvance(QString::fromLatin1(TTabList::AverageLetters)) /
                            52;
        QCOMPARE(list.AverageCharWidth(), average);
        for (int i = 0; i < TTabList::TabCount; ++i) {
            const int asked = list.Tabs[static_cast<std::size_t>(i)];
            const int got = list.TabStopPixels()[static_cast<std::size_t>(i)];
            QVERIFY2(
                got <= asked && got > asked - (average + 3) / 4 - 1,
                qPrintable(QStringLiteral("stop %1: asked %2, got %3").arg(i).arg(asked).arg(got)));
            QCOMPARE(list.TabStopUnits()[static_cast<std::size_t>(i)], 4 * asked / average);
        }
    }

    // Past the last stop right of the text, a tab goes on to a multiple of eight average
    // characters; stops that are not rising are passed over.
    void tabsPastTheStops() {
        TTabList list;
        list.SetTabsString(QStringLiteral("0;50;"));
        const int eight = 8 * list.AverageCharWidth();
        const int fifty = list.TabStopPixels()[1];
        QCOMPARE(list.NextTabStop(0), fifty);
        QCOMPARE(list.NextTabStop(fifty), (fifty / eight + 1) * eight);
        QCOMPARE(list.NextTabStop(3 * eight), 4 * eight);
    }

    // Paints a row and finds where the ink of the X after its last tab begins; the text
    // before that tab ends well left of the stop.
    void tabsArePaintedAtTheStops_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("stop");  // in asked pixels
        QTest::newRow("one tab") << "\tX" << 100;
        QTest::newRow("short text, then a tab") << "abc\tX" << 100;
        QTest::newRow("two tabs") << "\t\tX" << 200;
        QTest::newRow("text past the first stop") << "ABCDEFGHIJKLMNOP\tX" << 200;
        QTest::newRow("score row") << " 12   - 57\t   - 80\tX" << 200;
    }
    void tabsArePaintedAtTheStops() {
        QFETCH(QString, row);
        QFETCH(int, stop);
        TShownList shown({row});
        QVERIFY(QTest::qWaitForWindowExposed(&shown.List));
        const QImage image = shown.List.viewport()->grab().toImage();
        const QRect item = shown.List.visualItemRect(shown.List.item(0));
        const int origin = item.left() + TTabList::TextMargin;
        const int average = shown.List.AverageCharWidth();
        const int ink =
            test::FirstDarkColumn(image, origin + stop - average - 2, item.top(), item.bottom());
        QVERIFY2(ink >= origin + stop - (average + 3) / 4 - 1 && ink <= origin + stop + 2,
                 qPrintable(QStringLiteral("ink at %1, origin %2, average width %3")
                                .arg(ink)
                                .arg(origin)
                                .arg(average)));
    }
};

VELMORA_TEST_MAIN(TabListTest)
#include "TabListTest.moc"
