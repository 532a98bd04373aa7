// The write lock of a settings file: an exclusive advisory lock on a lock file beside it,
// waited for a short while only. Private to the settings file layer.
#pragma once

#include <string>

namespace velmora::profile {

// Holds an exclusive advisory lock on a lock file of its own for as long as it lives; not
// held when the lock file cannot be had or the wait ran out (Failure() says which).
//
// A lock file the user may not write (left by a run as root) is opened for reading: the lock
// works all the same. It is never made through a symbolic link, so a link in its place
// cannot make a file elsewhere. The wait gives up only when the holder makes no progress: as
// long as the watched file (the settings file), the lock file or a temporary file being
// written beside the watched file changes within each wait, another copy is busy writing and
// the wait goes on, up to a bound far above any real run of writes.
class TWriteLock {
public:
    TWriteLock(const std::string& lockPath, const std::string& watchedPath);
    ~TWriteLock();
    TWriteLock(const TWriteLock&) = delete;
    TWriteLock& operator=(const TWriteLock&) = delete;

    bool Held() const { return Fd_ >= 0; }
    // Why the lock is not held, and errno's word for it where the system gave one.
    // CannotMake: there is no lock file and none can be made (the folder is read-only, or on
    // a read-only file system); CannotOpen: there is one, and it can be opened neither way.
    enum class TFailure { None, Busy, NotAFile, CannotMake, CannotOpen };
    TFailure Failure() const { return Failure_; }
    int Error() const { return Error_; }

private:
    void Release();
    bool Wait(const std::string& lockPath, const std::string& watchedPath);
    int Fd_ = -1;
    TFailure Failure_ = TFailure::None;
    int Error_ = 0;
};

}  // namespace velmora::profile
