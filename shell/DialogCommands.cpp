// Opening the dialogs from the main window.
#include "shell/DialogCommands.h"

#include "shell/VelmoraU.h"

namespace velmora {

void RunNameDialog() {}
void CreateDialogs(TFormVelmora*) {}
void DestroyDialogs() {}
void SwitchDialogLanguages() {}

void TFormVelmora::OpenClick() {}
void TFormVelmora::SettingsClick() {}
void TFormVelmora::ScoreClick() {}

}  // namespace velmora
