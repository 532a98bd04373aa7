// The desktop's standard dialogs for saving and opening a file, or what tests put in their
// place: a hook that answers the request as a player would, as the message sink stands in
// for the message boxes.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace velmora {

struct TFileDialogRequest {
    bool Save = false;  // the save dialog, else the open dialog
    QString Title;
    QString Folder;  // where the dialog opens
    QString Name;    // the name proposed in the save dialog
    QStringList Filters;
    QString DefaultSuffix;  // added to a name saved without one
};

// The path chosen, or an empty one for Cancel.
using TFileDialogHook = std::function<QString(const TFileDialogRequest&)>;

// Replaces the hook and returns the previous one; an empty hook shows the real dialog.
TFileDialogHook SetFileDialogHook(TFileDialogHook hook);

// Asks for a file. The save dialog asks itself before a file that exists is replaced.
QString AskFileName(QWidget* parent, const TFileDialogRequest& request);

}  // namespace velmora
