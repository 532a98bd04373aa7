// What Velmora.ini's options, last games and results mean.
#include "profile/SettingsFile.h"

#include <vector>

#include "engine/PlayRecord.h"
#include "profile/Options.h"
#include "profile/SettingsKeys.h"
#include "profile/Statistics.h"

namespace velmora {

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

void WriteLastGame(TProfileEdit& file, const QString& player, std::int32_t game) {
    file.WriteInteger(ini::SectionLast, player.toStdString(), game);
}

namespace {

std::string PositionSection(const QString& player) {
    return std::string(ini::SectionPlayerPosition) + " (" + player.toStdString() + ")";
}

// The lines of a text, without their line ends.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool IsInteger(const std::string& value) {
    std::int32_t unused = 0;
    return ParseProfileInteger(value, unused);
}

// The old form: the count under the name, the lines under the name, a dot and a number.
std::string OldLineKey(const std::string& player, int line) {
    return player + "." + std::to_string(line);
}

std::string ReadOldPosition(const TProfileEdit& file, const std::string& player) {
    const std::int32_t n = file.ReadInteger(ini::SectionPosition, player, 0);
    if (n <= 0 || n > ini::MaxOldPositionLines) return {};
    std::string text;
    for (int line = 1; line <= n; ++line)
        text += file.ReadString(ini::SectionPosition, OldLineKey(player, line), "") + "\n";
    return text;
}

// The player's keys of the old form go: the count, and the lines after it. A name and a
// number can also be another player's name ("Anna.1"), whose count stood under the key of
// Anna's first line; no line of a record is an integer, so a key of this player that holds
// one is left as the other player's count, and a count key that holds no integer as another
// player's line.
void RemoveOldPosition(TProfileEdit& file, const std::string& player) {
    const QString name = QString::fromStdString(player);
    file.RemoveKeys(ini::SectionPosition, [&](const std::string& key, const std::string& value) {
        const QString k = QString::fromStdString(key);
        if (k.compare(name, Qt::CaseInsensitive) == 0) return value.empty() || IsInteger(value);
        if (!k.startsWith(name + QLatin1Char('.'), Qt::CaseInsensitive)) return false;
        const QString number = k.mid(name.size() + 1);
        bool ok = false;
        const int line = number.toInt(&ok);
        if (!ok || number != QString::number(line) || line < 1 || line > ini::MaxOldPositionLines)
            return false;
        return !IsInteger(value);
    });
}

// The count of the lines, then each line under its number.
void WritePositionLines(TProfileEdit& file, const std::string& section,
                        const std::vector<std::string>& lines) {
    file.WriteInteger(section, ini::KeyPositionLines, static_cast<std::int32_t>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        file.WriteString(section, std::to_string(i + 1), lines[i]);
}

}  // namespace

TStoredPosition ReadKeptPosition(const TProfileEdit& file, const QString& player) {
    TStoredPosition kept;
    const std::string section = PositionSection(player);
    const std::string count = file.ReadString(section, ini::KeyPositionLines, "");
    if (count.empty()) {
        // None in the new form: the old one, if any, counts nothing more (its deal was
        // counted when the window closed).
        kept.Text = ReadOldPosition(file, player.toStdString());
        return kept;
    }
    const std::int32_t n = file.ReadInteger(section, ini::KeyPositionLines, 0);
    if (n <= 0 || n > ini::MaxPositionLines) return kept;
    for (int line = 1; line <= n; ++line)
        kept.Text += file.ReadString(section, std::to_string(line), "") + "\n";
    kept.DealInPlay = file.ReadBool(section, ini::KeyDealInPlay, false);
    kept.Pasted = file.ReadBool(section, ini::KeyPasted, false);
    return kept;
}

std::string ReadStoredPosition(const TProfileEdit& file, const QString& player) {
    return ReadKeptPosition(file, player).Text;
}

std::string ReadStoredPosition(const QString& player) {
    return ReadStoredPosition(OpenSettings().Snapshot(), player);
}

void MoveOldPosition(TProfileEdit& file, const QString& player) {
    const std::string name = player.toStdString();
    if (file.ReadString(PositionSection(player), ini::KeyPositionLines, "").empty()) {
        const std::string old = ReadOldPosition(file, name);
        if (!old.empty()) {
            WritePositionLines(file, PositionSection(player), TextLines(old));
        }
    }
    RemoveOldPosition(file, name);
}

bool StorePosition(TProfileEdit& file, const QString& player, const TStoredPosition& position) {
    static_assert(ini::MaxPositionLines == MaxRecordMoves + 10);
    const std::vector<std::string> lines = TextLines(position.Text);
    const std::string section = PositionSection(player);
    // Every line of the position kept before goes, so that no part of it is ever read with
    // the new one, and none is left behind when there is no new one.
    file.RemoveSection(section);
    RemoveOldPosition(file, player.toStdString());
    if (lines.size() > static_cast<std::size_t>(ini::MaxPositionLines)) return false;
    if (lines.empty()) return true;
    WritePositionLines(file, section, lines);
    if (position.DealInPlay) file.WriteInteger(section, ini::KeyDealInPlay, 1);
    if (position.Pasted) file.WriteInteger(section, ini::KeyPasted, 1);
    return true;
}

bool WriteStoredPosition(const QString& player, const std::string& record) {
    bool stored = false;
    OpenSettings().Update(
        [&](TProfileEdit& file) { stored = StorePosition(file, player, TStoredPosition{record}); });
    return stored;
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

bool TStoredResult::Stored() const {
    return Max != ini::DefaultMax;
}

bool TStoredResult::MinStored() const {
    return Min != ini::DefaultMin;
}

TGameBest ReadGameBest(const TProfileEdit& file, std::int32_t game) {
    const std::string section = std::to_string(game);
    TGameBest best;
    best.Result = ResultIn(file, section);
    if (best.Result.Stored()) best.Author = file.ReadString(section, ini::KeyAuthor, "");
    return best;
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

void WriteWindowPlace(TProfileEdit& file, const TWindowPlace& place, const TWindowPlace& first) {
    if (place == first && !HasWindowPlace(file)) return;
    file.WriteInteger(ini::SectionWindow, ini::KeyWidth, place.Width);
    file.WriteInteger(ini::SectionWindow, ini::KeyHeight, place.Height);
    file.WriteInteger(ini::SectionWindow, ini::KeyState, static_cast<int>(place.State));
}

void WriteWindowPlace(const TWindowPlace& place, const TWindowPlace& first) {
    const TProfileFile settings = OpenSettings();
    // Looked at without the lock first: a window left as it started takes no lock at all.
    if (place == first && !HasWindowPlace(settings.Snapshot())) return;
    settings.Update([&](TProfileEdit& file) { WriteWindowPlace(file, place, first); });
}

}  // namespace velmora
