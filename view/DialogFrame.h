// The frame of the program's dialogs, and their prompts' width.
#pragma once

#include <QDialog>
#include <QLabel>

#include <algorithm>

namespace velmora {

// A dialog of fixed size with a caption and a close box only. Without these flags a window
// manager offers minimise and maximise buttons too, which a fixed dialog cannot use and
// which leave its short caption no room.
inline void SetFixedDialogFrame(QDialog* dialog, int clientWidth, int clientHeight) {
    dialog->setFixedSize(clientWidth, clientHeight);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// A dialog's prompt keeps its design place and height and grows to show its whole text, as
// the label sized itself to its text in the font the dialog was designed with.
inline void FitLabel(QLabel* label, int designWidth) {
    label->resize(std::max(designWidth, label->sizeHint().width()), label->height());
}

}  // namespace velmora
