// The settings file where the system stands in the way: a file the user made read-only, a
// lock held by another process that does not let go, symbolic links to other folders and to
// files not made yet, files saved by Notepad in UTF-16, and many writes in one change.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "profile/ProfileFile.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class ProfileAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(Scratch_.Path().empty());
        Dir_ = Scratch_.Path();
        fs::create_directory(Dir_ / "game");
        fs::create_directory(Dir_ / "other");
        Path_ = (Dir_ / "game" / "Velmora.ini").string();
    }

    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Expects the write to be refused with the file's path in the message.
    void ExpectRefused(const std::function<void()>& write) const {
        try {
            write();
            ADD_FAILURE() << "the write was not refused";
        } catch (const EIniWriteError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + Path_);
        }
    }

    test::TScratchFolder Scratch_;
    fs::path Dir_;
    std::string Path_;
};

// The file's own bits are asked, not only the kernel, so root (who passes every check of the
// kernel, and runs these tests in CI) is refused a read-only file as well as a player is.
TEST_F(ProfileAccessTest, AReadOnlyFileIsNotReplaced) {
    const std::string text = "[Names]\nnum=1\nName1=Anna\n";
    Put(Path_, text);
    fs::permissions(Path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const TProfileFile file(Path_);
    ExpectRefused([&] { file.WriteString("Names", "Last", "Bert"); });
    ExpectRefused(
        [&] { file.Update([](TProfileEdit& edit) { edit.WriteInteger("Names", "num", 2); }); });
    EXPECT_EQ(Get(Path_), text);
    EXPECT_EQ(fs::status(Path_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Names(Dir_ / "game"), (std::vector<std::string>{".Velmora.ini.lock", "Velmora.ini"}));
    // Reading it, and a change that writes nothing, are no writes.
    EXPECT_EQ(file.ReadString("Names", "Name1", ""), "Anna");
    file.Update([](TProfileEdit& edit) { EXPECT_EQ(edit.ReadInteger("Names", "num", 0), 1); });
    // Made writable again, it takes the write and keeps its mode.
    fs::permissions(Path_, fs::perms::owner_write, fs::perm_options::add);
    file.WriteString("Names", "Last", "Bert");
    EXPECT_EQ(file.ReadString("Names", "Last", ""), "Bert");
    EXPECT_EQ(fs::status(Path_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

// Another process takes the lock and keeps it, as a copy of the game stopped with SIGSTOP
// would: a write is refused after a short wait, reads go on, and once the lock is free the
// next write goes through.
TEST_F(ProfileAccessTest, ALockHeldByAnotherProcessRefusesTheWriteAndReadsGoOn) {
    Put(Path_, "[Names]\nnum=1\nName1=Anna\n");
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        const std::string lock = (Dir_ / "game" / ".Velmora.ini.lock").string();
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0666);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        if (::write(ready[1], "x", 1) != 1) ::_exit(2);
        char byte;
        // Held until the test lets go, or for a minute at most, should the test be stuck.
        ::alarm(60);
        (void)::read(release[0], &byte, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    const TProfileFile file(Path_);
    ExpectRefused([&] { file.WriteString("Names", "Last", "Anna"); });
    EXPECT_EQ(file.ReadString("Names", "Name1", ""), "Anna");
    EXPECT_EQ(file.Snapshot().ReadInteger("Names", "num", 0), 1);
    EXPECT_EQ(::kill(holder, 0), 0) << "the lock was still held when the write gave up";
    ::close(release[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder was not let go";
    EXPECT_EQ(Get(Path_), "[Names]\nnum=1\nName1=Anna\n");
    file.WriteString("Names", "Last", "Anna");
    EXPECT_EQ(Get(Path_), "[Names]\nnum=1\nName1=Anna\nLast=Anna\n");
}

// A lock file that another user made and this one may not write (a run as root leaves one)
// still takes the lock, opened for reading. Run in a child that is not root, since root may
// write every file: as root the child becomes nobody.
TEST_F(ProfileAccessTest, ALockFileThePlayerMayNotWriteStillLocks) {
    const std::string lock = (Dir_ / "game" / ".Velmora.ini.lock").string();
    Put(lock, "");
    fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(Dir_, fs::perms::all);
    fs::permissions(Dir_ / "game", fs::perms::all);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        if (::open(lock.c_str(), O_RDWR) >= 0) ::_exit(4);  // the case is not what it should be
        try {
            TProfileFile(Path_).WriteString("Names", "Last", "Anna");
        } catch (const EIniWriteError&) {
            ::_exit(1);
        }
        ::_exit(TProfileFile(Path_).ReadString("Names", "Last", "") == "Anna" ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: refused, 2: not written, 3: no user nobody, 4: "
                                         "the lock file could be opened for writing";
}

// A lock file's name taken by something that is no plain file: the write is refused with the
// lock file named, so the player knows what to remove, and nothing is made through a link.
TEST_F(ProfileAccessTest, ALockFileThatIsNoPlainFileIsNamedInTheRefusal) {
    const std::string lock = (Dir_ / "game" / ".Velmora.ini.lock").string();
    const std::string elsewhere = (Dir_ / "other" / "made.lock").string();
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directory(lock); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0666), 0); }},
        {"a link to a file not made yet", [&] { fs::create_symlink(elsewhere, lock); }},
        {"a link to a plain file",
         [&] {
             Put(elsewhere, "");
             fs::create_symlink(elsewhere, lock);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(lock);
        fs::remove_all(elsewhere);
        Put(Path_, "[A]\nx=1\n");
        c.make();
        try {
            TProfileFile(Path_).WriteString("A", "x", "2");
            ADD_FAILURE() << "the write was not refused";
        } catch (const EIniWriteError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + lock);
            EXPECT_EQ(e.Failure(), TWriteFailure::LockNotAFile);
        }
        EXPECT_EQ(Get(Path_), "[A]\nx=1\n");
        EXPECT_EQ(Names(Dir_ / "other").size(), fs::exists(elsewhere) ? 1u : 0u);
    }
    fs::remove_all(lock);
    TProfileFile(Path_).WriteString("A", "x", "2");
    EXPECT_EQ(Get(Path_), "[A]\nx=2\n");
}

// What a holder of the lock may be doing, told by the waiter's write: one that keeps changing
// something of its write beyond the two seconds (new files renamed over the old, as a copy
// of the game that keeps writing does; its temporary file growing, as one long write of a
// large file does; its lock file) is busy, not stopped: it is waited for, and the write goes
// through after it. One that changes nothing is given up after those two seconds: it lets the lock
// go by itself after six, and the write must have been refused before then, not made after it.
TEST_F(ProfileAccessTest, AWriteWaitsForAHolderThatMakesProgressAndOnlyForIt) {
    const std::string lock = (Dir_ / "game" / ".Velmora.ini.lock").string();
    enum class THolder { RenamesNewFiles, GrowsItsTemporaryFile, TouchesTheLockFile, DoesNothing };
    struct Case {
        const char* what;
        THolder holder;
        bool refused;
        const char* after;  // the file after the waiter's write, or as it stays when refused
    };
    const Case cases[] = {
        {"new files renamed over the old", THolder::RenamesNewFiles, false,
         "[Names]\nnum=14\nLast=Anna\n"},
        {"a temporary file that grows", THolder::GrowsItsTemporaryFile, false,
         "[Names]\nnum=1\nName1=Bert\nLast=Anna\n"},
        {"a lock file that changes", THolder::TouchesTheLockFile, false,
         "[Names]\nnum=0\nLast=Anna\n"},
        {"nothing that changes", THolder::DoesNothing, true, "[Names]\nnum=0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(Path_, "[Names]\nnum=0\n");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            ::close(ready[0]);
            ::alarm(60);
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0666);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
            if (::write(ready[1], "x", 1) != 1) ::_exit(2);
            switch (c.holder) {
                case THolder::RenamesNewFiles:
                    // Three and a half seconds of writes, each a new file renamed over the
                    // old, as a copy of the game writes.
                    for (int i = 1; i <= 14; ++i) {
                        ::usleep(250'000);
                        const std::string temp = Path_ + ".holder";
                        Put(temp, "[Names]\nnum=" + std::to_string(i) + "\n");
                        if (::rename(temp.c_str(), Path_.c_str()) != 0) ::_exit(3);
                    }
                    break;
                case THolder::GrowsItsTemporaryFile: {
                    // Three and a half seconds of one write into a temporary file named as
                    // the game names its own, then renamed over the file.
                    const std::string temp = (Dir_ / "game").string() + "/.Velmora.ini." +
                                             std::to_string(::getpid()) + ".0.tmp";
                    Put(temp, "[Names]\nnum=1\n; ");
                    for (int i = 1; i <= 14; ++i) {
                        ::usleep(250'000);
                        std::ofstream(temp, std::ios::binary | std::ios::app) << ".";
                    }
                    Put(temp, "[Names]\nnum=1\nName1=Bert\n");
                    if (::rename(temp.c_str(), Path_.c_str()) != 0) ::_exit(3);
                    break;
                }
                case THolder::TouchesTheLockFile:
                    for (int i = 1; i <= 14; ++i) {
                        ::usleep(250'000);
                        if (::write(fd, "x", 1) != 1) ::_exit(3);
                    }
                    break;
                case THolder::DoesNothing:
                    ::sleep(6);
                    break;
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        bool refused = false;
        try {
            TProfileFile(Path_).WriteString("Names", "Last", "Anna");
        } catch (const EIniWriteError& e) {
            refused = true;
            EXPECT_EQ(e.Failure(), TWriteFailure::LockBusy);
        }
        EXPECT_EQ(refused, c.refused);
        int status = 0;
        ASSERT_EQ(::waitpid(holder, &status, 0), holder);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(Get(Path_), c.after);
    }
}

// A link is written through to its target, which is made when it does not exist yet; the lock
// stays in the game's folder, and nothing but the target appears in the target's folder.
TEST_F(ProfileAccessTest, ALinkIsWrittenThroughAndOnlyItsTargetAppearsElsewhere) {
    struct Case {
        const char* what;
        std::string target;  // the link's text
        bool exists;
    };
    const std::string other = (Dir_ / "other" / "real.ini").string();
    const Case cases[] = {
        {"an absolute link to a file not made yet", other, false},
        {"a relative link to a file not made yet", "../other/real.ini", false},
        {"a link to an existing file in another folder", other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Path_);
        fs::remove(other);
        if (c.exists) Put(other, "; kept\r\n[A]\r\nx=1\r\n");
        fs::create_symlink(c.target, Path_);
        TProfileFile(Path_).WriteString("A", "y", "2");
        TProfileFile(Path_).WriteString("A", "z", "3");
        EXPECT_TRUE(fs::is_symlink(Path_));
        EXPECT_EQ(fs::read_symlink(Path_).string(), c.target);
        EXPECT_EQ(Get(other),
                  c.exists ? "; kept\r\n[A]\r\nx=1\r\ny=2\r\nz=3\r\n" : "[A]\ny=2\nz=3\n");
        EXPECT_EQ(TProfileFile(Path_).ReadInteger("A", "z", 0), 3);
        EXPECT_EQ(Names(Dir_ / "other"), std::vector<std::string>{"real.ini"});
        EXPECT_EQ(Names(Dir_ / "game"),
                  (std::vector<std::string>{".Velmora.ini.lock", "Velmora.ini"}));
    }
}

TEST_F(ProfileAccessTest, ALinkToADeviceOrInALoopIsRefusedAndCreatesNothing) {
    const bool lockThere = fs::exists("/dev/.null.lock");
    fs::create_symlink("/dev/null", Path_);
    ExpectRefused([&] { TProfileFile(Path_).WriteString("A", "x", "1"); });
    if (!lockThere) {
        EXPECT_FALSE(fs::exists("/dev/.null.lock"));
    }
    EXPECT_EQ(TProfileFile(Path_).ReadString("A", "x", "none"), "none");
    fs::remove(Path_);
    // A loop: the file links to a link that links back.
    fs::create_symlink(Dir_ / "other" / "loop.ini", Path_);
    fs::create_symlink(Path_, Dir_ / "other" / "loop.ini");
    ExpectRefused([&] { TProfileFile(Path_).WriteString("A", "x", "1"); });
    EXPECT_EQ(Names(Dir_ / "other"), std::vector<std::string>{"loop.ini"});
}

// UTF-16 with its byte-order mark, as Notepad saves "Unicode" and "Unicode big endian". The
// text begins with a U+FEFF of its own, which stays.
std::string Utf16(const std::u16string& text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : text) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

TEST_F(ProfileAccessTest, AUtf16FileIsReadAndWrittenBackInUtf16) {
    const std::u16string before =
        u"\uFEFF; saved by Notepad\r\n[12]\r\nmax=80\r\nauthor=Zo\u00EB\r\n[Names]\r\nnum=1\r\n"
        u"Name1=\U0001F600\r\n";
    const std::u16string after =
        u"\uFEFF; saved by Notepad\r\n[12]\r\nmax=90\r\nauthor=Zo\u00EB\r\n[Names]\r\nnum=1\r\n"
        u"Name1=\U0001F600\r\nLast=\U0001F600 \u00C9\r\n[Anna12]\r\nmax=90\r\n";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        Put(Path_, Utf16(before, bigEndian));
        const TProfileFile file(Path_);
        EXPECT_EQ(file.ReadInteger("12", "max", 0), 80);
        EXPECT_EQ(file.ReadString("12", "author", ""), "Zo\xC3\xAB");
        EXPECT_EQ(file.Snapshot().ReadString("names", "NAME1", ""), "\xF0\x9F\x98\x80");
        file.Update([](TProfileEdit& edit) {
            edit.WriteInteger("12", "max", 90);
            edit.WriteString("Names", "Last", "\xF0\x9F\x98\x80 \xC3\x89");
            edit.WriteInteger("Anna12", "max", 90);
        });
        EXPECT_EQ(Get(Path_), Utf16(after, bigEndian));
        EXPECT_EQ(file.ReadString("Names", "Last", ""), "\xF0\x9F\x98\x80 \xC3\x89");
    }
}

// UTF-16 without its mark, as some editors save it, told by its zero bytes in either byte
// order: read, and written back in its own encoding and order, still without a mark. An odd
// last byte (a file cut short) is half of no character: dropped, never written back.
TEST_F(ProfileAccessTest, AUtf16FileWithoutAMarkIsReadAndWrittenBackAsItWas) {
    const std::u16string before = u"[12]\r\nmax=80\r\nauthor=Zo\u00EB\r\n";
    const std::u16string after = u"[12]\r\nmax=90\r\nauthor=Zo\u00EB\r\n[Names]\r\nLast=\u00C9\r\n";
    for (const bool bigEndian : {false, true}) {
        for (const bool oddByte : {false, true}) {
            SCOPED_TRACE(std::string(bigEndian ? "big endian" : "little endian") +
                         (oddByte ? ", an odd last byte" : ""));
            Put(Path_, Utf16(before, bigEndian).substr(2) + (oddByte ? "x" : ""));
            const TProfileFile file(Path_);
            EXPECT_EQ(file.ReadInteger("12", "max", 0), 80);
            EXPECT_EQ(file.ReadString("12", "author", ""), "Zo\xC3\xAB");
            file.Update([](TProfileEdit& edit) {
                edit.WriteInteger("12", "max", 90);
                edit.WriteString("Names", "Last", "\xC3\x89");
            });
            EXPECT_EQ(Get(Path_), Utf16(after, bigEndian).substr(2));
        }
    }
    // A character beyond U+00FF written to such a file gives it its mark, so that it is still
    // read as UTF-16 of its order.
    for (const bool bigEndian : {false, true}) {
        Put(Path_, Utf16(before, bigEndian).substr(2));
        TProfileFile(Path_).WriteString("Names", "Last", "\xC5\x81ukasz");
        EXPECT_EQ(Get(Path_), Utf16(before + u"[Names]\r\nLast=\u0141ukasz\r\n", bigEndian));
        EXPECT_EQ(TProfileFile(Path_).ReadString("Names", "Last", ""), "\xC5\x81ukasz");
    }
    // Text that only looks a little like it stays what it was: one zero byte in UTF-8 junk.
    Put(Path_, std::string("[A]\nx=1\n\0;\n", 12));
    TProfileFile(Path_).WriteString("A", "y", "2");
    EXPECT_EQ(Get(Path_).substr(0, 12), std::string("[A]\nx=1\ny=2\n", 12));
}

// Many writes in one change read and land as the same writes one by one: keys changed
// before, after and between others, keys and sections added, all read back in between.
TEST_F(ProfileAccessTest, ManyWritesInOneChangeEqualTheSameWritesOneByOne) {
    const std::string start =
        "; top\n[Options]\nLarge=0\n\n[Names]\nnum=2\nName1=Anna\n; note\nName2=Bert\n"
        "[12]\nmax=50\nauthor=Bert\n[names]\nnum=99\n[Last]\nAnna=12";
    struct Write {
        const char *section, *key, *value;
    };
    const Write writes[] = {
        {"Names", "num", "3"},        {"Names", "Name3", "Carla"}, {"Options", "Large", "1"},
        {"12", "max", "100"},         {"12", "author", "Carla"},   {"NAMES", "Last", "Carla"},
        {"Carla12", "max", "100"},    {"Last", "Carla", "12"},     {"Options", "Lang", ""},
        {"Names", "Name1", "Anna-Z"}, {"carla12", "MAX", "99"},    {"Last", "Anna", "7"},
    };
    const std::string one = (Dir_ / "one.ini").string();
    const std::string many = (Dir_ / "many.ini").string();
    Put(one, start);
    Put(many, start);
    for (const Write& w : writes) TProfileFile(one).WriteString(w.section, w.key, w.value);
    TProfileFile(many).Update([&](TProfileEdit& edit) {
        for (const Write& w : writes) {
            edit.WriteString(w.section, w.key, w.value);
            EXPECT_EQ(edit.ReadString(w.section, w.key, "absent"), w.value);
        }
        EXPECT_EQ(edit.ReadString("Names", "Name2", ""), "Bert");
        EXPECT_EQ(edit.ReadString("Names", "num", ""), "3");
        EXPECT_EQ(edit.ReadString("Carla12", "max", ""), "99");
        EXPECT_EQ(edit.ReadString("Last", "anna", ""), "7");
    });
    EXPECT_EQ(Get(many), Get(one));
    EXPECT_EQ(Get(one),
              "; top\n[Options]\nLarge=1\nLang=\n\n[Names]\nnum=3\nName1=Anna-Z\n; note\n"
              "Name2=Bert\nName3=Carla\nLast=Carla\n[12]\nmax=100\nauthor=Carla\n[names]\n"
              "num=99\n[Last]\nAnna=7\nCarla=12\n[Carla12]\nmax=99\n");
}

}  // namespace
}  // namespace velmora
