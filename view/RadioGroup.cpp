// Radio group: buttons placed by hand, as the dialogs place every other control.
#include "view/RadioGroup.h"

#include <QEvent>

#include <algorithm>

namespace velmora {

TRadioGroup::TRadioGroup(const QString& objectName, const QString& caption,
                         const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), Group_(new QButtonGroup(this)) {
    setObjectName(objectName);
    Group_->setExclusive(true);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(objectName + QStringLiteral("_Item%1").arg(i));
        Group_->addButton(button, i);
        Buttons_.push_back(button);
    }
    connect(Group_, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
    LayoutItems();
}

int TRadioGroup::ItemIndex() const {
    return Group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < 0 || index >= Count()) {
        // An exclusive group keeps one button checked; lift that while clearing.
        Group_->setExclusive(false);
        for (auto* b : Buttons_) b->setChecked(false);
        Group_->setExclusive(true);
        return;
    }
    Item(index)->setChecked(true);
}

void TRadioGroup::SetItemText(int index, const QString& text) {
    Item(index)->setText(text);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    LayoutItems();
}

void TRadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    // The frame's inner area follows the caption's font and the style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        LayoutItems();
    }
}

void TRadioGroup::LayoutItems() {
    if (Buttons_.empty()) return;
    // The entries share the area inside the frame, below the caption, evenly. They start
    // close to the frame on the left: the groups were measured for a font whose entries
    // are a little narrower than ours, and an entry must not lose its last letters.
    const QRect inner = contentsRect();
    const int left = std::max(inner.left(), 5);
    const int step = std::max(1, inner.height() / static_cast<int>(Buttons_.size()));
    for (std::size_t i = 0; i < Buttons_.size(); ++i) {
        Buttons_[i]->setGeometry(left, inner.top() + static_cast<int>(i) * step,
                                 std::max(1, width() - left - 2), std::max(14, step));
    }
}

}  // namespace velmora
