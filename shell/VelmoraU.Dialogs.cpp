// Opening the dialogs from the main window.
#include "shell/VelmoraU.Dialogs.h"

#include "profile/SettingsFile.h"
#include "shell/ChoiceU.h"
#include "shell/Globals.h"
#include "shell/NameU.h"
#include "shell/OptionsU.h"
#include "shell/ScoreU.h"
#include "shell/VelmoraU.h"

namespace velmora {

void RunNameDialog() {
    NameForm = new TNameForm();
    NameForm->exec();
}

void CreateDialogs(TFormVelmora* owner) {
    ChoiceForm = new TChoiceForm(owner);
    OptionForm = new TOptionForm(owner);
}

void DestroyDialogs() {
    delete ChoiceForm;
    ChoiceForm = nullptr;
    delete OptionForm;
    OptionForm = nullptr;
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
    apply(OptionForm);
}

void TFormVelmora::OpenClick() {
    // A dialog stops a search as a click does: its answer would open over the dialog.
    StopHint();
    ChoiceForm->exec();
    NewGame(GameChoice);
}

void TFormVelmora::SettingsClick() {
    StopHint();
    OptionForm->FillDecks();
    OptionForm->exec();
    if (!OptionDialogOK) return;
    const bool large = OptionForm->RadioGroupAfmeting->ItemIndex() == 1;
    if (large != OptionLarge) {
        OptionLarge = large;
        LayoutWindow();
        LayoutGrid();
    }
    // Colour hints count from the next completed ace column; nothing is repainted now.
    const bool colour = OptionForm->RadioGroupKleuren->ItemIndex() == 1;
    if (colour != OptionColor) OptionColor = colour;
    const bool fast = OptionForm->RadioGroupAnnuleren->ItemIndex() == 1;
    if (fast != OptionFast) OptionFast = fast;
    const bool dutch = OptionForm->RadioGroupTaal->ItemIndex() == 0;
    if (dutch != OptionDutch) {
        OptionDutch = dutch;
        SwitchLanguage();
    }
    WriteOptions();
    ApplyLookChoice();
}

void TFormVelmora::ScoreClick() {
    StopHint();
    TScoreForm form(this);
    form.exec();
}

}  // namespace velmora
