// Building the card grid and laying it out for small and large cards, at the table's scale.
#include "view/CardAccessible.h"
#include "view/CardTable.h"
#include "view/Fonts.h"

namespace velmora {

namespace {

constexpr int LabelWidth = 39;
constexpr int LabelHeight = 18;

QFont CardFont(bool symbol) {
    return symbol ? PointFont("DejaVu Sans", 12, true) : PointFont("Liberation Sans", 12, true);
}

TLabel* MakeCardLabel(QWidget* parent, int tag, bool symbol) {
    auto* label = new TLabel(parent);
    label->resize(LabelWidth, LabelHeight);
    label->SetTag(tag);
    label->setFont(CardFont(symbol));
    label->SetSymbolFont(symbol);
    return label;
}

// A label at its place on its panel, in the scaled size and font.
void PlaceLabel(TLabel* label, const TLayoutScale& scale, int left, int top, const QFont& font) {
    label->setGeometry(scale.Rect(left, top, LabelWidth, LabelHeight));
    if (label->font() != font) label->setFont(font);
}

}  // namespace

void TCardTable::CreateGrid(QWidget* parent, QObject* context, const TCardMouseDown& mouseDown) {
    MakeAccessibleTable(parent);
    for (int row = 0; row < RowCount; ++row) {
        for (int col = 0; col < ColCount; ++col) {
            const int tag = TagOf(TPlace::At(col, row));
            auto* panel = new TPanel(parent);
            AddAccessibleCell(parent, panel, TPlace::At(col, row));
            panel->setObjectName(QStringLiteral("CardPanel_%1_%2").arg(col).arg(row));
            panel->SetTag(tag);
            QObject::connect(panel, &TPanel::MouseDown, context, mouseDown);
            CardPanels[col][row] = panel;
            for (bool symbol : {true, false}) {
                TLabel* label = MakeCardLabel(panel, tag, symbol);
                QObject::connect(label, &TLabel::MouseDown, context, mouseDown);
                (symbol ? CardSuitLabels : CardRankLabels)[col][row] = label;
            }
        }
    }
    // The ace column takes no clicks: no Tag, no handler.
    for (int i = 0; i < RowCount; ++i) {
        auto* panel = new TPanel(parent);
        AddAccessibleRowHeader(parent, panel, i);
        panel->setObjectName(QStringLiteral("AcePanel_%1").arg(i));
        AcePanels[i] = panel;
        AceSuitLabels[i] = MakeCardLabel(panel, 0, true);
        AceRankLabels[i] = MakeCardLabel(panel, 0, false);
        AceSuitLabels[i]->move(1, AceSuitLabels[i]->y());
        AceRankLabels[i]->move(1, AceRankLabels[i]->y());
    }
}

void TCardTable::PlacePanels(bool large, const TLayoutScale& scale) {
    const int width = large ? 41 : 30;
    const int height = large ? 52 : 44;
    const int stepX = width + (large ? 5 : 4);
    const int stepY = height + (large ? 5 : 4);
    const int left0 = large ? 51 : 42;
    const int top0 = large ? 5 : 4;
    const int suitTop = large ? 8 : 5;
    const int rankTop = large ? 26 : 23;
    const int labelLeft = large ? 1 : -2;
    const QFont suitFont = scale.Font(CardFont(true));
    const QFont rankFont = scale.Font(CardFont(false));
    const int bevel = scale.Line(1);
    for (int row = 0; row < RowCount; ++row) {
        const int top = stepY * row + top0;
        for (int col = 0; col < ColCount; ++col) {
            TPanel* panel = CardPanels[col][row];
            panel->setGeometry(scale.Rect(stepX * col + left0, top, width, height));
            panel->SetBevelWidth(bevel);
            PlaceLabel(CardSuitLabels[col][row], scale, labelLeft, suitTop, suitFont);
            PlaceLabel(CardRankLabels[col][row], scale, labelLeft, rankTop, rankFont);
        }
        AcePanels[row]->setGeometry(scale.Rect(large ? 5 : 8, top, width, height));
        AcePanels[row]->SetBevelWidth(bevel);
        PlaceLabel(AceSuitLabels[row], scale, 1, suitTop, suitFont);
        PlaceLabel(AceRankLabels[row], scale, 1, rankTop, rankFont);
    }
}

}  // namespace velmora
