// A framed group of radio buttons with one selected entry, told by its index: the dialogs'
// way of offering a choice of two or three.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

#include <vector>

namespace velmora {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // The entries are laid out top to bottom, evenly over the group's height. Each button
    // is named after the group, "_Item" and its index (for tests and accessibility).
    TRadioGroup(const QString& objectName, const QString& caption, const QStringList& items,
                QWidget* parent);

    int ItemIndex() const;         // -1 when no entry is selected
    void SetItemIndex(int index);  // -1 clears the selection
    int Count() const { return static_cast<int>(Buttons_.size()); }
    QRadioButton* Item(int index) const { return Buttons_.at(static_cast<std::size_t>(index)); }
    void SetItemText(int index, const QString& text);

signals:
    // A click on an entry by the player (not SetItemIndex).
    void Clicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LayoutItems();

    QButtonGroup* Group_;
    std::vector<QRadioButton*> Buttons_;
};

}  // namespace velmora
