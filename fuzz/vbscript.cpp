// The script interpreter, lexer, parser and machine together, on any text
// (script texts come from report files, in GBK): it runs against a fake
// "Tabulon" under a short time limit, so a loop without end is stopped
// instead of counting as a hang. A finished or failed run leaves every
// reference it took on the fake's objects given back, and a failure says
// which error and where.
#include <chrono>
#include <thread>

#include "fuzz_support.h"
#include "platform/com/variant.h"
#include "platform/text/codepage.h"
#include "report/content/vbscript/engine.h"
#include "tests/report/content/fake_script_site.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTimeLimit = std::chrono::milliseconds(200);

// Raises the stop flag of the input running past its time, as the script
// host's watchdog does.
struct Watchdog {
    std::atomic<bool> stop{false};
    std::atomic<int64_t> deadline{0};  // steady clock, in ms; 0 when nothing runs

    Watchdog() {
        std::thread([this] {
            while (true) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                const int64_t d = deadline.load();
                if (d != 0 && Now() > d) stop = true;
            }
        }).detach();
    }
    static int64_t Now() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   Clock::now().time_since_epoch())
            .count();
    }
};

class Site final : public tabulon::vbscript::testing::FakeSite {
public:
    explicit Site(Watchdog& w) : watchdog_(w) {}
    const std::atomic<bool>* StopFlag() override { return &watchdog_.stop; }

private:
    Watchdog& watchdog_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tabulon::vbscript;
    static Watchdog* watchdog = new Watchdog;
    const std::u16string text =
        platform::com::Utf8ToUtf16(platform::text::GbkToUtf8(fuzz::Bytes(data, size)));
    int lines = 1;
    for (char16_t c : text) lines += c == u'\n' || c == u'\r';

    Site site(*watchdog);
    site.tabulon.cells[{1, 1}] = u"21";
    {
        watchdog->stop = false;
        watchdog->deadline = Watchdog::Now() + kTimeLimit.count();
        ScriptError error;
        const bool ran = RunScript(text, site, error);
        watchdog->deadline = 0;
        if (!ran && !error.stopped) {
            if (error.number == 0 || error.description.empty())
                fuzz::Broken("an error without a number");
            if (error.line < 0 || error.line > lines) fuzz::Broken("an error off the text's lines");
            if (error.syntax && error.number >= 1000 && error.line < 1)
                fuzz::Broken("a syntax error without its line");
        }
    }
    if (site.tabulon.object.refs != 1 || site.tabulon.font.refs != 1)
        fuzz::Broken("a reference to the object kept after the run");
    return 0;
}
