// The settings file's write lock: flock on a lock file of its own, with a wait that gives up
// after a short while without freezing the window.
#include "profile/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "profile/ProfileDisk.h"

namespace velmora::profile {

namespace {

// How long a write waits for another copy of the game that makes no progress before it gives
// up: long enough for any write of a file of the size a player has, short enough that a copy
// that was stopped while it held the lock does not freeze this one's window. A copy that
// keeps writing is waited for as long as it does, up to LongestWait.
constexpr auto LockWait = std::chrono::seconds(2);
constexpr auto LongestWait = std::chrono::seconds(30);

// A wait for the lock in a thread of its own: the kernel wakes it the moment the lock is free,
// as a plain blocking wait would, and the writer can still stop waiting. A wait given up goes
// on in its thread, which lets the lock go as soon as it gets it.
struct TLockWait {
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false, Abandoned = false, Locked = false;
};

// What tells that a file changed: a write renames a new file over it (another inode), and
// its size and times move.
struct TStamp {
    bool Exists = false;
    ino_t Inode = 0;
    off_t Size = 0;
    std::int64_t Modified = 0, Changed = 0;
    bool operator==(const TStamp&) const = default;
};

TStamp StampOf(const std::string& path) {
    TStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return stamp;
    stamp.Exists = true;
    stamp.Inode = st.st_ino;
    stamp.Size = st.st_size;
    stamp.Modified = std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.Changed = std::int64_t{st.st_ctim.tv_sec} * 1'000'000'000 + st.st_ctim.tv_nsec;
    return stamp;
}

// Everything a copy of the game changes while it holds the lock: the settings file, the lock
// file, and the temporary files it writes beside the settings file (one large write may take
// longer than a wait, and only its temporary file grows meanwhile).
struct TProgressMark {
    TStamp File, Lock;
    std::vector<std::pair<std::string, TStamp>> Temporaries;
    bool operator==(const TProgressMark&) const = default;
};

TProgressMark MarkOf(const std::string& lockPath, const std::string& watchedPath) {
    TProgressMark mark{StampOf(watchedPath), StampOf(lockPath), {}};
    const auto [folder, base] = SplitPath(watchedPath);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (IsTemporaryOf(name, base)) mark.Temporaries.emplace_back(name, StampOf(entry.path()));
    }
    std::sort(mark.Temporaries.begin(), mark.Temporaries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return mark;
}

}  // namespace

TWriteLock::TWriteLock(const std::string& lockPath, const std::string& watchedPath) {
    constexpr int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    Fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | flags, 0666);
    // A lock file this user may not write still takes a lock when opened for reading.
    const int makeError = errno;
    if (Fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR))
        Fd_ = ::open(lockPath.c_str(), O_RDONLY | flags);
    if (Fd_ < 0) {
        Error_ = errno;
        // O_NOFOLLOW refuses a symbolic link with ELOOP: a link is no lock file.
        Failure_ = Error_ == ELOOP ? TFailure::NotAFile : TFailure::CannotOpen;
        // No lock file, and none could be made: the reason is the folder's, not a lock
        // file's.
        if (Error_ == ENOENT && makeError != ENOENT) {
            Error_ = makeError;
            Failure_ = TFailure::CannotMake;
        }
        return;
    }
    struct stat st {};
    if (::fstat(Fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        Failure_ = TFailure::NotAFile;
        Release();
        return;
    }
    if (::flock(Fd_, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK && errno != EINTR) {
        Error_ = errno;
        Failure_ = TFailure::CannotOpen;
        Release();
        return;
    }
    if (!Wait(lockPath, watchedPath)) Failure_ = TFailure::Busy;
}

bool TWriteLock::Wait(const std::string& lockPath, const std::string& watchedPath) {
    auto wait = std::make_shared<TLockWait>();
    try {
        std::thread([wait, fd = Fd_] {
            int result;
            do result = ::flock(fd, LOCK_EX);
            while (result != 0 && errno == EINTR);
            const std::lock_guard guard(wait->Mutex);
            wait->Locked = result == 0;
            wait->Finished = true;
            if (wait->Abandoned) ::close(fd);
            wait->Done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        Release();
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock guard(wait->Mutex);
    TProgressMark mark = MarkOf(lockPath, watchedPath);
    while (!wait->Done.wait_for(guard, LockWait, [&] { return wait->Finished; })) {
        TProgressMark now = MarkOf(lockPath, watchedPath);
        const bool progress = !(now == mark);
        if (!progress || std::chrono::steady_clock::now() - start >= LongestWait) {
            wait->Abandoned = true;  // the waiting thread closes the lock file
            Fd_ = -1;
            return false;
        }
        mark = std::move(now);
    }
    if (!wait->Locked) {
        Release();
        return false;
    }
    return true;
}

TWriteLock::~TWriteLock() {
    if (Fd_ >= 0) ::close(Fd_);  // closing releases the lock
}

void TWriteLock::Release() {
    ::close(Fd_);
    Fd_ = -1;
}

}  // namespace velmora::profile
