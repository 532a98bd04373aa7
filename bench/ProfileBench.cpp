// How long the settings file's work takes on large files: for each file, the reads and writes
// that the name dialog, the main window (with its first deal), the score list, a game's end
// and a new name's registration make, a deal counted in the statistics and the statistics
// dialog's reads, timed once each on a file freshly written (so in the
// page cache). It is a benchmark, not a test: it prints figures and passes or fails nothing.
//
// Usage: profile_bench [MEGABYTES...]   (20 and 100 unless told)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "profile/ProfileFile.h"
#include "profile/Statistics.h"

namespace {

using velmora::AllGames;
using velmora::CountDealEnded;
using velmora::CountDealPlayed;
using velmora::ReadDealFigures;
using velmora::StatisticsSection;
using velmora::TProfileEdit;
using velmora::TProfileFile;

constexpr const char* Player = "Anna";
constexpr int Game = 12;

// A file as years of play leave it: the options, a name list, and a section for each game of
// each player, until it has the size asked for.
std::string ManySections(std::size_t bytes) {
    std::string text =
        "[Options]\nLarge=0\nColor=1\nFast=0\nLang=1\n[Names]\nnum=2\n"
        "Name1=Anna\nName2=Bert\nLast=Anna\n[Last]\nAnna=12\n";
    for (int i = 0; text.size() < bytes; ++i) {
        const int game = 1 + i % 100;
        text += "[Player" + std::to_string(i / 100) + std::to_string(game) +
                "]\nmax=" + std::to_string(4 + i % 97) + "\nmin=1000\n";
        if (i % 100 == 0) text += "[" + std::to_string(game) + "]\nmax=50\nauthor=Bert\n";
    }
    return text;
}

// The same as the old Windows version writes it: CRLF line ends and names in Windows-1252.
std::string WindowsSections(std::size_t bytes) {
    std::string text;
    for (const char c : ManySections(bytes)) {
        if (c == '\n') text += '\r';
        text += c;
    }
    // Player names with a letter of Windows-1252 (0xEB, the e with a diaeresis of "Zoë").
    for (std::size_t at = text.find("[Player"); at != std::string::npos;
         at = text.find("[Player", at + 1))
        text[at + 2] = '\xEB';
    return text;
}

// The same saved by Notepad as "Unicode": UTF-16 little endian with its byte-order mark.
std::string Utf16Sections(std::size_t bytes) {
    const std::string eight = ManySections(bytes / 2);
    std::string text = "\xFF\xFE";
    for (const char c : eight) {
        text += c;
        text += '\0';
    }
    return text;
}

// The options, then nothing but empty lines.
std::string EmptyLines(std::size_t bytes) {
    std::string text = "[Options]\nLarge=0\n[Last]\nAnna=12\n";
    text.resize(std::max(bytes, text.size()), '\n');
    return text;
}

// A name list that counts 10000 names, with a million junk lines and no names in it.
std::string JunkNames(std::size_t) {
    std::string text = "[Names]\nnum=10000\n";
    for (int i = 0; i < 1000000; ++i) text += "x\n";
    return text;
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The reads of the name dialog as it opens.
void NameDialog(const TProfileFile& file) {
    const TProfileEdit snapshot = file.Snapshot();
    const int num = std::clamp(snapshot.ReadInteger("Names", "num", 0), 0, 10000);
    std::size_t total = 0;
    for (int k = 1; k <= num; ++k)
        total += snapshot.ReadString("Names", "Name" + std::to_string(k), "").size();
    total += snapshot.ReadString("Names", "Last", "").size();
    if (total == static_cast<std::size_t>(-1)) std::abort();
}

// The main window's start: the options and the player's last game, then the deal's own best,
// all from one read of the file.
void MainWindow(const TProfileFile& file) {
    const TProfileEdit start = file.Snapshot();
    int sum = start.ReadBool("Options", "Large", false) +
              start.ReadBool("Options", "Color", false) + start.ReadBool("Options", "Fast", false) +
              start.ReadBool("Options", "Lang", true) + start.ReadInteger("Last", Player, 0);
    const std::string own = Player + std::to_string(Game);
    sum += start.ReadInteger(own, "max", 0) + start.ReadInteger(own, "min", 1000);
    if (sum == -1) std::abort();
}

void ScoreList(const TProfileFile& file) {
    const TProfileEdit snapshot = file.Snapshot();
    std::size_t sum = 0;
    for (int g = 1; g <= 100; ++g) {
        const std::string section = std::to_string(g);
        const int max = snapshot.ReadInteger(section, "max", 0);
        sum += max + snapshot.ReadInteger(section, "min", 1000);
        if (max != 0) sum += snapshot.ReadString(section, "author", "").size();
        const std::string own = Player + section;
        sum += snapshot.ReadInteger(own, "max", 0) + snapshot.ReadInteger(own, "min", 1000);
    }
    if (sum == static_cast<std::size_t>(-1)) std::abort();
}

void GameEnd(const TProfileFile& file, int points) {
    const std::string own = Player + std::to_string(Game);
    const std::string game = std::to_string(Game);
    file.Update([&](TProfileEdit& ini) {
        if (ini.ReadInteger(own, "max", 0) < points) ini.WriteInteger(own, "max", points);
        if (ini.ReadInteger(game, "max", 0) < points) {
            ini.WriteInteger(game, "max", points);
            ini.WriteString(game, "author", Player);
        }
    });
}

// A deal's first move and its end, each counted under its own lock, as the window counts them.
void DealCounted(const TProfileFile& file) {
    file.Update([](TProfileEdit& ini) { CountDealPlayed(ini, Player, Game, 9); });
    file.Update([](TProfileEdit& ini) { CountDealEnded(ini, Player, Game, 9, 90, false); });
}

// The statistics dialog: one read of the file for the player's and all players' figures,
// overall and for every game.
void StatisticsDialog(const TProfileFile& file) {
    const TProfileEdit snapshot = file.Snapshot();
    std::int64_t sum = 0;
    for (const std::string& section : {StatisticsSection(Player), StatisticsSection("")})
        for (int g = AllGames; g <= 100; ++g) sum += ReadDealFigures(snapshot, section, g).Played;
    if (sum == -1) std::abort();
}

void Registration(const TProfileFile& file, const std::string& name) {
    file.Update([&](TProfileEdit& ini) {
        const int count = std::max(0, ini.ReadInteger("Names", "num", 0)) + 1;
        ini.WriteInteger("Names", "num", count);
        ini.WriteString("Names", "Name" + std::to_string(count), name);
        ini.WriteString("Names", "Last", name);
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoul(argv[i], nullptr, 10));
    if (sizes.empty()) sizes = {20, 100};

    std::string folder = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return 1;
    const std::string path = folder + "/Velmora.ini";
    const TProfileFile file(path);

    struct TKind {
        const char* Name;
        std::string (*Make)(std::size_t);
        bool Sized;
    };
    const TKind kinds[] = {{"sections", ManySections, true},
                           {"windows", WindowsSections, true},
                           {"utf-16", Utf16Sections, true},
                           {"empty lines", EmptyLines, true},
                           {"junk names", JunkNames, false}};
    std::printf("%-12s %8s %12s %12s %12s %12s %12s %12s %12s\n", "file", "MB", "name dialog",
                "main window", "score list", "game end", "new name", "deal counted", "statistics");
    for (const TKind& kind : kinds) {
        for (const std::size_t megabytes : kind.Sized ? sizes : std::vector<std::size_t>{0}) {
            const std::string text = kind.Make(megabytes * 1000 * 1000);
            {
                std::ofstream out(path, std::ios::binary | std::ios::trunc);
                out << text;
            }
            const double name = Seconds([&] { NameDialog(file); });
            const double window = Seconds([&] { MainWindow(file); });
            const double scores = Seconds([&] { ScoreList(file); });
            const double end = Seconds([&] { GameEnd(file, 90); });
            const double registration = Seconds([&] { Registration(file, "Carla"); });
            const double counted = Seconds([&] { DealCounted(file); });
            const double statistics = Seconds([&] { StatisticsDialog(file); });
            std::printf("%-12s %8.1f %11.3fs %11.3fs %11.3fs %11.3fs %11.3fs %11.3fs %11.3fs\n",
                        kind.Name, static_cast<double>(text.size()) / 1e6, name, window, scores,
                        end, registration, counted, statistics);
            std::fflush(stdout);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
