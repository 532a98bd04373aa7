// The main window and the program's start-up.
#pragma once

#include <QMainWindow>

namespace velmora {

// Starts the program: the name dialog, then the main window and its dialogs, then the
// message loop. Returns the exit code.
int RunVelmora(int argc, char* argv[]);

class TFormVelmora : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormVelmora(QWidget* parent = nullptr);
};

}  // namespace velmora
