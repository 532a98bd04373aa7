// Why a write is refused, as the refusal tells it: a file where a folder of the path should
// be is named, a read-only file system is said to be one (whether the file and its lock file
// are there or not), and a folder the player may not write is no lock file's fault.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ScratchFolder.h"
#include "profile/ProfileFile.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// What a refused write says, in one line: failure, file, reason and the place named.
std::string Told(const std::string& path) {
    try {
        TProfileFile(path).WriteString("Last", "Anna", "3");
    } catch (const EIniWriteError& e) {
        return std::to_string(static_cast<int>(e.Failure())) + "|" + e.what() + "|" + e.Reason() +
               "|" + e.Where();
    }
    return "written";
}

std::string Expected(TWriteFailure failure, const std::string& path, const std::string& reason,
                     const std::string& where) {
    return std::to_string(static_cast<int>(failure)) + "|Unable to write to " + path + "|" +
           reason + "|" + where;
}

void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs work in a child and returns what it sends back; "skip" when the child cannot have
// what the case needs (a mount namespace of its own, the user nobody).
std::string InChild(const std::function<std::string()>& work) {
    int back[2];
    if (::pipe(back) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "no child";
    if (child == 0) {
        ::close(back[0]);
        const std::string said = work();
        const bool sent =
            ::write(back[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(back[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(back[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(back[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return said;
}

// In a mount namespace of the child's own, a file system of its own at folder, filled by
// fill and then made read-only.
bool MountReadOnly(const fs::path& folder, const std::function<void()>& fill) {
    const int flags = ::geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWNS | CLONE_NEWUSER;
    if (::unshare(flags) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (::mount("velmora-test", folder.c_str(), "tmpfs", 0, "size=1m") != 0) return false;
    fill();
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

TEST(ProfileRefusal, AFileWhereAFolderShouldBeIsNamed) {
    const test::TScratchFolder scratch;
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path dir = scratch.Path();
    const struct {
        const char* what;
        fs::path file;  // what stands where a folder should be
        fs::path path;  // the settings file
    } cases[] = {
        {"the settings folder", dir / "velmora", dir / "velmora" / "Velmora.ini"},
        {"a folder above it", dir / "config", dir / "config" / "velmora" / "Velmora.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.file, "a file\n");
        EXPECT_EQ(Told(c.path.string()),
                  Expected(TWriteFailure::FolderIsAFile, c.path.string(),
                           c.file.string() + " is a file, not a folder", c.file.string()));
        std::ifstream in(c.file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a file\n");
    }
}

TEST(ProfileRefusal, AReadOnlyFileSystemIsSaidToBeOneAndNoLockFileIsBlamed) {
    const test::TScratchFolder scratch;
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path folder = scratch.Path() / "velmora";
    fs::create_directory(folder);
    const std::string path = (folder / "Velmora.ini").string();
    const std::string lock = (folder / ".Velmora.ini.lock").string();
    const struct {
        const char* what;
        bool file, lockFile;
    } cases[] = {
        {"nothing there yet", false, false},
        {"the file without its lock file", true, false},
        {"the file and its lock file", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string said = InChild([&] {
            if (!MountReadOnly(folder, [&] {
                    if (c.file) Put(path, "[Last]\nAnna=1\n");
                    if (c.lockFile) Put(lock, "");
                }))
                return std::string("skip");
            return Told(path);
        });
        if (said == "skip") GTEST_SKIP() << "no mount namespace of a child's own here";
        EXPECT_EQ(said, Expected(TWriteFailure::ReadOnlyFileSystem, path, std::strerror(EROFS),
                                 folder.string()));
    }
}

// A folder the player may not write, with no lock file in it: the write is refused for the
// folder's permission, and no lock file that is not there is named. Run as nobody, since root
// may write every folder.
TEST(ProfileRefusal, AFolderThePlayerMayNotWriteIsNoLockFilesFault) {
    const test::TScratchFolder scratch;
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path folder = scratch.Path() / "velmora";
    fs::create_directory(folder);
    const std::string path = (folder / "Velmora.ini").string();
    Put(path, "[Last]\nAnna=1\n");
    fs::permissions(scratch.Path(), fs::perms::all);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(path, fs::perms::all);
    const std::string said = InChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return std::string("skip");
        return Told(path);
    });
    if (said == "skip") GTEST_SKIP() << "no user nobody to run as";
    EXPECT_EQ(said, Expected(TWriteFailure::Refused, path, std::strerror(EACCES), path));
}

}  // namespace
}  // namespace velmora
