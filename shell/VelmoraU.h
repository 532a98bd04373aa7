// The main window: the table of cards, the score strip, the side bar, the menu and the help
// view, with the routines of play that work on them. Its methods live in the files that
// carry its unit's name, one concern each:
//   shell/VelmoraU.cpp          start-up (FormCreate, FormClose), the controls and the menu,
//                               the help view, About and Exit
//   shell/VelmoraU.Layout.cpp   LayoutWindow, LayoutGrid: the window for small or large cards,
//                               scaled by one factor in a larger window
//   shell/VelmoraU.Play.cpp     NewGame, RestartClick, ChooseAce, CardClick, MoveCard,
//                               UpdateScore, ColourHints
//   shell/VelmoraU.Marks.cpp    CardMouseDown, the tool selection, SetMark, ClearMark,
//                               ClearAllMarks, ShowTo, ShowFrom, UndoClick, NextClick
//   shell/VelmoraU.Dialogs.cpp  OpenClick, SettingsClick, ScoreClick, and the dialogs' life
//   shell/VelmoraU.Texts.cpp    SetDutchTexts, SetEnglishTexts, SwitchLanguage, the help texts
//   shell/VelmoraU.Aids.cpp     additions: UndoMoveClick,
//                               RedoMoveClick, HintClick, CanWinClick, the strip's line while
//                               they search (ShowSearching, SearchEnded), the keyboard cursor
//                               and the names that screen readers read (their texts:
//                               VelmoraU.Aids.h)
//   shell/VelmoraU.Positions.cpp  the position copied, pasted, kept at closing and continued
//   shell/VelmoraU.Files.cpp    Save to a file and a position file opened
//   shell/VelmoraU.Statistics.cpp  the deals counted for the statistics (CountDealMove,
//                               CountDealEnd, CountDealLeft, CountNewDeal) and
//                               StatisticsClick
//   shell/VelmoraU.Drag.cpp     moves by drag and drop: the press is the click, a drop the
//                               second click (the pointer's side: view/CardDrag.h)
//   shell/VelmoraU.Show.cpp     "Show the way": the hint's line played by itself
//   shell/VelmoraU.Look.cpp     the look of the cards, an addition: a deck's card pictures,
//                               moves that slide, a win celebrated (view/CardDeck.h,
//                               view/CardSlide.h)
// The card table itself is view/'s TCardTable (view/CardTable.h), which the window owns as
// Table: view/CardGrid.cpp builds and lays out its panels (CreateGrid, PlacePanels),
// view/CellPainting.cpp gives them every colour and text (ShowCard, ShowGap, ShowAce, the
// points' and the hints' colours, the marks). The window's PaintCell, MakeGap and PaintAce
// below hand them the model. The rules (which card fits, where a card goes, the phase, the
// points, the blocked places and the end of a game) are the engine's; the window reads the
// game's state from Game and Record, never back from its captions.
#pragma once

#include <QMainWindow>

#include "engine/History.h"
#include "engine/Model.h"
#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "profile/ProfileFile.h"
#include "profile/SettingsFile.h"
#include "shell/HintSearch.h"
#include "shell/Termination.h"
#include "shell/VelmoraU.Aids.h"
#include "solver/Hint.h"
#include "view/CardTable.h"
#include "view/Controls.h"
#include "view/LayoutScale.h"
#include "view/Palette.h"

#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <random>

class QAction;
class QEvent;
class QMenu;
class QTimer;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace velmora {
class TCardDrag;
class TCardSlide;
class TCardWave;
class TCursorFrame;
}  // namespace velmora

namespace velmora {

// Starts the program: the name dialog, then the main window and its dialogs, then the
// message loop. Returns the exit code.
int RunVelmora(int argc, char* argv[]);

// How the ends of a run that do not come through the close box reach the main window
// (FormVelmora), as the run hands them to WatchTermination: nothing while there is none.
TWindowEnds MainWindowEnds();

class TFormVelmora : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate.
    explicit TFormVelmora(QWidget* parent = nullptr);

    // The game on the table and the mark slots.
    TGame Game;
    // The card table, the view of Game.
    TCardTable Table;
    TRangeArray<TPlace, 0, 2> MarkPlaces;
    TRangeArray<TColor, 0, 2> MarkSavedColors;
    TRangeArray<bool, 0, 2> MarkActive;
    TColor MarkColor = clLime;
    // The game on the table as played: its number (0 for a random game), the aces clicked,
    // the moves made. NewGame starts it (a restart keeps the number), ChooseAce and MoveCard
    // add to it, taking a move back and making it again follow the table.
    TPlayRecord Record;

    // Start-up and commands.
    void FormCreate();
    void FormClose();
    void OpenClick();
    void SaveClick();
    // Ctrl+C: the position in play on the clipboard, as velmora-solve reads it; Ctrl+V: a
    // position from the clipboard played on; the position kept at the last closing played on.
    void CopyPositionClick();
    void PastePositionClick();
    void ContinuePositionClick();
    // Deals the record's game and makes its aces and moves as clicks would, with the history
    // for taking them back. A text that is no position gets one message naming the first
    // wrong line, and the table in play stays as it was (false). A pasted position (a file's
    // alike) is played only after a Yes when a game is in progress, and the game started
    // from it counts in no statistics and earns no best score, whatever is played after it.
    enum class TPositionSource { Pasted, Opened, Continued };
    bool PlayPosition(const std::string& text, TPositionSource source = TPositionSource::Pasted);
    // At closing, in the closing's one change of the file: the record of a game in progress
    // kept for ContinuePositionClick (its deal then counts at its real end), and the kept
    // game of another deal left for it counted as left.
    void KeepGameInPlay(TProfileEdit& file);
    // A position from the clipboard or a file played on: a text larger than any record is
    // refused, a game in progress is left only after a question, then PlayPosition.
    bool PastePosition(const std::string& text, TPositionSource source = TPositionSource::Pasted);
    // More text than any record of a game holds; a larger one is refused unread.
    static constexpr std::size_t MaxPositionText = std::size_t{1} << 20;
    // Games as files (shell/VelmoraU.Files.cpp): SaveClick writes the record of the game on
    // the table to the file the save dialog names; "Open position" (Ctrl+O, at the end of the
    // File menu) and a file named on the command line are played on as a paste is.
    void OpenPositionClick();
    bool OpenPositionFile(const QString& path);
    void ApplyFileTexts();
    QAction* MenuItemF_OpenPosition = nullptr;
    void ExitClick();
    void SettingsClick();
    void ScoreClick();
    // The statistics dialog (shell/StatisticsU.h).
    void StatisticsClick();
    void HelpClick();
    void ButtonCloseHelpClick();
    void MenuItemH_AboutClick();
    void SetDutchTexts();
    void SetEnglishTexts();
    // The switch of language after OptionDutch has changed: dialogs, window, card letters.
    void SwitchLanguage();
    // The deck OptionDeck names on the table, or the texts when it names none that can be
    // read; and the settings dialog's choice of the look applied and kept, after the four
    // options (shell/VelmoraU.Look.cpp).
    void ShowDeck();
    void ApplyLookChoice();
    // Makes the change of the table; when it moved one card from one place to another, the
    // card slides there, with motion on and the window shown. The table has changed when
    // this returns: nothing waits for the slide.
    void SlideCard(const std::function<void()>& change);
    TCardSlide* CardSlide = nullptr;
    // How long a card takes from its place to the next, in milliseconds.
    int SlideTime = 150;
    // A game won with 100 points, its end message closed: the cards lifted in a wave, with
    // motion on and the window shown; any press ends it.
    void Celebrate();
    TCardWave* CardWave = nullptr;
    int CelebrationTime = 1500;

    // "Show the way" (shell/VelmoraU.Show.cpp), at the end of "This game" after the hint's
    // items: the hint's line played by itself, a step every ShowWayTime milliseconds, each
    // step marked first as a hint marks it, until the game is over, a click or a key stops
    // it, or no win is known (said as H says it). The deal counts nothing from then on; the
    // strip says so while it runs (PanelShowWay).
    void ShowWayClick();
    void StopShowingWay();
    bool ShowingWay() const;
    void ApplyShowWayTexts();
    QAction* MenuItemT_ShowWay = nullptr;
    TPanel* PanelShowWay = nullptr;
    QTimer* ShowWayTimer = nullptr;
    int ShowWayTime = 400;

    // Layout. LayoutWindow sets the standard size for the card size (a maximised or
    // full-screen window comes back to it); a window made larger shows the whole layout
    // scaled by one factor, centred (shell/VelmoraU.Layout.cpp).
    void LayoutWindow();
    void LayoutGrid();
    // The client area's size as the layout has it for the current card size.
    QSize StandardClientSize() const;
    // The factor the layout is shown at: 1 at the standard size.
    double LayoutScale() const { return Scale_.Factor; }
    // F11 and the menu: the window full screen, or back as it was.
    void FullScreenClick();
    // The window's normal size and its state, as [Window] keeps them; the standard place
    // for the card size; the place written to the file (at closing).
    TWindowPlace WindowPlace() const;
    TWindowPlace StandardPlace() const;
    void WriteWindowPlace();
    // Shows the window at the size and in the state the settings file keeps from the last
    // run (read by FormCreate), kept within the screen; at the standard size without it.
    void ShowAsLeft();

    // Painting: the model handed to the card table (view/CellPainting.cpp).
    void PaintCell(TPlace place, TCell cell) { Table.ShowCard(Game, place, cell); }
    // The place becomes an empty place, in the model (its State kept) and on the table.
    void MakeGap(TPlace place) {
        Table.ShowGap(place);
        Game.Cell(place) = EmptyCell(Game.Cell(place).State);
    }
    void PaintAce(int row, int suit) { Table.ShowAce(row, suit); }

    // The phase of the game, from the game itself (PhaseOf: how far its ace column is).
    // LabelFree shows it to the player ("-" after the deal, "." after the first ace, then
    // the number of usable empty places) and is never read back.
    TPhase Phase() const { return PhaseOf(Game); }
    // The number of the game on the table, from the record of the game in play: 0 for a
    // random game. LabelGame shows it.
    std::int32_t GameOnTable() const { return Record.Game; }

    // Play.
    // dealt: the table of a random game (n == 0) to lay out instead of a fresh random one.
    void NewGame(std::int32_t n, const TBoard* dealt = nullptr);
    void RestartClick();
    void ChooseAce(int tag);
    void CardClick(QObject* sender);
    void MoveCard(TPlace cardPlace, int gapIdx);
    // The engine's count of the table (Score) on the table: the empty places free or
    // blocked, the cards in place silver, the points and the free places in their captions,
    // and the end of the game when all 8 are blocked.
    void UpdateScore();
    void ColourHints();

    // The right-button tools and the mark slots.
    void CardMouseDown(QObject* sender, Qt::MouseButton button);
    void PanelMarksClick(QObject* sender);
    void MarkOKClick();
    void MarkWarningClick();
    void ShowToClick();
    void ShowFromClick();
    void SetMark(int slot);
    void ClearMark(int slot);
    void ClearAllMarks();
    void ShowTo(int col, int row);
    void ShowFrom(int col, int row);
    // The step buttons: the marks cleared, then a move taken back (UndoMoveClick) or made
    // again (RedoMoveClick).
    void UndoClick();
    void NextClick();
    // Each step button enabled while the history has a move for it; every change of the
    // history calls it (through UpdatePlayAids).
    void UpdateStepButtons();

    // The additions (shell/VelmoraU.Aids.cpp): taking moves back and making
    // them again, the hint and "can it still be won?", the keyboard cursor, the names that
    // screen readers read.
    TMoveHistory<TTableLook> History;
    THintBudget HintBudget;
    // The win the last hint search found, which the next hints follow while the table is on
    // it; a new deal or a restart drops it.
    THintLine HintLine;
    TAidTexts AidTexts;  // set by SetDutchTexts and SetEnglishTexts
    TPlace KeyCursor = TPlace::At(0, 0);
    void UndoMoveClick();
    void RedoMoveClick();
    void HintClick();
    // The first ace of a hint's win chosen: its second ace marked.
    void MarkHintsNextAce();
    void CanWinClick();
    void StopHint();
    // The look of every place (its colours and whether it takes clicks), and back.
    TTableLook TableLook() const;
    void ShowTableLook(const TTableLook& look);
    void MoveKeyCursor(int dCol, int dRow);
    // Space and Enter: the place under the cursor clicked with the left button.
    void KeyCursorClick();
    void UpdateAccessibleNames();
    // The menu items' captions and the places' names in the language of AidTexts.
    void ApplyAidTexts();
    QAction* MenuItemT_UndoMove = nullptr;
    QAction* MenuItemT_RedoMove = nullptr;
    QAction* MenuItemT_Hint = nullptr;
    QAction* MenuItemT_CanWin = nullptr;
    QAction* MenuItemT_ContinuePosition = nullptr;
    QAction* MenuItemT_CopyPosition = nullptr;
    QAction* MenuItemT_PastePosition = nullptr;
    QAction* MenuItemT_FullScreen = nullptr;
    THintSearch* HintSearch = nullptr;
    // The strip's line while a hint search runs: "Searching for a hint…" (H) or "Searching
    // for a win…" (W), gone when the answer comes or the search is stopped.
    TLabel* LabelHintSearch = nullptr;
    QPointer<TCursorFrame> CursorFrame;
    // Moves by drag and drop (shell/VelmoraU.Drag.cpp): a place pressed with the left button
    // and let go over another.
    TCardDrag* CardDrag = nullptr;
    // Whether a place is being dragged (the left button held after the drag distance).
    bool DragUnderWay() const;

    // Controls, named as the program has always named them.
    QWidget* Stage = nullptr;   // the window's central area, Client centred on it
    QWidget* Client = nullptr;  // the window's client area
    TPanel* PanelCard = nullptr;
    TPanel* PanelHelp = nullptr;
    QPlainTextEdit* MemoNl = nullptr;
    QPlainTextEdit* MemoEng = nullptr;
    TPanel* PanelHelpFooter = nullptr;
    QPushButton* ButtonCloseHelp = nullptr;
    TPanel* PanelAction = nullptr;
    TLabel* LabelPoints = nullptr;
    TLabel* LabelFixedPoints = nullptr;
    TLabel* LabelMoves = nullptr;
    TLabel* LabelFixedMoves = nullptr;
    QFrame* Bevel = nullptr;
    TPanel* PanelOK = nullptr;
    TPanel* PanelWarning = nullptr;
    TPanel* PanelTo = nullptr;
    TPanel* PanelFrom = nullptr;
    QToolButton* SpeedButtonRestart = nullptr;
    QToolButton* SpeedButtonPrevious = nullptr;
    QToolButton* SpeedButtonNext = nullptr;
    TPanel* PanelOption = nullptr;
    TLabel* LabelFixedName = nullptr;
    TLabel* LabelName = nullptr;
    TLabel* LabelFixedGame = nullptr;
    TLabel* LabelGame = nullptr;
    TLabel* LabelFixedScore = nullptr;
    TLabel* LabelScore = nullptr;
    TLabel* LabelFixedFree = nullptr;
    TLabel* LabelFree = nullptr;
    QToolButton* SpeedButtonSave = nullptr;
    QToolButton* SpeedButtonOpen = nullptr;
    QToolButton* SpeedButtonScore = nullptr;
    QToolButton* SpeedButtonSettings = nullptr;
    QToolButton* SpeedButtonHelp = nullptr;
    QToolButton* SpeedButtonExit = nullptr;

    QMenu* MenuItemFile = nullptr;
    QAction* MenuItemF_Open = nullptr;
    QAction* MenuItemF_Save = nullptr;
    QAction* MenuItemF_Exit = nullptr;
    QAction* MenuItemSettings = nullptr;
    QMenu* MenuItemMarkering = nullptr;
    QAction* MenuItemM_MarkOK = nullptr;
    QAction* MenuItemM_MarkWarning = nullptr;
    QAction* MenuItemM_ShowTo = nullptr;
    QAction* MenuItemM_ShowFrom = nullptr;
    QAction* MenuItemScore = nullptr;
    QMenu* MenuItemThisGame = nullptr;
    QAction* MenuItemT_Restart = nullptr;
    QAction* MenuItemT_Previous = nullptr;
    QAction* MenuItemT_Next = nullptr;
    QMenu* MenuItemHelp = nullptr;
    QAction* MenuItemH_Help = nullptr;
    QAction* MenuItemH_About = nullptr;
    QAction* MenuItemStatistics = nullptr;  // an addition, after Help

    // The deal on the table in the statistics (shell/VelmoraU.Statistics.cpp): the first move
    // after the ace column counts it as played; its end-of-game message counts it as won or
    // not, once, whatever is taken back and played again after; a new deal, a restart or the
    // game choice before its end counts it as not won. Closing the window keeps a deal in
    // progress with its position: it is counted at its real end once continued, or as not
    // won when another game in progress takes its place at a closing.
    void CountDealMove();
    void CountDealEnd(std::int32_t points);
    // The deal left unfinished, in a change of its own or in the closing's.
    void CountDealLeft();
    void CountDealLeftIn(TProfileEdit& file);
    // A new deal or a restart: the deal on the table left, the next one not yet played.
    void CountNewDeal();
    // The deal on the table counts nothing more: one counted as played already counts as
    // not won, and its end records neither statistics nor a best score.
    void CountNothingMore();

    // The card table's controls under the names the program has always used.
    TCardPanels& CardPanels = Table.CardPanels;
    TCardLabels& CardSuitLabels = Table.CardSuitLabels;
    TCardLabels& CardRankLabels = Table.CardRankLabels;
    TAcePanels& AcePanels = Table.AcePanels;
    TAceLabels& AceSuitLabels = Table.AceSuitLabels;
    TAceLabels& AceRankLabels = Table.AceRankLabels;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildStage();
    // The scale at which the standard size fits the screen: 1, or less on a small screen.
    double ScreenFit() const;
    // The layout at the scale that fits Stage, centred on it.
    void ScaleToStage();
    // The strip, the side bar and the help view at Scale_.
    void PlaceControls();
    void BuildMenu();
    void AlignPanels();
    TPanel* PanelAt(TPlace p) const { return Table.PanelAt(p); }
    void ClearHintSlots();
    void SelectTool(TPanel* panel, QAction* item, TColor color);
    void BuildPlayAids();
    // An item added at the end of "This game", its keys for the window, its command guarded.
    QAction* AddGameItem(const char* name, const QList<QKeySequence>& keys,
                         void (TFormVelmora::*handler)());
    void BuildPositionItems();
    void BuildShowWay();
    void ShowWayStep();
    void ShowWayStopEvent(QEvent* event);
    // The step marked on the table, made at the next tick; whether the line's end has been
    // searched for; a stop this very event made.
    std::optional<THintResult> ShowWayStep_;
    bool ShowWaySearched_ = false;
    bool ShowWayStopped_ = false;
    QObject* ShowWayWatch_ = nullptr;
    void BuildFileItems();
    void ApplyPositionTexts();
    void PlayAidsNewGame();
    void UpdatePlayAids();
    // The points and the number of free places in LabelPoints and LabelFree.
    void ShowScore(const TScore& score);
    void StartHint(THintSearch::TKind kind);
    void HintFound(const TGame& table, THintSearch::TKind kind, const THintResult& result);
    // The hint on the window: its marks, the keyboard cursor, the aces' message, and note
    // after that message (or alone, for a move).
    void ShowHint(const TGame& table, const THintResult& hint, const QString& note = {});
    // While a search runs: the busy pointer over the window and the strip's line for its
    // kind; SearchEnded takes both away.
    void ShowSearching(THintSearch::TKind kind);
    void SearchEnded();
    // The strip's line under the points and the moves, at Scale_.
    void PlaceSearchLine();
    THintSearch::TKind SearchingKind_ = THintSearch::TKind::Hint;
    // The keys of the tables the game has been through, before the table on the window.
    TKeySet PassedTables() const;

    // The table and the marks as they were before the left button went down on a place, so
    // that a drag makes its two clicks from there and a drag that ends nowhere gives them back.
    struct TDragStart {
        TGame Table;
        TTableLook Look;
        std::array<TBevel, CardCount> Bevels{};
        TRangeArray<TPlace, 0, 2> MarkPlaces;
        TRangeArray<TColor, 0, 2> MarkSavedColors;
        TRangeArray<bool, 0, 2> MarkActive;
    };
    void BuildDrag();
    void DragPressed(TPlace place);
    bool DragStarted(TPlace place);
    void DragDropped(TPlace from, std::optional<TPlace> over);
    void DragCancelled();
    // Whether the table is still the one of the press, and the look and the marks of then.
    bool DragTableKept() const;
    void ShowDragStart();
    std::optional<TDragStart> DragStart_;

    std::mt19937 Random_;
    // The settings file as FormCreate read it, for the first deal only.
    const TProfileEdit* StartSettings_ = nullptr;
    bool Closed_ = false;
    // How far the deal on the table is counted, its game and its points at the first move.
    enum class TDealCount { None, Played, Ended };
    TDealCount DealCount_ = TDealCount::None;
    // True while a continued or pasted position is replayed: a game over by moves not made
    // here records no best score.
    bool Replaying_ = false;
    // The game on the table is not the player's play from its deal (started from a pasted
    // position, or shown by "Show the way"): no best score, no count.
    bool PastedGame_ = false;
    // The text of the kept position when the game on the table is that game played on
    // (continued, or kept by a closing the window outlived): its end removes it.
    std::optional<std::string> KeptText_;
    // The message that the game grew beyond what a position holds, told once a deal.
    bool TooLongTold_ = false;
    // The kept game of another deal, left: counted as not won when its deal waits for its end.
    void CountKeptLeft(TProfileEdit& file, const TStoredPosition& kept);
    std::int32_t DealGame_ = 0;
    std::int32_t DealStartPoints_ = 0;
    bool DealCountRefused_ = false;
    // A count written: a refused write is shown, the first of a run only, and play goes on;
    // at closing it goes to the closing's own guard.
    void WriteDealCount(const std::function<void()>& write);
    bool TableBuilt_ = false;
    std::optional<TWindowPlace> StoredPlace_;
    // The window's last sizes while neither maximised nor full screen, and while either.
    QList<QSize> NormalSizes_;
    QList<QSize> LargeSizes_;
    QSize NormalSize() const;
    // The stored size (or the window's own) kept between the smallest window and the
    // screen's free area less the frame given, and the frame moved onto that area.
    void FitToScreen(QSize frame);
    TLayoutScale Scale_;
};

}  // namespace velmora
