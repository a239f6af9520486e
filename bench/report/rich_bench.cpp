// Rich Text Format of the rich-text cells against Qt's own rich text, in the
// same binary on the same content: a 200 KB document of Chinese and ASCII
// with a format change every few characters, read by ReadRtf against
// QTextDocument::setHtml of the same content as HTML, and written by
// WriteRtf against QTextDocument::toHtml. Each of ours is printed as a ratio
// to its peer (goal: at most 1).
#include <benchmark/benchmark.h>

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <random>
#include <string>

#include "qt_bench_main.h"
#include "report/grid/gbk_text.h"
#include "report/grid/rich_text.h"

namespace {

using namespace tabulon;

// The content: runs of 2 to 6 characters, each in one of a few formats.
RichText MakeContent() {
    static const std::string chinese[] = {"\xd6\xd0", "\xce\xc4", "\xb1\xa8", "\xb1\xed", "\xc8\xc8"};
    const RichCharFormat formats[] = {
        {"\xcb\xce\xcc\xe5", 240, 0, 0, 0},
        {"Arial", 200, 0x0000FF, kRichBold, 0},
        {"\xcb\xce\xcc\xe5", 180, 0x008000, kRichItalic | kRichUnderline, 60},
        {"Arial", 240, 0xFF0000, kRichStrikeOut, -60},
    };
    std::mt19937 rng(7);
    RichText t;
    size_t rtfSize = 0;
    int paragraph = 0;
    while (rtfSize < 200 * 1024) {
        std::string run;
        const int n = 2 + static_cast<int>(rng() % 5);
        for (int i = 0; i < n; ++i) {
            if (rng() % 2)
                run += chinese[rng() % 5];
            else
                run += static_cast<char>('a' + rng() % 26);
        }
        if (++paragraph % 40 == 0) run += "\r\n";
        t.Append(run, formats[rng() % 4]);
        rtfSize += run.size() * 3 + 12;  // hex pairs and control words
    }
    return t;
}

const RichText& Content() {
    static const RichText t = MakeContent();
    return t;
}
const std::string& Rtf() {
    static const std::string rtf = WriteRtf(Content());
    return rtf;
}
// The same content as HTML, as Qt writes it.
const QString& Html() {
    static const QString html = [] {
        QTextDocument doc;
        QTextCursor cursor(&doc);
        const RichText& t = Content();
        for (size_t r = 0; r < t.Runs.size(); ++r) {
            const size_t end = r + 1 < t.Runs.size() ? t.Runs[r + 1].Start : t.Text.size();
            const RichCharFormat& f = t.Runs[r].Format;
            QTextCharFormat c;
            c.setFontFamilies({GbkToQString(f.FaceName)});
            c.setFontPointSize(f.Height / 20.0);
            c.setForeground(QColor(f.Color & 0xFF, (f.Color >> 8) & 0xFF, (f.Color >> 16) & 0xFF));
            c.setFontWeight(f.Effects & kRichBold ? QFont::Bold : QFont::Normal);
            c.setFontItalic(f.Effects & kRichItalic);
            c.setFontUnderline(f.Effects & kRichUnderline);
            c.setFontStrikeOut(f.Effects & kRichStrikeOut);
            QString text = GbkToQString(std::string_view(t.Text).substr(t.Runs[r].Start, end - t.Runs[r].Start));
            text.replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator));
            cursor.insertText(text, c);
        }
        return doc.toHtml();
    }();
    return html;
}

void ReadRtf_200K(benchmark::State& state) {
    const std::string& rtf = Rtf();
    for (auto _ : state) benchmark::DoNotOptimize(ReadRtf(rtf).Text.size());
    state.counters["KB"] = static_cast<double>(rtf.size()) / 1024;
}
BENCHMARK(ReadRtf_200K)->Unit(benchmark::kMillisecond);

void QTextDocument_SetHtml_200K(benchmark::State& state) {
    const QString& html = Html();
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(html);
        benchmark::DoNotOptimize(doc.characterCount());
    }
}
BENCHMARK(QTextDocument_SetHtml_200K)->Unit(benchmark::kMillisecond);

void WriteRtf_200K(benchmark::State& state) {
    const RichText& t = Content();
    for (auto _ : state) benchmark::DoNotOptimize(WriteRtf(t).size());
}
BENCHMARK(WriteRtf_200K)->Unit(benchmark::kMillisecond);

void QTextDocument_ToHtml_200K(benchmark::State& state) {
    QTextDocument doc;
    doc.setHtml(Html());
    for (auto _ : state) benchmark::DoNotOptimize(doc.toHtml().size());
}
BENCHMARK(QTextDocument_ToHtml_200K)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv, {
        {"ReadRtf_200K", "QTextDocument_SetHtml_200K", "<= 1"},
        {"WriteRtf_200K", "QTextDocument_ToHtml_200K", "<= 1"},
        });
}
