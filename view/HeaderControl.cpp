// The header control over a one-row model that holds the section titles.
#include "view/HeaderControl.h"

#include <QStandardItemModel>

namespace velmora {

THeaderControl::THeaderControl(const QString& objectName, const QStringList& texts,
                               const std::vector<int>& widths, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), Model_(new QStandardItemModel(0, 0, this)) {
    setObjectName(objectName);
    Model_->setColumnCount(static_cast<int>(texts.size()));
    Model_->setHorizontalHeaderLabels(texts);
    setModel(Model_);
    setMinimumSectionSize(1);
    setStretchLastSection(false);
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (std::size_t i = 0; i < widths.size() && static_cast<int>(i) < count(); ++i) {
        resizeSection(static_cast<int>(i), widths[i]);
    }
}

QString THeaderControl::SectionText(int index) const {
    return Model_->headerData(index, Qt::Horizontal, Qt::DisplayRole).toString();
}

}  // namespace velmora
