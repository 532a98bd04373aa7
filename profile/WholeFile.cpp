// Writing and reading a file whole, with the settings file's way of replacing a file.
#include "profile/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "profile/ProfileDisk.h"
#include "profile/ProfileFile.h"

namespace velmora {

void ReplaceWholeFile(const std::string& path, std::string_view data) {
    const auto refused = [&path](const std::string& reason) {
        return EIniWriteError(path, TWriteFailure::Refused, reason);
    };
    const auto [folder, base] = profile::SplitPath(path);
    if (base.empty()) throw refused("the name is a folder's");
    std::string target;
    if (!profile::ResolveTarget(path, target)) throw refused("its symbolic links never end");
    struct stat st {};
    bool existed = ::stat(target.c_str(), &st) == 0;
    if (!existed) {
        if (errno != ENOENT) throw refused(std::strerror(errno));
        // A link that leads nowhere: the file takes the link's own place.
        target = path;
        existed = ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    } else if (!S_ISREG(st.st_mode)) {
        throw refused("it is no plain file");
    }
    const mode_t mode = existed ? (st.st_mode & 07777) : 0;
    if (existed && !profile::FileMayBeWritten(target, mode)) throw refused("it is read-only");
    const auto [targetFolder, targetBase] = profile::SplitPath(target);
    if (!profile::ReplaceFile(targetFolder, targetBase, target, data, existed, mode))
        throw refused(std::strerror(errno));
}

TBoundedRead ReadBoundedFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                             std::string& reason) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        reason = std::strerror(errno);
        return TBoundedRead::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = S_ISDIR(st.st_mode) ? "it is a folder" : "it is no plain file";
        ::close(fd);
        return TBoundedRead::Failed;
    }
    if (!profile::ReadRest(fd, bytes, maxBytes)) {
        reason = std::strerror(errno);
        ::close(fd);
        return TBoundedRead::Failed;
    }
    ::close(fd);
    if (bytes.size() > maxBytes) {
        bytes.resize(maxBytes + 1);
        return TBoundedRead::TooLarge;
    }
    return TBoundedRead::Ok;
}

}  // namespace velmora
