// Card, place and move texts of the solver.
#include "solver/Notation.h"

namespace velmora {

namespace {

constexpr char RankLetters[] = "A23456789TJQK";  // index Rank + 1
constexpr char SuitLetters[] = "DHCS";

}  // namespace

std::string CardText(TCell card) {
    if (card.IsEmpty() || card.Suit > 3 || card.Rank < AceRank || card.Rank > KingRank) return "--";
    return {RankLetters[card.Rank + 1], SuitLetters[card.Suit]};
}

std::string PlaceText(TPlace place) {
    return std::to_string(place.Col) + "," + std::to_string(place.Row);
}

std::string MoveText(TCell card, TMove move) {
    return CardText(card) + " " + PlaceText(move.From) + " -> " + PlaceText(move.To);
}

}  // namespace velmora
