// SystemProcessRunner: posix_spawn for Run, a double fork for Start.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>

#include "platform/process/process.h"

extern char** environ;

namespace platform::process {

namespace {

using Clock = std::chrono::steady_clock;
using Env = std::vector<std::pair<std::string, std::string>>;

std::string ErrorText(int err) { return std::strerror(err); }

// The file to execute: `program` itself when it holds a "/", else the first
// executable of that name in the caller's PATH. Empty, with `error` set,
// when there is none.
std::string Resolve(const std::string& program, std::string& error) {
    if (program.empty()) {
        error = "no program given";
        return {};
    }
    if (program.find('/') != std::string::npos) {
        if (::access(program.c_str(), F_OK) != 0) {
            error = "cannot start " + program + ": " + ErrorText(errno);
            return {};
        }
        return program;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // The bound is <= so that an empty last entry counts too: for "/bin:" (size 5) the second pass
    // starts at 5, finds an empty entry and tries "./" plus the name.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
        std::error_code ec;
        // A directory passes the X_OK test as well, so it is ruled out separately.
        if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate, ec))
            return candidate;
        start = end + 1;
    }
    error = "cannot start " + program + ": not found in PATH";
    return {};
}

bool CheckDirectory(const std::string& dir, std::string& error) {
    std::error_code ec;
    if (dir.empty() || std::filesystem::is_directory(dir, ec)) return true;
    error = "working directory " + dir + " does not exist";
    return false;
}

// argv and envp as the exec functions take them; the strings live here.
class ExecArgs {
public:
    // The pointer tables are filled only after both string vectors are complete, since growth
    // could move the strings and leave the pointers dangling. They point into this object, which
    // therefore has to stay alive and uncopied until the exec call has used them.
    ExecArgs(const std::string& program, const std::vector<std::string>& args, const Env& env)
        : args_{program} {
        args_.insert(args_.end(), args.begin(), args.end());
        // Inherited entries that `env` sets again are dropped, because a lookup commonly stops at
        // the first match. With LANG=C and HOME=/root inherited and LANG=POSIX in `env`, the
        // result is HOME=/root, LANG=POSIX.
        for (char** e = environ; e && *e; ++e) {
            std::string_view entry(*e);
            std::string_view key = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const auto& [k, v] : env) replaced = replaced || k == key;
            if (!replaced) env_.emplace_back(entry);
        }
        for (const auto& [k, v] : env) env_.push_back(k + "=" + v);
        for (auto& a : args_) argv_.push_back(a.data());
        argv_.push_back(nullptr);
        for (auto& e : env_) envp_.push_back(e.data());
        envp_.push_back(nullptr);
    }
    char* const* argv() const { return argv_.data(); }
    char* const* envp() const { return envp_.data(); }

private:
    std::vector<std::string> args_;
    std::vector<std::string> env_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
};

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&fa_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&fa_); }
    posix_spawn_file_actions_t* get() { return &fa_; }

private:
    posix_spawn_file_actions_t fa_;
};

class SpawnAttr {
public:
    SpawnAttr() { posix_spawnattr_init(&attr_); }
    ~SpawnAttr() { posix_spawnattr_destroy(&attr_); }
    posix_spawnattr_t* get() { return &attr_; }

private:
    posix_spawnattr_t attr_;
};

// Sole owner of a descriptor, with -1 for none. Copying is ruled out because two owners would
// close the same number twice, the second time perhaps hitting a file opened since.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

pid_t WaitFor(pid_t pid, int& status, int flags) {
    pid_t r;
    do r = ::waitpid(pid, &status, flags);
    while (r < 0 && errno == EINTR);
    return r;
}

// True once `pid` has ended; it stays a zombie until waited for.
bool Ended(pid_t pid) {
    // Zeroed because waitid with WNOHANG also returns 0 when nothing has ended; si_pid then stays
    // 0 and tells the two cases apart. WNOWAIT leaves the exit status for WaitFor to collect.
    siginfo_t info{};
    int r;
    do r = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    while (r < 0 && errno == EINTR);
    return r == 0 && info.si_pid == pid;
}

// Reads what is available; false at end of file or on error.
bool ReadSome(int fd, std::string& out) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN means the pipe is empty but still has a writer, so the descriptor has to be
        // non-blocking; on a blocking one the loop would sit in read until end of file.
        return n < 0 && errno == EAGAIN;
    }
}

}  // namespace

RunResult SystemProcessRunner::Run(const std::string& program, const std::vector<std::string>& args,
                                   const RunOptions& options) {
    RunResult result;
    std::string file = Resolve(program, result.error);
    if (file.empty() || !CheckDirectory(options.workingDirectory, result.error)) return result;
    // argv[0] is the name as the caller gave it; the resolved path only selects the file to
    // execute.
    ExecArgs exec(program, args, options.environment);

    FileActions fa;
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(fa.get(), options.workingDirectory.c_str());
    posix_spawn_file_actions_addopen(fa.get(), 0, "/dev/null", O_RDONLY, 0);
    const bool piped = options.captureOutput || static_cast<bool>(options.onOutput);
    Fd readEnd, writeEnd;
    if (piped) {
        int p[2];
        if (::pipe2(p, O_CLOEXEC) != 0) {
            result.error = "cannot start " + program + ": " + ErrorText(errno);
            return result;
        }
        readEnd.reset(p[0]);
        writeEnd.reset(p[1]);
        posix_spawn_file_actions_adddup2(fa.get(), writeEnd.get(), 1);
        if (options.mergeErrorOutput) posix_spawn_file_actions_adddup2(fa.get(), writeEnd.get(), 2);
    }
    // A descriptor put onto its own number would keep its close-on-exec mark:
    // it goes through a copy.
    std::deque<Fd> copies;
    for (const auto& [from, to] : options.passedFiles) {
        int source = from;
        if (from == to) {
            // The lowest number asked for is to + 1, so the copy cannot land on `to` again: for 5
            // to 5 it becomes 6 or higher, and the dup2 onto 5 then yields a descriptor without
            // the mark.
            source = ::fcntl(from, F_DUPFD_CLOEXEC, to + 1);
            if (source < 0) {
                result.error = "cannot start " + program + ": " + ErrorText(errno);
                return result;
            }
            // Has to stay open until posix_spawn has run. The deque builds the Fd in place, as it
            // can be neither copied nor moved.
            copies.emplace_back(source);
        }
        posix_spawn_file_actions_adddup2(fa.get(), source, to);
    }

    SpawnAttr attr;
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(attr.get(), &none);
    posix_spawnattr_setsigdefault(attr.get(), &all);
    if (options.timeout || options.cancel) {
        // A group of its own, so the time-out or a cancel reaches what the
        // program started.
        flags |= POSIX_SPAWN_SETPGROUP;
        // Group 0 means a new group whose id is the program's pid, which is what lets kill(-pid)
        // below address it.
        posix_spawnattr_setpgroup(attr.get(), 0);
    }
    posix_spawnattr_setflags(attr.get(), flags);

    pid_t pid = 0;
    // posix_spawn returns the error number rather than setting errno.
    int err = ::posix_spawn(&pid, file.c_str(), fa.get(), attr.get(), exec.argv(), exec.envp());
    // While this process held a write end, the pipe would never report end of file.
    writeEnd.reset();
    if (err != 0) {
        result.error = "cannot start " + program + ": " + ErrorText(err);
        return result;
    }
    result.started = true;

    // What the pipe holds now goes to the caller.
    std::string chunk;
    auto drain = [&] {
        if (readEnd.get() < 0) return;
        chunk.clear();
        const bool open = ReadSome(readEnd.get(), chunk);
        if (!chunk.empty()) {
            if (options.captureOutput) result.output += chunk;
            if (options.onOutput) options.onOutput(chunk);
        }
        // After end of file the descriptor leaves the poll set; a hung-up pipe would otherwise
        // wake each poll at once.
        if (!open) readEnd.reset();
    };

    int status = 0;
    bool exited = false;
    if (!piped && !options.timeout && !options.cancel) {
        exited = WaitFor(pid, status, 0) == pid;
    } else {
        // A pidfd becomes readable when the program ends, so one poll can watch exit and output
        // together. If the call fails, the Fd holds -1 and the loop checks at short intervals
        // instead.
        Fd pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
        // Only this end turns non-blocking; the program's end is a separate open file description
        // and keeps its own mode.
        if (readEnd.get() >= 0) ::fcntl(readEnd.get(), F_SETFL, O_NONBLOCK);
        auto deadline =
            options.timeout ? Clock::now() + *options.timeout : Clock::time_point::max();
        auto killAt = Clock::time_point::max();  // once cancelled
        for (;;) {
            int wait = -1;
            if (options.timeout) {
                // Rounded up, so that 0.3 ms left waits 1 ms instead of spinning with waits of 0
                // until the deadline.
                auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
                wait = static_cast<int>(std::max<long long>(0, left.count()));
            }
            // These two lines only ever shorten the wait, with -1 standing for no limit. With 500
            // ms left it becomes 20 without a pidfd, or 100 with a pidfd and a cancel flag; the
            // flag cannot wake poll, so it has to be looked at regularly.
            if (pidfd.get() < 0) wait = wait < 0 ? 20 : std::min(wait, 20);  // no pidfd: poll
            if (options.cancel) wait = wait < 0 ? 100 : std::min(wait, 100);
            pollfd fds[2];
            nfds_t n = 0;
            if (readEnd.get() >= 0) fds[n++] = {readEnd.get(), POLLIN, 0};
            if (pidfd.get() >= 0) fds[n++] = {pidfd.get(), POLLIN, 0};
            // An interrupted poll falls through to the checks below; another failure leaves the
            // loop with `exited` false.
            if (::poll(fds, n, wait) < 0 && errno != EINTR) break;
            drain();
            // Comes ahead of the cancel and deadline checks, so a program found ended here is
            // reported by its own status even if either falls due in the same pass.
            if (Ended(pid)) {
                // A cancelled run leaves nothing of its group behind; the
                // program is not reaped yet, so its group id is still its own.
                if (result.cancelled) ::kill(-pid, SIGKILL);
                exited = WaitFor(pid, status, 0) == pid;
                // Whatever is still in the pipe; children left running may
                // hold it open, so do not wait for its end.
                drain();
                break;
            }
            if (options.cancel && !result.cancelled && options.cancel->load()) {
                result.cancelled = true;
                ::kill(-pid, SIGTERM);
                killAt = Clock::now() + options.cancelGrace;
            }
            // Moving killAt back to the maximum keeps this SIGKILL to one. A grace of 0 sends it
            // in the same pass as the SIGTERM.
            if (Clock::now() >= killAt) {
                ::kill(-pid, SIGKILL);
                killAt = Clock::time_point::max();
            }
            // The deadline still counts during the grace period: cancelled at 4 s with a 5 s
            // time-out and 10 s of grace, a program that keeps running is killed at 5 s and both
            // flags are set. The second kill reaches the program even if it has moved to another
            // group.
            if (options.timeout && Clock::now() >= deadline) {
                ::kill(-pid, SIGKILL);
                ::kill(pid, SIGKILL);
                exited = WaitFor(pid, status, 0) == pid;
                result.timedOut = true;
                drain();
                break;
            }
        }
    }

    if (!exited) {
        result.error = "lost track of " + program + ": " + ErrorText(errno);
    } else if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
        // A kill by time-out or cancel still records its signal, but does not count as a crash.
        result.crashed = !result.timedOut && !result.cancelled;
    }
    return result;
}

// The program becomes a grandchild: the middle process opens a new session, forks and exits, so
// the caller has no program to reap. The pipe carries the outcome back, which lets a failed chdir
// or exec be returned as an ordinary error.
StartResult SystemProcessRunner::Start(const std::string& program,
                                       const std::vector<std::string>& args,
                                       const StartOptions& options) {
    StartResult result;
    std::string file = Resolve(program, result.error);
    if (file.empty() || !CheckDirectory(options.workingDirectory, result.error)) return result;
    // Built ahead of the fork because allocating memory is not async-signal-safe.
    ExecArgs exec(program, args, options.environment);
    const char* cwd = options.workingDirectory.empty() ? nullptr : options.workingDirectory.c_str();

    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0) {
        result.error = "cannot start " + program + ": " + ErrorText(errno);
        return result;
    }
    Fd readEnd(p[0]), writeEnd(p[1]);

    // Reports to the parent as (tag, value): 'p' the program's pid, 'e' errno.
    struct Message {
        int tag;
        int value;
    };
    auto report = [](int fd, int tag, int value) {
        Message m{tag, value};
        (void)!::write(fd, &m, sizeof m);
    };

    // Only async-signal-safe calls between fork and exec.
    pid_t middle = ::fork();
    if (middle < 0) {
        result.error = "cannot start " + program + ": " + ErrorText(errno);
        return result;
    }
    if (middle == 0) {
        ::setsid();
        pid_t child = ::fork();
        if (child != 0) {
            report(writeEnd.get(), child < 0 ? 'e' : 'p', child < 0 ? errno : child);
            ::_exit(0);
        }
        // Blocked and ignored signals would survive exec, hence both resets. sigaction refuses
        // SIGKILL and SIGSTOP, and those results are ignored.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &dfl, nullptr);
        int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0 && devnull != 0) {
            ::dup2(devnull, 0);
            ::close(devnull);
        }
        if (cwd && ::chdir(cwd) != 0) {
            report(writeEnd.get(), 'e', errno);
            ::_exit(127);
        }
        ::execve(file.c_str(), exec.argv(), exec.envp());
        // Reached only when execve failed; on success the close-on-exec write end closes and
        // nothing is sent.
        report(writeEnd.get(), 'e', errno);
        ::_exit(127);
    }

    // The loop below runs to end of file, which needs each write end closed: this one here, the
    // middle process's at its exit, the program's at exec.
    writeEnd.reset();
    Message m{};
    int startError = 0;
    for (;;) {
        ssize_t n = ::read(readEnd.get(), &m, sizeof m);
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof m)) break;
        if (m.tag == 'p') result.pid = m.value;
        if (m.tag == 'e') startError = m.value;
    }
    int status = 0;
    WaitFor(middle, status, 0);
    // An error outweighs a pid, in whichever order the two came: 'p' 4321 and 'e' ENOENT give a
    // failed start with pid 0.
    if (startError != 0) {
        result.error = "cannot start " + program + ": " + ErrorText(startError);
        result.pid = 0;
        return result;
    }
    result.started = true;
    return result;
}

}  // namespace platform::process
