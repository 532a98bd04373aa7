// The statistics dialog: the deals the player played, won, the win rate, the runs of won
// deals and the points, beside the same figures of all players, and a table of them per game
// (random deals on a row of their own), for the player or for all players; a button clears
// the player's own figures after a question. Made for each showing, in the language current
// then, from the settings file as it is at that moment.
#pragma once

#include <QDialog>

#include "profile/Statistics.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace velmora {

class TBitBtn;
class TRadioGroup;

class TStatisticsForm : public QDialog {
    Q_OBJECT
public:
    explicit TStatisticsForm(QWidget* parent = nullptr);

    void SetDutchTexts();
    void SetEnglishTexts();
    // Reads the figures from the settings file and fills both tables.
    void ShowFigures();
    // Asks, then clears the player's own figures and shows them afresh.
    void ButtonClearClick();

    QLabel* Label1;
    QTableWidget* GridTotals;      // a row per figure: the player's column, all players' column
    TRadioGroup* RadioGroupWhose;  // the per-game table for the player (0) or all players (1)
    QTableWidget* GridGames;       // a row per game played, random deals first
    QLabel* LabelNone;             // shown instead of rows while no deal is counted
    QPushButton* ButtonClear;
    TBitBtn* BitBtn1;  // Close

    // The texts of one language (StatisticsU.cpp).
    struct TTexts;

private:
    void ApplyTexts(const TTexts& texts);
    void FillGames(const TProfileEdit& file);
    const TTexts* Texts_ = nullptr;
};

}  // namespace velmora
