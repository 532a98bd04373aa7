// The settings file's write lock: flock on a lock file of its own, with a wait that gives up
// after a short while without freezing the window.
#include "profile/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace velmora::profile {

namespace {

// How long a write waits for another copy of the game to finish its own before it gives up:
// long enough for any write of a file of the size a player has, short enough that a copy
// that was stopped while it held the lock does not freeze this one's window.
constexpr auto LockWait = std::chrono::seconds(2);

// A wait for the lock in a thread of its own: the kernel wakes it the moment the lock is free,
// as a plain blocking wait would, and the writer can still stop waiting after LockWait. A
// wait given up goes on in its thread, which lets the lock go as soon as it gets it.
struct TLockWait {
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false, Abandoned = false, Locked = false;
};

}  // namespace

TWriteLock::TWriteLock(const std::string& lockPath) {
    Fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (Fd_ < 0) return;
    struct stat st {};
    if (::fstat(Fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        Release();
        return;
    }
    if (::flock(Fd_, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK && errno != EINTR) {
        Release();
        return;
    }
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
        return;
    }
    std::unique_lock guard(wait->Mutex);
    if (!wait->Done.wait_for(guard, LockWait, [&] { return wait->Finished; })) {
        wait->Abandoned = true;  // the waiting thread closes the lock file
        Fd_ = -1;
        return;
    }
    if (!wait->Locked) Release();
}

TWriteLock::~TWriteLock() {
    if (Fd_ >= 0) ::close(Fd_);  // closing releases the lock
}

void TWriteLock::Release() {
    ::close(Fd_);
    Fd_ = -1;
}

}  // namespace velmora::profile
