// The card table's objects for screen readers: the table, its cells and row headers, and
// the parts of a place that stay out of the tree.
#include "view/CardAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include "engine/Model.h"
#include "view/Controls.h"
#include "view/CursorFrame.h"

namespace velmora {

namespace {

// The places of one table, kept on the table's widget: it goes with the widget.
class TAccessibleGrid : public QObject {
public:
    explicit TAccessibleGrid(QWidget* table) : QObject(table) {}

    QPointer<TPanel> Cells[RowCount][ColCount];
    QPointer<TPanel> Headers[RowCount];

    // The panel of a place, or none outside the table.
    TPanel* CellAt(int row, int col) const {
        if (row < 0 || row >= RowCount || col < 0 || col >= ColCount) return nullptr;
        return Cells[row][col];
    }
    // Whether the widget is a place's panel or a row's header.
    bool IsPlace(const QObject* w) const {
        for (int row = 0; row < RowCount; ++row) {
            if (Headers[row] == w) return true;
            for (int col = 0; col < ColCount; ++col)
                if (Cells[row][col] == w) return true;
        }
        return false;
    }
};

TAccessibleGrid* GridOf(const QObject* table) {
    if (!table) return nullptr;
    for (QObject* child : table->children())
        if (auto* grid = dynamic_cast<TAccessibleGrid*>(child)) return grid;
    return nullptr;
}

QAccessibleInterface* Of(QObject* object) {
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// A place read as a whole: nothing on it is an object of its own.
class TLeafAccessible : public QAccessibleWidget {
public:
    TLeafAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

class TCellAccessible : public TLeafAccessible, public QAccessibleTableCellInterface {
public:
    TCellAccessible(TPanel* panel, int row, int col)
        : TLeafAccessible(panel, QAccessible::Cell), Row_(row), Col_(col) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return TLeafAccessible::interface_cast(type);
    }

    // The keys move a cursor over the places while the table holds the focus: the place
    // under the cursor is the one focused.
    QAccessible::State state() const override {
        QAccessible::State s = TLeafAccessible::state();
        s.focusable = true;
        const QWidget* table = widget()->parentWidget();
        const auto* cursor =
            widget()->findChild<const TCursorFrame*>(QString(), Qt::FindDirectChildrenOnly);
        s.focused = table && table->hasFocus() && cursor && cursor->isVisible();
        return s;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        const TAccessibleGrid* grid = GridOf(widget()->parentWidget());
        QAccessibleInterface* header = grid ? Of(grid->Headers[Row_]) : nullptr;
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }
    int columnIndex() const override { return Col_; }
    int rowIndex() const override { return Row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return Of(widget()->parentWidget()); }

private:
    int Row_;
    int Col_;
};

class TTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TTableAccessible(QWidget* table) : QAccessibleWidget(table, QAccessible::Table) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The cells row by row, then the rows' headers.
    int childCount() const override { return CardCount + RowCount; }
    QAccessibleInterface* child(int index) const override {
        const TAccessibleGrid* grid = Grid();
        if (!grid || index < 0 || index >= childCount()) return nullptr;
        if (index >= CardCount) return Of(grid->Headers[index - CardCount]);
        return Of(grid->Cells[index / ColCount][index % ColCount]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child && this->child(i) == child) return i;
        return -1;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        const TAccessibleGrid* grid = Grid();
        return grid ? Of(grid->CellAt(row, column)) : nullptr;
    }
    int columnCount() const override { return ColCount; }
    int rowCount() const override { return RowCount; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    const TAccessibleGrid* Grid() const { return GridOf(widget()); }
};

// A label or the cursor frame on a place: no object of the tree. Events about it (a label's
// new text) go nowhere; the place's own name tells the change.
class THiddenAccessible : public TLeafAccessible {
public:
    explicit THiddenAccessible(QWidget* w) : TLeafAccessible(w, QAccessible::NoRole) {}
    bool isValid() const override { return false; }
    QAccessible::State state() const override {
        QAccessible::State s = TLeafAccessible::state();
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface* CardTableFactory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (GridOf(w)) return new TTableAccessible(w);
    QWidget* parent = w->parentWidget();
    if (!parent) return nullptr;
    if (const TAccessibleGrid* grid = GridOf(parent)) {
        for (int row = 0; row < RowCount; ++row) {
            if (grid->Headers[row] == w) return new TLeafAccessible(w, QAccessible::RowHeader);
            for (int col = 0; col < ColCount; ++col)
                if (grid->Cells[row][col] == w)
                    return new TCellAccessible(grid->Cells[row][col], row, col);
        }
        return nullptr;
    }
    if (const TAccessibleGrid* grid = GridOf(parent->parentWidget()); grid && grid->IsPlace(parent))
        return new THiddenAccessible(w);
    return nullptr;
}

}  // namespace

void MakeAccessibleTable(QWidget* table) {
    static const bool installed = [] {
        QAccessible::installFactory(CardTableFactory);
        return true;
    }();
    (void)installed;
    if (GridOf(table)) return;
    new TAccessibleGrid(table);
    // An object made for the widget before it held a table is made again as the table.
    QAccessibleInterface* before = QAccessible::queryAccessibleInterface(table);
    if (before && !before->tableInterface())
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
}

void AddAccessibleCell(QWidget* table, TPanel* panel, TPlace place) {
    if (TAccessibleGrid* grid = GridOf(table)) grid->Cells[place.Row][place.Col] = panel;
}

void AddAccessibleRowHeader(QWidget* table, TPanel* panel, int row) {
    if (TAccessibleGrid* grid = GridOf(table)) grid->Headers[row] = panel;
}

}  // namespace velmora
