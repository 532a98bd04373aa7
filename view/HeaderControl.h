// A header control: a row of titled sections of given widths above a list, which the user
// can neither resize, move nor click.
#pragma once

#include <QHeaderView>
#include <QStringList>

#include <vector>

class QStandardItemModel;

namespace velmora {

class THeaderControl : public QHeaderView {
    Q_OBJECT
public:
    // One section per text, with the width given for it.
    THeaderControl(const QString& objectName, const QStringList& texts,
                   const std::vector<int>& widths, QWidget* parent);

    int SectionCount() const { return count(); }
    int SectionWidth(int index) const { return sectionSize(index); }
    void SetSectionWidth(int index, int width) { resizeSection(index, width); }
    QString SectionText(int index) const;
    // The left edge of a section, in pixels from the control's left edge.
    int SectionLeft(int index) const { return sectionPosition(index); }

private:
    QStandardItemModel* Model_;
};

}  // namespace velmora
