// The table of cards as the player sees it: the 104 card panels with their suit and rank
// labels, and the 8 panels of the ace column. It builds them, lays them out for small or
// large cards and paints them from the cells it is given; it keeps no card data of its own
// and knows nothing of the window around it. The main window owns one and drives it.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "engine/Model.h"
#include "engine/Rules.h"
#include "view/CardDeck.h"
#include "view/Controls.h"
#include "view/LayoutScale.h"
#include "view/TableLook.h"

namespace velmora {

using TCardPanels = TRangeArray<TRangeArray<TPanel*, 0, RowCount - 1>, 0, ColCount - 1>;
using TCardLabels = TRangeArray<TRangeArray<TLabel*, 0, RowCount - 1>, 0, ColCount - 1>;
using TAcePanels = TRangeArray<TPanel*, 0, RowCount - 1>;
using TAceLabels = TRangeArray<TLabel*, 0, RowCount - 1>;

// A mouse press on a card panel or one of its labels: the control and the button.
using TCardMouseDown = std::function<void(QObject* sender, Qt::MouseButton button)>;

class TCardTable {
public:
    // Makes the 112 panels and their labels on parent (view/CardGrid.cpp). Every card panel
    // and both of its labels carry Tag = TagOf(place) and hand every press to mouseDown,
    // which runs in context's thread and ends with it; the ace column takes no presses.
    // Screen readers find parent as one table, each place a cell of it and each panel of
    // the ace column its row's header (view/CardAccessible.h).
    void CreateGrid(QWidget* parent, QObject* context, const TCardMouseDown& mouseDown);
    // Places and sizes the panels and their labels for small or large cards: at the
    // standard places, or all of them scaled by one factor with their fonts and bevels.
    void PlacePanels(bool large, const TLayoutScale& scale = {});

    // Painting (view/CellPainting.cpp). The place shows the cell's suit sign and rank text in
    // the suit's colour, on the background that tells its state: yellow for an Ace still on
    // the table, silver for a Two in place in column 0, white in column 0 and right of an
    // empty place or an Ace, elsewhere the left neighbour's colour. The panel is enabled.
    void ShowCard(const TGame& game, TPlace place, TCell cell);
    // The place looks empty: its labels lose their texts and it turns yellow. (The window's
    // PaintCell, MakeGap and PaintAce hand these the model; its MakeGap also empties the cell
    // in the model.)
    void ShowGap(TPlace place);
    // The ace column's panel of a row shows the Ace of the suit.
    void ShowAce(int row, int suit);
    // The ace column as a new deal leaves it: silver panels without texts.
    void ClearAceColumn();
    // The rank label of every card on the board takes the current RankTexts.
    void PaintRankTexts(const TBoard& board);

    // The look of the points: an empty place red and disabled when it is blocked, yellow
    // and enabled when it can still take a card; the first run cards of a row silver, in
    // their final place.
    void PaintGapState(TPlace gap, bool blocked);
    void PaintInPlace(int row, int run);
    // The colour hints: lime for a favourable card (its font colour is left as it was),
    // fuchsia for a dangerous one.
    void PaintHint(TPlace place, THint hint);

    // Marks (a mark slot's look): aqua over a white panel, teal over any other colour, and
    // sunken for the selection; returns the colour the mark covers. Hiding gives it back
    // and raises the panel again when asked.
    TColor ShowMark(TPlace place, bool sunken);
    void HideMark(TPlace place, TColor covered, bool raise);
    // The OK and Warning tools: a white panel takes the tool's colour, any other turns white.
    void ToggleToolColor(TPlace place, TColor toolColor);

    // The look of every place: its panel's colour and font colour, the colour of its texts
    // and whether it takes clicks (view/CardLook.cpp), for the history of moves; and the
    // table shown from a game and such a look, the colours as they were, not as the painting
    // rules would give them now (the player's marks, colours handed on from the left).
    TTableLook Look() const;
    void ShowLook(const TGame& game, const TTableLook& look);

    // The look of the cards: the deck's pictures, or (none) the texts on the plain panels.
    // The places, their colours and their clicks stay as they are (view/CardFaces.cpp).
    void SetDeck(std::shared_ptr<TCardDeck> deck);
    const TCardDeck* Deck() const { return Deck_.get(); }

    // The panel of a place of the table (bounds-checked).
    TPanel* PanelAt(TPlace p) const { return CardPanels[p.Col][p.Row]; }

    TCardPanels CardPanels;
    TCardLabels CardSuitLabels;
    TCardLabels CardRankLabels;
    TAcePanels AcePanels;
    TAceLabels AceSuitLabels;
    TAceLabels AceRankLabels;

private:
    std::shared_ptr<TCardDeck> Deck_;
};

}  // namespace velmora
