// The deals played, read sound from the settings file and counted into it.
#include "profile/Statistics.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "profile/SettingsKeys.h"

namespace velmora {

namespace {

constexpr std::int32_t MostCount = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t WonPoints = 100;

const char* const FigureKeys[] = {ini::KeyPlayed,     ini::KeyWon,    ini::KeyRun,
                                  ini::KeyLongestRun, ini::KeyPoints, ini::KeyBest};

std::string KeyOf(const char* figure, std::int32_t game) {
    return game == AllGames ? std::string(figure) : figure + std::to_string(game);
}

// Within low..high and within 32 bits: a bound such as 100 points a deal for a count near
// the top of 32 bits lies beyond them.
std::int32_t Clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
    high = std::min<std::int64_t>(std::max(low, high), MostCount);
    return static_cast<std::int32_t>(std::clamp(value, std::min(low, high), high));
}

// Sums that a file of many years, or a hand-edited one, cannot push past 32 bits.
std::int32_t Add(std::int32_t value, std::int64_t delta) {
    return Clamp(static_cast<std::int64_t>(value) + delta, 0, MostCount);
}

void WriteFigures(TProfileEdit& file, const std::string& section, std::int32_t game,
                  const TDealFigures& f) {
    const std::int32_t values[] = {f.Played, f.Won, f.Run, f.LongestRun, f.Points, f.Best};
    for (std::size_t i = 0; i < std::size(FigureKeys); ++i) {
        const std::string key = KeyOf(FigureKeys[i], game);
        // An unchanged figure keeps its line as it stands.
        if (file.ReadString(section, key, "") != std::to_string(values[i]))
            file.WriteInteger(section, key, values[i]);
    }
}

// The figures of the player (when named) and of all players, overall and for the game,
// changed alike.
template <typename F>
void ChangeFigures(TProfileEdit& file, const std::string& player, std::int32_t game, F change) {
    // A nameless player counts among all players only: its own section would be theirs.
    std::vector<std::string> sections{StatisticsSection(std::string())};
    if (!player.empty()) sections.push_back(StatisticsSection(player));
    for (const std::string& section : sections) {
        for (const std::int32_t scope : {AllGames, game}) {
            TDealFigures figures = ReadDealFigures(file, section, scope);
            change(figures);
            WriteFigures(file, section, scope, figures);
        }
    }
}

}  // namespace

std::int32_t TDealFigures::WinRate() const {
    if (Played == 0) return 0;
    return static_cast<std::int32_t>((static_cast<std::int64_t>(Won) * 100 + Played / 2) / Played);
}

std::int32_t TDealFigures::AveragePoints() const {
    if (Played == 0) return 0;
    return static_cast<std::int32_t>((static_cast<std::int64_t>(Points) + Played / 2) / Played);
}

std::string StatisticsSection(const std::string& player) {
    if (player.empty()) return ini::SectionStatistics;
    return std::string(ini::SectionStatistics) + " (" + player + ")";
}

TDealFigures ReadDealFigures(const TProfileEdit& file, const std::string& section,
                             std::int32_t game) {
    const auto read = [&](const char* figure) {
        return std::max<std::int32_t>(0, file.ReadInteger(section, KeyOf(figure, game), 0));
    };
    TDealFigures f;
    f.Played = read(ini::KeyPlayed);
    f.Won = Clamp(read(ini::KeyWon), 0, f.Played);
    f.LongestRun = Clamp(read(ini::KeyLongestRun), 0, f.Won);
    f.Run = Clamp(read(ini::KeyRun), 0, f.LongestRun);
    f.Points = Clamp(read(ini::KeyPoints), 0, static_cast<std::int64_t>(f.Played) * WonPoints);
    f.Best = f.Played == 0 ? 0 : Clamp(read(ini::KeyBest), 0, WonPoints);
    return f;
}

void CountDealPlayed(TProfileEdit& file, const std::string& player, std::int32_t game,
                     std::int32_t points) {
    ChangeFigures(file, player, game, [&](TDealFigures& f) {
        f.Played = Add(f.Played, 1);
        f.Points = Add(f.Points, points);
    });
}

void CountDealEnded(TProfileEdit& file, const std::string& player, std::int32_t game,
                    std::int32_t startPoints, std::int32_t points, bool won) {
    ChangeFigures(file, player, game, [&](TDealFigures& f) {
        f.Points = Clamp(static_cast<std::int64_t>(f.Points) + points - startPoints, 0,
                         static_cast<std::int64_t>(f.Played) * WonPoints);
        f.Best = std::max(f.Best, Clamp(points, 0, WonPoints));
        if (won) {
            f.Won = Clamp(static_cast<std::int64_t>(f.Won) + 1, 0, f.Played);
            f.Run = Clamp(static_cast<std::int64_t>(f.Run) + 1, 0, f.Won);
            f.LongestRun = std::max(f.LongestRun, f.Run);
        } else {
            f.Run = 0;
        }
    });
}

namespace {

// The game number a key of the figure names ("Played5000": 5000), or none; a number as the
// game writes it, in decimal without leading zeros.
std::optional<std::int32_t> GameOfKey(std::string_view key, std::string_view figure) {
    if (key.size() <= figure.size()) return std::nullopt;
    for (std::size_t i = 0; i < figure.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(key[i])) !=
            std::tolower(static_cast<unsigned char>(figure[i])))
            return std::nullopt;
    const std::string_view number = key.substr(figure.size());
    if (number.size() > 10 || (number.size() > 1 && number[0] == '0')) return std::nullopt;
    std::int64_t game = 0;
    for (const char c : number) {
        if (c < '0' || c > '9') return std::nullopt;
        game = game * 10 + (c - '0');
    }
    if (game > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(game);
}

}  // namespace

std::vector<std::int32_t> CountedGames(const TProfileEdit& file, const std::string& section) {
    std::set<std::int32_t> games;
    for (const std::string& key : file.KeyNames(section))
        for (const char* figure : FigureKeys)
            if (const auto game = GameOfKey(key, figure)) games.insert(*game);
    return {games.begin(), games.end()};
}

void ClearDealFigures(TProfileEdit& file, const std::string& player) {
    if (player.empty()) return;  // the figures of all players are nobody's to clear
    const std::string section = StatisticsSection(player);
    // Every game the section holds figures of, 0 to 100 and any number beyond that a
    // hand-edited last game dealt.
    std::vector<std::int32_t> scopes{AllGames};
    for (const std::int32_t game : CountedGames(file, section)) scopes.push_back(game);
    for (const std::int32_t game : scopes)
        for (const char* figure : FigureKeys) {
            const std::string key = KeyOf(figure, game);
            constexpr const char* Absent = "\x01";
            const std::string value = file.ReadString(section, key, Absent);
            if (value != Absent && value != "0") file.WriteInteger(section, key, 0);
        }
}

}  // namespace velmora
