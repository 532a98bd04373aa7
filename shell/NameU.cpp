// The player name dialog.
#include "shell/NameU.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QValidator>

#include <algorithm>
#include <string>

#include "engine/Model.h"
#include "profile/NameRegistry.h"
#include "profile/SettingsFile.h"
#include "shell/Globals.h"
#include "shell/Messages.h"
#include "view/DialogFrame.h"
#include "view/Fonts.h"
#include "view/Glyphs.h"

namespace velmora {

namespace {

// The dialog's client area: its design size less the frame and the caption.
constexpr int ClientWidth = 152 - 8;
constexpr int ClientHeight = 241 - 27;
constexpr int ItemHeight = 13;
constexpr int Label1Width = 132;

// Names sort as the player reads them, "anna" beside "Anna" and before "Bert"; names equal
// but for letter case keep a fixed order.
class TNameItem : public QListWidgetItem {
public:
    explicit TNameItem(const QString& text) : QListWidgetItem(text) {}
    bool operator<(const QListWidgetItem& other) const override {
        const QString a = text();
        const QString b = other.text();
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    }
};

// Every entry of the list is one fixed line high.
class TFixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(ItemHeight);
        return size;
    }
};

// The name box selects its whole text whenever it gets the focus other than by a mouse
// click, so a returning player who types a new name replaces the last one instead of
// adding to it.
class TNameEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason) selectAll();
    }
};

// The edit box's limit counts UTF-16 units, so a pasted or stored text can be cut between the
// two halves of a character beyond them (an emoji); the half left over is dropped, so the box
// always holds whole characters and the name reaches the file as it was typed.
class TWholeCharacters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        for (qsizetype i = 0; i < input.size();) {
            if (input[i].isHighSurrogate() && i + 1 < input.size() &&
                input[i + 1].isLowSurrogate()) {
                i += 2;
            } else if (input[i].isSurrogate()) {
                input.remove(i, 1);
                if (pos > i) --pos;
            } else {
                ++i;
            }
        }
        return Acceptable;
    }
};

bool IsLineBreakOrControl(QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

}  // namespace

bool IsStorableName(const QString& name) {
    if (name.isEmpty()) return true;
    if (name.front() == QLatin1Char(';') || name.front() == QLatin1Char('#')) return false;
    if (name.front().isSpace() || name.back().isSpace()) return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('=') || c == QLatin1Char('[') || c == QLatin1Char(']')) return false;
        if (IsLineBreakOrControl(c)) return false;
    }
    return true;
}

QString RefusedNameText() {
    return QStringLiteral(
               "Deze naam kan niet worden bewaard. Gebruik geen =, [, ] of tab, begin niet met "
               "; of # en zet geen spatie aan het begin of het eind.") +
           QLatin1Char('\r') +
           QStringLiteral(
               "This name cannot be stored. Use no =, [, ] or tab, do not begin with ; or # "
               "and put no space at the start or the end.");
}

TNameForm::TNameForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NameForm"));
    setWindowTitle(QStringLiteral("Velmora..."));
    setFont(DialogFont());
    SetFixedDialogFrame(this, ClientWidth, ClientHeight);

    Label1 = new QLabel(QStringLiteral("Tik je naam in, of kies deze:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(5, 5, Label1Width, 13);
    FitLabel(Label1, Label1Width);

    Edit1 = new TNameEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(5, 30, 121, 21);
    Edit1->setMaxLength(MaxNameLength);
    Edit1->setValidator(new TWholeCharacters(Edit1));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(5, 65, 121, 97);
    ListBox1->setItemDelegate(new TFixedHeightDelegate(ListBox1));
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSortingEnabled(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on an entry, also on the one already selected, and a selection moved with the
    // keyboard both copy the entry.
    connect(ListBox1, &QListWidget::itemClicked, this, &TNameForm::ListBox1Click);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TNameForm::ListBox1Click);

    BitBtn1 = new QPushButton(MakeGlyph(TGlyph::Ok), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(7, 171, 121, 31);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TNameForm::BitBtn1Click);

    FormCreate();
}

void TNameForm::FormCreate() {
    // Read once: a long name list in a large file is not parsed again for every name.
    const TProfileEdit file = OpenSettings().Snapshot();
    const TRegisteredNames names = ReadRegisteredNames(file, MaxListedNames);
    NameCount = names.Count;
    for (const std::string& name : names.Names)
        ListBox1->addItem(new TNameItem(QString::fromStdString(name)));
    Edit1->setText(QString::fromStdString(names.Last));
}

void TNameForm::SetDutchTexts() {
    Label1->setText(QStringLiteral("Tik je naam in, of kies deze"));
    FitLabel(Label1, Label1Width);
}

void TNameForm::SetEnglishTexts() {
    Label1->setText(QStringLiteral("Select or type your name"));
    FitLabel(Label1, Label1Width);
}

void TNameForm::ListBox1Click() {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    if (selected.isEmpty()) return;
    Edit1->setText(selected.front()->text());
}

void TNameForm::BitBtn1Click() {
    const QString name = Edit1->text();
    if (!IsStorableName(name)) {
        ShowMessage(RefusedNameText());
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    PlayerName = name;

    bool listed = false;
    const int compared = std::min(NameCount, ListBox1->count());
    for (int i = 0; i < compared && !listed; ++i) listed = ListBox1->item(i)->text() == name;

    // A refused write ends the writing here; the name is chosen all the same.
    RunGuarded([&] {
        if (!listed) ListBox1->addItem(new TNameItem(name));
        // One change of the file: another copy of the game may have registered names since
        // the list was read, and the new name goes under the file's count plus one.
        const std::int32_t count = RegisterName(OpenSettings(), name.toStdString(), !listed);
        if (!listed) NameCount = count;
    });
    accept();
}

void TNameForm::keyPressEvent(QKeyEvent* event) {
    // The dialog has no cancel button, so Esc does not close it; only the close box does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace velmora
