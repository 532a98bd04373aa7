// The language of the command line: the settings file's Lang key when it names one, the
// desktop's locale otherwise, and where the file is found without Qt.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "ScratchFolder.h"
#include "profile/HelpLanguage.h"
#include "profile/SettingsPlace.h"

namespace velmora {
namespace {

// Sets or clears the locale variables for one case, and puts them back afterwards.
class TLocale {
public:
    TLocale(const char* all, const char* messages, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    ~TLocale() {
        for (const auto& [name, value] : Kept_) Set(name.c_str(), value ? value->c_str() : nullptr);
    }

private:
    void Set(const char* name, const char* value) {
        if (Kept_.size() < 3) {
            const char* old = ::getenv(name);
            Kept_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> Kept_;
};

TEST(HelpLanguage, TheDesktopsLocaleFirstOfLcAllLcMessagesLang) {
    struct TCase {
        const char *All, *Messages, *Lang;
        bool Dutch;
    };
    const TCase cases[] = {
        {nullptr, nullptr, "nl_NL.UTF-8", true},
        {nullptr, nullptr, "nl_BE@euro", true},
        {nullptr, nullptr, "nl", true},
        {nullptr, nullptr, "en_US.UTF-8", false},
        {nullptr, nullptr, "C", false},
        {nullptr, nullptr, "C.UTF-8", false},
        {nullptr, nullptr, nullptr, false},
        {nullptr, nullptr, "", false},
        {nullptr, nullptr, "nld", false},  // not Dutch's code: only "nl" and its regions
        {"en_GB.UTF-8", "nl_NL.UTF-8", "nl_NL.UTF-8", false},
        {"nl_NL.UTF-8", "en_US.UTF-8", "C", true},
        {nullptr, "nl_NL.UTF-8", "en_US.UTF-8", true},
        {nullptr, "en_US.UTF-8", "nl_NL.UTF-8", false},
        {"", "", "nl_NL.UTF-8", true},  // empty counts as not set
    };
    for (const TCase& c : cases) {
        const TLocale locale(c.All, c.Messages, c.Lang);
        EXPECT_EQ(DesktopDutch(), c.Dutch)
            << (c.All ? c.All : "-") << " " << (c.Messages ? c.Messages : "-") << " "
            << (c.Lang ? c.Lang : "-");
    }
}

TEST(HelpLanguage, TheSettingsFileNamesTheLanguageOrLeavesItToTheDesktop) {
    const test::TScratchFolder scratch;
    ASSERT_FALSE(scratch.Path().empty());
    const std::string path = (scratch.Path() / "Velmora.ini").string();
    struct TCase {
        const char* File;  // nullptr: no file
        std::optional<bool> Stored;
    };
    const TCase cases[] = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"[Options]\nLarge=1\n", std::nullopt},
        {"[Options]\nLang=0\n", false},
        {"[Options]\nLang=1\n", true},
        {"[Options]\r\nLang=0\r\n", false},
        {"[options]\nlang = 0\n", false},  // names without letter case, blanks around
        {"[Options]\nLang=2\n", true},     // any other whole number, as the game reads it
        {"[Options]\nLang=0x0\n", false},
        {"[Options]\nLang=\n", std::nullopt},
        {"[Options]\nLang=English\n", std::nullopt},
        {"[Options]\nLang=0\nLang=1\n", false},  // the first of two counts
        {"[Last]\nLang=0\n", std::nullopt},
    };
    for (const char* lang : {"nl_NL.UTF-8", "en_US.UTF-8", "C"}) {
        const TLocale locale(nullptr, nullptr, lang);
        const bool desktop = DesktopDutch();
        for (const TCase& c : cases) {
            std::remove(path.c_str());
            if (c.File) std::ofstream(path, std::ios::binary) << c.File;
            const std::string what = std::string(lang) + ", file " + (c.File ? c.File : "none");
            EXPECT_EQ(StoredDutch(path), c.Stored) << what;
            EXPECT_EQ(CommandLineDutch(path), c.Stored.value_or(desktop)) << what;
        }
    }
    // A folder where the file should be cannot be read as one: no language.
    EXPECT_EQ(StoredDutch(scratch.Path().string()), std::nullopt);
}

TEST(SettingsFilePath, IsInXdgConfigHomeOrTheHomeFolder) {
    const char* keptXdg = ::getenv("XDG_CONFIG_HOME");
    const char* keptHome = ::getenv("HOME");
    const std::string xdg = keptXdg ? keptXdg : "";
    const std::string home = keptHome ? keptHome : "";
    ::setenv("HOME", "/home/bea", 1);
    ::setenv("XDG_CONFIG_HOME", "/tmp/config", 1);
    EXPECT_EQ(SettingsFilePath(), "/tmp/config/velmora/Velmora.ini");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(SettingsFilePath(), "/home/bea/.config/velmora/Velmora.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFilePath(), "/home/bea/.config/velmora/Velmora.ini");
    if (keptXdg) ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    if (keptHome)
        ::setenv("HOME", home.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
}  // namespace velmora
