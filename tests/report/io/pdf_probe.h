#pragma once
// Reading back what the PDF writer made: objects by number, their streams
// (inflated), and the poppler and qpdf tools run on a file.
#include <string>
#include <string_view>
#include <vector>

namespace tabulon::testing {

std::string Inflate(std::string_view data);

// A written PDF file held in memory.
class PdfBytes {
public:
    explicit PdfBytes(std::string bytes) : bytes_(std::move(bytes)) {}
    const std::string& Bytes() const { return bytes_; }
    // The body of object n (between "n 0 obj" CR LF and "endobj"); empty
    // when there is none.
    std::string Object(int n) const;
    // Its stream's bytes as stored (by /Length).
    std::string Stream(int n) const;
    // Its stream inflated.
    std::string Content(int n) const { return Inflate(Stream(n)); }
    // Numbers of the objects whose body holds `text`.
    std::vector<int> ObjectsWith(std::string_view text) const;

private:
    std::string bytes_;
};

struct ToolRun {
    int exitCode = -1;
    std::string out;  // standard output and error, merged
};
// Runs one of the installed tools with its arguments.
ToolRun RunTool(const std::string& program, const std::vector<std::string>& args);

// The text of a file (of one page when `page` > 0) as pdftotext lays it
// out, in UTF-8 as it comes.
std::string PdfText(const std::string& pdfPath, int page = 0);

// A pixel of a page rendered at `dpi` (at 72, one pixel per point), as
// 0xRRGGBB.
class RenderedPage {
public:
    RenderedPage(const std::string& pdfPath, int page, int dpi = 72);
    bool Valid() const { return width_ > 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    unsigned Pixel(int x, int y) const;

private:
    int width_ = 0, height_ = 0;
    std::string rgb_;
};

}  // namespace tabulon::testing
