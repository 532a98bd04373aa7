// A push button with a picture from the style and a Tag: the dialogs' OK, Cancel and Close
// buttons. Shared click handlers tell the buttons apart by their Tag.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QStyle>

namespace velmora {

class TBitBtn : public QPushButton {
public:
    TBitBtn(const QString& objectName, const QString& caption, QStyle::StandardPixmap picture,
            int tag, QWidget* parent)
        : QPushButton(caption, parent), Tag_(tag) {
        setObjectName(objectName);
        setIcon(QApplication::style()->standardIcon(picture, nullptr, this));
    }

    int Tag() const { return Tag_; }

private:
    int Tag_;
};

}  // namespace velmora
