// The toolkit's own texts (the buttons of message boxes, button boxes and file dialogs: OK,
// Cancel, Close, Yes, No...; a text field's context menu: Undo, Redo, Cut, Copy, Paste...) in
// the language of the interface: Dutch from Qt's Dutch translation, and from the program's
// own table where that translation is missing; English otherwise.
#pragma once

#include <QString>

namespace velmora {

// Dutch or English for the toolkit's texts. The texts follow at once: Qt builds its menus
// and buttons when they are shown.
void UseToolkitTexts(bool dutch);
// The same, with Qt's translations looked for in folder (the system's is
// QLibraryInfo::TranslationsPath).
void UseToolkitTexts(bool dutch, const QString& folder);

}  // namespace velmora
