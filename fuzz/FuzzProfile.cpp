// Fuzzes the settings file layer: the input is the whole file. A few keys are read, one is
// written, and every key then reads as before, the written one its new value; writing it a
// second time changes nothing. A snapshot reads every key as a single read does, and three
// writes in one change leave the file as the same writes one by one; a write keeps the file's
// encoding, so no file mixes two (UTF-16 stays UTF-16 of its byte order, in whole
// characters). Any difference aborts. The deals played read from any file are sound, and a
// deal counted on them stays sound and counts once more.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "profile/ProfileEncoding.h"
#include "profile/ProfileFile.h"
#include "profile/Statistics.h"

namespace {

using velmora::TProfileEdit;
using velmora::TProfileFile;

// Keys read before and after the write; probes of one Group name the same key, spelt with
// another letter case.
struct TProbe {
    const char* Section;
    const char* Key;
    int Group;
};

constexpr TProbe Probes[] = {
    {"Options", "Large", 0},
    {"OPTIONS", "large", 0},
    {"Options", "Lang", 1},
    {"Names", "num", 2},
    {"Names", "Name1", 3},
    {"names", "NAME2", 4},
    {"Names", "Last", 5},
    {"Last", "Zo\xC3\xAB", 6},
    {"LAST", "ZO\xC3\x8B", 6},
    {"12", "max", 7},
    {"12", "author", 8},
    {"Anna12", "max", 9},
    {"A", "x", 10},
    {"a", "", 11},
    {"", "x", 12},
    {"\xC3\x89"
     "cole",
     "k", 13},
    {"Statistics", "Played", 14},
    {"statistics (anna)", "WON9", 15},
};
constexpr std::size_t ProbeCount = sizeof Probes / sizeof Probes[0];

bool Sound(const velmora::TDealFigures& f) {
    return f.Played >= 0 && f.Won >= 0 && f.Won <= f.Played && f.Run >= 0 &&
           f.Run <= f.LongestRun && f.LongestRun <= f.Won && f.Points >= 0 &&
           static_cast<std::int64_t>(f.Points) <= 100LL * f.Played && f.Best >= 0 &&
           f.Best <= 100 && f.WinRate() >= 0 && f.WinRate() <= 100 && f.AveragePoints() >= 0 &&
           f.AveragePoints() <= 100;
}

void CheckStatistics(const TProfileFile& file, unsigned choice) {
    using velmora::AllGames;
    using velmora::ReadDealFigures;
    using velmora::StatisticsSection;
    const std::string player = choice & 1 ? "Anna" : "";
    const std::int32_t game = static_cast<std::int32_t>(choice % 101);
    const std::int32_t points = static_cast<std::int32_t>(choice % 97) + 4;
    const bool won = choice & 2;
    velmora::TDealFigures before[2][2];
    {
        const TProfileEdit snapshot = file.Snapshot();
        for (int s = 0; s < 2; ++s)
            for (int scope = 0; scope < 2; ++scope) {
                before[s][scope] = ReadDealFigures(snapshot, StatisticsSection(s ? "Anna" : ""),
                                                   scope ? game : AllGames);
                if (!Sound(before[s][scope])) {
                    std::fprintf(stderr, "fuzz_profile: unsound figures read\n");
                    std::abort();
                }
            }
    }
    file.Update([&](TProfileEdit& edit) {
        velmora::CountDealPlayed(edit, player, game, 4);
        velmora::CountDealEnded(edit, player, game, 4, won ? 100 : points, won);
    });
    const TProfileEdit after = file.Snapshot();
    for (int s = 0; s < 2; ++s)
        for (int scope = 0; scope < 2; ++scope) {
            const velmora::TDealFigures was = before[s][scope];
            const velmora::TDealFigures now =
                ReadDealFigures(after, StatisticsSection(s ? "Anna" : ""), scope ? game : AllGames);
            const bool counted = s == 0 || !player.empty();
            const std::int32_t played =
                counted && was.Played < 2147483647 ? was.Played + 1 : was.Played;
            if (!Sound(now) || now.Played != played) {
                std::fprintf(stderr, "fuzz_profile: a deal counted otherwise\n");
                std::abort();
            }
        }
}

const std::string& FilePath() {
    static const std::string path = [] {
        // Memory-backed when there is such a folder: every write syncs the file.
        std::string base = "/dev/shm";
        if (::access(base.c_str(), W_OK) != 0) base = std::filesystem::temp_directory_path();
        std::string pattern = base + "/velmora-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        static const std::string folder = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return folder + "/Velmora.ini";
    }();
    return path;
}

const std::string& OtherPath() {
    static const std::string path = FilePath() + ".other";
    return path;
}

void Put(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void Check(bool ok, const char* what, const TProbe& probe) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_profile: %s at [%s] %s\n", what, probe.Section, probe.Key);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = FilePath();
    Put(path, data, size);
    const TProfileFile file(path);
    constexpr const char* Absent = "\x01(absent)";
    std::string before[ProbeCount];
    for (std::size_t i = 0; i < ProbeCount; ++i) {
        before[i] = file.ReadString(Probes[i].Section, Probes[i].Key, Absent);
        if (before[i].size() > 1023) std::abort();
        (void)file.ReadInteger(Probes[i].Section, Probes[i].Key, 0);
    }

    // The last byte picks the key written and its value.
    const unsigned choice = size ? data[size - 1] : 0;
    const TProbe& target = Probes[choice % ProbeCount];
    const std::string value = choice & 0x80   ? "Zo\xC3\xAB"
                              : choice & 0x40 ? ""
                                              : std::to_string(choice);
    try {
        file.WriteString(target.Section, target.Key, value);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_profile: write failed: %s\n", e.what());
        std::abort();
    }

    for (std::size_t i = 0; i < ProbeCount; ++i) {
        const std::string now = file.ReadString(Probes[i].Section, Probes[i].Key, Absent);
        if (Probes[i].Group == target.Group) {
            Check(now == value, "the written key reads otherwise", Probes[i]);
        } else {
            Check(now == before[i], "a key changed that was not written", Probes[i]);
        }
    }

    const std::string once = Contents(path);
    bool markBefore = false, markAfter = false;
    const auto encoding = velmora::profile::EncodingOf(
        std::string_view(reinterpret_cast<const char*>(data), size), &markBefore);
    Check(velmora::profile::EncodingOf(once, &markAfter) == encoding &&
              (markAfter || !markBefore) &&
              (encoding == velmora::profile::TEncoding::Utf8 || once.size() % 2 == 0),
          "a write changed the file's encoding", target);
    file.WriteString(target.Section, target.Key, value);
    Check(Contents(path) == once, "a second equal write changed the file", target);

    const TProfileEdit snapshot = file.Snapshot();
    for (const TProbe& probe : Probes)
        Check(snapshot.ReadString(probe.Section, probe.Key, Absent) ==
                  file.ReadString(probe.Section, probe.Key, Absent),
              "a snapshot reads otherwise than a single read", probe);

    // The last three bytes pick three writes, made one by one on the file and in one change
    // on a second copy of the input.
    const std::string& other = OtherPath();
    Put(path, data, size);
    Put(other, data, size);
    const TProfileFile second(other);
    second.Update([&](TProfileEdit& edit) {
        for (std::size_t i = 0; i < 3 && i < size; ++i) {
            const unsigned c = data[size - 1 - i];
            const TProbe& probe = Probes[(c + i) % ProbeCount];
            const std::string v = std::to_string(c * (i + 1));
            file.WriteString(probe.Section, probe.Key, v);
            edit.WriteString(probe.Section, probe.Key, v);
            Check(edit.ReadString(probe.Section, probe.Key, Absent) == v,
                  "a change does not read its own write", probe);
        }
    });
    if (size > 0) Check(Contents(path) == Contents(other), "one change differs", Probes[0]);

    // The deals played, on the input as it came.
    Put(path, data, size);
    CheckStatistics(file, choice);
    return 0;
}
