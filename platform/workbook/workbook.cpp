/*
 * Loads an .xls workbook into memory by running FreeXL in a forked child and decoding what the
 * child sends back. The child turns the sheets, or the reason for a refusal, into bytes and writes
 * them to a pipe; the parent collects them under a deadline, checks how the child ended, and
 * Open() builds the sheets from them. Writer and Reader are the two ends of that format and must
 * change together. After Open() the lookups work on the stored texts alone.
 */
#include "platform/workbook/workbook.h"

#include <fcntl.h>
#include <freexl.h>
#include <iconv.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/text/failure.h"
#include "platform/text/numbers.h"

namespace platform::workbook {

namespace {

using platform::text::Bilingual;

Bilingual FreeXlErrorText(int rc) {
    switch (rc) {
        case FREEXL_FILE_NOT_FOUND:
            return {"file not found or not readable", "文件不存在或不可读"};
        case FREEXL_INSUFFICIENT_MEMORY:
            return {"out of memory", "内存不足"};
        // These codes all concern the compound file container around the workbook, so they share
        // one message.
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_READ_ERROR:
        case FREEXL_CFBF_SEEK_ERROR:
        case FREEXL_CFBF_INVALID_SIGNATURE:
        case FREEXL_CFBF_INVALID_SECTOR_SIZE:
        case FREEXL_CFBF_EMPTY_FAT_CHAIN:
        case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
        case FREEXL_INVALID_MINI_STREAM:
        case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
            return {"not an Excel 97-2003 workbook (.xls) or damaged",
                    "不是Excel 97-2003工作簿（.xls）或已损坏"};
        // The container was readable but has no workbook in it, as with another kind of compound
        // file such as a .doc.
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return {"the file holds no Excel workbook", "文件中没有Excel工作簿"};
        case FREEXL_UNSUPPORTED_CHARSET:
            return {"unsupported character set", "不支持的字符集"};
        default:
            return {"damaged or unsupported workbook", "工作簿已损坏或不受支持"};
    }
}

// Closes the FreeXL handle on every path out of Open().
struct Handle {
    const void* h = nullptr;
    ~Handle() {
        if (h) freexl_close(h);
    }
};

// For the parent process only: the exception carries the full message with the path and,
// separately, the bare reason. The child reports through its answer instead.
[[noreturn]] void Fail(const std::filesystem::path& path, const Bilingual& why) {
    throw platform::text::Failure({"Cannot open workbook \"" + path.string() + "\": " + why.english,
                                   "无法打开工作簿“" + path.string() + "”：" + why.chinese},
                                  why);
}

Bilingual Damaged() { return {"damaged or unsupported workbook", "工作簿已损坏或不受支持"}; }

// Dates and times arrive from FreeXL already formatted as text. An unlisted type gives "", which
// ReadWithFreeXl treats as an empty cell.
std::string CellText(const FreeXL_CellValue& v) {
    switch (v.type) {
        case FREEXL_CELL_INT:
            return std::to_string(v.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return platform::text::FloatToStr(v.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return v.value.text_value ? v.value.text_value : "";
        default:
            return {};
    }
}

// Folds A to Z only and compares other bytes exactly: "Sheet1" equals "SHEET1", but "É" differs
// from "é".
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Cells() returns a reference, so a missing cell needs a string that outlives the call.
const std::string kEmpty;

}  // namespace

const std::string& Sheet::Cells(int row, int col) const {
    // Checked before the casts, since a row of 0 would wrap to a huge index. Rows differ in
    // length, so the column is checked against its own row: Cells(3, 2) reads rows_[2][1] if that
    // row has two cells.
    if (row < 1 || col < 1 || row > static_cast<int>(rows_.size())) return kEmpty;
    const auto& r = rows_[static_cast<size_t>(row - 1)];
    if (col > static_cast<int>(r.size())) return kEmpty;
    return r[static_cast<size_t>(col - 1)];
}

namespace {

// BIFF8 holds at most 65,536 rows and 256 columns on a sheet; a workbook
// whose dimensions say more is damaged. The sheet count is bounded alike.
constexpr unsigned int kMaxRows = 65536;
// The limits are applied twice: by the child before it loops, and by Open() before it sizes
// anything from a decoded count.
constexpr unsigned short kMaxColumns = 256;
constexpr unsigned int kMaxSheets = 4096;

// The reader's answer as bytes: "K" and the sheets, or "E" and the reason.
class Writer {
public:
    std::string out;
    // Host byte order will do, as both ends are the same program on one machine. The text "AB"
    // takes six bytes: the length 2 in four, then the two letters.
    void Number(std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void Text(const std::string& s) {
        Number(static_cast<std::uint32_t>(s.size()));
        out += s;
    }
};

// Consumes a view from the front, so the string behind it must outlive the reader. After a false
// result the position may lie in the middle of an item; callers stop there.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool Number(std::uint32_t& v) {
        if (in_.size() < sizeof v) return false;
        std::memcpy(&v, in_.data(), sizeof v);
        in_.remove_prefix(sizeof v);
        return true;
    }
    bool Text(std::string& s) {
        std::uint32_t n = 0;
        // The length is held against the bytes left before copying: a length of 100 with 5 bytes
        // left gives false.
        if (!Number(n) || in_.size() < n) return false;
        s.assign(in_.substr(0, n));
        in_.remove_prefix(n);
        return true;
    }
    bool AtEnd() const { return in_.empty(); }

private:
    std::string_view in_;
};

// Reads every sheet through FreeXL: "K", the sheet count, and per sheet its
// name and its rows (each with its cells' texts); "E" and the reason when
// FreeXL refuses the file or answers beyond what a workbook can hold.
std::string ReadWithFreeXl(const std::filesystem::path& path) {
    Writer w;
    // Replaces everything written so far, so a failure on a later sheet leaves no half answer.
    // Open() reads the two texts in this same order.
    auto fail = [&w](const Bilingual& why) {
        w.out = "E";
        w.Text(why.english);
        w.Text(why.chinese);
        return w.out;
    };
    Handle handle;
    int rc = freexl_open(path.c_str(), &handle.h);
    if (rc != FREEXL_OK) return fail(FreeXlErrorText(rc));
    unsigned int info = 0;
    // A failed query is not an error here; reading simply goes on.
    if (freexl_get_info(handle.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        return fail({"the workbook is password protected", "工作簿有密码保护"});
    unsigned int count = 0;
    rc = freexl_get_info(handle.h, FREEXL_BIFF_SHEET_COUNT, &count);
    if (rc != FREEXL_OK) return fail(FreeXlErrorText(rc));
    if (count > kMaxSheets)
        return fail({"damaged workbook: too many sheets", "工作簿已损坏：工作表过多"});
    w.out = "K";
    w.Number(count);
    for (unsigned int s = 0; s < count; ++s) {
        auto index = static_cast<unsigned short>(s);
        const char* name = nullptr;
        rc = freexl_get_worksheet_name(handle.h, index, &name);
        if (rc != FREEXL_OK) return fail(FreeXlErrorText(rc));
        w.Text(name ? name : "");
        // The dimensions and cell values below are those of the active worksheet, so this must
        // succeed first; `rc` carries its failure to the check after the dimensions.
        rc = freexl_select_active_worksheet(handle.h, index);
        // The counts of rows and columns in use (FreeXL's header calls them
        // zero-based, but they are counts).
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (rc == FREEXL_OK) rc = freexl_worksheet_dimensions(handle.h, &rows, &cols);
        if (rc != FREEXL_OK) return fail(FreeXlErrorText(rc));
        if (rows > kMaxRows || cols > kMaxColumns)
            return fail({"damaged workbook: a sheet larger than the format allows",
                         "工作簿已损坏：工作表超出格式允许的大小"});
        w.Number(rows);
        for (unsigned int r = 0; r < rows; ++r) {
            std::vector<std::string> cells;
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                rc = freexl_get_cell_value(handle.h, r, c, &v);
                if (rc != FREEXL_OK) return fail(FreeXlErrorText(rc));
                std::string text = CellText(v);
                // Growing the row only for a value trims it: values in columns 1 and 4 give four
                // cells, two of them empty, and blanks after column 4 add nothing. A blank row is
                // sent as a count of 0.
                if (text.empty()) continue;
                cells.resize(static_cast<size_t>(c) + 1);
                cells[c] = std::move(text);
            }
            w.Number(static_cast<std::uint32_t>(cells.size()));
            for (const std::string& cell : cells) w.Text(cell);
        }
    }
    return w.out;
}

#if defined(__clang__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOLWICK_CLANG_ASAN 1
extern "C" void __sanitizer_set_death_callback(void (*callback)(void));
#endif
#endif

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro tested above, Clang answers through __has_feature. The address limit is
// left out in such builds because AddressSanitizer reserves a vast address range for itself.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// FreeXL reads damaged workbooks out of bounds (fuzzing finds it quickly),
// so it runs in a child process of its own, with bounded memory and time: a
// workbook it cannot read gives a message, never a crash of the program.
std::string ReadIsolated(const std::filesystem::path& path) {
    // Load the code-page converters FreeXL uses before the fork, so that
    // the child needs no module loading.
    for (const char* from : {"UTF-16LE", "CP1252"})
        if (iconv_t cd = iconv_open("UTF-8", from); cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    int fds[2];
    // Close-on-exec keeps a program started meanwhile by another thread from inheriting the write
    // end, which would hold back the end of the data.
    if (::pipe2(fds, O_CLOEXEC) != 0) Fail(path, platform::text::SystemReason(errno));
    const pid_t pid = ::fork();
    if (pid < 0) {
        // Saved because close() may change errno.
        const int err = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        Fail(path, platform::text::SystemReason(err));
    }
    if (pid == 0) {
        ::close(fds[0]);
        if (kSanitized) {
            // A sanitizer's report of FreeXL is the child's failure, not the
            // program's: keep it, and the fuzzer's crash handling, out.
            if (int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, 2);
#if defined(SOLWICK_CLANG_ASAN)
            __sanitizer_set_death_callback(nullptr);
#endif
        } else {
            // Two gigabytes on top of what the process holds already.
            unsigned long pages = 0;
            // The first number in statm is the process's whole address space in pages. With 50,000
            // pages of 4,096 bytes the limit is 204.8 MB plus 2 GiB; if it can't be read, just 2
            // GiB.
            if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
                std::fclose(f);
            }
            const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) +
                                 (rlim_t{2} << 30);
            rlimit memory{limit, limit};
            ::setrlimit(RLIMIT_AS, &memory);
        }
        std::string out;
        // No exception may leave the child's branch: it would unwind into the copied callers and
        // run the program on a second time.
        try {
            out = ReadWithFreeXl(path);
        } catch (...) {
            out = "Eout of memory";
        }
        // A pipe may take only part of a large answer, so the rest is offered again until nothing
        // is left.
        for (std::string_view rest = out; !rest.empty();) {
            const ssize_t n = ::write(fds[1], rest.data(), rest.size());
            if (n < 0 && errno == EINTR) continue;
            // A nonzero status tells the parent that the answer is cut short. _exit skips exit
            // handlers and the flushing of stdio buffers inherited from the parent.
            if (n <= 0) ::_exit(2);
            rest.remove_prefix(static_cast<size_t>(n));
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent's write end had to be closed first; otherwise read() would never report the end
    // of the data.
    std::string in;
    char buf[65536];
    // One deadline for the whole answer, so a child sending a few bytes now and then is stopped as
    // well.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool timedOut = false;
    // The pipe is drained before waitpid(): a child with a large answer blocks on a full pipe, and
    // waiting for it first would never end.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        // Clamped at 0 because a negative timeout makes poll() wait forever.
        const int ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        in.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    // Killed before the wait below, which would otherwise block on a child that is stuck.
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut)
        Fail(path, {"damaged workbook: reading it did not end", "工作簿已损坏：读取没有结束"});
    // A child ended by a signal did not exit normally, so whatever it sent before is dropped.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(path, {"damaged or unsupported workbook: its reader failed",
                    "工作簿已损坏或不受支持：读取程序失败"});
    return in;
}

}  // namespace

Workbook Workbook::Open(const std::filesystem::path& path) {
    const std::string answer = ReadIsolated(path);
    // Skips the tag byte. For an empty answer the start must be 0, as substr(1) of an empty view
    // throws.
    Reader in(std::string_view(answer).substr(answer.empty() ? 0 : 1));
    if (answer.empty() || (answer[0] != 'K' && answer[0] != 'E')) Fail(path, Damaged());
    if (answer[0] == 'E') {
        Bilingual why;
        in.Text(why.english);
        in.Text(why.chinese);
        Fail(path, why);
    }
    Workbook wb;
    wb.path_ = path;
    std::uint32_t count = 0;
    bool ok = in.Number(count) && count <= kMaxSheets;
    if (ok) wb.sheets_.resize(count);
    for (std::uint32_t s = 0; ok && s < count; ++s) {
        Sheet& sheet = wb.sheets_[s];
        std::uint32_t rows = 0;
        ok = in.Text(sheet.name_) && in.Number(rows) && rows <= kMaxRows;
        for (std::uint32_t r = 0; ok && r < rows; ++r) {
            std::uint32_t cells = 0;
            ok = in.Number(cells) && cells <= kMaxColumns;
            // Empty rows are not stored by themselves. If only rows 1 and 4 of 6 hold values,
            // rows_ ends with four entries, rows 2 and 3 empty, and LastUsedRow() is 4.
            if (!ok || cells == 0) continue;
            sheet.lastColumn_ = std::max(sheet.lastColumn_, static_cast<int>(cells));
            sheet.rows_.resize(static_cast<size_t>(r) + 1);
            auto& row = sheet.rows_[r];
            row.resize(cells);
            for (std::uint32_t c = 0; ok && c < cells; ++c) ok = in.Text(row[c]);
        }
    }
    // Bytes left over count as damage just like missing ones: the two ends then disagree on the
    // layout.
    if (!ok || !in.AtEnd()) Fail(path, Damaged());
    return wb;
}

std::vector<std::string> Workbook::SheetNames() const {
    std::vector<std::string> names;
    names.reserve(sheets_.size());
    for (const auto& s : sheets_) names.push_back(s.Name());
    return names;
}

const Sheet& Workbook::Sheets(int index) const {
    if (index < 1 || index > SheetCount())
        throw std::out_of_range("Workbook \"" + path_.string() + "\" has no sheet " +
                                std::to_string(index));
    return sheets_[static_cast<size_t>(index - 1)];
}

// Gives the first match in workbook order. The pointer leads into sheets_, so it must not be used
// after the workbook is gone.
const Sheet* Workbook::FindSheet(std::string_view name) const {
    for (const auto& s : sheets_)
        if (EqualIgnoringCase(s.Name(), name)) return &s;
    return nullptr;
}

const Sheet& Workbook::Sheets(std::string_view name) const {
    if (const Sheet* s = FindSheet(name)) return *s;
    throw std::out_of_range("Workbook \"" + path_.string() + "\" has no sheet \"" +
                            std::string(name) + "\"");
}

}  // namespace platform::workbook
