// TTabList: a list box whose items are laid out in columns by tab characters, with ten tab
// stops given in pixels. The stops are kept, as list boxes keep them, in quarters of the
// font's average character width, and turned back into pixels when the items are drawn.
#pragma once

#include <QListWidget>
#include <QString>

#include <array>
#include <vector>

namespace velmora {

class TTabList : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QString TabsString READ TabsString WRITE SetTabsString)
public:
    static constexpr int TabCount = 10;
    static constexpr int ItemHeight = 14;
    // Where an item's text, and so the tab origin, starts inside the item.
    static constexpr int TextMargin = 2;
    // The letters whose width, divided by 52, is the average character width.
    static constexpr const char* AverageLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

    // Courier New at 11 pixels (Liberation Mono here), items 14 pixels high, not sorted,
    // the tab stops at their defaults.
    explicit TTabList(QWidget* parent = nullptr);

    // The tab positions in pixels; ApplyTabs hands them to the list.
    std::array<int, TabCount> Tabs;

    // The ten positions in decimal, each followed by ";".
    QString TabsString() const;
    // Takes the ten positions in turn, each from the text before the next ";" (0 when that
    // text is empty or no integer); positions left without a ";" get 0. Then ApplyTabs and
    // a repaint.
    void SetTabsString(const QString& text);

    // Measures the average character width with the list's font and sets the stops to
    // 4 * Tabs[i] / width, in quarter characters.
    void ApplyTabs();

    static std::array<int, TabCount> DefaultTabs();

    int AverageCharWidth() const { return AverageCharWidth_; }
    const std::array<int, TabCount>& TabStopUnits() const { return TabStopUnits_; }
    // The stops in pixels from the tab origin, as the items are drawn.
    const std::array<int, TabCount>& TabStopPixels() const { return TabStopPixels_; }

    // Where the text after a tab goes when the tab stands at x (pixels from the origin):
    // the first stop right of x; past the last one, the next multiple of eight average
    // characters.
    int NextTabStop(int x) const;
    // The x offset from the origin of each piece of text between tabs.
    std::vector<int> PiecePositions(const QString& text) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    int AverageCharWidth_ = 1;
    std::array<int, TabCount> TabStopUnits_{};
    std::array<int, TabCount> TabStopPixels_{};
};

}  // namespace velmora
