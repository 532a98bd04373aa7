// What a search found out about a game or a table in play.
#pragma once

namespace velmora {

enum class TVerdict {
    Winnable,     // a win was found (and replayed)
    NotWinnable,  // every reachable table of all eight ace choices that could be won was searched
    Unknown,      // a budget ran out first
};

}  // namespace velmora
