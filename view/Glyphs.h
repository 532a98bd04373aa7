// The pictures of the speed buttons and the dialog buttons, drawn for the project. Drawn, not
// looked up in the desktop's icon theme: that search costs more than the whole window.
#pragma once

#include <QIcon>

namespace velmora {

// The speed buttons' pictures, then those of the dialogs' OK, Cancel and Close buttons.
enum class TGlyph {
    Restart,
    Previous,
    Next,
    Save,
    Open,
    Score,
    Settings,
    Help,
    Exit,
    Ok,
    Cancel,
    Close
};

QIcon MakeGlyph(TGlyph glyph);

}  // namespace velmora
