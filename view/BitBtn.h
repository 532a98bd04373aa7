// A push button with a picture and a Tag: the dialogs' OK, Cancel and Close
// buttons. Shared click handlers tell the buttons apart by their Tag.
#pragma once

#include <QPushButton>

#include "view/Glyphs.h"

namespace velmora {

class TBitBtn : public QPushButton {
public:
    TBitBtn(const QString& objectName, const QString& caption, TGlyph picture, int tag,
            QWidget* parent)
        : QPushButton(caption, parent), Tag_(tag) {
        setObjectName(objectName);
        setIcon(MakeGlyph(picture));
    }

    int Tag() const { return Tag_; }

private:
    int Tag_;
};

}  // namespace velmora
