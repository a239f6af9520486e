#pragma once
// One simulation of an input at a time: a run holds an exclusive lock on
// "<output folder>/<name>.lock", which RunEPlus.sh takes too (from a shell
// as well). It is an flock, so the kernel releases it when the last
// process holding it ends, however that ends: a killed run leaves no lock.
// The file stays, and may be another account's: reading it is enough.
#include <string>

namespace solwick {

class RunLock {
public:
    // Opens `file`, creating it readable by every account, and tries to
    // lock it, without waiting. A file this account may not write is
    // opened for reading; one it may not read either is replaced, where
    // the folder lets it.
    explicit RunLock(const std::string& file);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // This process holds the lock.
    bool Held() const { return held_; }
    // Another run holds it.
    bool Busy() const { return busy_; }
    // The locked file's descriptor (close-on-exec), to hand to the script
    // so that the lock lasts as long as the run; -1 when not held.
    int Descriptor() const { return held_ ? fd_ : -1; }
    // Why the file could not be opened or locked, when neither held nor
    // busy: the system's error number, and whether the file was there (if
    // not, its folder could not take it).
    int Error() const { return error_; }
    bool FileExisted() const { return existed_; }

private:
    int fd_ = -1;
    bool held_ = false;
    bool busy_ = false;
    int error_ = 0;
    bool existed_ = false;
};

}  // namespace solwick
