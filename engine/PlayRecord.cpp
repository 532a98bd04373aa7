// Reading and writing the record of a game in play, and making its moves through the engine.
#include "engine/PlayRecord.h"

#include <array>
#include <random>
#include <sstream>
#include <stdexcept>

#include "engine/Deal.h"
#include "engine/Notation.h"
#include "engine/Quoted.h"
#include "engine/Rules.h"

namespace velmora {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A whole number of at most ten decimal digits, within 1..hi.
bool ReadNumber(const std::string& text, std::int64_t hi, std::int64_t& out) {
    if (text.empty() || text.size() > 10) return false;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > hi) return false;
    out = v;
    return true;
}

// The lines of a text whose lines end in LF, CRLF or CR alone (a file from an old Mac or a
// tool that writes CR): each of the three ends one line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// What an answer's head line says after its colon: "winnable, ...", "not winnable (...",
// "unknown (...". Anything else there is no answer's head, and a position is never read
// past it.
bool IsAnswerHead(const std::vector<std::string>& words, std::size_t first) {
    if (first >= words.size()) return true;
    const auto leads = [&](std::size_t i, const std::string& word) {
        if (i >= words.size()) return false;
        const std::string& w = words[i];
        return w.compare(0, word.size(), word) == 0 &&
               (w.size() == word.size() || w[word.size()] == ',' || w[word.size()] == '(');
    };
    return leads(first, "winnable") || leads(first, "unknown") ||
           (words[first] == "not" && leads(first + 1, "winnable"));
}

// Whether the text is UTF-16 that begins with its byte-order mark: the two bytes themselves,
// or the two as a reader that took the text for UTF-8 (each a replacement character, as the
// clipboard hands a UTF-16 paste on) or for Latin-1 ("\xFF\xFE" as two letters) passes them
// on, then followed by the zero bytes of UTF-16.
bool BeginsWithUtf16Mark(const std::string& text) {
    if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0) return true;
    const bool zeros = text.find('\0') != std::string::npos;
    for (const char* mark : {"\xEF\xBF\xBD\xEF\xBF\xBD", "\xC3\xBF\xC3\xBE", "\xC3\xBE\xC3\xBF"})
        if (zeros && text.compare(0, std::char_traits<char>::length(mark), mark) == 0) return true;
    return false;
}

std::string LineError(std::size_t line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// "game 17" or "game 17: ..." (the head line of an answer).
bool ReadGameLine(const std::vector<std::string>& words, std::int32_t& game) {
    if (words.size() < 2 || words[0] != "game") return false;
    std::string number = words[1];
    const bool colon = !number.empty() && number.back() == ':';
    if (colon) number.pop_back();
    if (!colon && words.size() > 2) return false;
    if (colon && !IsAnswerHead(words, 2)) return false;
    // "game 0" is a random game (the number the window shows for it): its table follows.
    if (number == "0") {
        game = 0;
        return true;
    }
    std::int64_t n = 0;
    if (!ReadNumber(number, MaxDealNumber, n)) return false;
    game = static_cast<std::int32_t>(n);
    return true;
}

// One row of a random game's dealt table: thirteen cards, none an empty place, and no card
// a third time (count holds how often each card has been seen so far). Two packs give each
// card twice, so eight such rows are always a whole deal.
std::string ReadTableRow(const std::vector<std::string>& words, int row, TBoard& table,
                         std::array<int, 52>& count) {
    const std::string name = "row " + std::to_string(row) + " of the dealt table";
    if (words.size() != ColCount)
        return name + " holds " + std::to_string(words.size()) +
               " cards, not 13 (a row is 13 cards such as '2C JD 9C ...')";
    for (int col = 0; col < ColCount; ++col) {
        const std::string& word = words[static_cast<std::size_t>(col)];
        const auto card = CardOfText(word);
        const std::string where = name + ", column " + std::to_string(col) + ": ";
        if (!card) return where + "not a card: " + Quoted(word);
        if (card->IsEmpty()) return where + "a dealt table has no empty place";
        int& seen = count[static_cast<std::size_t>(card->Suit * 13 + card->Rank + 1)];
        if (++seen > 2)
            return where + "a third " + CardText(*card) + " (two packs hold each card twice)";
        table[col][row] = *card;
    }
    return {};
}

std::string TooManyMoves(std::optional<std::size_t> line) {
    static_assert(MaxRecordMoves == 10000, "TooManyMovesText names the bound");
    const std::string what = std::string(TooManyMovesText) + ": a position holds at most " +
                             std::to_string(MaxRecordMoves);
    return line ? LineError(*line, what) : what;
}

std::string AceText(const TPlayedAce& ace) {
    return AceText(ace.Suit, ace.Place);
}

std::string MoveError(std::size_t index, const TCell& card, const TMove& move,
                      const std::string& why) {
    return "move " + std::to_string(index + 1) + " (" + MoveText(card, move) + "): " + why;
}

}  // namespace

std::variant<TPlayRecord, std::string> ReadPlayRecord(const std::string& text) {
    // A position is plain text in UTF-8 without a mark, as the solver writes it; say so when
    // an editor saved it otherwise, since the first line would only look unreadable.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return std::string(
            "the text begins with a byte-order mark (UTF-8 with a mark): save it as UTF-8 "
            "without a mark");
    if (BeginsWithUtf16Mark(text))
        return std::string(
            "the text is UTF-16 (it begins with a byte-order mark): save it as UTF-8");
    if (text.find('\0') != std::string::npos)
        return std::string(
            "the text holds zero bytes, as UTF-16 without a mark does: save it as UTF-8");
    TPlayRecord record;
    bool gameSeen = false;
    bool acesSeen = false;
    int rows = 0;  // of a random game's table, read so far
    std::array<int, 52> count{};
    std::size_t lineNo = 0;
    for (const std::string& line : Lines(text)) {
        ++lineNo;
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        if (gameSeen && record.Game == 0 && rows < RowCount) {
            std::int64_t number = 0;
            if (words[0] == "aces:" || words[0] == "game" ||
                ReadNumber(words[0], 1'000'000, number))
                return LineError(lineNo, "expected row " + std::to_string(rows) +
                                             " of the dealt table: a random game ('game 0') "
                                             "is followed by its table, 8 rows of 13 cards");
            if (!record.Table) record.Table.emplace();
            const std::string error = ReadTableRow(words, rows, *record.Table, count);
            if (!error.empty()) return LineError(lineNo, error);
            ++rows;
            continue;
        }
        if (!gameSeen) {
            if (words.size() > 2 && words[0] == "game" && words[2] == "after")
                return LineError(lineNo,
                                 "an answer from a position holds only the moves after it: put "
                                 "the position's own moves before them, under its game line");
            if (words.size() > 2 && words[0] == "game" && words[1].back() == ':' &&
                !IsAnswerHead(words, 2))
                return LineError(lineNo, "after " + Quoted(words[0] + " " + words[1]) +
                                             " comes an answer's verdict (winnable, not "
                                             "winnable or unknown), not " +
                                             Quoted(words[2]));
            if (!ReadGameLine(words, record.Game))
                return LineError(lineNo, "expected the game line, such as 'game 17'");
            gameSeen = true;
            continue;
        }
        if (words[0] == "game") return LineError(lineNo, "one position only: a second game line");
        if (words[0] == "aces:") {
            if (acesSeen) return LineError(lineNo, "a second aces line");
            // "aces: AH 12,2" or "aces: AH 12,2 then AC 4,3"
            if (words.size() != 3 && !(words.size() == 6 && words[3] == "then"))
                return LineError(lineNo,
                                 "expected the aces line, such as 'aces: AH 12,2 then AC 4,3'");
            for (std::size_t i = 1; i < words.size(); i += 3) {
                const auto card = CardOfText(words[i]);
                const auto place = PlaceOfText(words[i + 1]);
                if (!card || card->IsEmpty() || card->Rank != AceRank)
                    return LineError(lineNo, "not an ace: " + Quoted(words[i]));
                if (!place) return LineError(lineNo, "not a place: " + Quoted(words[i + 1]));
                record.Aces.push_back(TPlayedAce{card->Suit, *place});
                record.Lines.push_back(lineNo);
            }
            acesSeen = true;
            continue;
        }
        // A line of moves: the number of its first move, then moves "2C 4,0 -> 0,3".
        std::int64_t number = 0;
        if (!ReadNumber(words[0], 1'000'000, number)) {
            if (CardOfText(words[0]) && record.Game != 0 && !acesSeen)
                return LineError(lineNo,
                                 "a numbered game is dealt by its number: only a random "
                                 "game ('game 0') is followed by its table");
            return LineError(lineNo,
                             "expected a line of moves led by its number, not " + Quoted(words[0]));
        }
        if (record.Aces.size() != 2)
            return LineError(lineNo, "moves come after the aces line with both aces");
        if (static_cast<std::size_t>(number) != record.Moves.size() + 1)
            return LineError(lineNo, "the moves run on from " +
                                         std::to_string(record.Moves.size() + 1) +
                                         " here, not from " + std::to_string(number) +
                                         " (an answer to a position holds only the moves "
                                         "after it)");
        if ((words.size() - 1) % 4 != 0)
            return LineError(lineNo, "a move is written as '2C 4,0 -> 0,3'");
        for (std::size_t i = 1; i < words.size(); i += 4) {
            const std::string moveText =
                words[i] + " " + words[i + 1] + " " + words[i + 2] + " " + words[i + 3];
            if (record.Moves.size() == MaxRecordMoves) return TooManyMoves(lineNo);
            const auto move = MoveOfText(moveText);
            if (!move)
                return LineError(lineNo, "move " + std::to_string(record.Moves.size() + 1) +
                                             ": not a move: " + Quoted(moveText));
            record.Moves.push_back(move->Move);
            record.Cards.push_back(move->Card);
            record.Lines.push_back(lineNo);
        }
    }
    if (!gameSeen) return std::string("no position: expected the game line, such as 'game 17'");
    if (record.Game == 0 && rows < RowCount)
        return LineError(lineNo + 1, "the dealt table ends after " + std::to_string(rows) +
                                         (rows == 1 ? " row" : " rows") +
                                         ": a random game ('game 0') is followed by its "
                                         "table, 8 rows of 13 cards");
    return record;
}

TGame DealtTableOf(const TPlayRecord& record) {
    if ((record.Game == 0) != record.Table.has_value())
        throw std::invalid_argument(record.Game == 0
                                        ? "a random game ('game 0') needs its dealt table"
                                        : "a numbered game is dealt by its number, not a table");
    TGame game;
    if (record.Table) {
        game.Board = *record.Table;
        game.DealtBoard = *record.Table;
    } else {
        std::mt19937 unused;  // a numbered deal draws no random numbers
        DealBoard(game, record.Game, unused);
    }
    IndexBoard(game);
    return game;
}

std::variant<TGame, std::string> ReplayRecord(const TPlayRecord& record) {
    if (record.Aces.size() > 2) return std::string("more than two aces");
    if (record.Aces.size() < 2 && !record.Moves.empty())
        return std::string("moves are made once both aces are out");
    if (record.Cards.size() != record.Moves.size())
        return std::string("a card is wanted for every move");
    if (record.Moves.size() > MaxRecordMoves) return TooManyMoves(std::nullopt);
    TGame game;
    try {
        game = DealtTableOf(record);
    } catch (const std::invalid_argument& e) {
        return std::string(e.what());
    } catch (const ERangeError&) {
        return std::string("the dealt table is no deal of two packs");
    }
    // The line of ace or move i, when the record was read from text.
    const auto at = [&record](std::size_t i) {
        return i < record.Lines.size() ? "line " + std::to_string(record.Lines[i]) + ": "
                                       : std::string();
    };
    for (int half = 0; half < static_cast<int>(record.Aces.size()); ++half) {
        const TPlayedAce& ace = record.Aces[static_cast<std::size_t>(half)];
        if (half == 1 && IsRedSuit(ace.Suit) == IsRedSuit(record.Aces[0].Suit))
            return at(1) + "the aces: " + AceText(ace) +
                   ": the second ace must be of the other colour";
        const TCell& cell = game.Cell(ace.Place);
        if (cell.IsEmpty() || cell.Rank != AceRank || cell.Suit != ace.Suit)
            return at(static_cast<std::size_t>(half)) + "the aces: " + AceText(ace) + ": " +
                   PlaceText(ace.Place) + " holds " + CardText(cell);
        PlaceAces(game, half, ace.Suit);
    }
    for (std::size_t i = 0; i < record.Moves.size(); ++i) {
        const TMove& m = record.Moves[i];
        const TCell& card = record.Cards[i];
        const TCell& from = game.Cell(m.From);
        if (from.IsEmpty() || from.Rank != card.Rank || from.Suit != card.Suit)
            return at(record.Aces.size() + i) +
                   MoveError(i, card, m, PlaceText(m.From) + " holds " + CardText(from));
        if (!game.Cell(m.To).IsEmpty())
            return at(record.Aces.size() + i) +
                   MoveError(
                       i, card, m,
                       PlaceText(m.To) + " is not empty: it holds " + CardText(game.Cell(m.To)));
        const int gapIdx = FindTarget(game, m.From, m.To);
        if (gapIdx < 0) {
            const TNeeded need = NeededCard(game, m.To.Col, m.To.Row);
            const bool none = need.Suit == NoSuit || need.Rank > KingRank;
            return at(record.Aces.size() + i) +
                   MoveError(i, card, m,
                             none ? "nothing may go to " + PlaceText(m.To)
                                  : PlaceText(m.To) + " takes " +
                                        CardText(TCell{static_cast<std::int8_t>(need.Rank),
                                                       static_cast<std::int8_t>(need.Suit), 0}) +
                                        " only");
        }
        MoveCardInModel(game, m.From, gapIdx);
    }
    return game;
}

std::string PlayRecordText(const TPlayRecord& record) {
    std::string out = "game " + std::to_string(record.Game) + "\n";
    if (record.Table) out += BoardRowsText(*record.Table, "  ");
    if (!record.Aces.empty()) {
        out += "  aces: " + AceText(record.Aces[0]);
        if (record.Aces.size() > 1) out += " then " + AceText(record.Aces[1]);
        out += "\n";
    }
    return out + MoveLines(record.Cards, record.Moves, 1, "  ");
}

}  // namespace velmora
