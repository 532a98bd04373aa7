// The memory the history of moves takes a move: the history as the window holds it (the move,
// and the look of each table kept as its changes), beside the history as it was (the whole
// table and the whole look kept for every move), on the same games in one run. Each
// allocation is counted by the replaced operator new. It is a benchmark, not a test: it prints
// figures and passes or fails nothing.
//
// Usage: history_bench [GAMES]   (200 unless told)
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/Deal.h"
#include "engine/History.h"
#include "engine/Rules.h"
#include "view/TableLook.h"

namespace {

std::size_t LiveBytes = 0;

}  // namespace

// Every allocation of the program, with its size kept in front of it so that delete knows it.
void* operator new(std::size_t size) {
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (block == nullptr) throw std::bad_alloc();
    *block = size;
    LiveBytes += size;
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
    LiveBytes -= *block;
    std::free(block);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

using namespace velmora;

// The history as it was: every table and every look kept whole, a move each.
struct TWholeHistory {
    struct TEntry {
        TGame Game;
        TTableLook Look;
        TMove Move;
    };
    std::vector<TEntry> Undo;
    void MakeMove(TGame& game, const TTableLook& look, TMove move) {
        Undo.push_back(TEntry{game, look, move});
        MoveCardInModel(game, move.From, FindTarget(game, move.From, move.To));
    }
};

// A look as the window paints it: white cards, silver cards in place, free places yellow and
// blocked ones red and disabled, the card's texts black or red by suit.
TTableLook LookOf(const TGame& game) {
    TTableLook look{};
    const TScore score = Score(game);
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col) {
            const TPlace place = TPlace::At(col, row);
            const TCell cell = game.Cell(place);
            TPlaceLook& l = look[static_cast<std::size_t>(TagOf(place))];
            l.Color = col < score.Runs[static_cast<std::size_t>(row)] ? 0xC0C0C0 : 0xFFFFFF;
            l.TextColor = !cell.IsEmpty() && IsRedSuit(cell.Suit) ? 0xFF0000 : 0x000000;
            const int gap = GapIndex(game, place);
            if (gap >= 0) {
                const bool blocked = score.Blocked[static_cast<std::size_t>(gap)];
                l.Color = blocked ? 0xFF0000 : 0xFFFF00;
                l.Enabled = !blocked;
            }
            l.FontColor = l.Color;
        }
    return look;
}

// Random games played to their end through both histories, each history kept alive to the
// end, so that the bytes they hold can be read off.
template <typename THistory>
void Play(std::vector<THistory>& histories, int games, std::size_t& moves) {
    histories.resize(static_cast<std::size_t>(games));
    std::mt19937 rng(1);
    for (int n = 1; n <= games; ++n) {
        TGame game;
        DealBoard(game, n, rng);
        IndexBoard(game);
        PlaceAces(game, 0, 0);
        PlaceAces(game, 1, 2);
        for (;;) {
            const std::vector<TMove> legal = LegalMoves(game);
            if (legal.empty()) break;
            const TMove move =
                legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(rng)];
            histories[static_cast<std::size_t>(n - 1)].MakeMove(game, LookOf(game), move);
            ++moves;
        }
    }
}

template <typename THistory>
void Measure(const char* name, int games) {
    const std::size_t before = LiveBytes;
    std::size_t moves = 0;
    {
        std::vector<THistory> histories;
        Play(histories, games, moves);
        const std::size_t held = LiveBytes - before;
        std::printf("%-44s %8zu moves  %12zu bytes  %7.0f bytes a move\n", name, moves, held,
                    static_cast<double>(held) / static_cast<double>(moves));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 200;
    if (games <= 0) {
        std::fprintf(stderr, "usage: history_bench [GAMES]\n");
        return 2;
    }
    std::printf("%d random games of numbers 1..%d, aces of diamonds and clubs\n", games, games);
    std::printf("a table %zu bytes, a look %zu, an entry of the whole history %zu\n", sizeof(TGame),
                sizeof(TTableLook), sizeof(TWholeHistory::TEntry));
    Measure<TWholeHistory>("every table and look kept whole (as it was)", games);
    Measure<TMoveHistory<TTableLook>>("moves, looks kept as changes (the window's)", games);
    return 0;
}
