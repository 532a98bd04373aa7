// The write lock of a settings file: an exclusive advisory lock on a lock file beside it,
// waited for a short while only. Private to the settings file layer.
#pragma once

#include <string>

namespace velmora::profile {

// Holds an exclusive advisory lock on a lock file of its own for as long as it lives; not
// held when the lock file cannot be made or the wait ran out.
class TWriteLock {
public:
    explicit TWriteLock(const std::string& lockPath);
    ~TWriteLock();
    TWriteLock(const TWriteLock&) = delete;
    TWriteLock& operator=(const TWriteLock&) = delete;

    bool Held() const { return Fd_ >= 0; }

private:
    void Release();
    int Fd_ = -1;
};

}  // namespace velmora::profile
