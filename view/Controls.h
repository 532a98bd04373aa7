// The few controls the table is made of: a panel with a colour, a font colour, a raised or
// lowered bevel and a Tag, and a transparent label that hands its mouse presses on.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include <optional>

#include "engine/Model.h"
#include "view/Palette.h"

namespace velmora {

class TCardDeck;

enum class TBevel { Raised, Lowered };

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    TColor Color() const { return Color_; }
    void SetColor(TColor color);
    TColor FontColor() const { return FontColor_; }
    void SetFontColor(TColor color);
    TBevel BevelOuter() const { return Bevel_; }
    void SetBevelOuter(TBevel bevel);
    // The bevel's width in the layout's pixels: 1 at the standard size, more when the
    // table is shown larger.
    int BevelWidth() const { return BevelWidth_; }
    void SetBevelWidth(int width);
    int Tag() const { return Tag_; }
    void SetTag(int tag) { Tag_ = tag; }
    QString Caption() const { return Caption_; }
    void SetCaption(const QString& caption);
    // The card a place of the table shows (an empty cell for none) and the deck whose
    // picture of it the panel draws, its colour laid on it; without a deck or a card the
    // panel draws its plain face.
    void SetFace(const TCardDeck* deck, TCell card);
    TCell Face() const { return Face_; }

signals:
    // Every press of a mouse button, the second press of a double click included.
    void MouseDown(QObject* sender, Qt::MouseButton button);
    // A press and release of the left button on the panel.
    void Click(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TColor Color_ = clBtnFace;
    TColor FontColor_ = clBlack;
    TBevel Bevel_ = TBevel::Raised;
    int BevelWidth_ = 1;
    int Tag_ = 0;
    QString Caption_;
    const TCardDeck* Deck_ = nullptr;
    TCell Face_ = EmptyCell(0);
    bool Pressed_ = false;
    quint64 LastPress_ = ~quint64(0);
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    int Tag() const { return Tag_; }
    void SetTag(int tag) { Tag_ = tag; }
    TColor FontColor() const { return FontColor_; }
    void SetFontColor(TColor color);
    // The caption as the program set it. A label in the symbol font keeps the suit codes
    // 0xA7..0xAA and shows them as the suit signs.
    QString Caption() const { return Caption_; }
    void SetCaption(const QString& caption);
    void SetSymbolFont(bool symbol) {
        Symbol_ = symbol;
        SetCaption(Caption_);
    }
    // The place and size the layout gives the label. A label that sizes itself (SetAutoSize)
    // takes at least this size and grows to show its whole caption in its font; a
    // right-aligned one grows to the left, so its text keeps its right edge.
    void SetBounds(int left, int top, int width, int height);
    void SetAutoSize(bool autoSize);

signals:
    void MouseDown(QObject* sender, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void AdjustBounds();

    int Tag_ = 0;
    TColor FontColor_ = clBlack;
    QString Caption_;
    bool Symbol_ = false;
    bool AutoSize_ = false;
    QRect Bounds_;
    quint64 LastPress_ = ~quint64(0);
};

// The Tag of a label or a panel, the label looked at first; none for any other object.
std::optional<int> TagOfControl(const QObject* sender);

// Sets a panel's colour and its font colour alike, as every card panel's colours are set.
inline void SetPanelColor(TPanel* panel, TColor color) {
    panel->SetColor(color);
    panel->SetFontColor(color);
}

// Whether a double-click event stands for a press the widget has not seen yet. Some
// toolkit versions report the second press of a double click only as the double click,
// others as a press followed by the double click; either way it is one press.
bool IsNewPress(quint64& lastPress, const QMouseEvent* event, bool isDoubleClick);

// The text a symbol-font label draws for a caption: the suit codes become suit signs.
QString SymbolToUnicode(const QString& text);

// The picture of a panel as it shows now, drawn afresh at the ratio of the screen it is on
// (not scaled from a picture of another size: the texts stay as sharp as on the table): the
// panel without the controls lying over it (the keyboard cursor's frame), then its labels.
QPixmap PictureOf(TPanel* panel);

}  // namespace velmora
