// The frame of the program's dialogs.
#pragma once

#include <QDialog>

namespace velmora {

// A dialog of fixed size with a caption and a close box only. Without these flags a window
// manager offers minimise and maximise buttons too, which a fixed dialog cannot use and
// which leave its short caption no room.
inline void SetFixedDialogFrame(QDialog* dialog, int clientWidth, int clientHeight) {
    dialog->setFixedSize(clientWidth, clientHeight);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

}  // namespace velmora
