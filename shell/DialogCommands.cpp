// Opening the dialogs from the main window.
#include "shell/DialogCommands.h"

#include "shell/ChoiceU.h"
#include "shell/Globals.h"
#include "shell/NameU.h"
#include "shell/VelmoraU.h"

namespace velmora {

void RunNameDialog() {
    NameForm = new TNameForm();
    NameForm->exec();
}

void CreateDialogs(TFormVelmora* owner) {
    ChoiceForm = new TChoiceForm(owner);
}

void DestroyDialogs() {
    delete ChoiceForm;
    ChoiceForm = nullptr;
    delete NameForm;
    NameForm = nullptr;
}

void SwitchDialogLanguages() {
    const auto apply = [](auto* form) {
        if (!form) return;
        if (OptionDutch) {
            form->SetDutchTexts();
        } else {
            form->SetEnglishTexts();
        }
    };
    apply(ChoiceForm);
    apply(NameForm);
}

void TFormVelmora::OpenClick() {
    ChoiceForm->exec();
    NewGame(GameChoice);
}

void TFormVelmora::SettingsClick() {}
void TFormVelmora::ScoreClick() {}

}  // namespace velmora
