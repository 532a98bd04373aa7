// Start-up and the main window.
#include "shell/VelmoraU.h"

#include <QApplication>

namespace velmora {

TFormVelmora::TFormVelmora(QWidget* parent) : QMainWindow(parent) {}

int RunVelmora(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TFormVelmora form;
    form.show();
    return app.exec();
}

}  // namespace velmora
