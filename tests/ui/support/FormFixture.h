// A main window started on the offscreen platform with its own settings folder, a message
// sink in place of the boxes, and real mouse presses on the card panels and labels.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "engine/Deal.h"
#include "engine/Rules.h"
#include "profile/SettingsFile.h"
#include "shell/Globals.h"
#include "shell/Messages.h"
#include "shell/VelmoraU.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

// The one main of the widget tests is VELMORA_TEST_MAIN (support/TestMain.h); this older
// name stands for it.
#define VELMORA_FORM_TEST_MAIN(TestClass) VELMORA_TEST_MAIN(TestClass)

namespace velmora::test {

// Paints a table that a test put into the window's game (the ace column, every card and
// empty place, row by row from the left as colours pass on to the right) and scores it.
inline void PaintAndScore(TFormVelmora& f) {
    const TGame& g = f.Game;
    for (int r = 0; r < RowCount; ++r) {
        f.PaintAce(r, g.AceSuits[r]);
        for (int c = 0; c < ColCount; ++c) {
            const TPlace p = TPlace::At(c, r);
            if (g.Cell(p).IsEmpty()) {
                f.MakeGap(p);
            } else {
                f.PaintCell(p, g.Cell(p));
            }
        }
    }
    f.UpdateScore();
}

// The table that waits for its last move: every row Two to King of its suit, except that
// row 0's King lies in column 12 with the empty place left of it.
inline void LoadAlmostSolved(TFormVelmora& f, int gameNumber) {
    const int suits[8] = {0, 2, 1, 3, 0, 2, 1, 3};
    TGame& g = f.Game;
    for (int r = 0; r < RowCount; ++r) {
        for (int c = 0; c < 12; ++c)
            g.Board[c][r] =
                TCell{static_cast<std::int8_t>(c), static_cast<std::int8_t>(suits[r]), 1};
        g.Board[12][r] = EmptyCell(StateDealt);
        g.Gaps[r] = TPlace::At(12, r);
    }
    g.Board[12][0] = g.Board[11][0];
    g.Board[11][0] = EmptyCell(StateDealt);
    g.Gaps[0] = TPlace::At(11, 0);
    ClearCardIndex(g);
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c)
            if (!g.Board[c][r].IsEmpty()) IndexCard(g, TPlace::At(c, r));
    for (int r = 0; r < RowCount; ++r) g.AceSuits[r] = suits[r];
    f.Record.Game = gameNumber;
    f.LabelGame->SetCaption(QString::number(gameNumber));
    PaintAndScore(f);
}

enum class TTarget { Panel, SuitLabel, RankLabel };

class TFormFixture {
public:
    TFormFixture() {
        ResetGlobals();
        SetMessageSink([this](TMessageKind kind, const QString& text) {
            (kind == TMessageKind::Error ? Errors : Messages).append(text);
        });
    }
    ~TFormFixture() {
        Form.reset();
        SetMessageSink({});
    }

    QString IniPath() const { return QString::fromStdString(SettingsFilePath()); }

    void WriteIni(const QByteArray& text) { QVERIFY(Config.WriteSettings(text)); }
    QByteArray ReadIni() const { return Config.ReadSettings(); }

    TFormVelmora& Start(const QString& player = QStringLiteral("Anna")) {
        PlayerName = player;
        Form = std::make_unique<TFormVelmora>();
        return *Form;
    }

    // Runs the action on the next modal dialog once its loop runs, then closes the dialog if
    // the action left it open, so a failing test never hangs.
    static void OnNextModal(std::function<void(QWidget*)> action) {
        QTimer::singleShot(0, [action = std::move(action)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            action(modal);
            if (QApplication::activeModalWidget() == modal) modal->close();
        });
    }

    QWidget* Widget(int col, int row, TTarget target) {
        switch (target) {
            case TTarget::SuitLabel:
                return Form->CardSuitLabels[col][row];
            case TTarget::RankLabel:
                return Form->CardRankLabels[col][row];
            case TTarget::Panel:
                break;
        }
        return Form->CardPanels[col][row];
    }

    void Press(int col, int row, Qt::MouseButton button, TTarget target = TTarget::Panel) {
        QWidget* w = Widget(col, row, target);
        // The panel's corner lies outside both labels, so the panel itself takes it.
        const QPoint at = target == TTarget::Panel ? QPoint(w->width() - 2, 2) : QPoint(5, 5);
        QTest::mousePress(w, button, Qt::NoModifier, at);
        QTest::mouseRelease(w, button, Qt::NoModifier, at);
    }
    void Left(TPlace p, TTarget target = TTarget::Panel) {
        Press(p.Col, p.Row, Qt::LeftButton, target);
    }
    void Right(TPlace p, TTarget target = TTarget::Panel) {
        Press(p.Col, p.Row, Qt::RightButton, target);
    }

    TColor ColorAt(TPlace p) const { return Form->CardPanels[p.Col][p.Row]->Color(); }
    TCell CellAt(TPlace p) const { return Form->Game.Cell(p); }

    // Clicks copy 0 of the Ace of the suit, as a player choosing that ace would.
    void ClickAce(int suit) { Left(Form->Game.CardPlaces[AceRank][suit][0]); }
    void ChooseAces(int first, int second) {
        ClickAce(first);
        ClickAce(second);
    }

    // The first place, row by row, that satisfies the test.
    template <typename F>
    std::optional<TPlace> Find(F&& test) const {
        for (int row = 0; row < RowCount; ++row)
            for (int col = 0; col < ColCount; ++col) {
                const TPlace p = TPlace::At(col, row);
                if (test(p, Form->Game.Cell(p))) return p;
            }
        return std::nullopt;
    }

    // The settings folder of the fixture's life (XDG_CONFIG_HOME).
    TTempConfig Config;
    QStringList Messages;
    QStringList Errors;
    std::unique_ptr<TFormVelmora> Form;
};

}  // namespace velmora::test
