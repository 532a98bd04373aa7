// Helpers of the settings dialog, score list and tab list tests: the test main, a fresh
// configuration folder for Velmora.ini, and a way to act on a dialog while exec() runs.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

// Runs a Qt Test class on the offscreen platform, unless a platform has been chosen (so a
// test can be watched on a real display).
#define VELMORA_DIALOGS2_TEST_MAIN(TestClass)                \
    int main(int argc, char* argv[]) {                       \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) { \
            qputenv("QT_QPA_PLATFORM", "offscreen");         \
        }                                                    \
        QApplication app(argc, argv);                        \
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);   \
        TestClass test;                                      \
        return QTest::qExec(&test, argc, argv);              \
    }

namespace velmora::test {

// Points XDG_CONFIG_HOME at a new temporary folder for the object's lifetime, so the
// settings file is $folder/velmora/Velmora.ini and the user's own file is never touched.
class TTempConfig {
public:
    TTempConfig()
        : HadOld_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")), Old_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", Dir_.path().toLocal8Bit());
    }
    ~TTempConfig() {
        if (HadOld_) {
            qputenv("XDG_CONFIG_HOME", Old_);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }
    TTempConfig(const TTempConfig&) = delete;
    TTempConfig& operator=(const TTempConfig&) = delete;

    bool IsValid() const { return Dir_.isValid(); }
    QString Folder() const { return Dir_.path(); }
    QString FilePath() const { return Dir_.filePath(QStringLiteral("velmora/Velmora.ini")); }

    // Writes the settings file as a player's editor would leave it.
    bool WriteFile(const QByteArray& content) const {
        if (!QDir(Dir_.path()).mkpath(QStringLiteral("velmora"))) return false;
        QFile file(FilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        return file.write(content) == content.size();
    }
    QByteArray ReadFile() const {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool FileExists() const { return QFile::exists(FilePath()); }

private:
    QTemporaryDir Dir_;
    bool HadOld_;
    QByteArray Old_;
};

// Shows the dialog with exec(), as the program does, runs work once it is up, and returns
// exec()'s result. A dialog that work leaves open is closed with the result -1, so a
// missing close shows as a failure instead of a hanging test.
inline int ExecWhile(QDialog& dialog, const std::function<void()>& work) {
    QTimer::singleShot(0, &dialog, [&dialog, work] {
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            dialog.done(-1);
            return;
        }
        work();
        if (dialog.isVisible()) dialog.done(-1);
    });
    return dialog.exec();
}

// Clicks a widget with the left button near its left edge, where a radio button has its
// circle.
inline void ClickLeftPart(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                      QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
}

// The first column, from x on, in which the image has a dark pixel in rows top..bottom;
// -1 when there is none.
inline int FirstDarkColumn(const QImage& image, int x, int top, int bottom) {
    for (int col = std::max(0, x); col < image.width(); ++col) {
        for (int row = std::max(0, top); row <= bottom && row < image.height(); ++row) {
            if (qGray(image.pixel(col, row)) < 128) return col;
        }
    }
    return -1;
}

}  // namespace velmora::test
