// The card table as a screen reader finds it: one table of 8 rows and 13 columns whose
// cells are the card places, each one object with its name and description (and its
// column and row through the table), the ace column as the rows' headers. The suit and
// rank labels painted on a place, and the keyboard cursor's frame over it, are no objects
// of their own: the place's name says what they show.
#pragma once

class QWidget;

namespace velmora {

class TPanel;
struct TPlace;

// Makes the widget the card table's panels are laid on such a table. The panels are entered
// one by one as they are made, before anything is made on them.
void MakeAccessibleTable(QWidget* table);
void AddAccessibleCell(QWidget* table, TPanel* panel, TPlace place);
void AddAccessibleRowHeader(QWidget* table, TPanel* panel, int row);

}  // namespace velmora
