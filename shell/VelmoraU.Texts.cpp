// The main window in Dutch and in English, the help texts of both languages and the switch
// from one language to the other.
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "shell/Globals.h"
#include "shell/ToolkitTexts.h"
#include "shell/VelmoraU.Dialogs.h"
#include "shell/VelmoraU.h"
#include "view/CardTexts.h"
#include "view/Hints.h"

namespace velmora {

namespace {

struct TWindowTexts {
    const char* CloseHelp;
    const char* CloseHelpHint;
    const char* Points;
    const char* Moves;
    const char* Game;
    const char* Name;
    const char* Score;
    const char* File;
    const char* Save;
    const char* Open;
    const char* Exit;
    const char* Markering;
    const char* MarkOK;
    const char* MarkWarning;
    const char* ThisGame;
    const char* Next;
    const char* Previous;
    const char* Restart;
    const char* Settings;
    const char* ShowFrom;
    const char* ShowTo;
    const char* Help;
    const char* HelpHelp;
    const char* OKHint;
    const char* WarningHint;
    const char* Warning;
    const char* From;
    const char* FromHint;
    const char* To;
    const char* ToHint;
    const char* OpenHint;
    const char* ExitHint;
    const char* NextHint;
    const char* PreviousHint;
    const char* RestartHint;
    const char* SaveHint;
    const char* SettingsHint;
    const char* HelpHint;
    const char* const* FaceTexts;
    // The additions, their messages, and the names of the places
    // that screen readers read (shell/VelmoraU.Aids.h).
    const char* UndoMove;
    const char* RedoMove;
    const char* Hint;
    const char* CanWin;
    const char* FullScreen;
    const char* NoWin;
    const char* NoWinAtLeast;
    const char* NoHint;
    const char* CanWinYes;
    const char* NotDecided;
    const char* Searched;
    const char* SearchOn;
    const char* SearchWithW;
    const char* DigitGroup;
    const char* WonAlready;
    const char* AcesHint;
    const char* AceHint;
    const char* NoWinYet;
    const char* LostHint;
    const char* HintSearching;
    const char* CanWinSearching;
    const char* CardOf;
    const char* EmptyPlace;
    const char* PlaceAt;
    const char* AcePlaceAt;
    const char* InPlace;
    const char* Free;
    const char* Blocked;
    const char* PointsName;
    // The statistics, beside Help on the menu bar.
    const char* Statistics;
    const char* RankNames[13];
    const char* SuitNames[4];
    // Positions: continuing the last one, copying and pasting (shell/VelmoraU.Positions.cpp).
    const char* ContinuePosition;
    const char* CopyPosition;
    const char* PastePosition;
    const char* NotAPosition;
    const char* TooManyMoves;
    const char* TooLongToKeep;
    const char* NoClipboard;
    const char* NoClipboardText;
    const char* Pasted;
    const char* PasteOver;
    const char* Opened;
    const char* OpenOver;
    // Showing the way (shell/VelmoraU.Show.cpp): the menu item, the line in the strip.
    const char* ShowWay;
    const char* ShowingWay;
    // Games as files (shell/VelmoraU.Files.cpp).
    const char* OpenPosition;
    const char* SaveTitle;
    const char* OpenTitle;
    const char* PositionFiles;
    const char* AllFiles;
    const char* CannotReadFile;
};

const TWindowTexts Dutch = {
    .CloseHelp = "Terug",
    .CloseHelpHint = "Afsluiten van Help-tekst",
    .Points = "Punten",
    .Moves = "Zet:",
    .Game = "Spel",
    .Name = "Naam",
    .Score = "Jouw Score",
    .File = "&Bestand",
    .Save = "&Bewaren",
    .Open = "&Open spel",
    .Exit = "&Einde",
    .Markering = "&Markering",
    .MarkOK = "Kies &OK",
    .MarkWarning = "Kies &Gevaar",
    .ThisGame = "&Dit spel",
    .Next = "Zet &Vooruit",
    .Previous = "Zet &Terug",
    .Restart = "&Opnieuw spelen",
    .Settings = "Instellingen",
    .ShowFrom = "Keuze &Van",
    .ShowTo = "Keuze &Naar",
    .Help = "&Help",
    .HelpHelp = "&Hoe te spelen?",
    .OKHint = "Markeer kaarten met de rechter\rmuistoets die voordelig liggen",
    .WarningHint = "Markeer kaarten met de rechter\rmuistoets als gevaarlijk",
    .Warning = "Gevaar",
    .From = "Van",
    .FromHint =
        "Selecteer met de rechter muistoets\reen kaart en welke kaarten hier\rKunnen worden "
        "gelegd.",
    .To = "Naar",
    .ToHint =
        "Click een kaart met de rechter muis-\rtoets. Plaatsen waar de kaart heen kan\rworden "
        "geselecteerd",
    .OpenHint = "Start een ander spel",
    .ExitHint = "Verlaat Velmora",
    .NextHint = "Een zet vooruit",
    .PreviousHint = "Een zet terug",
    .RestartHint = "Spel opnieuw starten",
    .SaveHint = "Bewaar spel",
    .SettingsHint = "Instellingen aanpassen",
    .HelpHint = "Help-scherm",
    .FaceTexts = DutchFaceTexts,
    .UndoMove = "Zet ongedaan &maken",
    .RedoMove = "Zet opnieuw &doen",
    .Hint = "T&ip",
    .CanWin = "Nog te &winnen?",
    .FullScreen = "Vo&lledig scherm",
    .NoWin = "Dit spel is niet meer te winnen.\rU kunt in totaal hoogstens %1 punten halen.",
    .NoWinAtLeast =
        "Dit spel is niet meer te winnen.\rU kunt in totaal minstens %1 punten halen (het zoeken "
        "had geen tijd om het hoogste aantal uit te rekenen).",
    .NoHint = "Geen tip gevonden: het zoeken kon het in de beschikbare tijd niet beslissen.",
    .CanWinYes = "Ja, dit spel is nog te winnen.",
    .NotDecided = "Niet beslist: het zoeken kon het in de beschikbare tijd niet beslissen.",
    .Searched = "Doorzocht: %1 standen in %2 seconden.",
    .SearchOn = "Druk nog eens op W om %1 seconden verder te zoeken.",
    .SearchWithW = "Druk op W om %1 seconden te zoeken of dit spel nog te winnen is.",
    .DigitGroup = ".",
    .WonAlready = "Dit spel is al gewonnen.",
    .AcesHint = "Tip: klik eerst op %1 (kolom %2, rij %3),\rdan op %4 (kolom %5, rij %6).",
    .AceHint = "Tip: klik op %1 (kolom %2, rij %3).",
    .NoWinYet = "Geen winst gevonden in die tijd: deze zet leidt tot %1 punten.",
    .LostHint = "De gemarkeerde zet leidt tot die punten.",
    .HintSearching = "Zoeken naar een tip…",
    .CanWinSearching = "Zoeken naar winst…",
    .CardOf = "%1 van %2",
    .EmptyPlace = "lege plaats",
    .PlaceAt = "kolom %1, rij %2",
    .AcePlaceAt = "aaskolom, rij %1",
    .InPlace = "op zijn plaats",
    .Free = "vrij",
    .Blocked = "geblokkeerd",
    .PointsName = "%1 punten",
    .Statistics = "&Statistieken",
    .RankNames = {"Aas", "Twee", "Drie", "Vier", "Vijf", "Zes", "Zeven", "Acht", "Negen", "Tien",
                  "Boer", "Vrouw", "Heer"},
    .SuitNames = {"ruiten", "harten", "klaveren", "schoppen"},
    .ContinuePosition = "Verder met de vorige &stand",
    .CopyPosition = "&Kopieer stand",
    .PastePosition = "&Plak stand",
    .NotAPosition = "Dit is geen stand van Velmora; het spel op tafel blijft zoals het was.\r%1",
    .TooManyMoves =
        "Deze stand heeft meer dan %1 zetten; een stand heeft er hoogstens %1.\rHet spel op tafel "
        "blijft zoals het was.",
    .TooLongToKeep =
        "Dit spel heeft nu meer dan %1 zetten, meer dan een stand kan bevatten: het wordt bij het "
        "sluiten niet bewaard om verder te spelen en kan niet als stand worden gekopieerd.",
    .NoClipboard =
        "Het klembord gaf niets: het is leeg, of het programma dat het vulde antwoordde niet.\rHet "
        "spel op tafel blijft zoals het was.",
    .NoClipboardText = "Het klembord bevat geen tekst.\rHet spel op tafel blijft zoals het was.",
    .Pasted =
        "De stand is geplakt. Een spel dat met een geplakte stand begint, telt niet mee in de "
        "statistieken en geeft geen beste score, wat er daarna ook wordt gespeeld.",
    .PasteOver =
        "Het spel op tafel is nog bezig. De geplakte stand vervangen en dit spel beëindigen?\rDat "
        "kan niet ongedaan worden gemaakt.",
    .Opened =
        "De stand is geopend. Een spel dat met een geopende stand begint, telt niet mee in de "
        "statistieken en geeft geen beste score, wat er daarna ook wordt gespeeld.",
    .OpenOver =
        "Het spel op tafel is nog bezig. Het vervangen door de stand uit het bestand en dit spel "
        "beëindigen?\rDat kan niet ongedaan worden gemaakt.",
    .ShowWay = "Sp&eel het voor",
    .ShowingWay = "Speelt het voor (telt niet mee)",
    .OpenPosition = "Stand o&penen...",
    .SaveTitle = "Spel bewaren",
    .OpenTitle = "Stand openen",
    .PositionFiles = "Velmora-standen (*.vlm)",
    .AllFiles = "Alle bestanden (*)",
    .CannotReadFile =
        "Het bestand %1 kan niet worden gelezen; het spel op tafel blijft zoals het was.\r%2",
};

const TWindowTexts English = {
    .CloseHelp = "Return",
    .CloseHelpHint = "Close Help-text",
    .Points = "Points",
    .Moves = "Move:",
    .Game = "Game",
    .Name = "Name",
    .Score = "Your Score",
    .File = "&File",
    .Save = "&Save",
    .Open = "&Open game",
    .Exit = "&Exit",
    .Markering = "&Mark",
    .MarkOK = "Mark &OK",
    .MarkWarning = "Mark &Warning",
    .ThisGame = "&This game",
    .Next = "&Next move",
    .Previous = "&Previous move",
    .Restart = "&Restart",
    .Settings = "&Settings",
    .ShowFrom = "Mark &From",
    .ShowTo = "Mark &To",
    .Help = "&Help",
    .HelpHelp = "&How to play?",
    .OKHint = "Mark cards with the right mousebutton\rwhich lay good",
    .WarningHint = "Mark cards with the right mousebutton\rwhich lay bad",
    .Warning = "Warning",
    .From = "From",
    .FromHint =
        "Select with the right mousebutton\ra location. Cards are selected which can be laid here.",
    .To = "To",
    .ToHint =
        "Click a card with the right mousebutton.\rThe locations where the card can go to will\rbe "
        "marked",
    .OpenHint = "Start another game",
    .ExitHint = "Exit Velmora",
    .NextHint = "A move forward",
    .PreviousHint = "A move backward",
    .RestartHint = "Restart this game",
    .SaveHint = "Save this game",
    .SettingsHint = "Modify the settings",
    .HelpHint = "Help screen",
    .FaceTexts = EnglishFaceTexts,
    .UndoMove = "&Undo move",
    .RedoMove = "Re&do move",
    .Hint = "&Hint",
    .CanWin = "&Can it still be won?",
    .FullScreen = "&Full screen",
    .NoWin = "This game can no longer be won.\rYou can reach at most %1 points in all.",
    .NoWinAtLeast =
        "This game can no longer be won.\rYou can reach at least %1 points in all (the search "
        "had no time to work out the most).",
    .NoHint = "No hint found: the search could not decide in the time it has.",
    .CanWinYes = "Yes, this game can still be won.",
    .NotDecided = "Not decided: the search could not decide in the time it has.",
    .Searched = "Searched: %1 tables in %2 seconds.",
    .SearchOn = "Press W again to search on for %1 seconds.",
    .SearchWithW = "Press W to search for %1 seconds whether this game can still be won.",
    .DigitGroup = ",",
    .WonAlready = "This game has been won already.",
    .AcesHint = "Hint: click first %1 (column %2, row %3),\rthen %4 (column %5, row %6).",
    .AceHint = "Hint: click %1 (column %2, row %3).",
    .NoWinYet = "No win found in that time: this move leads to %1 points.",
    .LostHint = "The marked move leads to those points.",
    .HintSearching = "Searching for a hint…",
    .CanWinSearching = "Searching for a win…",
    .CardOf = "%1 of %2",
    .EmptyPlace = "empty place",
    .PlaceAt = "column %1, row %2",
    .AcePlaceAt = "ace column, row %1",
    .InPlace = "in place",
    .Free = "free",
    .Blocked = "blocked",
    .PointsName = "%1 points",
    // Alt+T and Alt+S are "This game" and "Settings" already.
    .Statistics = "St&atistics",
    .RankNames = {"Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
                  "Jack", "Queen", "King"},
    .SuitNames = {"diamonds", "hearts", "clubs", "spades"},
    .ContinuePosition = "Con&tinue the last position",
    .CopyPosition = "Cop&y position",
    .PastePosition = "P&aste position",
    .NotAPosition = "This is not a Velmora position; the game on the table stays as it was.\r%1",
    .TooManyMoves =
        "This position has more than %1 moves; a position holds at most %1.\rThe game on the "
        "table stays as it was.",
    .TooLongToKeep =
        "This game now has more than %1 moves, more than a position can hold: it will not be kept "
        "at closing to be continued, and it cannot be copied as a position.",
    .NoClipboard =
        "The clipboard gave nothing: it is empty, or the program that filled it did not answer."
        "\rThe game on the table stays as it was.",
    .NoClipboardText = "The clipboard holds no text.\rThe game on the table stays as it was.",
    .Pasted =
        "The position is pasted. A game started from a pasted position counts in no statistics "
        "and records no best score, whatever is played after it.",
    .PasteOver =
        "The game on the table is still in progress. Replace it with the pasted position and end "
        "this game?\rThis cannot be undone.",
    .Opened =
        "The position is opened. A game started from an opened position counts in no statistics "
        "and records no best score, whatever is played after it.",
    .OpenOver =
        "The game on the table is still in progress. Replace it with the position from the file "
        "and end this game?\rThis cannot be undone.",
    .ShowWay = "Sho&w the way",
    .ShowingWay = "Showing the way (not counted)",
    .OpenPosition = "Open &position...",
    .SaveTitle = "Save game",
    .OpenTitle = "Open position",
    .PositionFiles = "Velmora positions (*.vlm)",
    .AllFiles = "All files (*)",
    .CannotReadFile = "The file %1 cannot be read; the game on the table stays as it was.\r%2",
};

QString T(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

extern const char* const VelmoraAuthor = "Het Velmora-team";
extern const char* const VelmoraMail = "velmora@example.org";
extern const char* const VelmoraWeb = "https://velmora.example.org";

// The author, the mail address and the web address, a line each, in both help texts.
QString AuthorLines() {
    return T(VelmoraAuthor) + QStringLiteral("\n") + T(VelmoraMail) + QStringLiteral("\n") +
           T(VelmoraWeb) + QStringLiteral("\n");
}

QString DutchHelpText() {
    return QStringLiteral(
               "Velmora\n\n"
               "Velmora wordt gespeeld met 104 kaarten: twee keer Aas tot en met Heer van "
               "ruiten, harten, klaveren en schoppen.\n\n"
               "Alle kaarten worden open neergelegd in 8 rijen van 13 kaarten. De 8 azen worden "
               "eruit genomen en voor de eerste kolom gelegd, rood en zwart om en om: klik eerst "
               "een aas en daarna een aas van de andere kleur.\n\n"
               "Daarna mag een kaart naar een lege plaats worden verplaatst. Er zijn altijd 8 "
               "lege plaatsen. Op een lege plaats past alleen de kaart die in dezelfde kleur "
               "volgt op de kaart links van die plaats: rechts van een harten drie komt de "
               "harten vier. In de eerste kolom komt de twee van de kleur van de aas van die "
               "rij. Rechts van een Heer kan niets meer worden gelegd.\n\n"
               "Verplaats een kaart door eerst de kaart en dan de lege plaats aan te klikken "
               "(of andersom) met de linker muistoets.\n\n"
               "Het doel is 8 rijen van Aas tot en met Heer.\n\n"
               "Hulpmiddelen bij Velmora.\n\n"
               "De panelen OK, Gevaar, Naar en Van onder de kaarten werken met de rechter "
               "muistoets.\n\n"
               "OK: markeert een kaart groen als voordelig gelegen. Tip: markeer de Vrouwen in "
               "de voorlaatste kolom (en de Boeren in de kolom daarvoor), want een Heer die "
               "rechts daarvan komt te liggen sluit zijn rij af zonder een plaats te verliezen."
               "\n\n"
               "Gevaar: markeert een kaart roze als gevaarlijk. Tip: markeer in de rij van de "
               "harten aas een harten drie die ligt waar de harten twee moet komen.\n\n"
               "Naar: markeert blauw de plaatsen waar de aangeklikte kaart kan worden gelegd."
               "\n\n"
               "Van: markeert blauw de kaarten die op de aangeklikte plaats kunnen worden "
               "gelegd.\n\n") +
           AuthorLines() +
           QStringLiteral(
               "\nToetsen: Ctrl+Z maakt een zet ongedaan, Ctrl+Shift+Z of Ctrl+Y doet hem "
               "opnieuw, zoals de twee blauwe pijlknoppen onder de kaarten. H geeft een tip: de "
               "kaart en de plaats waar hij heen moet worden "
               "gemarkeerd, en een klik op die plaats doet de zet. Is het spel niet meer te "
               "winnen, dan markeert de tip de eerste zet op weg naar de meeste punten die u nog "
               "kunt halen; vindt het zoeken in zijn tijd geen winst, dan de zet naar de meeste "
               "punten die het vond. W zegt of het spel nog te "
               "winnen is. De pijltjestoetsen verplaatsen het kader over de kaarten; Spatie en "
               "Enter werken daar als een klik met de linker muistoets, Esc heft de keuze op. "
               "F1 opent deze helptekst, Esc sluit hem (zoals Terug). Ctrl+C zet de stand op het "
               "klembord (zoals "
               "velmora-solve --from - hem leest), Ctrl+V speelt verder vanaf een stand op het "
               "klembord. Bewaren (menu Bestand) schrijft het spel naar een bestand, Ctrl+O "
               "(Stand openen...) speelt verder vanaf een bewaard spel. Het venster kan groter "
               "worden gemaakt of gemaximaliseerd; "
               "de tafel groeit mee. F11 zet het venster op het volledige scherm en weer "
               "terug; Esc zet het ook terug (na het opheffen van een keuze).\n"
               "\nSlepen: een kaart kan ook met de linker muistoets naar een lege plaats worden "
               "gesleept (of een lege plaats naar een kaart); dat doet dezelfde zet als de twee "
               "klikken. Wie elders loslaat of tijdens het slepen Esc drukt, houdt de tafel zoals "
               "hij was. Azen worden aangeklikt, niet gesleept. Tijdens het slepen doen de "
               "andere toetsen niets.\n"
               "\nVoorspelen: D (\"Speel het voor\" in \"Dit spel\") speelt de tips een voor een "
               "uit tot het spel gewonnen is; een klik of een toets stopt het. Een voorgespeeld "
               "spel telt niet mee in de statistieken en de scores.\n"
               "\nKaarten: bij Instellingen kiest u onder Kaarten de tekst of de plaatjes van een "
               "kaartspel van het systeem, en of de kaarten bewegen.\n");
}

QString EnglishHelpText() {
    return QStringLiteral(
               "Velmora\n\n"
               "Velmora is played with 104 cards: Ace to King of diamonds, hearts, clubs and "
               "spades, each present twice.\n\n"
               "All cards are laid face up in 8 rows of 13. The 8 aces are taken out and laid "
               "in front of the first column, red and black alternating: click an ace first, "
               "then an ace of the other colour.\n\n"
               "Then a card may be moved to an empty place; there are always 8 of them. Only "
               "the card that follows, in the same suit, the card to the left of that place "
               "fits there: right of a Three of hearts comes the Four of hearts. In the first "
               "column comes the Two of the suit of the row's ace. Nothing can be laid right of "
               "a King.\n\n"
               "Move a card by clicking the card and then the empty place (or the other way "
               "round) with the left mouse button.\n\n"
               "The aim is 8 rows of Ace to King.\n\n"
               "Tools for Velmora.\n\n"
               "The panels OK, Warning, To and From below the cards work with the right mouse "
               "button.\n\n"
               "OK: marks a card green as favourably placed. Tip: mark the Queens in the "
               "second-to-last column (and the Jacks in the column before it), because a King "
               "laid right of them ends its row without losing a place.\n\n"
               "Warning: marks a card pink as dangerous. Tip: in the row of the hearts ace, "
               "mark a Three of hearts lying where the Two of hearts must come.\n\n"
               "To: marks blue the places where the clicked card can be laid.\n\n"
               "From: marks blue the cards that can be laid on the clicked place.\n\n") +
           AuthorLines() +
           QStringLiteral(
               "\nKeys: Ctrl+Z undoes a move, Ctrl+Shift+Z or Ctrl+Y makes it again, as the two "
               "blue arrow buttons below the cards do. H gives a hint: the card and the place it "
               "should go to are marked, and a click on that "
               "place makes the move. When the game can no longer be won, the hint marks the "
               "first move on the way to the most points still within reach; when the search "
               "finds no win in its time, the move to the most points it found. W tells "
               "whether the game can still be won. The arrow "
               "keys move the frame over the cards; Space and Enter act there as a click with "
               "the left mouse button, Esc clears the selection. F1 opens this help text, Esc "
               "closes it (as Return does). "
               "Ctrl+C puts the position on the clipboard (as velmora-solve --from - reads it), "
               "Ctrl+V plays on from a position on the clipboard. Save (File menu) writes the "
               "game to a file, Ctrl+O (Open position...) plays on from a saved game. The "
               "window can be made larger or maximised; the table grows with it. F11 shows the "
               "window full screen and back; Esc brings it back too (after clearing a "
               "selection).\n"
               "\nDragging: a card can also be dragged with the left mouse button to an empty "
               "place (or an empty place to a card); that makes the same move as the two "
               "clicks. Let go anywhere else, or press Esc while dragging, and the table stays "
               "as it was. Aces are clicked, not dragged. While dragging, the other keys do "
               "nothing.\n"
               "\nShowing the way: D (\"Show the way\" in \"This game\") plays the hints one by "
               "one until the game is won; a click or a key stops it. A game shown counts in no "
               "statistics and no score.\n"
               "\nCards: in Settings, Cards chooses the texts or the pictures of one of the "
               "system's decks, and whether the cards move.\n");
}

namespace {

void ApplyWindowTexts(TFormVelmora& f, const TWindowTexts& t, bool dutch) {
    f.ButtonCloseHelp->setText(T(t.CloseHelp));
    SetHint(f.ButtonCloseHelp, T(t.CloseHelpHint));
    f.LabelFixedPoints->SetCaption(T(t.Points));
    f.LabelFixedMoves->SetCaption(T(t.Moves));
    f.LabelFixedGame->SetCaption(T(t.Game));
    f.LabelFixedName->SetCaption(T(t.Name));
    f.LabelFixedScore->SetCaption(T(t.Score));
    f.MemoNl->setVisible(dutch);
    f.MemoEng->setVisible(!dutch);
    f.MenuItemFile->setTitle(T(t.File));
    f.MenuItemF_Save->setText(T(t.Save));
    f.MenuItemF_Open->setText(T(t.Open));
    f.MenuItemF_Exit->setText(T(t.Exit));
    f.MenuItemMarkering->setTitle(T(t.Markering));
    f.MenuItemM_MarkOK->setText(T(t.MarkOK));
    f.MenuItemM_MarkWarning->setText(T(t.MarkWarning));
    f.MenuItemThisGame->setTitle(T(t.ThisGame));
    f.MenuItemT_Next->setText(T(t.Next));
    f.MenuItemT_Previous->setText(T(t.Previous));
    f.MenuItemT_Restart->setText(T(t.Restart));
    f.MenuItemSettings->setText(T(t.Settings));
    f.MenuItemM_ShowFrom->setText(T(t.ShowFrom));
    f.MenuItemM_ShowTo->setText(T(t.ShowTo));
    f.MenuItemHelp->setTitle(T(t.Help));
    f.MenuItemH_Help->setText(T(t.HelpHelp));
    f.MenuItemStatistics->setText(T(t.Statistics));
    SetHint(f.PanelOK, T(t.OKHint));
    SetHint(f.PanelWarning, T(t.WarningHint));
    f.PanelWarning->SetCaption(T(t.Warning));
    f.PanelFrom->SetCaption(T(t.From));
    SetHint(f.PanelFrom, T(t.FromHint));
    f.PanelTo->SetCaption(T(t.To));
    SetHint(f.PanelTo, T(t.ToHint));
    SetHint(f.SpeedButtonOpen, T(t.OpenHint));
    SetHint(f.SpeedButtonExit, T(t.ExitHint));
    SetHint(f.SpeedButtonNext, T(t.NextHint));
    SetHint(f.SpeedButtonPrevious, T(t.PreviousHint));
    SetHint(f.SpeedButtonRestart, T(t.RestartHint));
    SetHint(f.SpeedButtonSave, T(t.SaveHint));
    SetHint(f.SpeedButtonSettings, T(t.SettingsHint));
    SetHint(f.SpeedButtonHelp, T(t.HelpHint));
    for (int i = 0; i < 3; ++i) RankTexts[9 + i] = T(t.FaceTexts[i]);
    TAidTexts& a = f.AidTexts;
    a.UndoMove = T(t.UndoMove);
    a.RedoMove = T(t.RedoMove);
    a.Hint = T(t.Hint);
    a.CanWin = T(t.CanWin);
    a.FullScreen = T(t.FullScreen);
    a.NoWin = T(t.NoWin);
    a.NoWinAtLeast = T(t.NoWinAtLeast);
    a.NoHint = T(t.NoHint);
    a.CanWinYes = T(t.CanWinYes);
    a.NotDecided = T(t.NotDecided);
    a.Searched = T(t.Searched);
    a.SearchOn = T(t.SearchOn);
    a.SearchWithW = T(t.SearchWithW);
    a.DigitGroup = T(t.DigitGroup);
    a.WonAlready = T(t.WonAlready);
    a.AcesHint = T(t.AcesHint);
    a.AceHint = T(t.AceHint);
    a.NoWinYet = T(t.NoWinYet);
    a.LostHint = T(t.LostHint);
    a.HintSearching = T(t.HintSearching);
    a.CanWinSearching = T(t.CanWinSearching);
    a.CardOf = T(t.CardOf);
    a.EmptyPlace = T(t.EmptyPlace);
    a.PlaceAt = T(t.PlaceAt);
    a.AcePlaceAt = T(t.AcePlaceAt);
    a.InPlace = T(t.InPlace);
    a.Free = T(t.Free);
    a.Blocked = T(t.Blocked);
    a.PointsName = T(t.PointsName);
    a.ContinuePosition = T(t.ContinuePosition);
    a.CopyPosition = T(t.CopyPosition);
    a.PastePosition = T(t.PastePosition);
    a.NotAPosition = T(t.NotAPosition);
    a.TooManyMoves = T(t.TooManyMoves);
    a.TooLongToKeep = T(t.TooLongToKeep);
    a.NoClipboard = T(t.NoClipboard);
    a.NoClipboardText = T(t.NoClipboardText);
    a.Pasted = T(t.Pasted);
    a.PasteOver = T(t.PasteOver);
    a.Opened = T(t.Opened);
    a.OpenOver = T(t.OpenOver);
    a.ShowWay = T(t.ShowWay);
    a.ShowingWay = T(t.ShowingWay);
    a.OpenPosition = T(t.OpenPosition);
    a.SaveTitle = T(t.SaveTitle);
    a.OpenTitle = T(t.OpenTitle);
    a.PositionFiles = T(t.PositionFiles);
    a.AllFiles = T(t.AllFiles);
    a.CannotReadFile = T(t.CannotReadFile);
    a.RankNames.clear();
    for (const char* name : t.RankNames) a.RankNames.append(T(name));
    a.SuitNames.clear();
    for (const char* name : t.SuitNames) a.SuitNames.append(T(name));
    f.ApplyAidTexts();
    f.ApplyShowWayTexts();
    f.ApplyFileTexts();
}

}  // namespace

void TFormVelmora::SetDutchTexts() {
    ApplyWindowTexts(*this, Dutch, true);
    UseToolkitTexts(true);
}
void TFormVelmora::SetEnglishTexts() {
    ApplyWindowTexts(*this, English, false);
    UseToolkitTexts(false);
}

void TFormVelmora::SwitchLanguage() {
    // Dialogs first, the window next, then the letters of every card on the table.
    SwitchDialogLanguages();
    if (OptionDutch) {
        SetDutchTexts();
    } else {
        SetEnglishTexts();
    }
    Table.PaintRankTexts(Game.Board);
}

}  // namespace velmora
