// Qt's file dialog: the desktop's own where the platform gives one, Qt's otherwise.
#include "shell/FileDialogs.h"

#include <QFileDialog>

namespace velmora {

namespace {

TFileDialogHook& Hook() {
    static TFileDialogHook hook;
    return hook;
}

}  // namespace

TFileDialogHook SetFileDialogHook(TFileDialogHook hook) {
    TFileDialogHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

QString AskFileName(QWidget* parent, const TFileDialogRequest& request) {
    if (Hook()) return Hook()(request);
    QFileDialog dialog(parent, request.Title, request.Folder);
    dialog.setObjectName(request.Save ? QStringLiteral("SaveDialog")
                                      : QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.Filters);
    if (!request.DefaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.DefaultSuffix);
    if (!request.Name.isEmpty()) dialog.selectFile(request.Name);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace velmora
