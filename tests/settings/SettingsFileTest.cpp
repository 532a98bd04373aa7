// What the settings file means above its layer: a finished game's result recorded against
// the stored bests, a player's section for a game, the last game of each player; and its
// place, where Qt keeps the configuration.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>

#include "profile/SettingsFile.h"
#include "profile/SettingsKeys.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

TEST(PlayerGameSection, IsTheNameAndTheNumber) {
    EXPECT_EQ(PlayerGameSection(QStringLiteral("Anna"), 12), "Anna12");
    EXPECT_EQ(PlayerGameSection(QStringLiteral("Zoë"), 7), "Zoë7");
    // Without a name the player's section is the game's own.
    EXPECT_EQ(PlayerGameSection(QString(), 12), "12");
}

TEST(RecordResult, RaisesOnlyTheBestsThePointsBeat) {
    struct Case {
        const char* what;
        const char* player;
        const char* before;
        int points;
        int ownMax, allMax;
        const char* author;
        bool untouched = false;  // nothing written: the file keeps its bytes
    };
    const Case cases[] = {
        {"a first result", "Anna", "", 57, 57, 57, "Anna"},
        {"below both", "Anna", "[Anna9]\nmax=80\n[9]\nmax=80\nauthor=Bob\n", 57, 80, 80, "Bob",
         true},
        // 57 written another way: any write would show in the file.
        {"equal to both", "Anna", "[Anna9]\nmax=0x39\n[9]\nmax=$39\nauthor=Bob\n", 57, 57, 57,
         "Bob", true},
        {"above both", "Anna", "[Anna9]\nmax=40\n[9]\nmax=50\nauthor=Bob\n", 60, 60, 60, "Anna"},
        {"above the own only", "Anna", "[Anna9]\nmax=40\n[9]\nmax=90\nauthor=Bob\n", 60, 60, 90,
         "Bob"},
        // Without a name there is no section of one's own ("9" would be the game's): a best
        // of all that is beaten gets an empty author, so no player is credited with it.
        {"an empty name", "", "", 57, 57, 57, ""},
        {"an empty name above the best", "", "[9]\nmax=50\nauthor=Bob\n", 60, 60, 60, ""},
        {"an empty name below the best", "", "[9]\nmax=80\nauthor=Bob\n", 60, 80, 80, "Bob", true},
    };
    for (const Case& c : cases) {
        test::TTempConfig config;
        ASSERT_TRUE(config.WriteSettings(c.before)) << c.what;
        const QString player = QString::fromUtf8(c.player);
        RecordResult(player, 9, c.points);
        if (c.untouched) {
            EXPECT_EQ(config.ReadSettings(), QByteArray(c.before)) << c.what;
        }
        const TProfileFile file = config.Ini();
        EXPECT_EQ(file.ReadInteger(PlayerGameSection(player, 9), ini::KeyMax, -1), c.ownMax)
            << c.what;
        EXPECT_EQ(file.ReadInteger("9", ini::KeyMax, -1), c.allMax) << c.what;
        EXPECT_EQ(file.ReadString("9", ini::KeyAuthor, ""), c.author) << c.what;
        EXPECT_EQ(file.ReadInteger("9", ini::KeyMin, -1), -1) << c.what;  // min is never written
    }
}

TEST(ReadPlayerResult, ANamelessPlayerHasNoResultOfItsOwn) {
    test::TTempConfig config;
    ASSERT_TRUE(config.WriteSettings("[9]\nmax=100\nmin=40\nauthor=Bob\n[Anna9]\nmax=70\n"));
    EXPECT_EQ(ReadPlayerResult(QStringLiteral("Anna"), 9).Max, 70);
    const TStoredResult nameless = ReadPlayerResult(QString(), 9);
    EXPECT_EQ(nameless.Max, ini::DefaultMax);
    EXPECT_EQ(nameless.Min, ini::DefaultMin);
}

TEST(LastGame, IsKeptPerPlayer) {
    test::TTempConfig config;
    EXPECT_EQ(ReadLastGame(QStringLiteral("Anna")), 0);  // no file yet
    WriteLastGame(QStringLiteral("Anna"), 17);
    WriteLastGame(QStringLiteral("Zoë"), 0);
    EXPECT_EQ(ReadLastGame(QStringLiteral("Anna")), 17);
    EXPECT_EQ(ReadLastGame(QStringLiteral("Zoë")), 0);
    EXPECT_EQ(ReadLastGame(QStringLiteral("Bert")), 0);
    EXPECT_EQ(config.Ini().ReadInteger(ini::SectionLast, "Anna", -1), 17);
}

TEST(StoredPosition, IsKeptPerPlayerLineByLineAndReplacedWhole) {
    test::TTempConfig config;
    ASSERT_TRUE(config.WriteSettings("[Last]\nAnna=3\n; a comment the write keeps\n"));
    EXPECT_EQ(ReadStoredPosition(QStringLiteral("Anna")), "");
    const std::string longer = "game 3\n  aces: AD 7,4 then AC 8,4\n     1  2C 0,0 -> 0,1\n";
    WriteStoredPosition(QStringLiteral("Anna"), longer);
    WriteStoredPosition(QString(), "game 9\n");  // a nameless player's own
    // Each line a value of its own, without its leading blanks (the reader needs none).
    EXPECT_EQ(ReadStoredPosition(QStringLiteral("Anna")),
              "game 3\naces: AD 7,4 then AC 8,4\n1  2C 0,0 -> 0,1\n");
    EXPECT_EQ(ReadStoredPosition(QString()), "game 9\n");
    EXPECT_EQ(ReadStoredPosition(QStringLiteral("Bert")), "");
    // A shorter position leaves nothing of the longer one behind; the empty text removes
    // every line of it.
    WriteStoredPosition(QStringLiteral("Anna"), "game 4\n");
    EXPECT_EQ(ReadStoredPosition(QStringLiteral("Anna")), "game 4\n");
    EXPECT_EQ(config.Ini().ReadString("Position (Anna)", "3", "absent"), "absent");
    WriteStoredPosition(QStringLiteral("Anna"), "");
    EXPECT_EQ(ReadStoredPosition(QStringLiteral("Anna")), "");
    EXPECT_FALSE(config.ReadSettings().contains("Position (Anna)"));
    // The specified keys are untouched.
    EXPECT_EQ(ReadLastGame(QStringLiteral("Anna")), 3);
    EXPECT_TRUE(config.ReadSettings().contains("; a comment the write keeps"));
}

// How the kept deal counts goes with its lines, and away with them.
TEST(StoredPosition, KeepsHowItsDealCounts) {
    test::TTempConfig config;
    for (const TStoredPosition& kept :
         {TStoredPosition{"game 3\n", true, false}, TStoredPosition{"game 4\n", false, true},
          TStoredPosition{"game 5\n", false, false}}) {
        OpenSettings().Update([&](TProfileEdit& file) {
            EXPECT_TRUE(StorePosition(file, QStringLiteral("Anna"), kept));
        });
        const TStoredPosition read =
            ReadKeptPosition(OpenSettings().Snapshot(), QStringLiteral("Anna"));
        EXPECT_EQ(read.Text, kept.Text);
        EXPECT_EQ(read.DealInPlay, kept.DealInPlay) << kept.Text;
        EXPECT_EQ(read.Pasted, kept.Pasted) << kept.Text;
    }
}

// No name reaches another player's position: not a name and a dot and a number, not the
// nameless player against a name that is a dot and a number.
TEST(StoredPosition, NoNameReachesAnotherPlayersPosition) {
    test::TTempConfig config;
    const QString players[] = {QStringLiteral("Anna"), QStringLiteral("Anna.1"),
                               QStringLiteral("Anna.2"), QString(), QStringLiteral(".1")};
    for (const QString& player : players)
        WriteStoredPosition(player, "game 7\n[" + player.toStdString() + "]\n");
    for (const QString& player : players)
        EXPECT_EQ(ReadStoredPosition(player), "game 7\n[" + player.toStdString() + "]\n")
            << player.toStdString();
}

// The old form, where names could share keys, is read while the player has no position in
// the new one, and the next write of the player's position moves it and removes what of
// it was the player's: the count, the lines, the empty lines an earlier removal left.
TEST(StoredPosition, TheOldFormIsReadAndMovedOnce) {
    test::TTempConfig config;
    // Anna's two lines, an empty line a longer position left, Anna.1's count beside them
    // (under the key of Anna's first line it would have been, had Anna's been longer), and
    // Bob's own.
    const QByteArray old =
        "[Position]\nAnna=2\nAnna.1=game 3\nAnna.2=aces: AD 7,4\nAnna.3=\nAnna.9=5\n"
        "Anna.9.1=game 8\nBob=1\nBob.1=game 2\n";
    ASSERT_TRUE(config.WriteSettings(old));
    EXPECT_EQ(ReadStoredPosition(QStringLiteral("Anna")), "game 3\naces: AD 7,4\n");
    const TStoredPosition read =
        ReadKeptPosition(OpenSettings().Snapshot(), QStringLiteral("Anna"));
    EXPECT_FALSE(read.DealInPlay);          // its deal was counted when the window closed
    EXPECT_EQ(config.ReadSettings(), old);  // reading writes nothing
    OpenSettings().Update(
        [](TProfileEdit& file) { MoveOldPosition(file, QStringLiteral("Anna")); });
    EXPECT_EQ(ReadStoredPosition(QStringLiteral("Anna")), "game 3\naces: AD 7,4\n");
    const TProfileFile file = config.Ini();
    for (const char* gone : {"Anna", "Anna.1", "Anna.2", "Anna.3"})
        EXPECT_EQ(file.ReadString(ini::SectionPosition, gone, "absent"), "absent") << gone;
    // The others' keys stay.
    EXPECT_EQ(file.ReadString(ini::SectionPosition, "Anna.9", ""), "5");
    EXPECT_EQ(ReadStoredPosition(QStringLiteral("Bob")), "game 2\n");
    // Bob's own write moves his; the old section then holds Anna.9's alone.
    WriteStoredPosition(QStringLiteral("Bob"), "game 6\n");
    EXPECT_EQ(ReadStoredPosition(QStringLiteral("Bob")), "game 6\n");
    EXPECT_EQ(file.ReadString(ini::SectionPosition, "Bob.1", "absent"), "absent");
    WriteStoredPosition(QStringLiteral("Anna.9"), "");
    EXPECT_FALSE(config.ReadSettings().contains("[Position]\n"));
}

// A position of ini::MaxPositionLines lines is kept and read; one line more is not kept, and
// the one kept before goes with it (the game in play replaced it), and a hand-written count
// beyond the bound reads as none.
TEST(StoredPosition, HoldsAtMostTheBoundOfLines) {
    test::TTempConfig config;
    const auto lines = [](int n) {
        std::string text;
        for (int i = 1; i <= n; ++i) text += "x" + std::to_string(i) + "\n";
        return text;
    };
    EXPECT_TRUE(WriteStoredPosition(QStringLiteral("Zoë"), lines(ini::MaxPositionLines)));
    EXPECT_EQ(ReadStoredPosition(QStringLiteral("Zoë")), lines(ini::MaxPositionLines));
    EXPECT_FALSE(WriteStoredPosition(QStringLiteral("Zoë"), lines(ini::MaxPositionLines + 1)));
    EXPECT_EQ(ReadStoredPosition(QStringLiteral("Zoë")), "");
    EXPECT_TRUE(WriteStoredPosition(QStringLiteral("Zoë"), lines(2)));
    OpenSettings().Update([](TProfileEdit& file) {
        file.WriteInteger("Position (Zoë)", ini::KeyPositionLines, ini::MaxPositionLines + 1);
    });
    EXPECT_EQ(ReadStoredPosition(QStringLiteral("Zoë")), "");
    // The old form kept at most ini::MaxOldPositionLines: so many are read, one more is none.
    for (const int n : {ini::MaxOldPositionLines, ini::MaxOldPositionLines + 1}) {
        std::string old = "[Position]\nBo=" + std::to_string(n) + "\n";
        for (int i = 1; i <= n; ++i)
            old += "Bo." + std::to_string(i) + "=x" + std::to_string(i) + "\n";
        ASSERT_TRUE(config.WriteSettings(QByteArray::fromStdString(old)));
        EXPECT_EQ(ReadStoredPosition(QStringLiteral("Bo")),
                  n == ini::MaxOldPositionLines ? lines(n) : std::string())
            << n;
    }
}

// [Window] as hands and damaged disks leave it: a size that is no size gives no place (the
// window starts at its standard size), a state out of range reads as normal.
TEST(WindowPlace, HostileValuesGiveNoPlaceOrANormalOne) {
    struct Case {
        const char* what;
        const char* section;
        std::optional<TWindowPlace> place;
    };
    const Case cases[] = {
        {"none", "", std::nullopt},
        {"kept", "Width=900\nHeight=700\nState=1\n",
         TWindowPlace{900, 700, TWindowState::Maximised}},
        {"full screen", "Width=900\nHeight=700\nState=2\n",
         TWindowPlace{900, 700, TWindowState::FullScreen}},
        {"no state", "Width=900\nHeight=700\n", TWindowPlace{900, 700, TWindowState::Normal}},
        {"state out of range", "Width=900\nHeight=700\nState=3\n",
         TWindowPlace{900, 700, TWindowState::Normal}},
        {"negative state", "Width=900\nHeight=700\nState=-1\n",
         TWindowPlace{900, 700, TWindowState::Normal}},
        {"garbage state", "Width=900\nHeight=700\nState=full\n",
         TWindowPlace{900, 700, TWindowState::Normal}},
        {"negative width", "Width=-900\nHeight=700\n", std::nullopt},
        {"zero height", "Width=900\nHeight=0\n", std::nullopt},
        {"one side only", "Width=900\n", std::nullopt},
        {"huge", "Width=16385\nHeight=700\n", std::nullopt},
        {"largest", "Width=16384\nHeight=16384\n", TWindowPlace{16384, 16384}},
        {"beyond 32 bits", "Width=4294967296\nHeight=700\n", std::nullopt},
        {"garbage", "Width=wide\nHeight=\x01\xff\n", std::nullopt},
        {"hexadecimal", "Width=0x384\nHeight=$2BC\n", TWindowPlace{900, 700}},
    };
    for (const Case& c : cases) {
        test::TTempConfig config;
        ASSERT_TRUE(config.WriteSettings(QByteArray("[Window]\n") + c.section));
        EXPECT_EQ(ReadWindowPlace(OpenSettings().Snapshot()), c.place) << c.what;
    }
}

TEST(WindowPlace, IsWrittenOnceTheWindowLeavesItsFirstPlace) {
    test::TTempConfig config;
    const TWindowPlace first{558, 447};
    ASSERT_TRUE(config.WriteSettings("[Last]\nAnna=1\n"));
    WriteWindowPlace(first, first);
    EXPECT_EQ(config.ReadSettings(), QByteArray("[Last]\nAnna=1\n"));
    const TWindowPlace larger{900, 700, TWindowState::FullScreen};
    WriteWindowPlace(larger, first);
    EXPECT_EQ(ReadWindowPlace(OpenSettings().Snapshot()), larger);
    // Once stored, the first place is written too, so the next run starts there.
    WriteWindowPlace(first, first);
    EXPECT_EQ(ReadWindowPlace(OpenSettings().Snapshot()), first);
    EXPECT_EQ(config.Ini().ReadInteger(ini::SectionLast, "Anna", -1), 1);
}

// The file stays where the game has always kept it: in Qt's configuration folder.
TEST(SettingsFilePath, IsInQtsConfigurationFolder) {
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    for (const char* homeValue : {"/tmp/velmora-home", "/tmp/velmora-home/"}) {
        qputenv("HOME", homeValue);
        const char* const values[] = {
            "/tmp/velmora-config", "/tmp/velmora config/", "/", "relative", "", nullptr};
        for (const char* value : values) {
            if (value)
                qputenv("XDG_CONFIG_HOME", value);
            else
                qunsetenv("XDG_CONFIG_HOME");
            const QString qtFolder =
                QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
            EXPECT_EQ(SettingsFilePath(),
                      QDir(qtFolder).filePath(QStringLiteral("velmora/Velmora.ini")).toStdString())
                << "HOME=" << homeValue << " XDG_CONFIG_HOME=" << (value ? value : "(not set)");
        }
    }
    qputenv("HOME", home);
    if (hadConfig)
        qputenv("XDG_CONFIG_HOME", config);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace velmora
