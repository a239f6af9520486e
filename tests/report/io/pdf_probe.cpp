#include "report/io/pdf_probe.h"

#include <zlib.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

namespace tabulon::testing {

std::string Inflate(std::string_view data) {
    std::string out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    return out;
}

std::string PdfBytes::Object(int n) const {
    const std::string head = "\n" + std::to_string(n) + " 0 obj\r\n";
    const size_t start = bytes_.find(head);
    if (start == std::string::npos) return {};
    const size_t body = start + head.size();
    // A stream's data may hold "endobj": skip it by its length.
    size_t from = body;
    const size_t stream = bytes_.find("stream\r\n", body);
    const size_t end0 = bytes_.find("endobj\r\n", body);
    if (stream != std::string::npos && stream < end0) from = stream + 8 + Stream(n).size();
    return bytes_.substr(body, bytes_.find("endobj\r\n", from) - body);
}

std::string PdfBytes::Stream(int n) const {
    const std::string head = "\n" + std::to_string(n) + " 0 obj\r\n";
    const size_t start = bytes_.find(head);
    if (start == std::string::npos) return {};
    const size_t length = bytes_.find("/Length ", start);
    const size_t stream = bytes_.find("stream\r\n", start);
    if (length == std::string::npos || stream == std::string::npos || length > stream) return {};
    return bytes_.substr(stream + 8, std::stoul(bytes_.substr(length + 8, 12)));
}

std::vector<int> PdfBytes::ObjectsWith(std::string_view text) const {
    std::vector<int> found;
    for (int n = 1;; ++n) {
        const std::string head = "\n" + std::to_string(n) + " 0 obj\r\n";
        if (bytes_.find(head) == std::string::npos) break;
        if (Object(n).find(text) != std::string::npos) found.push_back(n);
    }
    return found;
}

ToolRun RunTool(const std::string& program, const std::vector<std::string>& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    process.start(QString::fromStdString(program), list);
    ToolRun run;
    if (!process.waitForFinished(60000)) return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAll().toStdString();
    return run;
}

std::string PdfText(const std::string& pdfPath, int page) {
    std::vector<std::string> args = {"-enc", "UTF-8", "-layout"};
    if (page > 0) {
        const std::string p = std::to_string(page);
        args.insert(args.end(), {"-f", p, "-l", p});
    }
    args.insert(args.end(), {pdfPath, "-"});
    return RunTool("pdftotext", args).out;
}

RenderedPage::RenderedPage(const std::string& pdfPath, int page, int dpi) {
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString() + "/page";
    const std::string p = std::to_string(page);
    if (RunTool("pdftoppm",
                {"-r", std::to_string(dpi), "-f", p, "-l", p, "-singlefile", pdfPath, base})
            .exitCode != 0)
        return;
    std::ifstream in(base + ".ppm", std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> width_ >> height_ >> max;
    in.get();
    rgb_.resize(static_cast<size_t>(width_) * height_ * 3);
    in.read(rgb_.data(), static_cast<std::streamsize>(rgb_.size()));
    if (magic != "P6" || !in) width_ = height_ = 0;
}

unsigned RenderedPage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFF;
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
    return static_cast<unsigned char>(rgb_[i]) << 16 |
           static_cast<unsigned char>(rgb_[i + 1]) << 8 | static_cast<unsigned char>(rgb_[i + 2]);
}

}  // namespace tabulon::testing
