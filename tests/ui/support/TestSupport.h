// Helpers shared by the widget tests: a private configuration folder for Velmora.ini, a
// recorder in place of the message boxes, a way to drive a modal dialog's exec(), and
// screenshots on request.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include "profile/ProfileFile.h"
#include "shell/Messages.h"

class QDialog;
class QWidget;

namespace velmora::test {

// Sets QT_QPA_PLATFORM=offscreen when it is not set; call before the QApplication exists.
void UseOffscreenUnlessSet();

// Points XDG_CONFIG_HOME at a fresh temporary folder for the object's life, so
// SettingsFilePath() (which asks QStandardPaths each time) finds Velmora.ini there; the
// previous value comes back when the object goes. The folder starts empty: no "velmora"
// folder and no file, as on a first start.
class TTempConfig {
public:
    TTempConfig();
    ~TTempConfig();
    TTempConfig(const TTempConfig&) = delete;
    TTempConfig& operator=(const TTempConfig&) = delete;

    bool IsValid() const { return Dir_.isValid(); }
    QString ConfigHome() const { return Dir_.path(); }
    // <ConfigHome>/velmora/Velmora.ini
    QString SettingsPath() const;

    bool SettingsExist() const;
    // The file's bytes; empty when it does not exist.
    QByteArray ReadSettings() const;
    // Puts the file in place (the "velmora" folder too), exactly these bytes.
    bool WriteSettings(const QByteArray& bytes) const;
    // The settings file through the program's own layer, for reading back what was written.
    TProfileFile Ini() const;

private:
    QTemporaryDir Dir_;
    QByteArray PreviousValue_;
    bool HadPrevious_ = false;
};

// The file without the sections of the deals played ("Statistics", "Statistics (Anna)"):
// what a test of the best results and the last games compares, byte for byte.
QByteArray WithoutStatistics(const QByteArray& ini);

struct TRecordedMessage {
    TMessageKind Kind;
    QString Text;
};

// Records every ShowMessage and ShowError in place of the boxes for the object's life; the
// previous sink comes back afterwards.
class TMessageRecorder {
public:
    TMessageRecorder();
    ~TMessageRecorder();
    TMessageRecorder(const TMessageRecorder&) = delete;
    TMessageRecorder& operator=(const TMessageRecorder&) = delete;

    const QList<TRecordedMessage>& All() const { return Recorded_; }
    QStringList Messages() const;  // plain messages only
    QStringList Errors() const;    // error boxes only
    void Clear() { Recorded_.clear(); }

private:
    QList<TRecordedMessage> Recorded_;
    TMessageSink Previous_;
};

// Types the text into the widget key by key, as QTest::keyClicks does, but also letters
// beyond ASCII ("Zoë"), which keyClicks cannot send.
void TypeText(QWidget* widget, const QString& text);

// What ExecWith returns when the action left the dialog open.
inline constexpr int ExecLeftOpen = -1;

// Runs dialog.exec() and, once its modal loop runs, the action on the open dialog (clicks,
// typing). A dialog the action left open is closed with done(ExecLeftOpen), so a failing test
// never hangs. Returns what exec() returned.
int ExecWith(QDialog& dialog, const std::function<void()>& action);

// Saves widget.grab() as <dir>/<name>.png when VELMORA_SCREENSHOT_DIR names a folder; returns
// the path written, or an empty string when no folder is asked for or saving failed.
QString SaveScreenshotIfAsked(QWidget& widget, const QString& name);

}  // namespace velmora::test
