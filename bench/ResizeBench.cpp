// How long the main window takes from a change of its size to the repaint of the whole
// window: at the standard size (1x), at one and a half times, and at the size of a
// maximised window on a 1920 by 1080 screen, for small and large cards, side by side in one
// run. Printed figures, no test; run the release build (build/release/bench/resize_bench)
// with QT_QPA_PLATFORM=offscreen or on a display.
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

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    std::printf("resize to repaint of the whole window, median of %d runs, ms\n", Runs);
    std::printf("%-6s %-22s %10s %10s %14s\n", "cards", "to", "window", "ms", "repaint alone");
    for (bool large : {false, true}) {
        PlayerName = QStringLiteral("Bench");
        TFormVelmora f;
        OptionLarge = large;
        f.LayoutWindow();
        f.LayoutGrid();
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
            std::printf("%-6s %-22s %4dx%-5d %10.2f %14.2f\n", large ? "large" : "small", c.what,
                        c.to.width(), c.to.height(), ResizeAndRepaint(f, c.from, c.to),
                        RepaintAlone(f, c.to));
        f.hide();
    }
    return 0;
}
