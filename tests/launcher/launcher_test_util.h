#pragma once
// Shared pieces of the launcher tests: a fresh folder per test, file
// helpers, and the language set for each test.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "launcher/messages.h"

namespace launcher_test {

namespace fs = std::filesystem;

inline std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void Put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string Fixture(const std::string& name) {
    return std::string(SOLWICK_FIXTURES) + "/launcher/" + name;
}

// Lines joined with CR LF after each.
inline std::string Crlf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// While it lives, writes of this process past `bytes` in a file fail, as
// on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_;
    void (*handler_)(int);
};

// Sets environment variables for one test and puts them back afterwards.
class ScopedEnv {
public:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Runs `body` as an account that owns none of the test's files, and gives
// back the lines it returns. As root (who may write anything) it runs in a
// child process under the ids of "nobody", 65534, and its lines come back
// through a pipe; as any other account it runs here, where the marks of the
// account's own files bind it as another account's would.
inline std::vector<std::string> AsAnotherAccount(
    const std::function<std::vector<std::string>()>& body) {
    if (::geteuid() != 0) return body();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {"no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string out;
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
            out = "cannot become nobody";
        } else {
            try {
                for (const std::string& line : body()) out += line + '\0';
            } catch (const std::exception& e) {
                out = std::string("threw: ") + e.what();
            }
        }
        for (size_t at = 0; at < out.size();) {
            const ssize_t n = ::write(pipeEnds[1], out.data() + at, out.size() - at);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string in;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        in.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = in.find('\0', start)) != std::string::npos; start = end + 1)
        lines.push_back(in.substr(start, end - start));
    if (lines.empty() && !in.empty()) lines.push_back(in);
    return lines;
}

// Every folder under `root` (and it) open to every account, every file
// readable and writable, `executables` runnable too.
inline void OpenToEveryAccount(const fs::path& root,
                               const std::vector<fs::path>& executables = {}) {
    fs::permissions(root, fs::perms::all);
    for (const auto& e : fs::recursive_directory_iterator(root))
        fs::permissions(e.path(), e.is_directory()
                                      ? fs::perms::all
                                      : fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::group_write |
                                            fs::perms::others_read | fs::perms::others_write);
    for (const fs::path& p : executables) fs::permissions(p, fs::perms::all);
}

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("solwick_launcher_") + info->test_suite_name() + "_" +
                           info->name() + "_" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / name;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        solwick::InitLanguage(solwick::kEnglish);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        solwick::InitLanguage(solwick::kEnglish);
    }

    std::string Path(const std::string& relative) const { return (dir_ / relative).string(); }

    fs::path dir_;
};

}  // namespace launcher_test
