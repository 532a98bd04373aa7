// The tab list: tab stops in quarter characters, and an item delegate that expands the tab
// characters at them.
#include "view/Tablist.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "view/Fonts.h"

namespace velmora {

namespace {

int ClampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return 16;
}

// A position of the tab text: a whole number with an optional sign, in decimal or in
// hexadecimal after "$" or "0x"; anything else, or a number beyond 32 bits, counts as 0.
int ReadTabPosition(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) return 0;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i].unicode());
        if (digit >= base) return 0;
        value = value * base + digit;
        if (value > std::int64_t{INT_MAX} + 1) return 0;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return 0;
    return static_cast<int>(value);
}

// Draws an item's text piece by piece at the list's tab stops.
class TTabItemDelegate : public QStyledItemDelegate {
public:
    explicit TTabItemDelegate(TTabList* list) : QStyledItemDelegate(list), List_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        // Background, selection and focus, without the text.
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        painter->save();
        painter->setClipRect(opt.rect);
        painter->setFont(opt.font);
        const bool selected = opt.state.testFlag(QStyle::State_Selected);
        painter->setPen(opt.palette.color(QPalette::Normal,
                                          selected ? QPalette::HighlightedText : QPalette::Text));
        const QStringList pieces = text.split(QLatin1Char('\t'));
        const std::vector<int> positions = List_->PiecePositions(text);
        const int origin = opt.rect.left() + TTabList::TextMargin;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (pieces[i].isEmpty()) continue;
            const QRect r(origin + positions[static_cast<std::size_t>(i)], opt.rect.top(),
                          std::max(1, opt.rect.right() - origin), opt.rect.height());
            painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, pieces[i]);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), TTabList::ItemHeight);
    }

private:
    TTabList* List_;
};

}  // namespace

TTabList::TTabList(QWidget* parent) : QListWidget(parent), Tabs(DefaultTabs()) {
    QFont f = PixelFont("Liberation Mono", 11);
    f.setStyleHint(QFont::TypeWriter);
    setFont(f);
    setSortingEnabled(false);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new TTabItemDelegate(this));
    ApplyTabs();
}

std::array<int, TTabList::TabCount> TTabList::DefaultTabs() {
    std::array<int, TabCount> tabs{};
    for (int i = 0; i < TabCount; ++i) tabs[static_cast<std::size_t>(i)] = 100 * i;
    return tabs;
}

QString TTabList::TabsString() const {
    QString text;
    for (int tab : Tabs) text += QString::number(tab) + QLatin1Char(';');
    return text;
}

void TTabList::SetTabsString(const QString& text) {
    QString rest = text;
    for (int& tab : Tabs) {
        const qsizetype end = rest.indexOf(QLatin1Char(';'));
        if (end < 0) {
            tab = 0;
            continue;
        }
        tab = ReadTabPosition(rest.left(end));
        rest.remove(0, end + 1);
    }
    ApplyTabs();
    viewport()->update();
}

void TTabList::ApplyTabs() {
    const QFontMetrics metrics(font());
    // A font without width would divide by zero; one pixel keeps the stops where they are.
    AverageCharWidth_ =
        std::max(1, metrics.horizontalAdvance(QString::fromLatin1(AverageLetters)) / 52);
    for (std::size_t i = 0; i < Tabs.size(); ++i) {
        TabStopUnits_[i] = ClampToInt(std::int64_t{4} * Tabs[i] / AverageCharWidth_);
        TabStopPixels_[i] = ClampToInt(std::int64_t{TabStopUnits_[i]} * AverageCharWidth_ / 4);
    }
}

int TTabList::NextTabStop(int x) const {
    for (int stop : TabStopPixels_) {
        if (stop > x) return stop;
    }
    const int step = 8 * AverageCharWidth_;
    return ClampToInt((std::int64_t{x} / step + 1) * step);
}

std::vector<int> TTabList::PiecePositions(const QString& text) const {
    const QFontMetrics metrics(font());
    std::vector<int> positions;
    int x = 0;
    const QStringList pieces = text.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) x = NextTabStop(x);
        positions.push_back(x);
        x = ClampToInt(std::int64_t{x} + metrics.horizontalAdvance(pieces[i]));
    }
    return positions;
}

void TTabList::changeEvent(QEvent* event) {
    QListWidget::changeEvent(event);
    // The stops are kept in characters of the list's font.
    if (event->type() == QEvent::FontChange) ApplyTabs();
}

}  // namespace velmora
