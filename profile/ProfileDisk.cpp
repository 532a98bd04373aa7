// Reading the settings file whole and replacing it whole, through its symbolic links, so
// that a reader never sees half a write.
#include "profile/ProfileDisk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace velmora::profile {

namespace {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The piece of a large file written and sent to the disk at a time.
constexpr std::size_t Piece = std::size_t{1} << 20;

// Writes the data a piece at a time, each piece sent to the disk as the next is written and
// waited for before the one after: the file grows no faster than the disk takes it, so the
// final fsync has little left to do and the growing size shows the write going on. A file
// system that cannot send a range on its own is left to the fsync.
bool WriteInPieces(int fd, std::string_view data) {
    off_t written = 0;
    while (!data.empty()) {
        const std::size_t n = std::min(data.size(), Piece);
        if (!WriteAll(fd, data.substr(0, n))) return false;
        data.remove_prefix(n);
        if (!data.empty() || written > 0) {
            (void)::sync_file_range(fd, written, static_cast<off_t>(n), SYNC_FILE_RANGE_WRITE);
            if (written > 0)
                (void)::sync_file_range(fd, written - static_cast<off_t>(Piece),
                                        static_cast<off_t>(Piece),
                                        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                            SYNC_FILE_RANGE_WAIT_AFTER);
        }
        written += static_cast<off_t>(n);
    }
    return true;
}

std::atomic<unsigned> TempCounter{0};

}  // namespace

TReadResult ReadWholeFile(const std::string& path, std::string& bytes, mode_t* mode) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? TReadResult::Missing : TReadResult::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return TReadResult::Failed;
    }
    if (mode) *mode = st.st_mode & 07777;
    if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    const bool ok = ReadRest(fd, bytes, std::string::npos);
    ::close(fd);
    return ok ? TReadResult::Ok : TReadResult::Failed;
}

bool ReadRest(int fd, std::string& bytes, std::size_t maxBytes) {
    char buffer[65536];
    while (bytes.size() <= maxBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

bool ResolveTarget(const std::string& path, std::string& target) {
    namespace fs = std::filesystem;
    target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return false;
        link.resize(static_cast<std::size_t>(n));
        const fs::path next(link);
        target =
            next.is_absolute() ? next.string() : (fs::path(target).parent_path() / next).string();
    }
    return false;
}

std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const std::filesystem::path p(path);
    return {p.has_parent_path() ? p.parent_path().string() : std::string("."),
            p.filename().string()};
}

bool FileMayBeWritten(const std::string& path, mode_t mode) {
    if (::geteuid() == 0) return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool IsTemporaryOf(const std::string& name, const std::string& base) {
    const std::string prefix = "." + base + ".";
    return name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - 4, 4, ".tmp") == 0;
}

void RemoveStaleTemporaries(const std::string& folder, const std::string& base) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (IsTemporaryOf(entry.path().filename().string(), base) && entry.is_regular_file(error))
            std::filesystem::remove(entry.path(), error);
    }
}

bool ReplaceFile(const std::string& folder, const std::string& base, const std::string& target,
                 std::string_view data, bool existed, mode_t mode) {
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "/." + base + "." + std::to_string(::getpid()) + "." +
               std::to_string(TempCounter.fetch_add(1)) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    if (existed) (void)::fchmod(fd, mode);  // a mode we cannot keep is no reason to fail
    bool ok = WriteInPieces(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int saved = errno;  // the reason, for the message
        ::unlink(temp.c_str());
        errno = saved;
        return false;
    }
    // Make the rename itself last; the file is already whole either way.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace velmora::profile
