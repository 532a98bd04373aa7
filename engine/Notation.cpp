// Card, place, move and table texts.
#include "engine/Notation.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "engine/Deal.h"

namespace velmora {

namespace {

constexpr std::string_view RankLetters = "A23456789TJQK";  // index Rank + 1
constexpr std::string_view SuitLetters = "DHCS";
constexpr std::string_view EmptyText = "--";

std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A whole number of one or two decimal digits.
std::optional<int> SmallNumber(std::string_view text) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

char SuitLetter(int suit) {
    return suit >= 0 && suit < 4 ? SuitLetters[static_cast<std::size_t>(suit)] : '-';
}

std::optional<int> SuitOfLetter(char letter) {
    const std::size_t i = SuitLetters.find(letter);
    if (i == std::string_view::npos) return std::nullopt;
    return static_cast<int>(i);
}

std::string CardText(TCell card) {
    if (card.IsEmpty() || card.Suit > 3 || card.Rank < AceRank || card.Rank > KingRank)
        return std::string(EmptyText);
    return {RankLetters[static_cast<std::size_t>(card.Rank + 1)], SuitLetter(card.Suit)};
}

std::optional<TCell> CardOfText(std::string_view text) {
    if (text == EmptyText) return EmptyCell(StateDealt);
    if (text.size() != 2) return std::nullopt;
    const std::size_t rank = RankLetters.find(text[0]);
    const std::optional<int> suit = SuitOfLetter(text[1]);
    if (rank == std::string_view::npos || !suit) return std::nullopt;
    return TCell{static_cast<std::int8_t>(static_cast<int>(rank) - 1),
                 static_cast<std::int8_t>(*suit), StateDealt};
}

std::string PlaceText(TPlace place) {
    return std::to_string(place.Col) + "," + std::to_string(place.Row);
}

std::optional<TPlace> PlaceOfText(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<int> col = SmallNumber(text.substr(0, comma));
    const std::optional<int> row = SmallNumber(text.substr(comma + 1));
    if (!col || !row || *col >= ColCount || *row >= RowCount) return std::nullopt;
    return TPlace::At(*col, *row);
}

std::string MoveText(TCell card, TMove move) {
    return CardText(card) + " " + PlaceText(move.From) + " -> " + PlaceText(move.To);
}

std::optional<TCardMove> MoveOfText(std::string_view text) {
    const std::vector<std::string> w = Words(text);
    if (w.size() != 4 || w[2] != "->") return std::nullopt;
    const std::optional<TCell> card = CardOfText(w[0]);
    const std::optional<TPlace> from = PlaceOfText(w[1]);
    const std::optional<TPlace> to = PlaceOfText(w[3]);
    if (!card || card->IsEmpty() || !from || !to) return std::nullopt;
    return TCardMove{*card, TMove{*from, *to}};
}

std::string AceText(int suit, TPlace place) {
    return CardText(TCell{AceRank, static_cast<std::int8_t>(suit), 0}) + " " + PlaceText(place);
}

std::string MoveLines(const std::vector<TCell>& cards, const std::vector<TMove>& moves,
                      std::size_t firstNumber, const std::string& indent) {
    std::string out;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (i % 4 == 0) {
            if (i > 0) out += "\n";
            char number[32];
            std::snprintf(number, sizeof number, "%4zu ", firstNumber + i);
            out += indent + number;
        }
        std::string move = MoveText(i < cards.size() ? cards[i] : TCell{-1, NoSuit, 0}, moves[i]);
        if (i % 4 != 3 && i + 1 < moves.size()) move.resize(17, ' ');
        out += " " + move;
    }
    if (!moves.empty()) out += "\n";
    return out;
}

std::string RowText(const TGame& game, int row) {
    std::string text;
    for (int col = 0; col < ColCount; ++col)
        text += (col > 0 ? " " : "") + CardText(game.Board[col][row]);
    return text;
}

std::string BoardRowsText(const TBoard& board, const std::string& indent) {
    std::string out;
    for (int row = 0; row < RowCount; ++row) {
        out += indent;
        for (int col = 0; col < ColCount; ++col)
            out += (col > 0 ? " " : "") + CardText(board[col][row]);
        out += "\n";
    }
    return out;
}

std::string TableText(const TGame& game) {
    std::string out = "     ";
    for (int col = 0; col < ColCount; ++col) {
        char head[8];
        std::snprintf(head, sizeof head, "%3d", col);
        out += head;
    }
    out += "\n";
    for (int row = 0; row < RowCount; ++row) {
        char head[8];
        std::snprintf(head, sizeof head, "%4d  ", row);
        out += head + RowText(game, row) + "\n";
    }
    return out;
}

TGame TableOfRows(const std::vector<std::string>& rows, std::string_view aceSuits,
                  const std::vector<TPlace>& gaps) {
    if (rows.size() > RowCount) throw std::invalid_argument("a table has at most eight rows");
    if (aceSuits.size() != RowCount)
        throw std::invalid_argument("eight row suits are needed: '" + std::string(aceSuits) + "'");
    TGame game;
    std::vector<TPlace> empties;
    for (int row = 0; row < RowCount; ++row) {
        std::vector<std::string> cells;
        if (row < static_cast<int>(rows.size())) {
            cells = Words(rows[static_cast<std::size_t>(row)]);
            if (cells.size() != ColCount)
                throw std::invalid_argument("row " + std::to_string(row) +
                                            " does not hold thirteen places");
        }
        cells.resize(ColCount, std::string(EmptyText));
        for (int col = 0; col < ColCount; ++col) {
            const std::optional<TCell> cell = CardOfText(cells[static_cast<std::size_t>(col)]);
            if (!cell)
                throw std::invalid_argument("not a card: '" + cells[static_cast<std::size_t>(col)] +
                                            "'");
            game.Board[col][row] = *cell;
            if (cell->IsEmpty()) empties.push_back(TPlace::At(col, row));
        }
    }
    ClearCardIndex(game);
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col)
            if (!game.Board[col][row].IsEmpty()) IndexCard(game, TPlace::At(col, row));
    for (int row = 0; row < RowCount; ++row) {
        const char letter = aceSuits[static_cast<std::size_t>(row)];
        const std::optional<int> suit = SuitOfLetter(letter);
        if (!suit && letter != '-')
            throw std::invalid_argument(std::string("not a suit letter: '") + letter + "'");
        game.AceSuits[row] = suit ? *suit : -1;
    }
    const std::vector<TPlace>& chosen = gaps.empty() ? empties : gaps;
    for (int i = 0; i < 8 && i < static_cast<int>(chosen.size()); ++i)
        game.Gaps[i] = chosen[static_cast<std::size_t>(i)];
    return game;
}

}  // namespace velmora
