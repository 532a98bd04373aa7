// How long the main window takes from a change of its size to the repaint of the whole
// window: at the standard size (1x), at one and a half times, and at the size of a
// maximised window on a 1920 by 1080 screen, for small and large cards, in the text look and
// with a deck of card pictures (the system's standard deck, when installed), side by side in
// one run; and from a click on a card (its selection made or ended) to the repaint. Printed
// figures, no test; run the release build (build/release/bench/resize_bench) with
// QT_QPA_PLATFORM=offscreen or on a display.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "shell/Globals.h"
#include "shell/VelmoraU.h"

using namespace velmora;

namespace {

constexpr int Runs = 40;

// The median time, in milliseconds, of a resize from `from` to `to` followed by the repaint
// of the whole window.
double ResizeAndRepaint(TFormVelmora& f, QSize from, QSize to) {
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        f.resize(from);
        QApplication::processEvents();
        f.repaint();
        QElapsedTimer timer;
        timer.start();
        f.resize(to);
        QApplication::processEvents();  // the layout follows the new size
        f.repaint();                    // every control painted at once
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The same repaint at the size already set, without the resize: what the layout adds.
double RepaintAlone(TFormVelmora& f, QSize at) {
    f.resize(at);
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f.repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median time of a left click on a card, which selects it or ends its selection, and
// the repaint of the whole window.
double ClickToRepaint(TFormVelmora& f, TPlace card) {
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f.CardMouseDown(f.CardPanels[card.Col][card.Row], Qt::LeftButton);
        f.repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    std::printf("resize to repaint of the whole window, median of %d runs, ms\n", Runs);
    std::printf("%-13s %-6s %-22s %10s %10s %14s\n", "look", "cards", "to", "window", "ms",
                "repaint alone");
    for (const char* deck : {"", "svg-standard"})
        for (bool large : {false, true}) {
            PlayerName = QStringLiteral("Bench");
            TFormVelmora f;
            OptionLarge = large;
            f.LayoutWindow();
            f.LayoutGrid();
            OptionDeck = deck;
            f.ShowDeck();
            const char* look = f.Table.Deck() ? deck : "text";
            if (*deck && !f.Table.Deck()) continue;  // no such deck on this system
            f.show();
            QApplication::processEvents();
            const QSize base = f.size();
            const int menu = base.height() - f.Stage->height();
            const QSize client = f.StandardClientSize();
            const QSize oneAndAHalf(client.width() * 3 / 2, client.height() * 3 / 2 + menu);
            // A maximised window on 1920 by 1080 with a caption and a task bar of some 30 pixels.
            const QSize maximised(1920, 1080 - 30 - 24);
            struct Case {
                const char* what;
                QSize from, to;
            };
            const Case cases[] = {
                {"1x (from 1.5x)", oneAndAHalf, base},
                {"1.5x (from 1x)", base, oneAndAHalf},
                {"maximised (from 1x)", base, maximised},
                {"maximised (from 1.5x)", oneAndAHalf, maximised},
            };
            for (const Case& c : cases)
                std::printf("%-13s %-6s %-22s %4dx%-5d %10.2f %14.2f\n", look,
                            large ? "large" : "small", c.what, c.to.width(), c.to.height(),
                            ResizeAndRepaint(f, c.from, c.to), RepaintAlone(f, c.to));
            // A click at the standard size, the aces out (a click then selects a card).
            f.resize(base);
            QApplication::processEvents();
            for (const int suit : {0, 2}) {
                const TPlace ace = f.Game.CardPlaces[AceRank][suit][0];
                f.CardMouseDown(f.CardPanels[ace.Col][ace.Row], Qt::LeftButton);
            }
            std::printf("%-13s %-6s %-22s %4dx%-5d %10.2f\n", look, large ? "large" : "small",
                        "click on a card", base.width(), base.height(),
                        ClickToRepaint(f, TPlace::At(5, 3)));
            f.hide();
        }
    return 0;
}
