// The test helpers.
#include "Support.h"

#include <algorithm>
#include <deque>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

#include "engine/Deal.h"
#include "engine/Rules.h"

namespace velmora::test {

namespace {

TCell CellOfText(const std::string& text) {
    if (text == "--") return TCell{-1, NoSuit, StateDealt};
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "DHCS";
    if (text.size() != 2 || ranks.find(text[0]) == std::string::npos ||
        suits.find(text[1]) == std::string::npos)
        throw std::invalid_argument("not a card: " + text);
    return TCell{static_cast<std::int8_t>(static_cast<int>(ranks.find(text[0])) - 1),
                 static_cast<std::int8_t>(suits.find(text[1])), StateDealt};
}

// Index and Gaps for a table whose board and row suits are set.
void Complete(TGame& game, const int (&suits)[RowCount]) {
    ClearCardIndex(game);
    int gaps = 0;
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col) {
            const TPlace p = TPlace::At(col, row);
            if (game.Cell(p).IsEmpty()) {
                if (gaps == 8) throw std::invalid_argument("more than eight empty places");
                game.Gaps[gaps++] = p;
            } else {
                IndexCard(game, p);
            }
        }
    if (gaps != 8) throw std::invalid_argument("fewer than eight empty places");
    for (int row = 0; row < RowCount; ++row) game.AceSuits[row] = suits[row];
}

std::string TextOf(const TGame& game) {
    std::string s(CardCount, ' ');
    for (int col = 0; col < ColCount; ++col)
        for (int row = 0; row < RowCount; ++row) {
            const TCell& cell = game.Board[col][row];
            s[static_cast<std::size_t>(row * ColCount + col)] =
                static_cast<char>(cell.IsEmpty() ? 0 : 1 + cell.Suit * 13 + cell.Rank + 1);
        }
    return s;
}

}  // namespace

void RowSuits(int first, int second, int (&suits)[RowCount]) {
    const int order[4] = {first, second, PartnerSuit(first), PartnerSuit(second)};
    for (int row = 0; row < RowCount; ++row) suits[row] = order[row % 4];
}

TGame TableFromRows(const std::vector<std::string>& rows, const int (&suits)[RowCount]) {
    if (rows.size() != RowCount) throw std::invalid_argument("a table has eight rows");
    TGame game;
    for (int row = 0; row < RowCount; ++row) {
        std::istringstream in(rows[static_cast<std::size_t>(row)]);
        std::string card;
        int col = 0;
        while (in >> card) {
            if (col == ColCount) throw std::invalid_argument("a row has thirteen places");
            game.Board[col++][row] = CellOfText(card);
        }
        if (col != ColCount) throw std::invalid_argument("a row has thirteen places");
    }
    Complete(game, suits);
    return game;
}

TGame ScrambledTable(std::uint32_t seed, int minKeep) {
    std::mt19937 rng(seed);
    const int first = static_cast<int>(rng() % 4);
    const int second = (IsRedSuit(first) ? 2 : 0) + static_cast<int>(rng() % 2);
    int suits[RowCount];
    RowSuits(first, second, suits);
    TGame game;
    std::vector<TPlace> places;
    std::vector<TCell> cards;
    for (int row = 0; row < RowCount; ++row) {
        const int keep = minKeep + static_cast<int>(rng() % static_cast<unsigned>(13 - minKeep));
        for (int col = 0; col < ColCount; ++col) {
            const TCell solved = col < 12 ? TCell{static_cast<std::int8_t>(col),
                                                  static_cast<std::int8_t>(suits[row]), StateDealt}
                                          : TCell{-1, NoSuit, StateDealt};
            if (col < keep) {
                game.Board[col][row] = solved;
            } else {
                places.push_back(TPlace::At(col, row));
                cards.push_back(solved);
            }
        }
    }
    std::shuffle(cards.begin(), cards.end(), rng);
    for (std::size_t i = 0; i < places.size(); ++i) game.Cell(places[i]) = cards[i];
    Complete(game, suits);
    return game;
}

TExhaustive ExhaustiveSearch(const TGame& start, std::uint64_t maxStates, bool runMovesOnly) {
    TExhaustive result;
    std::unordered_set<std::string> seen{TextOf(start)};
    std::deque<TGame> queue{start};
    while (!queue.empty()) {
        const TGame game = queue.front();
        queue.pop_front();
        ++result.States;
        result.Best = std::max(result.Best, Points(game));
        if (result.States > maxStates) return result;
        std::vector<std::pair<TPlace, int>> moves;
        std::vector<bool> intoRun;
        ForEachLegalMove(game, [&](TPlace from, int target) {
            moves.emplace_back(from, target);
            const TPlace gap = game.Gaps[target];
            intoRun.push_back(InPlaceRun(game, gap.Row) == gap.Col);
        });
        const bool anyIntoRun = std::find(intoRun.begin(), intoRun.end(), true) != intoRun.end();
        for (std::size_t m = 0; m < moves.size(); ++m) {
            if (runMovesOnly && anyIntoRun && !intoRun[m]) continue;
            TGame next = game;
            MoveCardInModel(next, moves[m].first, moves[m].second);
            if (seen.insert(TextOf(next)).second) queue.push_back(next);
        }
    }
    result.Complete = true;
    return result;
}

}  // namespace velmora::test
