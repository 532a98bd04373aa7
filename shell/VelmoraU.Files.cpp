// Games as files: Save writes the record of the game on the table (the text Copy position
// puts on the clipboard) to the file the player names in the standard save dialog, and "Open
// position" plays such a file on, as a paste of its text would, as does a file named on the
// command line. A file is replaced whole or not at all, and only one the player chose.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <string>

#include "engine/PlayRecord.h"
#include "profile/WholeFile.h"
#include "shell/FileDialogs.h"
#include "shell/Messages.h"
#include "shell/VelmoraU.h"

namespace velmora {

namespace {

// The folder of the last file saved or opened, where the next dialog opens; at first the
// working folder, where the game always saved.
QString& LastFolder() {
    static QString folder;
    return folder;
}

QString DialogFolder() {
    if (LastFolder().isEmpty()) return QDir::currentPath();
    return LastFolder();
}

void RememberFolder(const QString& path) {
    LastFolder() = QFileInfo(path).absolutePath();
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

void TFormVelmora::BuildFileItems() {
    MenuItemFile->addSeparator();
    MenuItemF_OpenPosition = MenuItemFile->addAction(QString());
    MenuItemF_OpenPosition->setObjectName(QStringLiteral("MenuItemF_OpenPosition"));
    MenuItemF_OpenPosition->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    MenuItemF_OpenPosition->setShortcutContext(Qt::WindowShortcut);
    connect(MenuItemF_OpenPosition, &QAction::triggered, this,
            [this] { RunGuarded([&] { OpenPositionClick(); }); });
    ApplyFileTexts();
}

void TFormVelmora::ApplyFileTexts() {
    if (MenuItemF_OpenPosition == nullptr) return;  // the texts are set before it is made
    MenuItemF_OpenPosition->setText(AidTexts.OpenPosition);
}

void TFormVelmora::SaveClick() {
    StopHint();
    TFileDialogRequest request;
    request.Save = true;
    request.Title = AidTexts.SaveTitle;
    request.Folder = DialogFolder();
    request.Name = QStringLiteral("test.vlm");
    request.Filters = QStringList{AidTexts.PositionFiles, AidTexts.AllFiles};
    request.DefaultSuffix = QStringLiteral("vlm");
    const QString path = AskFileName(this, request);
    if (path.isEmpty()) return;
    RememberFolder(path);
    std::string text = PlayRecordText(Record);
    if (text.empty() || text.back() != '\n') text += '\n';
    // A refused write raises "Unable to write to" the file, which the command's guard shows;
    // the file as it was stays.
    ReplaceWholeFile(LocalPath(path), text);
}

void TFormVelmora::OpenPositionClick() {
    StopHint();
    TFileDialogRequest request;
    request.Title = AidTexts.OpenTitle;
    request.Folder = DialogFolder();
    request.Filters = QStringList{AidTexts.PositionFiles, AidTexts.AllFiles};
    const QString path = AskFileName(this, request);
    if (path.isEmpty()) return;
    RememberFolder(path);
    OpenPositionFile(path);
}

bool TFormVelmora::OpenPositionFile(const QString& path) {
    std::string text, reason;
    // A file larger than any record is read no further than the paste's bound, which then
    // refuses it with the paste's message.
    if (ReadBoundedFile(LocalPath(path), MaxPositionText, text, reason) == TBoundedRead::Failed) {
        ShowMessage(AidTexts.CannotReadFile.arg(QDir::toNativeSeparators(path),
                                                QString::fromLocal8Bit(reason.c_str())));
        return false;
    }
    return PastePosition(text, TPositionSource::Opened);
}

}  // namespace velmora
