// The end of the desktop session with a settings file that refuses the last write: nobody is
// at the screen to answer a box, so the refusal goes to standard error in one line and no
// box is opened.
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "shell/Termination.h"
#include "support/ProgramFixture.h"
#include "support/StandardError.h"

using namespace velmora;
using namespace velmora::test;

class UnattendedEndTest : public QObject {
    Q_OBJECT
private slots:
    void aRefusedWriteAtTheSessionsEndGoesToStandardError();
};

void UnattendedEndTest::aRefusedWriteAtTheSessionsEndGoesToStandardError() {
    // The session manager asks first (commitDataRequest), and its last word ends the loop
    // from outside (aboutToQuit): the first is told by SessionEnding, the second closes the
    // window. The second leaves the run marked as ending, so it comes last.
    const struct {
        const char* what;
        std::function<void(TFormVelmora&)> end;
        bool windowStays;
    } cases[] = {
        {"the session asks to save",
         [](TFormVelmora&) {
             WatchTermination(MainWindowEnds());
             SessionEnding();
         },
         true},
        {"the session ends the loop",
         [](TFormVelmora&) {
             WatchTermination(MainWindowEnds());
             QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
             QCoreApplication::exec();
         },
         false},
    };
    for (const auto& c : cases) {
        TProgram p;
        TFormVelmora& f = p.Run("[Last]\nAnna=12\n");
        FormVelmora = &f;
        f.show();
        const QByteArray before = "[Last]\nAnna=0\n";
        p.WriteIni(before);
        const QByteArray path = QFile::encodeName(p.IniPath());
        QCOMPARE(::chmod(path.constData(), 0444), 0);
        const QByteArray said = StandardErrorOf([&] { c.end(f); });
        QVERIFY2(p.Errors.isEmpty(),
                 qPrintable(c.what + QStringLiteral(": ") + p.Errors.join('|')));
        QVERIFY2(p.Messages.isEmpty(), c.what);
        QCOMPARE(said, "velmora: Unable to write to " + path + ": it is read-only\n");
        QCOMPARE(f.isVisible(), c.windowStays);
        QCOMPARE(p.ReadIni(), before);
        QCOMPARE(::chmod(path.constData(), 0644), 0);
    }
}

VELMORA_TEST_MAIN(UnattendedEndTest)
#include "UnattendedEndTest.moc"
