#include "launcher/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace solwick {

namespace {

int Open(const std::string& file, int flags) {
    int fd;
    do fd = ::open(file.c_str(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

RunLock::RunLock(const std::string& file) {
    fd_ = Open(file, O_RDWR | O_CREAT | O_EXCL);
    if (fd_ >= 0) {
        // Another account's run takes it through a descriptor for reading.
        ::fchmod(fd_, 0644);
    } else if (errno == EEXIST) {
        existed_ = true;
        fd_ = Open(file, O_RDWR);
        // An flock needs no more than reading: the file may be another
        // account's. One that cannot be read either is replaced.
        if (fd_ < 0 && errno == EACCES) fd_ = Open(file, O_RDONLY);
        if (fd_ < 0 && errno == EACCES && ::unlink(file.c_str()) == 0) {
            fd_ = Open(file, O_RDWR | O_CREAT | O_EXCL);
            if (fd_ >= 0) ::fchmod(fd_, 0644);
        }
    }
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    int r;
    do r = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r == 0) {
        held_ = true;
    } else if (errno == EWOULDBLOCK) {
        busy_ = true;
    } else {
        error_ = errno;
    }
}

RunLock::~RunLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace solwick
