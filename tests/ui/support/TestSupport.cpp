// Helpers shared by the widget tests.
#include "support/TestSupport.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <QtTest/QtTest>

namespace velmora::test {

namespace {
constexpr const char* ConfigHomeVariable = "XDG_CONFIG_HOME";
}

void UseOffscreenUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

TTempConfig::TTempConfig()
    : PreviousValue_(qgetenv(ConfigHomeVariable)),
      HadPrevious_(qEnvironmentVariableIsSet(ConfigHomeVariable)) {
    if (Dir_.isValid()) qputenv(ConfigHomeVariable, QFile::encodeName(Dir_.path()));
}

TTempConfig::~TTempConfig() {
    if (HadPrevious_) {
        qputenv(ConfigHomeVariable, PreviousValue_);
    } else {
        qunsetenv(ConfigHomeVariable);
    }
}

QString TTempConfig::SettingsPath() const {
    return QDir(Dir_.path()).filePath(QStringLiteral("velmora/Velmora.ini"));
}

QByteArray WithoutStatistics(const QByteArray& ini) {
    QByteArray kept;
    bool skipping = false;
    for (qsizetype at = 0; at < ini.size();) {
        qsizetype end = ini.indexOf('\n', at);
        end = end < 0 ? ini.size() : end + 1;
        const QByteArray line = ini.mid(at, end - at);
        if (line.startsWith('[')) skipping = line.startsWith("[Statistics");
        if (!skipping) kept += line;
        at = end;
    }
    return kept;
}

bool TTempConfig::SettingsExist() const {
    return QFile::exists(SettingsPath());
}

QByteArray TTempConfig::ReadSettings() const {
    QFile file(SettingsPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

bool TTempConfig::WriteSettings(const QByteArray& bytes) const {
    if (!QDir(Dir_.path()).mkpath(QStringLiteral("velmora"))) return false;
    QFile file(SettingsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

TProfileFile TTempConfig::Ini() const {
    return TProfileFile(QFile::encodeName(SettingsPath()).toStdString());
}

TMessageRecorder::TMessageRecorder() {
    Previous_ = SetMessageSink([this](TMessageKind kind, const QString& text) {
        Recorded_.append({kind, text});
    });
}

TMessageRecorder::~TMessageRecorder() {
    SetMessageSink(std::move(Previous_));
}

QStringList TMessageRecorder::Messages() const {
    QStringList texts;
    for (const auto& m : Recorded_) {
        if (m.Kind == TMessageKind::Message) texts.append(m.Text);
    }
    return texts;
}

QStringList TMessageRecorder::Errors() const {
    QStringList texts;
    for (const auto& m : Recorded_) {
        if (m.Kind == TMessageKind::Error) texts.append(m.Text);
    }
    return texts;
}

void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

int ExecWith(QDialog& dialog, const std::function<void()>& action) {
    QTimer::singleShot(0, &dialog, [&dialog, &action] {
        action();
        if (dialog.isVisible()) dialog.done(ExecLeftOpen);
    });
    return dialog.exec();
}

QString SaveScreenshotIfAsked(QWidget& widget, const QString& name) {
    const QString dir = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
    if (dir.isEmpty()) return {};
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    return widget.grab().save(path) ? path : QString();
}

}  // namespace velmora::test
