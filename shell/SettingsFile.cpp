// Finds the user's configuration folder for Velmora.ini.
#include "shell/SettingsFile.h"

#include <QDir>
#include <QStandardPaths>

#include "shell/SettingsKeys.h"

namespace velmora {

std::string SettingsFilePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("velmora/") + ini::FileBaseName).toStdString();
}

}  // namespace velmora
