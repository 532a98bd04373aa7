// The dialogs as the main window uses them: made at start-up, shown by the commands,
// switched with the language.
#pragma once

namespace velmora {

class TFormVelmora;

// Shows the name dialog before the main window exists; it sets PlayerName.
void RunNameDialog();
// Makes the game choice and settings dialogs, which live for the whole run.
void CreateDialogs(TFormVelmora* owner);
void DestroyDialogs();
// The dialogs' part of a change of language, in the order game choice, name, settings.
void SwitchDialogLanguages();

}  // namespace velmora
