// Deals, the ace column and the replay of moves, all through the engine.
#include "solver/Position.h"

#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/Deal.h"
#include "engine/Notation.h"
#include "engine/Rules.h"
#include "engine/TableKey.h"

namespace velmora {

TAceChoice AceChoiceOf(int index) {
    if (index < 0 || index >= AceChoiceCount) throw ERangeError();
    const int first = index / 2;
    const int otherColour = IsRedSuit(first) ? 2 : 0;
    return TAceChoice{first, otherColour + index % 2};
}

TGame DealNumberedGame(std::int32_t n) {
    if (n < 1) throw ERangeError();
    TGame game;
    std::mt19937 unused;  // a numbered deal draws no random numbers
    DealBoard(game, n, unused);
    IndexBoard(game);
    return game;
}

TGame WithAces(const TGame& dealt, TAceChoice choice) {
    if (choice.First < 0 || choice.First > 3 || choice.Second < 0 || choice.Second > 3 ||
        IsRedSuit(choice.First) == IsRedSuit(choice.Second))
        throw std::invalid_argument("the second ace must be of the other colour");
    TGame game = dealt;
    PlaceAces(game, 0, choice.First);
    PlaceAces(game, 1, choice.Second);
    return game;
}

TPlace AcePlace(const TGame& dealt, int suit) {
    return dealt.CardPlaces[AceRank][suit][0];
}

std::vector<TOpenChoice> OpenAceChoices(const TGame& table) {
    std::vector<TOpenChoice> open;
    const TPhase phase = PhaseOf(table);
    for (int c = 0; c < AceChoiceCount; ++c) {
        const TAceChoice choice = AceChoiceOf(c);
        TOpenChoice o{c, table, {}};
        if (phase == TPhase::FirstAce) {
            o.Aces = {AcePlace(table, choice.First), AcePlace(table, choice.Second)};
            o.Start = WithAces(table, choice);
        } else if (table.AceSuits[0] != choice.First) {
            continue;
        } else if (phase == TPhase::SecondAce) {
            o.Aces = {AcePlace(table, choice.Second)};
            PlaceAces(o.Start, 1, choice.Second);
        } else if (table.AceSuits[1] != choice.Second) {
            continue;
        }
        open.push_back(std::move(o));
    }
    return open;
}

TPlayRecord RandomPosition(std::mt19937_64& rng, int moves) {
    // Drawn from the raw numbers, not through the library's distributions, whose results
    // may differ from one standard library to another.
    const auto below = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    for (;;) {
        TPlayRecord record;
        record.Game = static_cast<std::int32_t>(1 + below(100));
        const TAceChoice choice = AceChoiceOf(static_cast<int>(below(AceChoiceCount)));
        const TGame dealt = DealNumberedGame(record.Game);
        record.Aces = {{choice.First, AcePlace(dealt, choice.First)},
                       {choice.Second, AcePlace(dealt, choice.Second)}};
        TGame game = WithAces(dealt, choice);
        for (int i = 0; i < moves; ++i) {
            const std::vector<TMove> legal = LegalMoves(game);
            if (legal.empty()) break;
            const TMove m = legal[below(legal.size())];
            record.Moves.push_back(m);
            record.Cards.push_back(game.Cell(m.From));
            MoveCardInModel(game, m.From, GapIndex(game, m.To));
        }
        if (static_cast<int>(record.Moves.size()) == moves) return record;
    }
}

TReplay ReplayMoves(TGame game, const std::vector<TMove>& moves) {
    TReplay replay;
    replay.Error = CheckInvariants(game, true);
    if (!replay.Error.empty()) return replay;
    for (const TMove& m : moves) {
        const bool onTable = m.From.Col >= 0 && m.From.Col < ColCount && m.From.Row >= 0 &&
                             m.From.Row < RowCount && m.To.Col >= 0 && m.To.Col < ColCount &&
                             m.To.Row >= 0 && m.To.Row < RowCount;
        const int gapIdx = onTable ? FindTarget(game, m.From, m.To) : -1;
        if (gapIdx < 0) {
            replay.Points = Points(game);
            replay.Error = "move " + std::to_string(replay.MovesDone + 1) + " (" +
                           PlaceText(m.From) + " -> " + PlaceText(m.To) + ") is not allowed";
            return replay;
        }
        replay.Cards.push_back(game.Cell(m.From));
        MoveCardInModel(game, m.From, gapIdx);
        ++replay.MovesDone;
    }
    replay.Points = Points(game);
    replay.Error = CheckInvariants(game, true);
    replay.Legal = replay.Error.empty();
    return replay;
}

namespace {

// True when the engine accepts every one of the moves in turn.
bool IsLegalPath(const TGame& start, const std::vector<TMove>& moves) {
    TGame game = start;
    for (const TMove& m : moves) {
        const int gapIdx = FindTarget(game, m.From, m.To);
        if (gapIdx < 0) return false;
        MoveCardInModel(game, m.From, gapIdx);
    }
    return true;
}

// Wherever a table of the path can be reached in one move from an earlier one (or is the
// same table again), the moves in between go. Returns whether the path got shorter.
bool CutShortcuts(const TGame& start, std::vector<TMove>& path) {
    // The last index at which each table of the path stands (the very table, no symmetry:
    // the shortened path must end on the same table).
    std::unordered_map<TKey, std::size_t, TKeyHash> last;
    TGame game = start;
    last[TableKey(game)] = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        MoveCardInModel(game, path[i].From, FindTarget(game, path[i].From, path[i].To));
        last[TableKey(game)] = i + 1;
    }
    bool shorter = false;
    std::vector<TMove> out;
    game = start;
    for (std::size_t i = 0; i < path.size();) {
        const std::size_t again = last[TableKey(game)];
        if (again > i) {
            shorter = true;
            i = again;
            continue;
        }
        // Of all moves from the table at i, the one that lands furthest along the path.
        std::size_t bestJ = i + 1;
        TMove bestMove = path[i];
        ForEachLegalMove(game, [&](TPlace from, int gapIdx) {
            TGame next = game;
            MoveCardInModel(next, from, gapIdx);
            const auto it = last.find(TableKey(next));
            if (it != last.end() && it->second > bestJ) {
                bestJ = it->second;
                bestMove = TMove{from, game.Gaps[gapIdx]};
            }
        });
        shorter = shorter || bestJ > i + 1;
        out.push_back(bestMove);
        MoveCardInModel(game, bestMove.From, FindTarget(game, bestMove.From, bestMove.To));
        i = bestJ;
    }
    path = std::move(out);
    return shorter;
}

}  // namespace

TKeySet PositionTables(const TPlayRecord& record) {
    TKeySet tables;
    if (record.Aces.size() < 2) return tables;
    TPlayRecord aces = record;
    aces.Moves.clear();
    aces.Cards.clear();
    const auto played = ReplayRecord(aces);
    if (const auto* error = std::get_if<std::string>(&played)) throw std::invalid_argument(*error);
    TGame game = std::get<TGame>(played);
    tables.insert(TableKey(game));
    for (const TMove& m : record.Moves) {
        const int gapIdx = FindTarget(game, m.From, m.To);
        if (gapIdx < 0) throw std::invalid_argument("a move of the position is refused");
        MoveCardInModel(game, m.From, gapIdx);
        tables.insert(TableKey(game));
    }
    return tables;
}

std::vector<TMove> ShortenMoves(const TGame& start, const std::vector<TMove>& moves) {
    if (!IsLegalPath(start, moves)) return moves;  // left for the replay to report
    std::vector<TMove> path = moves;
    while (CutShortcuts(start, path)) {
    }
    return path;
}

}  // namespace velmora
