#pragma once
// One simulation of an input at a time: a run holds an exclusive lock on
// "<output folder>/<name>.lock", which RunEPlus.sh takes too (from a shell
// as well). It is an flock, so the kernel releases it when the last
// process holding it ends, however that ends: a killed run leaves no lock.
#include <string>

namespace solwick {

class RunLock {
public:
    // Opens (creates) `file` and tries to lock it, without waiting.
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
    // Why the file could not be opened or locked, when neither held nor busy.
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    bool held_ = false;
    bool busy_ = false;
    std::string error_;
};

}  // namespace solwick
