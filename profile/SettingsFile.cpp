// Where Velmora.ini lives and what its options, last games and results mean.
#include "profile/SettingsFile.h"

#include <QDir>
#include <QStandardPaths>

#include <vector>

#include "profile/Options.h"
#include "profile/SettingsKeys.h"
#include "profile/Statistics.h"

namespace velmora {

std::string SettingsFilePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("velmora/") + ini::FileBaseName).toStdString();
}

void ReadOptions() {
    ReadOptions(OpenSettings().Snapshot());
}

void ReadOptions(const TProfileEdit& file) {
    OptionLarge = file.ReadBool(ini::SectionOptions, ini::KeyLarge, false);
    OptionColor = file.ReadBool(ini::SectionOptions, ini::KeyColor, false);
    OptionFast = file.ReadBool(ini::SectionOptions, ini::KeyFast, false);
    OptionDutch = file.ReadBool(ini::SectionOptions, ini::KeyLang, true);
    OptionDeck = file.ReadString(ini::SectionOptions, ini::KeyDeck, "");
    OptionMotion = file.ReadBool(ini::SectionOptions, ini::KeyMotion, true);
}

void WriteLookOptions() {
    const TProfileFile file = OpenSettings();
    file.WriteString(ini::SectionOptions, ini::KeyDeck, OptionDeck);
    file.WriteBool(ini::SectionOptions, ini::KeyMotion, OptionMotion);
}

void WriteOptions() {
    const TProfileFile file = OpenSettings();
    file.WriteBool(ini::SectionOptions, ini::KeyLarge, OptionLarge);
    file.WriteBool(ini::SectionOptions, ini::KeyColor, OptionColor);
    file.WriteBool(ini::SectionOptions, ini::KeyFast, OptionFast);
    file.WriteBool(ini::SectionOptions, ini::KeyLang, OptionDutch);
}

std::int32_t ReadLastGame(const QString& player) {
    return OpenSettings().ReadInteger(ini::SectionLast, player.toStdString(), 0);
}

std::int32_t ReadLastGame(const TProfileEdit& file, const QString& player) {
    return file.ReadInteger(ini::SectionLast, player.toStdString(), 0);
}

void WriteLastGame(const QString& player, std::int32_t game) {
    OpenSettings().WriteInteger(ini::SectionLast, player.toStdString(), game);
}

namespace {

std::string PositionLineKey(const std::string& player, int line) {
    return player + "." + std::to_string(line);
}

// The number of lines stored, 0 for none or a count no stored position can have.
int StoredPositionLines(const TProfileEdit& file, const std::string& player) {
    const std::int32_t n = file.ReadInteger(ini::SectionPosition, player, 0);
    return n > 0 && n <= ini::MaxPositionLines ? n : 0;
}

}  // namespace

std::string ReadStoredPosition(const TProfileEdit& file, const QString& player) {
    const std::string key = player.toStdString();
    const int n = StoredPositionLines(file, key);
    std::string text;
    for (int line = 1; line <= n; ++line)
        text += file.ReadString(ini::SectionPosition, PositionLineKey(key, line), "") + "\n";
    return text;
}

std::string ReadStoredPosition(const QString& player) {
    return ReadStoredPosition(OpenSettings().Snapshot(), player);
}

void WriteStoredPosition(const QString& player, const std::string& record) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < record.size()) {
        std::size_t end = record.find('\n', start);
        if (end == std::string::npos) end = record.size();
        lines.push_back(record.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() > static_cast<std::size_t>(ini::MaxPositionLines)) return;
    const std::string key = player.toStdString();
    OpenSettings().Update([&](TProfileEdit& file) {
        const int before = StoredPositionLines(file, key);
        for (std::size_t i = 0; i < lines.size(); ++i)
            file.WriteString(ini::SectionPosition, PositionLineKey(key, static_cast<int>(i) + 1),
                             lines[i]);
        // The lines of a longer position stored before are emptied, so that no part of it
        // is ever read with the new one.
        for (int line = static_cast<int>(lines.size()) + 1; line <= before; ++line)
            file.WriteString(ini::SectionPosition, PositionLineKey(key, line), "");
        file.WriteInteger(ini::SectionPosition, key, static_cast<std::int32_t>(lines.size()));
    });
}

std::string PlayerGameSection(const QString& player, std::int32_t game) {
    return (player + QString::number(game)).toStdString();
}

namespace {

// From the file as it is (TProfileFile) or as read once (TProfileEdit).
template <typename TFile>
TStoredResult ResultIn(const TFile& file, const std::string& section) {
    TStoredResult result;
    result.Max = file.ReadInteger(section, ini::KeyMax, ini::DefaultMax);
    result.Min = file.ReadInteger(section, ini::KeyMin, ini::DefaultMin);
    return result;
}

}  // namespace

TStoredResult ReadResult(const TProfileEdit& file, const std::string& section) {
    return ResultIn(file, section);
}

TStoredResult ReadPlayerResult(const QString& player, std::int32_t game) {
    // Two keys of one section: one read of the file, not two.
    return ReadPlayerResult(OpenSettings().Snapshot(), player, game);
}

TStoredResult ReadPlayerResult(const TProfileEdit& file, const QString& player, std::int32_t game) {
    // Without a name the player's section would be the game's own, the best of all players:
    // a nameless player has no result of its own.
    if (player.isEmpty()) return TStoredResult{ini::DefaultMax, ini::DefaultMin};
    return ResultIn(file, PlayerGameSection(player, game));
}

void RecordResult(const QString& player, std::int32_t game, std::int32_t points) {
    const std::string own = PlayerGameSection(player, game);
    const std::string all = std::to_string(game);
    const std::string author = player.toStdString();
    OpenSettings().Update([&](TProfileEdit& file) {
        // A nameless player has no section of its own (it would be the game's, and the raise
        // would leave the earlier author on it); a best it beats is written with no author,
        // so no player is credited with it.
        if (!player.isEmpty() && file.ReadInteger(own, ini::KeyMax, ini::DefaultMax) < points)
            file.WriteInteger(own, ini::KeyMax, points);
        if (file.ReadInteger(all, ini::KeyMax, ini::DefaultMax) < points) {
            file.WriteInteger(all, ini::KeyMax, points);
            file.WriteString(all, ini::KeyAuthor, author);
        }
    });
}

void RecordDealPlayed(const QString& player, std::int32_t game, std::int32_t points) {
    const std::string name = player.toStdString();
    OpenSettings().Update([&](TProfileEdit& file) { CountDealPlayed(file, name, game, points); });
}

void RecordDealEnded(const QString& player, std::int32_t game, std::int32_t startPoints,
                     std::int32_t points, bool won) {
    const std::string name = player.toStdString();
    OpenSettings().Update(
        [&](TProfileEdit& file) { CountDealEnded(file, name, game, startPoints, points, won); });
}

void ClearStatistics(const QString& player) {
    const std::string name = player.toStdString();
    OpenSettings().Update([&](TProfileEdit& file) { ClearDealFigures(file, name); });
}

std::optional<TWindowPlace> ReadWindowPlace(const TProfileEdit& file) {
    const int width = file.ReadInteger(ini::SectionWindow, ini::KeyWidth, 0);
    const int height = file.ReadInteger(ini::SectionWindow, ini::KeyHeight, 0);
    if (width <= 0 || height <= 0 || width > MaxWindowSide || height > MaxWindowSide)
        return std::nullopt;
    TWindowPlace place{width, height, TWindowState::Normal};
    const int state = file.ReadInteger(ini::SectionWindow, ini::KeyState, 0);
    if (state == 1) place.State = TWindowState::Maximised;
    if (state == 2) place.State = TWindowState::FullScreen;
    return place;
}

namespace {

bool HasWindowPlace(const TProfileEdit& file) {
    for (const char* key : {ini::KeyWidth, ini::KeyHeight, ini::KeyState})
        if (!file.ReadString(ini::SectionWindow, key, "").empty()) return true;
    return false;
}

}  // namespace

void WriteWindowPlace(const TWindowPlace& place, const TWindowPlace& first) {
    const TProfileFile settings = OpenSettings();
    // Looked at without the lock first: a window left as it started takes no lock at all.
    if (place == first && !HasWindowPlace(settings.Snapshot())) return;
    settings.Update([&](TProfileEdit& file) {
        if (place == first && !HasWindowPlace(file)) return;
        file.WriteInteger(ini::SectionWindow, ini::KeyWidth, place.Width);
        file.WriteInteger(ini::SectionWindow, ini::KeyHeight, place.Height);
        file.WriteInteger(ini::SectionWindow, ini::KeyState, static_cast<int>(place.State));
    });
}

}  // namespace velmora
